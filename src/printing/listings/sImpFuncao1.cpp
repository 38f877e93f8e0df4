#include "printing/listings/sImpFuncao1.h"

#include "printing/listings/listing_frame.h"
#include "printing/listings/listing_texts.h"

namespace {

using listing::HAlign;

const listing::Column kCodigo{0, 18, QStringLiteral("Código"), HAlign::Right};
const listing::Column kDescricao{22, 82, QStringLiteral("Descrição")};
const listing::Column kCargo{106, 56, QStringLiteral("Cargo")};
const listing::Column kCbo{164, 14, QStringLiteral("CBO")};
const listing::Column kGfip{178, 17.9, QStringLiteral("Cód. GFIP"), HAlign::Center};
constexpr double kRequisitosLabel = 42;

}  // namespace

TfrmImpFuncao1::TfrmImpFuncao1(report::Rows funcoes, const QString& empresa)
    : RLReport1_(listing::frame(listingtext::kFuncaoTitulo, empresa)) {
    RLReport1_.master = std::move(funcoes);
    listing::addHeadings(RLReport1_, {kCodigo, kDescricao, kCargo, kCbo, kGfip});

    report::Band& line = listing::addRecordLine(RLReport1_);
    listing::addCode(line, kCodigo, QStringLiteral("CODIGO"));
    listing::addCell(line, kDescricao, QStringLiteral("NOME"));
    listing::addCell(line, kCargo, QStringLiteral("CARGO"));
    listing::addCell(line, kCbo, QStringLiteral("CBO"));
    listing::addCell(line, kGfip, QStringLiteral("COD_GFIP"));

    report::Band& requisitos = RLReport1_.addDetail();
    requisitos.geometry = QRectF(0, 0, 0, listing::kLineHeight + 0.8);
    requisitos.borders = report::BottomSide;
    requisitos.addLabel(QRectF(kDescricao.left, 0, kRequisitosLabel, listing::kLineHeight), listingtext::kRequisitos)
        .font.bold = true;
    requisitos.addMemo(QRectF(kDescricao.left + kRequisitosLabel, 0, listing::kWidth - kDescricao.left - kRequisitosLabel,
                              listing::kLineHeight),
                       QStringLiteral("REQUISITOS_ATIVIDADE"));
    requisitos_ = &requisitos;
}
