#pragma once

#include "controls/TeDBEditZero.h"
#include "controls/TeDBTipoCampo.h"

class QToolButton;

// The data-aware code field of the lookups: a TeDBEditZero with a small "..."
// button at its right. Codes of kind `nDbInteger` and `nDbStrzero` are padded
// on exit; the other kinds are left as typed.
class TeDBEdtExZero : public TeDBEditZero {
    Q_OBJECT
public:
    TeDBEdtExZero(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    TeDBTipoCampo eTipoCampo() const { return eTipoCampo_; }
    void setETipoCampo(TeDBTipoCampo kind) { eTipoCampo_ = kind; }
    QToolButton* button() const { return button_; }

Q_SIGNALS:
    void buttonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool padsCode() const override { return eTipoCampo_ == nDbInteger || eTipoCampo_ == nDbStrzero; }

private:
    QToolButton* button_;
    TeDBTipoCampo eTipoCampo_ = nDbInteger;
};
