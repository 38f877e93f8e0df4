#pragma once

#include "printing/ppp_form/ppp_variant.h"

#include <QImage>
#include <QString>

class PppPrintData;

namespace report {
class Report;
}

// The PPP form, block by block, in the order it prints for each PPP.
namespace pppform {

// The title row with the logo (none when null), strip I and items 1 to 11.
void addHeaderBlock(report::Report& form, const QImage& logo, const PppVariant& variant);
// Blocks 12 to 18 and the 15.9 legend; a block without rows prints nothing.
void addSectionBlocks(report::Report& form, PppPrintData& data, const PppVariant& variant);
// Section IV, items 19 and 20, the signature and the observations, then a
// new page for the next PPP.
void addClosingBlock(report::Report& form, PppPrintData& data, const PppVariant& variant, const QString& emissao);

// The foot of every page: the worker's name and NIT, and "Página X de Y"
// counted within the PPP.
void addPageFooter(report::Report& form);

}  // namespace pppform
