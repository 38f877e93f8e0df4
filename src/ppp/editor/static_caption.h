#pragma once

#include <QWidget>

// A caption painted as it is written. The screen preparation puts a colon
// after every label, which is right for field labels but not for titles,
// section headings, the signature captions or the separators of the CTPS,
// so those are not labels.
class StaticCaption : public QWidget {
    Q_OBJECT
public:
    explicit StaticCaption(const QString& text, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setAlignment(Qt::Alignment alignment);
    void setBold(bool bold);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};
