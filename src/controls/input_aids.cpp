/*
 * Installs one application-wide event filter with two input aids. Enter on a push or tool button
 * clicks it, and Enter in a line edit, combo box or spin box moves on as Tab would, both only
 * outside grids and Qt's standard dialogs. A focused edit control also gets a background colour;
 * its earlier palette is saved in a hash and put back when it loses the focus. colourFromSetting
 * turns an ini value, either a colour name or a number, into that colour.
 */
#include "controls/input_aids.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The filter's object name, by which installInputAids finds one already installed.
constexpr char kAidsName[] = "vxInputAids";

// A line edit inside a spin box or an editable combo box is part of it: the
// outer control is the one in the tab order and the one to colour.
QWidget* editControl(QWidget* widget) {
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        QWidget* parent = line->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)) return parent;
    }
    return widget;
}

bool insideGrid(const QWidget* widget) {
    // Any item view among the ancestors counts, so editors opened inside a table cell are left to
    // the view.
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w)) return true;
    return false;
}

bool isEditType(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget);
}

class InputAids : public QObject {
public:
    InputAids(QObject* parent, QColor colour) : QObject(parent), colour_(colour) {
        setObjectName(QLatin1String(kAidsName));
    }
    void setColour(QColor colour) { colour_ = colour; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            // Only a key press can be consumed; focus events always go on to the widget.
            return enter(widget, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            highlight(editControl(widget));
            break;
        case QEvent::FocusOut:
            restore(editControl(widget));
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Saved {
        QPalette palette;
        bool ownPalette;
    };

    bool enter(QWidget* widget, const QKeyEvent* key) {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Enter from the keypad counts; with Shift, Ctrl or Alt held it passes through.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        if (enterPressesButton(widget)) {
            // An auto-repeated Enter is swallowed without clicking again, so holding the key
            // presses the button once.
            if (!key->isAutoRepeat()) static_cast<QAbstractButton*>(widget)->click();
            return true;
        }
        if (!enterMovesFocus(widget)) return false;
        // Tab's own way through the screen (tab order, focus proxies, the
        // window's edge), asked of the container: a date box would take a
        // Tab sent to itself as a move to its next section.
        QWidget* control = editControl(widget);
        QWidget* container = control->parentWidget() ? control->parentWidget() : control;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(container, &tab);
        return true;
    }

    void highlight(QWidget* control) {
        // Only the first focus-in saves the palette, so a second focus-in without a focus-out
        // cannot store the highlight as the original.
        if (!isEditType(control) || insideGrid(control) || saved_.contains(control)) return;
        saved_.insert(control, {control->palette(), control->testAttribute(Qt::WA_SetPalette)});
        // The entry is dropped if the control is destroyed while highlighted, so the hash keeps no
        // dangling key.
        connect(control, &QObject::destroyed, this, [this, control] { saved_.remove(control); });
        QPalette p = control->palette();
        p.setColor(QPalette::Active, QPalette::Base, colour_);
        p.setColor(QPalette::Inactive, QPalette::Base, colour_);
        // A non-editable combo box paints its face with the Button role, so that role is coloured
        // too.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && !combo->isEditable()) {
            p.setColor(QPalette::Active, QPalette::Button, colour_);
            p.setColor(QPalette::Inactive, QPalette::Button, colour_);
        }
        control->setPalette(p);
    }

    void restore(QWidget* control) {
        const auto it = saved_.find(control);
        if (it == saved_.end()) return;
        const Saved saved = *it;
        saved_.erase(it);
        // Drops the destroyed connection made in highlight, so the next focus-in can connect once
        // again.
        disconnect(control, &QObject::destroyed, this, nullptr);
        // A control that had its own palette gets it back; one that had none gets an empty palette
        // rather than keeping the highlight as its own.
        control->setPalette(saved.ownPalette ? saved.palette : QPalette());
    }

    QColor colour_;
    QHash<QObject*, Saved> saved_;
};

// The colour constant names the ini file may hold.
const QHash<QString, QColor>& namedColours() {
    // Keys are lower case, matched against the trimmed and lowered setting.
    static const QHash<QString, QColor> colours{
        {QStringLiteral("clinfobk"), kClInfoBk},
        {QStringLiteral("clwindow"), QColor(Qt::white)},
        {QStringLiteral("clbtnface"), QColor(0xF0, 0xF0, 0xF0)},
        {QStringLiteral("clwhite"), QColor(Qt::white)},
        {QStringLiteral("clblack"), QColor(Qt::black)},
        {QStringLiteral("clyellow"), QColor(0xFF, 0xFF, 0x00)},
        {QStringLiteral("clcream"), QColor(0xFF, 0xFB, 0xF0)},
        {QStringLiteral("clmoneygreen"), QColor(0xC0, 0xDC, 0xC0)},
        {QStringLiteral("clskyblue"), QColor(0xA6, 0xCA, 0xF0)},
        {QStringLiteral("claqua"), QColor(0x00, 0xFF, 0xFF)},
        {QStringLiteral("cllime"), QColor(0x00, 0xFF, 0x00)},
        {QStringLiteral("clsilver"), QColor(0xC0, 0xC0, 0xC0)},
        {QStringLiteral("clgray"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("clred"), QColor(0xFF, 0x00, 0x00)},
        {QStringLiteral("clblue"), QColor(0x00, 0x00, 0xFF)},
        {QStringLiteral("clgreen"), QColor(0x00, 0x80, 0x00)},
        {QStringLiteral("clfuchsia"), QColor(0xFF, 0x00, 0xFF)},
    };
    return colours;
}

}  // namespace

QColor colourFromSetting(const QString& value, QColor fallback) {
    const QString v = value.trimmed();
    if (const auto it = namedColours().constFind(v.toLower()); it != namedColours().cend()) return *it;
    bool ok = false;
    // A leading "$" marks hexadecimal; otherwise the value is read as decimal.
    const qlonglong n = v.startsWith(u'$') ? v.mid(1).toLongLong(&ok, 16) : v.toLongLong(&ok, 10);
    // Negative values are system colours, which only a name gives here.
    if (!ok || n < 0 || n > 0xFFFFFF) return fallback;
    // The number holds red in its low byte and blue in its high byte: $0000FF is red and $FF0000
    // is blue.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

namespace {

// Qt's own boxes (input box, file picker, message box) answer Enter with
// their default button, as users expect of them.
bool inStandardDialog(const QWidget* widget) {
    const QWidget* window = widget->window();
    for (const char* standard : {"QInputDialog", "QFileDialog", "QMessageBox", "QColorDialog", "QFontDialog",
                                 "QAbstractPrintDialog", "QPageSetupDialog", "QProgressDialog"})
        if (window->inherits(standard)) return true;
    return false;
}

}  // namespace

bool enterPressesButton(const QWidget* widget) {
    if (inStandardDialog(widget) || !widget->isEnabled()) return false;
    // Push and tool buttons; a check box or a radio button is not pressed by
    // Enter.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && (widget->inherits("QPushButton") || widget->inherits("QToolButton"));
}

bool enterMovesFocus(const QWidget* widget) {
    // Multi-line editors are left out, so Enter in them still makes a new line.
    if (insideGrid(widget) || inStandardDialog(widget)) return false;
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

void installInputAids(QApplication& app, QColor focusColour) {
    // A second call only updates the colour of the filter already installed, so the filter never
    // runs twice.
    if (auto* existing = app.findChild<QObject*>(QLatin1String(kAidsName), Qt::FindDirectChildrenOnly)) {
        static_cast<InputAids*>(existing)->setColour(focusColour);
        return;
    }
    // Parented to the application, the filter lives as long as the application does.
    app.installEventFilter(new InputAids(&app, focusColour));
}
