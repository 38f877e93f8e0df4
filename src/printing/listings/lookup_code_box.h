#pragma once

#include "utilities/record_lookup.h"

#include <QWidget>

class QAbstractButton;
class QLineEdit;
class QToolButton;
class TfrmDM;

// A code box of the listing dialogs: the code typed (digits only), and a
// button, also F8, that opens the PPP or sector lookup and puts the chosen
// code in the box. Leaving the box checks the code in its table: an empty
// box passes, an unknown code is said ("Item não cadastrado") and the focus
// returns to the box.
class LookupCodeBox : public QWidget {
    Q_OBJECT
public:
    enum class Table { Mov, Setor };

    LookupCodeBox(TfrmDM& dm, Table table, QWidget* parent = nullptr);
    ~LookupCodeBox() override;

    QLineEdit* edit() const { return edit_; }
    QToolButton* lookupButton() const { return button_; }
    QString text() const;

    // How the lookup is shown; exec() unless replaced.
    LookupRunner lookupRunner;
    // Going to this button leaves the window, not the box: no check then.
    void setCloseButton(QAbstractButton* button) { closeButton_ = button; }
    // Whether the check has refused what the box holds and it has not been
    // put right since: the dialog's buttons wait until it is.
    bool refused() const { return refused_; }

    void lookUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkExit();

    TfrmDM& dm_;
    Table table_;
    QLineEdit* edit_;
    QToolButton* button_;
    QAbstractButton* closeButton_ = nullptr;
    bool refused_ = false;
};
