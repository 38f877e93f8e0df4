#include "app/message_box_prompts.h"

#include "app/application_title.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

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
    QMessageBox box(iconFor(kind), titleOrDefault(title), displayText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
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
    QMessageBox box(QMessageBox::Question, titleOrDefault(title), displayText(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(defaultAnswer == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> MessageBoxPrompts::inputText(const QString& title, const QString& prompt,
                                                    const QString& initial) {
    bool ok = false;
    const QString value = QInputDialog::getText(QApplication::activeWindow(), titleOrDefault(title),
                                                displayText(prompt), QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<QString> MessageBoxPrompts::chooseFolder(const QString& title, const QString& startFolder) {
    return chosen(QFileDialog::getExistingDirectory(QApplication::activeWindow(), titleOrDefault(title), startFolder));
}

std::optional<QString> MessageBoxPrompts::chooseOpenFile(const QString& title, const QString& startPath,
                                                         const QString& filter) {
    return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), titleOrDefault(title), startPath, filter));
}

std::optional<QString> MessageBoxPrompts::chooseSaveFile(const QString& title, const QString& suggestedPath,
                                                         const QString& filter) {
    return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), titleOrDefault(title), suggestedPath, filter));
}

bool MessageBoxPrompts::setupPrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
