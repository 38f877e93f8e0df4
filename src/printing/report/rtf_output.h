#pragma once

#include "printing/report/page_file.h"

#include <QString>

namespace report {

// A rich-text file of laid-out pages ("Formato RichText"): every item a
// frame placed on its page where the page has it, text with its font, its
// alignment, its line height and its rules; pictures as PNG; a page break
// between pages. A word processor shows the pages as they print.
class RtfFile : public PageFile {
public:
    // Throws std::runtime_error (in Portuguese) when the file cannot be created.
    RtfFile(const QString& path, const QString& title);
    ~RtfFile() override;

    void addPage(Page page) override;
    void finish() override;

private:
    ExportFile file_;
    bool first_ = true;
};

// `text` as RTF text: the group and escape characters escaped, the letters of
// code page 1252 as \'hh and any other as \uN.
QByteArray rtfText(const QString& text);

}  // namespace report
