#include "controls/TeDBEdtExZero.h"

#include <QStyle>
#include <QToolButton>

TeDBEdtExZero::TeDBEdtExZero(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent)
    : TeDBEditZero(prompts, dataset, field, parent), button_(new QToolButton(this)) {
    button_->setText(QStringLiteral("..."));
    button_->setObjectName(QStringLiteral("botao"));
    button_->setCursor(Qt::ArrowCursor);
    // The button must not take the focus: that would count as leaving the
    // field before the search even starts.
    button_->setFocusPolicy(Qt::NoFocus);
    connect(button_, &QToolButton::clicked, this, &TeDBEdtExZero::buttonClicked);
}

void TeDBEdtExZero::resizeEvent(QResizeEvent* event) {
    TeDBEditZero::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int side = height() - 2 * frame;
    button_->setGeometry(width() - frame - side, frame, side, side);
    setTextMargins(0, 0, side, 0);
}
