#pragma once

#include <QWidget>

// The picture in the main window's client area: the program's emblem,
// drawn centred and scaled with its proportions kept, whatever the size of
// the window.
class EmblemWidget : public QWidget {
public:
    explicit EmblemWidget(QWidget* parent = nullptr);

    // The emblem's own size; the picture is scaled from it.
    static QSizeF designSize() { return {480, 300}; }
    // Where the picture goes in a client area of `area`: centred, as large
    // as fits with its proportions, never larger than its own size.
    static QRectF pictureRect(const QSizeF& area);

protected:
    void paintEvent(QPaintEvent* event) override;
};
