#include "app/message_box_prompts.h"

#include "app/application_title.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>

namespace {

// A box returns the user to where he was: the window that was active is
// made active again, and with it the field that had the focus. Not every
// platform does this by itself when a box closes (without a window manager
// nothing does), and a field of an inactive window gets keys without ever
// hearing that it is left, so its exit checks would not run.
class BackToTheActiveWindow {
public:
    BackToTheActiveWindow() : window_(QApplication::activeWindow()) {}
    ~BackToTheActiveWindow() {
        if (window_ && window_->isVisible()) window_->activateWindow();
    }
    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
};

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Plain: return QMessageBox::NoIcon;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QString titleOrDefault(const QString& title) { return title.isEmpty() ? applicationTitle() : title; }

std::optional<QString> chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace

void MessageBoxPrompts::message(MessageKind kind, const QString& text, const QString& title) {
    const BackToTheActiveWindow back;
    QMessageBox box(iconFor(kind), titleOrDefault(title), displayText(text), QMessageBox::Ok, back.window());
    box.exec();
}

void MessageBoxPrompts::detailedMessage(MessageKind kind, const QString& text, const QString& details,
                                        const QString& title) {
    QMessageBox box(iconFor(kind), titleOrDefault(title), displayText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setDetailedText(displayText(details));
    box.exec();
}

bool MessageBoxPrompts::question(const QString& text, const QString& title, DefaultAnswer defaultAnswer) {
    const BackToTheActiveWindow back;
    QMessageBox box(QMessageBox::Question, titleOrDefault(title), displayText(text),
                    QMessageBox::Yes | QMessageBox::No, back.window());
    box.setDefaultButton(defaultAnswer == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> MessageBoxPrompts::inputText(const QString& title, const QString& prompt,
                                                    const QString& initial) {
    const BackToTheActiveWindow back;
    bool ok = false;
    const QString value = QInputDialog::getText(back.window(), titleOrDefault(title),
                                                displayText(prompt), QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<QString> MessageBoxPrompts::chooseFolder(const QString& title, const QString& startFolder) {
    const BackToTheActiveWindow back;
    return chosen(QFileDialog::getExistingDirectory(back.window(), titleOrDefault(title), startFolder));
}

std::optional<QString> MessageBoxPrompts::chooseOpenFile(const QString& title, const QString& startPath,
                                                         const QString& filter) {
    const BackToTheActiveWindow back;
    return chosen(QFileDialog::getOpenFileName(back.window(), titleOrDefault(title), startPath, filter));
}

std::optional<QString> MessageBoxPrompts::chooseSaveFile(const QString& title, const QString& suggestedPath,
                                                         const QString& filter) {
    const BackToTheActiveWindow back;
    return chosen(QFileDialog::getSaveFileName(back.window(), titleOrDefault(title), suggestedPath, filter));
}

bool MessageBoxPrompts::setupPrinter(QPrinter& printer) {
    const BackToTheActiveWindow back;
    QPrintDialog dialog(&printer, back.window());
    return dialog.exec() == QDialog::Accepted;
}
