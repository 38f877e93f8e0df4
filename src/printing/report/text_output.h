#pragma once

#include "printing/report/page_file.h"

#include <QString>
#include <QStringList>

namespace report {

// Laid-out pages as a character printer prints them ("Impressora
// Matricial"): plain text in condensed columns of 17 characters per inch,
// one line per line of text on the page, horizontal rules as dashes, a form
// feed after every page. Written in ISO 8859-1 with CR LF line ends, as such
// printers and the office's editors read it.
class TextFile : public PageFile {
public:
    // Throws std::runtime_error (in Portuguese) when the file cannot be created.
    TextFile(const QString& path, const QString& title);
    ~TextFile() override;

    void addPage(Page page) override;
    void finish() override;

private:
    ExportFile file_;
};

// One page as lines of characters, top to bottom. Texts keep their order on
// a line and at least one blank between them: where condensed letters are
// wider than the page's, a text moves right rather than covering its
// neighbour.
QStringList pageLines(const Page& page);

}  // namespace report
