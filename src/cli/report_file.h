#pragma once

#include <QString>
#include <QStringList>

namespace report {
class Report;
struct PageExport;
}  // namespace report

namespace cli {

class CliArguments;
class CliContext;
class HeldMessages;

// The file a subcommand writes its report into, named by the option of its
// format: "--pdf ARQUIVO", "--html ARQUIVO", "--rtf ARQUIVO" or "--txt ARQUIVO",
// the same formats the preview saves.
struct ReportFile {
    const report::PageExport* format = nullptr;
    // The file; or a folder (one that exists, or any path ending in a
    // separator) to write into under the name the preview's save picker
    // proposes: "PPP 000123 JOSÉ DA SILVA.pdf".
    QString path;

    // Whether `path` names a folder to write into.
    bool isFolder() const;
    // Where `report` goes.
    QString target(const report::Report& report) const;
    // Generates `report` into target(report), page by page, and says where;
    // the number of pages.
    int write(report::Report& report, QString& written) const;
};

// Reads the file option among those of `suffixes` ("pdf", "html", ...):
// exactly one, with a file name. Throws UsageError otherwise.
ReportFile reportFile(CliArguments& arguments, const QStringList& suffixes);

// Ends a run whose messages were held: when it is `done` they go to standard
// output followed by `summary`, status 0; otherwise they say on standard
// error why nothing was written, status 1.
int finishRun(CliContext& context, HeldMessages& messages, bool done, const QString& summary);

}  // namespace cli
