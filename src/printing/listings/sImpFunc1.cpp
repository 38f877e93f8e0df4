/*
 * Builds the worker report. Headings come first, then a record line per PPP. An address band
 * follows each line, visible only for the analytic type. A sub-detail of the PPP's placements
 * comes next, looked up by CODIGO in the Lotacoes hash, with a one-unit summary band ruling off
 * the block. addSmallCell and addCaptioned place small-font cells, the second prefixing a caption
 * computed at print time. All three bands are always added and only their visibility varies, so
 * the band order is the same for every choice.
 */
#include "printing/listings/sImpFunc1.h"

#include "printing/listings/listing_frame.h"
#include "printing/listings/listing_texts.h"
#include "printing/report/display_format.h"

#include <memory>

namespace {

using listing::Column;
using listing::HAlign;

// Columns run from 0 to 170 + 25.9 = 195.9, the common right edge of these listings.
const Column kFuncCodigo{0, 18, QStringLiteral("Código"), HAlign::Right};
const Column kFuncNome{22, 78, QStringLiteral("Nome")};
const Column kFuncCarteira{102, 40, QStringLiteral("Carteira")};
const Column kFuncAdmissao{144, 25, QStringLiteral("Dt. Admissão"), HAlign::Center};
const Column kFuncDemissao{170, 25.9, QStringLiteral("Dt. Demissão"), HAlign::Center};
// The work card's number, series and state in three narrow cells.
const Column kFuncNumCarteira{102, 19, {}};
// The three cells tile the Carteira span: 102 + 19 = 121, 121 + 12 = 133, 133 + 8 = 141, inside
// 102 to 142. They carry no heading because addHeadings is given only kFuncCarteira.
const Column kFuncSerCarteira{121, 12, {}};
const Column kFuncEstCarteira{133, 8, {}};

// The address line.
const report::FontStyle kSmall = report::arial(8.25);
// One small row is 4.0 tall. The address band is two of them: values at top 0, and the separator
// at top kSmallLine.
constexpr double kSmallLine = 4.0;
// The address cells tile 22 to 195.9: 22 + 66 = 88, 88 + 36 = 124, 124 + 40 = 164, 164 + 20 = 184,
// 184 + 11.9 = 195.9.
const Column kFuncEndereco{22, 66, {}};
const Column kFuncBairro{88, 36, {}};
const Column kFuncCidade{124, 40, {}};
const Column kFuncCep{164, 20, {}};
const Column kFuncEstado{184, 11.9, {}};

// A placement's line: each value after its caption, cut at its column.
const Column kFuncFuncao{4, 72, {}};
// Placement cells start at 4, indented under the record line, and tile to 195.9: 4 + 72 = 76, 76 +
// 50 = 126, 126 + 50 = 176, 176 + 19.9 = 195.9.
const Column kFuncSetor{76, 50, {}};
const Column kFuncCargo{126, 50, {}};
const Column kFuncCbo{176, 19.9, {}};

void addSmallCell(report::Panel& band, const Column& column, const QString& field, double top = 0) {
    band.addField(QRectF(column.left, top, column.width, kSmallLine), field).font = kSmall;
}

void addCaptioned(report::Panel& band, const Column& column, const QString& caption, const QString& field) {
    // caption and field are captured by value because the lambda runs at print time, after this
    // helper has returned. fieldText turns the row's value into the printed text after the
    // caption.
    band.addComputed(QRectF(column.left, 0, column.width, kSmallLine), [caption, field](const report::RowView& row) {
            return caption + report::fieldText(row.value(field));
        }).font = kSmall;
}

}  // namespace

TfrmImpFunc1::TfrmImpFunc1(report::Rows ppps, const QString& empresa, ListingType tipo, bool lotacao,
                           Lotacoes lotacoes, const QString& scope)
    : RLReport1_(listing::frame(listingtext::kFuncTitulo, empresa, scope)) {
    RLReport1_.master = std::move(ppps);
    listing::addHeadings(RLReport1_, {kFuncCodigo, kFuncNome, kFuncCarteira, kFuncAdmissao, kFuncDemissao});

    report::Band& line = listing::addRecordLine(RLReport1_);
    listing::addCode(line, kFuncCodigo, QStringLiteral("CODIGO"));
    listing::addCell(line, kFuncNome, QStringLiteral("NOME"));
    listing::addCell(line, kFuncNumCarteira, QStringLiteral("NUM_CARTEIRA"));
    listing::addCell(line, kFuncSerCarteira, QStringLiteral("SER_CARTEIRA"));
    listing::addCell(line, kFuncEstCarteira, QStringLiteral("EST_CARTEIRA"));
    listing::addCell(line, kFuncAdmissao, QStringLiteral("DT_ADM"));
    listing::addCell(line, kFuncDemissao, QStringLiteral("DT_DEMISSAO"));

    report::Band& endereco = RLReport1_.addDetail();
    // The band is built for both types and only its visibility follows tipo, so the sub-detail
    // after it keeps its place.
    endereco.visible = tipo == ListingType::Analitico;
    endereco.geometry = QRectF(0, 0, 0, 2 * kSmallLine);
    addSmallCell(endereco, kFuncEndereco, QStringLiteral("ENDERECO"));
    addSmallCell(endereco, kFuncBairro, QStringLiteral("BAIRRO"));
    addSmallCell(endereco, kFuncCidade, QStringLiteral("CIDADE"));
    addSmallCell(endereco, kFuncCep, QStringLiteral("CEP"));
    addSmallCell(endereco, kFuncEstado, QStringLiteral("ESTADO"));
    // The separator spans the full listing::kWidth on the band's second small row.
    endereco.addLabel(QRectF(0, kSmallLine, listing::kWidth, kSmallLine), listingtext::kSeparador)
        .alignedTo(HAlign::Center)
        .font = kSmall;

    report::SubDetail& placements = RLReport1_.addSubDetail();
    placements.visible = lotacao;
    // The hash is moved once into shared, immutable storage. The rows lambda, called once per PPP,
    // then copies only the pointer.
    auto byPpp = std::make_shared<const Lotacoes>(std::move(lotacoes));
    placements.rows = [byPpp](const report::RowView& ppp) {
        // QHash::value returns an empty Rows for a code that has no entry, so a PPP without
        // placements prints no placement lines. CODIGO is read as a 64-bit integer to match the
        // hash's qint64 key.
        return byPpp->value(ppp.value(QStringLiteral("CODIGO")).toLongLong());
    };
    report::Band& placement = placements.detail();
    placement.geometry = QRectF(0, 0, 0, kSmallLine);
    addCaptioned(placement, kFuncFuncao, QStringLiteral("Função: "), QStringLiteral("FUNC"));
    addCaptioned(placement, kFuncSetor, QStringLiteral("Setor: "), QStringLiteral("SETO"));
    addCaptioned(placement, kFuncCargo, QStringLiteral("Cargo: "), QStringLiteral("CARGO"));
    addCaptioned(placement, kFuncCbo, QStringLiteral("CBO: "), QStringLiteral("CBO"));
    report::Band& rule = placements.summary();
    // The summary band is one unit tall; its bottom border is the rule that closes the placement
    // block.
    rule.geometry = QRectF(0, 0, 0, 1);
    rule.borders = report::BottomSide;
}
