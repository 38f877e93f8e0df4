/*
 * Hangs a filter object on a line edit, owned by that field, which runs checkNit each time the
 * user leaves the field while it is editable. A NIT that fails is kept only if the user agrees;
 * otherwise the focus returns to the field. The last text the user kept is remembered.
 */
#include "controls/nit_field.h"

#include "controls/field_exit.h"
#include "controls/nit.h"
#include "data/prompts.h"

#include <QEvent>
#include <QLineEdit>

namespace {

class NitExitCheck : public QObject {
public:
    NitExitCheck(QLineEdit* field, Prompts& prompts) : QObject(field), field_(field), prompts_(prompts) {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && event->type() == QEvent::FocusOut &&
            isFieldExit(field_, static_cast<QFocusEvent*>(event)) && !field_->isReadOnly())
            check();
        return false;
    }

private:
    void check() {
        const QString text = field_->text();
        const NitCheck result = checkNit(text);
        // Only the exact text last kept passes without a question, so editing it and leaving again
        // asks anew.
        if (result == NitCheck::Valid || result == NitCheck::Empty || text == kept_) return;
        // Yes keeps a NIT that is most likely mistyped: Enter mends it.
        if (prompts_.question(nitfield::kNaoConfere, {}, DefaultAnswer::No))
            kept_ = text;
        else
            takeFocusBack(field_);
    }

    QLineEdit* field_;
    Prompts& prompts_;
    QString kept_;
};

}  // namespace

void nitfield::checkOnExit(QLineEdit* field, Prompts& prompts) { new NitExitCheck(field, prompts); }
