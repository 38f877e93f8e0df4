/*
 * Builds the sector report: headings over three columns, then one record line per sector with the
 * code right-aligned, the name, and CPF_CNPJ printed through printedDocument's formatting.
 */
#include "printing/listings/sImpSetor1.h"

#include "printing/listings/listing_frame.h"
#include "printing/listings/listing_texts.h"
#include "printing/printed_document.h"

namespace {

const listing::Column kSetorCodigo{0, 18, QStringLiteral("Código"), listing::HAlign::Right};
const listing::Column kSetorDescricao{22, 120, QStringLiteral("Descrição")};
// This column ends at 145 + 50 = 195, just short of the 195.9 right edge used by the other
// listings.
const listing::Column kSetorCnpj{145, 50, QStringLiteral("CNPJ/CEI")};

}  // namespace

TfrmImpSetor1::TfrmImpSetor1(report::Rows setores, const QString& empresa)
    : RLReport1_(listing::frame(listingtext::kSetorTitulo, empresa)) {
    RLReport1_.master = std::move(setores);
    listing::addHeadings(RLReport1_, {kSetorCodigo, kSetorDescricao, kSetorCnpj});
    report::Band& line = listing::addRecordLine(RLReport1_);
    listing::addCode(line, kSetorCodigo, QStringLiteral("CODIGO"));
    listing::addCell(line, kSetorDescricao, QStringLiteral("NOME"));
    // The format is set on the control addCell returns, so the stored number prints formatted
    // rather than as stored.
    listing::addCell(line, kSetorCnpj, QStringLiteral("CPF_CNPJ")).format = printedDocument;
}
