/*
 * Shows laid-out pages in a modal dialog, one at a time, each painted into an image at the chosen
 * zoom, with buttons to move between pages, print them all, save them in each export format and
 * close. showPage clamps the index, updates the page label and navigation buttons, then calls
 * render, which sizes the image from the paper size and the screen's resolution. A print that
 * printPages reports as done, and any PDF save, raise onIssued. previewReport generates the pages,
 * fills the dialog from the report and returns the page count once the dialog closes.
 */
#include "printing/report/report_preview.h"

#include "data/prompts.h"
#include "printing/report/page_painter.h"
#include "printing/report/pdf_output.h"
#include "printing/report/printer_output.h"
#include "printing/report/report.h"
#include "printing/report/report_generator.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace report {

const QString ReportPreview::kCaption = QStringLiteral("Visualização");

namespace {

// The zoom box lists these in order as percentages (0.75 shows "75%") and keeps each factor as
// item data, so setZoom can find its entry.
const double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

QToolButton* navigationButton(const QString& text, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setMinimumWidth(32);
    return button;
}

}  // namespace

ReportPreview::ReportPreview(std::vector<Page> pages, QString title, QString fileName, SaveFolder saveFolder,
                             Prompts& prompts, QWidget* parent, std::vector<PageExport> exports)
    : QDialog(parent), pages_(std::move(pages)), title_(std::move(title)), fileName_(std::move(fileName)),
      saveFolder_(std::move(saveFolder)), prompts_(prompts) {
    setWindowTitle(kCaption + (title_.isEmpty() ? QString() : QStringLiteral(" - ") + title_));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildToolbar(exports));
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("lblAviso"));
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("QLabel { background: #fff4c2; border: 1px solid #c9a800; padding: 4px; }"));
    notice_->hide();
    layout->addWidget(notice_);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setFocusPolicy(Qt::NoFocus);
    view_ = new QLabel(scroll_);
    view_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);

    // Without a primary screen a 1024 by 768 area is assumed; the dialog is at most 960 wide and
    // nine tenths of the screen tall, e.g. 1920x1080 gives 960x972.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    resize(std::min(screen.width(), 960), screen.height() * 9 / 10);
    // Must come after the toolbar and view exist, since showPage and render use them; with no
    // pages it shows "Nenhuma página" and an empty view.
    showPage(0);
}

ReportPreview::~ReportPreview() = default;

QWidget* ReportPreview::buildToolbar(const std::vector<PageExport>& exports) {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    first_ = navigationButton(QStringLiteral("|<"), QStringLiteral("Primeira página (Ctrl+Home)"), bar);
    prior_ = navigationButton(QStringLiteral("<"), QStringLiteral("Página anterior (PgUp)"), bar);
    next_ = navigationButton(QStringLiteral(">"), QStringLiteral("Próxima página (PgDn)"), bar);
    last_ = navigationButton(QStringLiteral(">|"), QStringLiteral("Última página (Ctrl+End)"), bar);
    connect(first_, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(prior_, &QToolButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setMinimumWidth(130);
    pageLabel_->setAlignment(Qt::AlignCenter);

    zoomBox_ = new QComboBox(bar);
    for (double z : kZooms) zoomBox_->addItem(QStringLiteral("%1%").arg(int(z * 100)), z);
    // Both the first item's selection and this one happen before the connect below, so setZoom,
    // and render with it, cannot run before view_ exists; 100% matches zoom_'s starting 1.0.
    zoomBox_->setCurrentIndex(zoomBox_->findData(1.0));
    zoomBox_->setToolTip(QStringLiteral("Zoom"));
    connect(zoomBox_, &QComboBox::currentIndexChanged, this,
            [this] { setZoom(zoomBox_->currentData().toDouble()); });

    row->addWidget(first_);
    row->addWidget(prior_);
    row->addWidget(pageLabel_);
    row->addWidget(next_);
    row->addWidget(last_);
    row->addSpacing(12);
    row->addWidget(zoomBox_);
    row->addStretch(1);

    // Each button goes into buttons_ so button() can find it by caption; turning off auto-default
    // keeps Enter from pressing one of them as the dialog's default.
    auto addButton = [&](const QString& caption, auto&& action) {
        auto* button = new QPushButton(caption, bar);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
        buttons_.push_back(button);
    };
    addButton(QStringLiteral("Imprimir"), [this] { printAll(); });
    // The format is captured by value because `exports` is only a reference that does not outlive
    // this call.
    for (const PageExport& format : exports) addButton(format.caption, [this, format] { save(format); });
    addButton(QStringLiteral("Fechar"), [this] { reject(); });
    return bar;
}

// Exact match on the text; the first match wins, and an unknown caption gives nullptr.
QPushButton* ReportPreview::button(const QString& caption) const {
    for (QPushButton* b : buttons_)
        if (b->text() == caption) return b;
    return nullptr;
}

void ReportPreview::showPage(int index) {
    // With no pages current_ stays 0 and all four buttons disable, as pageCount() is 0; otherwise
    // out-of-range requests are clamped, e.g. PgDn on the last of 5 pages stays on index 4.
    current_ = pages_.empty() ? 0 : std::clamp(index, 0, pageCount() - 1);
    pageLabel_->setText(pages_.empty() ? QStringLiteral("Nenhuma página")
                                       : QStringLiteral("Página %1 de %2").arg(current_ + 1).arg(pageCount()));
    first_->setEnabled(current_ > 0);
    prior_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < pageCount());
    last_->setEnabled(current_ + 1 < pageCount());
    render();
    // Every page change starts at the top of the page.
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double zoom) {
    zoom_ = zoom;
    const int index = zoomBox_->findData(zoom);
    // Selecting only when the box shows another entry avoids a second pass through
    // currentIndexChanged; a zoom not in the list leaves the box as it is yet still renders at
    // that zoom.
    if (index >= 0 && index != zoomBox_->currentIndex()) zoomBox_->setCurrentIndex(index);
    render();
}

void ReportPreview::render() {
    if (pages_.empty()) {
        shown_ = QImage();
        view_->clear();
        return;
    }
    const Page& page = pages_[size_t(current_)];
    const double ratio = devicePixelRatioF();
    // Paper sizes are taken in millimetres: 96 logical dpi at zoom 1.5 on a screen with ratio 2
    // gives 96 * 1.5 * 2 / 25.4, about 11.34 dots per mm, so a page 210 mm wide becomes about 2381
    // pixels.
    const double dotsPerMm = logicalDpiX() * zoom_ * ratio / 25.4;
    QImage image(QSize(int(page.paperSize.width() * dotsPerMm), int(page.paperSize.height() * dotsPerMm)),
                 QImage::Format_RGB32);
    const int dotsPerMeter = int(dotsPerMm * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, page, dotsPerMm);
    }
    // With the device pixel ratio set, the label shows the image at its zoomed size in logical
    // pixels while it keeps every physical pixel.
    image.setDevicePixelRatio(ratio);
    shown_ = image;
    view_->setPixmap(QPixmap::fromImage(image));
    view_->adjustSize();
}

