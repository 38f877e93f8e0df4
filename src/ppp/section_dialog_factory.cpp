/*
 * Builds the editing dialog for one PPP section. The switch picks the dialog class by section and
 * passes it the editor data and the parent; the caller owns the returned dialog.
 */
#include "ppp/section_dialog_factory.h"

#include "ppp/sMovCAT.h"
#include "ppp/sMovDESC.h"
#include "ppp/sMovExa.h"
#include "ppp/sMovExp.h"
#include "ppp/sMovMedico.h"
#include "ppp/sMovResponsavel.h"

#include <stdexcept>

std::unique_ptr<SectionDialog> createSectionDialog(Section section, PppEditorData& data, QWidget* parent) {
    switch (section) {
    case Section::Cat: return std::make_unique<TfrmMovCAT>(data, parent);
    case Section::Desc: return std::make_unique<TfrmMovDESC>(data, parent);
    case Section::Exposicao: return std::make_unique<TfrmMovExp>(data, parent);
    case Section::Responsavel: return std::make_unique<TfrmMovResponsavel>(data, parent);
    case Section::Exame: return std::make_unique<TfrmMovExa>(data, parent);
    case Section::Medico: return std::make_unique<TfrmMovMedico>(data, parent);
    }
    // Reached only for a Section value outside the six cases, since the switch has no default.
    throw std::logic_error("unknown section");
}
