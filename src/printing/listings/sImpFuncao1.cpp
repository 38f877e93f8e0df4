/*
 * Builds the function report. Each function gets a record line of five cells, followed by a
 * requisitos band: a bold label and a memo of REQUISITOS_ATIVIDADE, ruled below. The band's
 * address is kept so that requisitos() can reach it.
 */
#include "printing/listings/sImpFuncao1.h"

#include "printing/listings/listing_frame.h"
#include "printing/listings/listing_texts.h"

namespace {

using listing::HAlign;

const listing::Column kFuncaoCodigo{0, 18, QStringLiteral("Código"), HAlign::Right};
const listing::Column kFuncaoDescricao{22, 82, QStringLiteral("Descrição")};
const listing::Column kFuncaoCargo{106, 56, QStringLiteral("Cargo")};
const listing::Column kFuncaoCbo{164, 14, QStringLiteral("CBO")};
// Columns end at 178 + 17.9 = 195.9, the common right edge.
const listing::Column kFuncaoGfip{178, 17.9, QStringLiteral("Cód. GFIP"), HAlign::Center};
// This is the label's width, so the memo starts at 22 + 42 = 64, under the description column, and
// runs from there to kWidth.
constexpr double kRequisitosLabel = 42;

}  // namespace

TfrmImpFuncao1::TfrmImpFuncao1(report::Rows funcoes, const QString& empresa)
    : RLReport1_(listing::frame(listingtext::kFuncaoTitulo, empresa)) {
    RLReport1_.master = std::move(funcoes);
    listing::addHeadings(RLReport1_, {kFuncaoCodigo, kFuncaoDescricao, kFuncaoCargo, kFuncaoCbo, kFuncaoGfip});

    report::Band& line = listing::addRecordLine(RLReport1_);
    listing::addCode(line, kFuncaoCodigo, QStringLiteral("CODIGO"));
    listing::addCell(line, kFuncaoDescricao, QStringLiteral("NOME"));
    listing::addCell(line, kFuncaoCargo, QStringLiteral("CARGO"));
    listing::addCell(line, kFuncaoCbo, QStringLiteral("CBO"));
    listing::addCell(line, kFuncaoGfip, QStringLiteral("COD_GFIP"));

    report::Band& requisitos = RLReport1_.addDetail();
    // The extra 0.8 below one line keeps the memo's text off the band's bottom rule.
    requisitos.geometry = QRectF(0, 0, 0, listing::kLineHeight + 0.8);
    requisitos.borders = report::BottomSide;
    requisitos.addLabel(QRectF(kFuncaoDescricao.left, 0, kRequisitosLabel, listing::kLineHeight), listingtext::kRequisitos)
        .font.bold = true;
    requisitos.addMemo(QRectF(kFuncaoDescricao.left + kRequisitosLabel, 0, listing::kWidth - kFuncaoDescricao.left - kRequisitosLabel,
                              listing::kLineHeight),
                       QStringLiteral("REQUISITOS_ATIVIDADE"));
    // The pointer refers to a band owned by RLReport1_.
    requisitos_ = &requisitos;
}
