#pragma once

#include "printing/report/page_file.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace report {

// A web page of laid-out pages ("Página da Web"): one block per page of the
// paper's size, each item placed where the page has it, in millimetres, by
// a CSS2 style sheet in the page's head (one class per font used). Pictures
// are written into the page itself, so the file stands alone. A browser's
// print gives one sheet per page.
class HtmlFile : public PageFile {
public:
    // Throws std::runtime_error (in Portuguese) when the file cannot be created.
    HtmlFile(const QString& path, const QString& title);
    ~HtmlFile() override;

    void addPage(Page page) override;
    void finish() override;

private:
    // The class of a font, added to the style sheet the first time it is used.
    QString fontClass(const FontStyle& font);
    QByteArray styleSheet() const;

    ExportFile file_;
    QString title_;
    // The body waits until the end: the style sheet goes before it and names
    // every font the pages used.
    QByteArray body_;
    std::vector<FontStyle> fonts_;
};

}  // namespace report
