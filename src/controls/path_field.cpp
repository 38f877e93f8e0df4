/*
 * Provides a line edit for a folder or file path, with a square browse button drawn inside its
 * right edge. The button and a plain F8 both run browse, which opens the prompts' picker, fills
 * the field and gives it back the focus. Folder paths gain a trailing separator after a pick and
 * whenever the field is left.
 */
#include "controls/path_field.h"

#include "controls/field_exit.h"
#include "data/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

QString withTrailingSeparator(const QString& folder) {
    // Blank or whitespace-only text is returned as it is, and "C:/dados/" stays unchanged;
    // "C:\dados" gets the platform separator appended.
    if (folder.trimmed().isEmpty() || folder.endsWith(u'\\') || folder.endsWith(u'/')) return folder;
    return folder + QDir::separator();
}

PathField::PathField(Kind kind, Prompts& prompts, QWidget* parent)
    : QLineEdit(parent), kind_(kind), prompts_(prompts), button_(new QToolButton(this)) {
    button_->setText(QStringLiteral("..."));
    button_->setObjectName(QStringLiteral("botao"));
    button_->setCursor(Qt::ArrowCursor);
    button_->setToolTip(QStringLiteral("Procurar (F8)"));
    // The field keeps the focus: F8 does from the keyboard what the button does.
    button_->setFocusPolicy(Qt::NoFocus);
    connect(button_, &QToolButton::clicked, this, &PathField::browse);
}

QString PathField::pickerStart() const {
    const QFileInfo typed(text().trimmed());
    if (!text().trimmed().isEmpty()) {
        if (kind_ == Kind::Folder && typed.isDir()) return typed.absoluteFilePath();
        // For a file, the typed path is offered whenever its folder exists, even if the file
        // itself does not.
        if (kind_ == Kind::OpenFile && typed.absoluteDir().exists()) return typed.absoluteFilePath();
    }
    return startPath;
}

void PathField::browse() {
    const std::optional<QString> picked = kind_ == Kind::Folder
                                              ? prompts_.chooseFolder(pickerTitle, pickerStart())
                                              : prompts_.chooseOpenFile(pickerTitle, pickerStart(), filter);
    if (picked) {
        const QString native = QDir::toNativeSeparators(*picked);
        setText(afterPick ? afterPick(native) : native);
        if (kind_ == Kind::Folder) setText(withTrailingSeparator(text()));
    }
    // Runs whether or not something was picked, so the field's window and the field itself get the
    // focus back after the picker closes.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void PathField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
        browse();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PathField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (kind_ == Kind::Folder && isFieldExit(event)) setText(withTrailingSeparator(text()));
}

void PathField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int side = height() - 2 * frame;
    // The button is a square as tall as the field inside its frame, set against the right edge.
    button_->setGeometry(width() - frame - side, frame, side, side);
    // The right text margin keeps typed text from running under the button.
    setTextMargins(0, 0, side, 0);
}
