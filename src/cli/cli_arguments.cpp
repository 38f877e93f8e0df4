/*
 * Keeps a used flag for each argument. The accessors find an option by exact match and mark it and
 * its values used. finish() then rejects whatever stayed unmarked, so a subcommand reads all its
 * options first and calls finish() last.
 */
#include "cli/cli_arguments.h"

namespace cli {

namespace {

bool isOption(const QString& argument) { return argument.startsWith(QLatin1String("--")); }

[[noreturn]] void usage(const QString& text) { throw UsageError(text.toStdString()); }

}  // namespace

CliArguments::CliArguments(QStringList arguments)
    : arguments_(std::move(arguments)), used_(arguments_.size(), false) {}

// Scans the whole list, so a repeated option is a usage error wherever the copies are. Returns -1
// when the option is absent.
qsizetype CliArguments::find(const QString& name) const {
    qsizetype found = -1;
    for (qsizetype i = 0; i < arguments_.size(); ++i) {
        if (arguments_[i] != name) continue;
        if (found >= 0) usage(QStringLiteral("Opção repetida: ") + name);
        found = i;
    }
    return found;
}

bool CliArguments::flag(const QString& name) {
    const qsizetype at = find(name);
    if (at < 0) return false;
    used_[at] = true;
    return true;
}

QStringList CliArguments::values(const QString& name, int count) {
    const qsizetype at = find(name);
    if (at < 0) return {};
    used_[at] = true;
    QStringList out;
    for (int i = 1; i <= count; ++i) {
        if (at + i >= arguments_.size() || isOption(arguments_[at + i]))
            usage(QStringLiteral("A opção %1 pede %2 valor(es).").arg(name).arg(count));
        used_[at + i] = true;
        out << arguments_[at + i];
    }
    return out;
}

QString CliArguments::value(const QString& name) {
    const QStringList found = values(name, 1);
    return found.isEmpty() ? QString() : found.first();
}

QString CliArguments::required(const QString& name) {
    // Checked here because value() alone returns an empty string for an absent option.
    if (find(name) < 0) usage(QStringLiteral("Falta a opção ") + name + u'.');
    return value(name);
}

QString CliArguments::word() {
    for (qsizetype i = 0; i < arguments_.size(); ++i) {
        if (used_[i]) continue;
        // Stops at the first unread option, so a word that follows options is never returned here
        // and is left for finish() to reject.
        if (isOption(arguments_[i])) break;
        used_[i] = true;
        return arguments_[i];
    }
    return {};
}

void CliArguments::finish() const {
    for (qsizetype i = 0; i < arguments_.size(); ++i)
        if (!used_[i]) usage(QStringLiteral("Argumento desconhecido: ") + arguments_[i]);
}

}  // namespace cli
