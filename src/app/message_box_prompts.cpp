/*
 * Shows the Prompts calls as modal Qt dialogs parented to the active window. The message, detail
 * and question boxes share the same steps: icon from iconFor, title from titleOrDefault, text
 * through displayText, then widenForTitle before exec. The input and file dialogs return nullopt
 * when the user cancels, through chosen for the file dialogs.
 */
#include "app/message_box_prompts.h"

#include "app/application_title.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

namespace {

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Plain: return QMessageBox::NoIcon;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    }
    // Reached only by a value outside the enum's four cases, which then shows no icon.
    return QMessageBox::NoIcon;
}

// An empty title, the default of every caller that gives none, becomes the application title.
QString titleOrDefault(const QString& title) { return title.isEmpty() ? applicationTitle() : title; }

}  // namespace

int titleRoom(const QString& title, const QScreen* screen) {
    // The window manager draws the title in a font of its own, often bold
    // and larger than the program's, between the icon and its buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    // Bold at 1.2 times the program's font stands in for a larger title-bar font, and 160 pixels
    // leave room for the icon and buttons. A title 300 pixels wide needs 460, cut to 400 on a
    // screen 400 pixels wide.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    const int room = QFontMetrics(font).horizontalAdvance(title) + 160;
    // Without a screen the width is not capped.
    return screen ? qMin(room, screen->availableGeometry().width()) : room;
}

namespace {

// A box narrower than its title would show it cut: the box is made as wide
// as the title needs, never wider than the screen.
void widenForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    // Only a grid layout can take the spacer; any other layout leaves the box as it is.
    if (!grid) return;
    const int width = titleRoom(box.windowTitle(), box.screen());
    // A fixed-width spacer in a new last row spanning every column sets the box's minimum width
    // without moving its contents.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

std::optional<QString> chosen(const QString& path) {
    // Qt's file dialogs return an empty path when cancelled.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace

void MessageBoxPrompts::message(MessageKind kind, const QString& text, const QString& title) {
    QMessageBox box(iconFor(kind), titleOrDefault(title), displayText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    widenForTitle(box);
    box.exec();
}

void MessageBoxPrompts::detailedMessage(MessageKind kind, const QString& text, const QString& details,
                                        const QString& title) {
    QMessageBox box(iconFor(kind), titleOrDefault(title), displayText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The details pass through displayText as the main text does.
    box.setDetailedText(displayText(details));
    widenForTitle(box);
    box.exec();
}

bool MessageBoxPrompts::question(const QString& text, const QString& title, DefaultAnswer defaultAnswer) {
    QMessageBox box(QMessageBox::Question, titleOrDefault(title), displayText(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(defaultAnswer == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    widenForTitle(box);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> MessageBoxPrompts::inputText(const QString& title, const QString& prompt,
                                                    const QString& initial) {
    bool ok = false;
    const QString value = QInputDialog::getText(QApplication::activeWindow(), titleOrDefault(title),
                                                displayText(prompt), QLineEdit::Normal, initial, &ok);
    // Unlike the file dialogs, an accepted empty entry is returned as an empty string, not as
    // nullopt.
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
