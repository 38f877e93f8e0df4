#pragma once

#include "printing/report/page.h"
#include "printing/report/page_exports.h"
#include "printing/report/save_folder.h"

#include <QDialog>
#include <QByteArray>
#include <QImage>
#include <functional>
#include <vector>

class Prompts;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace report {

class Report;

// The preview window: one laid-out page at a time at a chosen zoom, the
// first/previous/next/last page buttons (also PgUp, PgDn, Ctrl+Home,
// Ctrl+End), the page count, "Imprimir", one button per file export, and
// "Fechar" (also Esc).
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;  // "Visualização"

    // The save pickers start in `saveFolder` with `fileName` (what the pages
    // hold, without suffix) and the format's suffix.
    ReportPreview(std::vector<Page> pages, QString title, QString fileName, SaveFolder saveFolder, Prompts& prompts,
                  QWidget* parent = nullptr, std::vector<PageExport> exports = pageExports());
    ~ReportPreview() override;

    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return current_; }  // from 0
    void showPage(int index);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);

    QLabel* pageLabel() const { return pageLabel_; }
    // The button with this caption ("Imprimir", "Salvar PDF", "Fechar", ...).
    QPushButton* button(const QString& caption) const;
    QToolButton* firstButton() const { return first_; }
    QToolButton* priorButton() const { return prior_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* lastButton() const { return last_; }
    // The page as it is shown.
    const QImage& shownImage() const { return shown_; }
    // Said above the pages; hidden while empty.
    QLabel* noticeLabel() const { return notice_; }
    void setNotice(const QString& notice);

    // Raised when the pages are issued: printed, or saved as PDF.
    std::function<void()> onIssued;
    // The document issued before that these pages show: "Salvar PDF" writes it.
    QByteArray issuedPdf;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildToolbar(const std::vector<PageExport>& exports);
    void render();
    void printAll();
    void save(const PageExport& format);

    std::vector<Page> pages_;
    QString title_;
    QString fileName_;
    SaveFolder saveFolder_;
    Prompts& prompts_;
    int current_ = 0;
    double zoom_ = 1.0;
    QImage shown_;

    QScrollArea* scroll_ = nullptr;
    QLabel* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* notice_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* prior_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    std::vector<QPushButton*> buttons_;
};

// Generates the report's pages and shows them in the modal preview; returns
// the number of pages once the window is closed. Its saves are proposed
// under the report's file name, in the folder last saved into, which is kept
// in the ini file `iniPath`.
int previewReport(Report& report, Prompts& prompts, QWidget* parent, const QString& iniPath);

}  // namespace report
