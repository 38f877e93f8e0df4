#include "app/message_box_prompts.h"

#include "app/application_title.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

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

}  // namespace

QString messageBoxText(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

void MessageBoxPrompts::message(MessageKind kind, const QString& text, const QString& title) {
    QMessageBox box(iconFor(kind), titleOrDefault(title), messageBoxText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool MessageBoxPrompts::question(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, titleOrDefault(title), messageBoxText(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> MessageBoxPrompts::inputText(const QString& title, const QString& prompt,
                                                    const QString& initial) {
    bool ok = false;
    const QString value = QInputDialog::getText(QApplication::activeWindow(), titleOrDefault(title),
                                                messageBoxText(prompt), QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return value;
}
