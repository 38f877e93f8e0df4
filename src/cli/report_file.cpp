#include "cli/report_file.h"

#include "cli/cli_context.h"
#include "cli/held_messages.h"
#include "printing/report/page_exports.h"
#include "printing/report/page_file.h"
#include "printing/report/report.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

bool ReportFile::isFolder() const {
    return path.endsWith(u'/') || path.endsWith(QDir::separator()) || QFileInfo(path).isDir();
}

QString ReportFile::target(const report::Report& report) const {
    return isFolder() ? QDir(path).filePath(report::fileNameFor(report, *format)) : path;
}

int ReportFile::write(report::Report& report, QString& written) const {
    written = target(report);
    return report::writeReport(*format, report, written);
}

ReportFile reportFile(CliArguments& arguments, const QStringList& suffixes) {
    QStringList options;
    for (const QString& suffix : suffixes) options << QStringLiteral("--") + suffix;
    // A report of one format names it plainly: "Falta a opção --pdf."
    if (options.size() == 1) arguments.required(options[0]);

    ReportFile file;
    QString given;
    QString kind;  // as the file's own write errors name it
    for (qsizetype i = 0; i < suffixes.size(); ++i) {
        const QStringList path = arguments.values(options[i], 1);
        if (path.isEmpty()) continue;
        if (file.format)
            throw UsageError(
                QStringLiteral("Informe um só arquivo de saída: %1 ou %2.").arg(given, options[i]).toStdString());
        file = {report::pageExport(suffixes[i]), path.first()};
        given = options[i];
        kind = suffixes[i] == u"txt" ? QStringLiteral("texto") : suffixes[i].toUpper();
    }
    if (!file.format)
        throw UsageError(QStringLiteral("Informe o arquivo de saída: %1.").arg(options.join(QStringLiteral(", ")))
                             .toStdString());
    if (file.path.trimmed().isEmpty())
        throw UsageError(QStringLiteral("Informe o nome do arquivo em %1.").arg(given).toStdString());
    // Before the company is opened: nothing is generated, nor an emission
    // date written, for a file that cannot be written.
    // A folder is checked as the place of a file in it; the file's own name
    // is checked again when it is written.
    report::requireWritableOutput(
        file.isFolder() ? QDir(file.path).filePath(QStringLiteral("%1.%2").arg(kind, given.mid(2))) : file.path, kind);
    return file;
}

int finishRun(CliContext& context, HeldMessages& messages, bool done, const QString& summary) {
    if (!done) {
        messages.release(context.err());
        return 1;
    }
    messages.release(context.out());
    context.out() << summary << Qt::endl;
    return 0;
}

}  // namespace cli
