/*
 * Maps the server's refusal texts to one short Portuguese sentence for the user, by matching known
 * phrases and patterns without regard to case. Column names found in the text become field labels
 * through the caller's labelOf, then columnCaption, then the raw column name. The checks run in a
 * fixed order, record-level errors before database-level and connection errors, and the first
 * match decides. Anything not recognised gets a generic refusal.
 */
#include "data/refusal_messages.h"

#include "data/column_captions.h"

#include <QRegularExpression>

namespace {

QRegularExpressionMatch find(const char* pattern, const QString& text) {
    // The expression is compiled anew on each call.
    return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption).match(text);
}

bool mentions(const QString& text, const char* phrase) {
    return text.contains(QLatin1String(phrase), Qt::CaseInsensitive);
}

// A key value as the server quotes it: '010105' or 99.
QString plainValue(QString value) {
    value = value.trimmed();
    // Example: "'010105'" becomes 010105 and " 99 " becomes 99; a lone quote is left as it is.
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\'')) value = value.mid(1, value.size() - 2);
    return value;
}

// What refers to a record that cannot be deleted, by the referring table.
QString userOf(const QString& table) {
    // This is a prefix match, so MOV, MOV_DESC and MOV_EXAME all read as a PPP. An empty name, as
    // when the table pattern did not match, gives outro cadastro.
    if (table.startsWith(QLatin1String("MOV"), Qt::CaseInsensitive)) return QStringLiteral("um PPP");
    if (table.compare(QLatin1String("FUNCAO"), Qt::CaseInsensitive) == 0) return QStringLiteral("uma Função");
    return QStringLiteral("outro cadastro");
}

}  // namespace

QString refusalExplanation(const QString& serverMessage, const ColumnLabels& labelOf) {
    const auto field = [&labelOf](const QString& table, const QString& column) {
        // An empty label from either source falls through to the next, so the result is empty only
        // when the column name itself is.
        QString label = labelOf ? labelOf(table, column) : QString();
        if (label.isEmpty()) label = columnCaption(column);
        return label.isEmpty() ? column : label;
    };
    const QString& m = serverMessage;

    // The value is captured greedily up to the last double quote. The literal *** null *** marks a
    // missing value.
    if (const auto v = find(R"re(validation error for column "([^"]+)"\."([^"]+)", value "(.*)")re", m); v.hasMatch()) {
        const QString name = field(v.captured(1), v.captured(2));
        if (v.captured(3) == QLatin1String("*** null ***"))
            return QStringLiteral("O campo %1 é obrigatório.").arg(name);
        return QStringLiteral("O valor \"%1\" não é aceito no campo %2.").arg(v.captured(3), name);
    }
    if (mentions(m, "string right truncation")) {
        if (const auto l = find(R"re(expected length (\d+))re", m); l.hasMatch())
            return QStringLiteral("Um texto é mais longo do que o campo aceita (até %1 caracteres).").arg(l.captured(1));
        return QStringLiteral("Um texto é mais longo do que o campo aceita.");
    }

    const auto table = find(R"re(on table "([^"]+)")re", m);
    // Both patterns are matched once and shared by the key-violation branches. A failed match
    // captures empty strings.
    const auto key = find(R"re(Problematic key value is \("([^"]+)" = (.*)\))re", m);
    if (mentions(m, "violation of PRIMARY or UNIQUE KEY constraint")) {
        if (table.hasMatch() && key.hasMatch())
            return QStringLiteral("Já existe um registro com %1 igual a %2.")
                .arg(field(table.captured(1), key.captured(1)), plainValue(key.captured(2)));
        return QStringLiteral("Já existe um registro com este código.");
    }
    if (mentions(m, "violation of FOREIGN KEY constraint")) {
        // A deletion or key change blocked by referring rows. The table captured is passed to
        // userOf as the referring one.
        if (mentions(m, "references are present"))
            return QStringLiteral("Este registro não pode ser excluído nem ter o código alterado: há %1 que o usa.")
                .arg(userOf(table.captured(1)));
        if (table.hasMatch() && key.hasMatch())
            return QStringLiteral("O código %1 informado em %2 não está cadastrado.")
                .arg(plainValue(key.captured(2)), field(table.captured(1), key.captured(1)));
        return QStringLiteral("O código informado não está cadastrado.");
    }
    // The database as a whole, not one of its records.
    if (find(R"re(database .* shutdown)re", m).hasMatch() && !mentions(m, "connection shutdown"))
        return kMsgBancoForaDeUso;
    if (mentions(m, "object") && mentions(m, "is in use"))
        return kMsgBancoEmUso;
    if (mentions(m, "already opened by another engine") || mentions(m, "lock time-out on wait transaction") ||
        find(R"re(I/O error during "lock" operation)re", m).hasMatch())
        return kMsgBancoEmUso;
    if (mentions(m, "No space left on device") || mentions(m, "Disk quota exceeded"))
        return QStringLiteral("O disco do banco de dados está cheio: nada foi gravado. Libere espaço no disco e "
                              "tente novamente.");
    // Only a missing file or a denied permission gets its own text here; any other open error goes
    // on to the later checks.
    if (find(R"re(I/O error during "(open|CreateFile \(open\))" operation)re", m).hasMatch()) {
        if (mentions(m, "No such file or directory"))
            return QStringLiteral("O arquivo do banco de dados não foi encontrado.");
        if (mentions(m, "Permission denied"))
            return QStringLiteral("Sem permissão para abrir o arquivo do banco de dados.");
    }
    // Lock conflicts come before the connection phrases below, whose bare "shutdown" would also
    // catch a database shutdown. That case is answered above, and only a message with connection
    // shutdown is let through, to be reported as a lost connection.
    if (mentions(m, "lock conflict") || mentions(m, "update conflicts with concurrent update") || mentions(m, "deadlock"))
        return kMsgRegistroEmUso;
    // Every way the client says the server is gone or out of reach.
    if (mentions(m, "Unable to complete network request") || mentions(m, "Failed to establish a connection") ||
        mentions(m, "Error reading data from the connection") || mentions(m, "Error writing data to the connection") ||
        mentions(m, "connection lost") || mentions(m, "shutdown"))
        return kMsgConexaoPerdida;
    // A CHECK failure names no field; anything else not recognised falls to the generic refusal.
    if (mentions(m, "violates CHECK constraint")) return QStringLiteral("O valor informado não é aceito pelo banco de dados.");
    return QStringLiteral("O banco de dados recusou a operação.");
}
