/*
 * Builds a standalone CPF field and attaches a filter object that runs the field's check when the
 * focus leaves it.
 */
#include "controls/cpf_field.h"

#include "controls/TDBCheckDocEdit.h"
#include "controls/control_messages.h"
#include "controls/field_exit.h"
#include "data/prompts.h"

#include <QEvent>

namespace {

class CpfExitCheck : public QObject {
public:
    // Parented to the field, so it is deleted together with it.
    explicit CpfExitCheck(TCustomCheckDocEdit* field) : QObject(field), field_(field) { field->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && event->type() == QEvent::FocusOut &&
            isFieldExit(field_, static_cast<QFocusEvent*>(event)) && !field_->isReadOnly())
            field_->runCheck();
        // Never consumes the event, so the field still receives its focus-out after the check has
        // run.
        return false;
    }

private:
    TCustomCheckDocEdit* field_;
};

}  // namespace

TCustomCheckDocEdit* newCpfField(Prompts& prompts, QWidget* parent) {
    auto* field = new TCustomCheckDocEdit(parent);
    field->setMode(CheckDocMode::moCPF);
    field->setOptions(CheckDocOptions{CheckDocOption::opAllowBlankValue, CheckDocOption::opUseMask});
    field->OnInvalidCheck = [&prompts](TCustomCheckDocEdit&) {
        prompts.message(MessageKind::Warning, controlmsg::kCpfInvalido);
    };
    field->setToolTip(QStringLiteral("CPF (somente os números são gravados)"));
    // The filter is owned through the field, so the pointer is not kept.
    new CpfExitCheck(field);
    return field;
}
