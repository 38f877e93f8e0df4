#pragma once

#include "printing/ppp_form/ppp_form_words.h"
#include "printing/ppp_form/ppp_variant.h"

#include <QImage>
#include <QString>

class PppPrintData;

namespace report {
class Report;
}

// The PPP form, block by block, in the order it prints for each PPP, on
// the model `words` belongs to. Both models read the same print data.
namespace pppform {

// The title row with the logo (none when null), strip I and items 1 to 11.
void addHeaderBlock(report::Report& form, const QImage& logo, const PppVariant& variant, const FormWords& words);
// Blocks 12 to 16 (to 18 on the previous model) and the 15.9 legend; a
// block without rows prints nothing.
void addSectionBlocks(report::Report& form, PppPrintData& data, const PppVariant& variant, const FormWords& words);
// The section of those responsible for the information: the declaration,
// the emission date and the representative, his stamp and signature; then
// the observations and a new page for the next PPP.
void addClosingBlock(report::Report& form, PppPrintData& data, const PppVariant& variant, const QString& emissao,
                     const FormWords& words);

// The foot of every page: the worker's name and number (the NIT on the
// previous model, the CPF on the one in force), and "Página X de Y" counted
// within the PPP.
void addPageFooter(report::Report& form, const FormWords& words);

}  // namespace pppform
