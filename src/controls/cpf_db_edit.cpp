#include "controls/cpf_db_edit.h"

#include "controls/control_messages.h"
#include "controls/field_link.h"
#include "data/prompts.h"

#include <stdexcept>

const QString CpfDbEdit::kCpfInvalido = controlmsg::kCpfInvalido;

CpfDbEdit::CpfDbEdit(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent)
    : TDBCheckDocEdit(dataset, field, parent) {
    setMode(CheckDocMode::moCPF);
    setOptions(CheckDocOptions{CheckDocOption::opAllowBlankValue, CheckDocOption::opUseMask});
    // Leaving the field: a box, and the focus back (the field's own rule).
    OnInvalidCheck = [&prompts](TCustomCheckDocEdit&) { prompts.message(MessageKind::Warning, kCpfInvalido); };
    // Saving without leaving it: no box in the middle of a save, which is
    // refused with the same words.
    link()->flush = [this] {
        if (!link()->isEditing()) return;
        if (!checkOnExit(text(), Mode(), Options()).valid) throw std::runtime_error(kCpfInvalido.toStdString());
        link()->write(storedText());
    };
    setToolTip(QStringLiteral("CPF (somente os números são gravados)"));
}
