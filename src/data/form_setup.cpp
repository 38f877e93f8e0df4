#include "data/form_setup.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace {

constexpr char kPreparedProperty[] = "vxScreenPrepared";

// Sees the screen's keys before its controls do: Esc closes the screen the
// way the title bar does, so the screen's own close checks still run.
class EscapeCloses : public QObject {
public:
    explicit EscapeCloses(QWidget* screen) : QObject(screen), screen_(screen) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != screen_) return false;
        screen_->close();
        return true;
    }

private:
    QWidget* screen_;
};

}  // namespace

QSize preparedClientSize(QSize designed) {
    const int h = designed.height();
    const int w = designed.width();
    if (h > 520 && h <= 620 && w > 460 && w <= 820) return {800, 600};
    if (h <= 420 && w <= 460) return {440, 400};
    if (h <= 420 && w > 460) return {800, 500};
    return designed;
}

QString preparedLabelCaption(const QString& caption) {
    const QString trimmed = caption.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(u':')) return caption;
    return trimmed + u':';
}

void configureScreen(QWidget* screen) {
    // Labels first, every time: labels added since the first call get their
    // colon too, and a caption that has one keeps it.
    for (QLabel* label : screen->findChildren<QLabel*>())
        if (label->pixmap().isNull() && !label->text().isEmpty())
            label->setText(preparedLabelCaption(label->text()));

    if (screen->property(kPreparedProperty).toBool()) return;
    screen->setProperty(kPreparedProperty, true);

    Qt::WindowFlags flags = screen->windowFlags();
    flags &= ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
    flags |= Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    screen->setWindowFlags(flags);
    if (auto* dialog = qobject_cast<QDialog*>(screen)) dialog->setSizeGripEnabled(true);

    screen->resize(preparedClientSize(screen->size()));
    if (const QScreen* desktop = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), screen->size());
        frame.moveCenter(desktop->availableGeometry().center());
        screen->move(frame.topLeft());
    }

    qApp->installEventFilter(new EscapeCloses(screen));
}