void ReportPreview::setNotice(const QString& notice) {
    notice_->setText(notice);
    notice_->setVisible(!notice.isEmpty());
}

void ReportPreview::printAll() {
    if (printPages(pages_, title_, prompts_) && onIssued) onIssued();
}

void ReportPreview::save(const PageExport& format) {
    const QString start = QDir(saveFolder_.folder()).filePath(fileNameFor(fileName_, format));
    const std::optional<QString> chosen = prompts_.chooseSaveFile(format.caption, start, format.fileFilter);
    if (!chosen) return;
    QString path = *chosen;
    // A name typed without a suffix gets the format's, e.g. "vendas" becomes "vendas.pdf".
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + format.suffix;
    const bool pdf = format.suffix == u"pdf";
    // A PDF issued before is written as it was instead of being drawn again from the pages.
    if (pdf && !issuedPdf.isEmpty())
        writeIssuedPdf(issuedPdf, path);
    else
        writePages(format, pages_, path, title_);
    // Every PDF save raises onIssued, whether it wrote issuedPdf or the pages; saves in other
    // formats never do.
    if (pdf && onIssued) onIssued();
    try {
        saveFolder_.remember(path);
    } catch (const std::exception& e) {
        // The file is saved; only the next picker will not start beside it.
        prompts_.message(MessageKind::Warning,
                         QStringLiteral("O arquivo foi salvo, mas a pasta não pôde ser guardada para a próxima vez: %1")
                             .arg(QString::fromUtf8(e.what())));
    }
}

// PgUp and PgDn always turn the page; Home and End do so only with Ctrl, and otherwise pass on to
// QDialog with all other keys, such as Esc.
void ReportPreview::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(current_ + 1); return;
    case Qt::Key_PageUp: showPage(current_ - 1); return;
    case Qt::Key_Home:
        if (control) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (control) {
            showPage(pageCount() - 1);
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

// The page count is read before the pages are moved into the dialog; the save name falls back to
// the job title when the report has no file name.
int previewReport(Report& report, Prompts& prompts, QWidget* parent, const QString& iniPath) {
    std::vector<Page> pages = generatePages(report);
    const int count = int(pages.size());
    ReportPreview preview(std::move(pages), report.jobTitle,
                          report.fileName.isEmpty() ? report.jobTitle : report.fileName, SaveFolder(iniPath), prompts,
                          parent);
    preview.onIssued = report.afterPrint;
    preview.issuedPdf = report.issuedPdf;
    preview.setNotice(report.notice);
    preview.exec();
    return count;
}

}  // namespace report
