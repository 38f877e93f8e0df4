/*
 * Maps each Section to its concrete dialog class and returns it as the SectionDialog base; the
 * dialog reads the editor's recorded operation when it is built.
 */
#include "ppp/editor/section_dialog_factory.h"

#include "ppp/editor/sMovCAT.h"
#include "ppp/editor/sMovDESC.h"
#include "ppp/editor/sMovExa.h"
#include "ppp/editor/sMovExp.h"
#include "ppp/editor/sMovMedico.h"
#include "ppp/editor/sMovResponsavel.h"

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
    // Reached only for a value outside the six enumerators, which is reported as a logic error
    // instead of returning a null dialog.
    throw std::logic_error("unknown section");
}
