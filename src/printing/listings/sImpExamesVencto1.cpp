#include "printing/listings/sImpExamesVencto1.h"

#include "printing/listings/listing_frame.h"
#include "printing/listings/listing_texts.h"

namespace {

using listing::HAlign;

const listing::Column kExameCodigo{0, 18, QStringLiteral("Código"), HAlign::Right};
const listing::Column kExameNome{22, 110, QStringLiteral("Nome")};
const listing::Column kExameExame{134, 28, QStringLiteral("Dt.exame"), HAlign::Center};
const listing::Column kExameProximo{164, 31.9, QStringLiteral("Dt. próx exame"), HAlign::Center};

}  // namespace

TfrmImpExamesVencto1::TfrmImpExamesVencto1(report::Rows vencidos, const QString& empresa)
    : RLReport1_(listing::frame(listingtext::kExamesTitulo, empresa)) {
    RLReport1_.master = std::move(vencidos);
    listing::addHeadings(RLReport1_, {kExameCodigo, kExameNome, kExameExame, kExameProximo});

    report::Band& entry = RLReport1_.addDetail();
    entry.autoHeight = true;
    entry.borders = report::BottomSide;
    report::Panel& line = entry.addPanel(QRectF(0, 0, 0, listing::kLineHeight), report::Align::Top);
    listing::addCode(line, kExameCodigo, QStringLiteral("CODIGO"));
    listing::addCell(line, kExameNome, QStringLiteral("NOME"));
    listing::addCell(line, kExameExame, QStringLiteral("DT_EXAME"));
    listing::addCell(line, kExameProximo, QStringLiteral("PROX_EXA"));
    report::TextControl& descricao =
        entry.addMemo(QRectF(0, 0, 0, 0.8), QStringLiteral("DESCRICAO"), report::Align::Top);
    descricao.font = report::arial(8.25);
    descricao.padding = QMarginsF(0.6, 0, 0.6, 0.8);
}
