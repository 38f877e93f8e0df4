/*
 * Builds the overdue-exams report from the rows it is given. It lays headings over five columns,
 * then adds one detail band per row: a line of five cells with the description memo stacked
 * beneath it, ruled at the bottom. The rows move into the report's master, and the caller reaches
 * the finished report through RLReport1() or take().
 */
#include "printing/listings/sImpExamesVencto1.h"

#include "printing/listings/listing_frame.h"
#include "printing/listings/listing_texts.h"

namespace {

using listing::HAlign;

// Each column is left offset, width, heading and alignment. The last one ends at 165 + 30.9 =
// 195.9, the same right edge as the last column of the worker and function listings.
const listing::Column kExameCodigo{0, 15, QStringLiteral("Código"), HAlign::Right};
const listing::Column kExameNome{17, 60, QStringLiteral("Nome")};
const listing::Column kExameExame{79, 61, QStringLiteral("Exame")};
const listing::Column kExameData{142, 22, QStringLiteral("Dt.exame"), HAlign::Center};
const listing::Column kExameProximo{165, 30.9, QStringLiteral("Dt. próx exame"), HAlign::Center};

}  // namespace

TfrmImpExamesVencto1::TfrmImpExamesVencto1(report::Rows vencidos, const QString& empresa, const QString& scope)
    : RLReport1_(listing::frame(listingtext::kExamesTitulo, empresa, scope)) {
    RLReport1_.master = std::move(vencidos);
    listing::addHeadings(RLReport1_, {kExameCodigo, kExameNome, kExameExame, kExameData, kExameProximo});

    report::Band& entry = RLReport1_.addDetail();
    // With autoHeight the band grows with the shrunk-then-wrapped cells and the memo, so the
    // bottom rule always falls under the whole description.
    entry.autoHeight = true;
    entry.borders = report::BottomSide;
    // Both the line panel and the description memo are aligned to the top, so the memo stacks
    // under the line of cells.
    report::Panel& line = entry.addPanel(QRectF(0, 0, 0, listing::kLineHeight), report::Align::Top);
    listing::addCode(line, kExameCodigo, QStringLiteral("CODIGO"));
    // A long name or exam is drawn smaller, then wrapped; never cut.
    listing::addCell(line, kExameNome, QStringLiteral("NOME")).shrinkTo = 6;
    listing::addCell(line, kExameExame, QStringLiteral("EXAME")).shrinkTo = 6;
    listing::addCell(line, kExameData, QStringLiteral("DT_EXAME"));
    listing::addCell(line, kExameProximo, QStringLiteral("PROX_EXA"));
    report::TextControl& descricao =
        entry.addMemo(QRectF(0, 0, 0, 0.8), QStringLiteral("DESCRICAO"), report::Align::Top);
    descricao.font = report::arial(8.25);
    // The 0.8 bottom padding keeps the description's last line off the band's bottom rule.
    descricao.padding = QMarginsF(0.6, 0, 0.6, 0.8);
}
