#include "printing/listings/sImpFunc1.h"

#include "printing/listings/listing_frame.h"
#include "printing/listings/listing_texts.h"
#include "printing/report/display_format.h"

#include <memory>

namespace {

using listing::Column;
using listing::HAlign;

const Column kCodigo{0, 18, QStringLiteral("Código"), HAlign::Right};
const Column kNome{22, 78, QStringLiteral("Nome")};
const Column kCarteira{102, 40, QStringLiteral("Carteira")};
const Column kAdmissao{144, 25, QStringLiteral("Dt. Admissão"), HAlign::Center};
const Column kDemissao{170, 25.9, QStringLiteral("Dt. Demissão"), HAlign::Center};
// The work card's number, series and state in three narrow cells.
const Column kNumCarteira{102, 19, {}};
const Column kSerCarteira{121, 12, {}};
const Column kEstCarteira{133, 8, {}};

// The address line.
const report::FontStyle kSmall = report::arial(8.25);
constexpr double kSmallLine = 4.0;
const Column kEndereco{22, 66, {}};
const Column kBairro{88, 36, {}};
const Column kCidade{124, 40, {}};
const Column kCep{164, 20, {}};
const Column kEstado{184, 11.9, {}};

// A placement's line: each value after its caption, cut at its column.
const Column kFuncao{4, 72, {}};
const Column kSetor{76, 50, {}};
const Column kCargo{126, 50, {}};
const Column kCbo{176, 19.9, {}};

void addSmallCell(report::Panel& band, const Column& column, const QString& field, double top = 0) {
    band.addField(QRectF(column.left, top, column.width, kSmallLine), field).font = kSmall;
}

void addCaptioned(report::Panel& band, const Column& column, const QString& caption, const QString& field) {
    band.addComputed(QRectF(column.left, 0, column.width, kSmallLine), [caption, field](const report::RowView& row) {
            return caption + report::fieldText(row.value(field));
        }).font = kSmall;
}

}  // namespace

TfrmImpFunc1::TfrmImpFunc1(report::Rows ppps, const QString& empresa, ListingType tipo, bool lotacao,
                           Lotacoes lotacoes)
    : RLReport1_(listing::frame(listingtext::kFuncTitulo, empresa)) {
    RLReport1_.master = std::move(ppps);
    listing::addHeadings(RLReport1_, {kCodigo, kNome, kCarteira, kAdmissao, kDemissao});

    report::Band& line = listing::addRecordLine(RLReport1_);
    listing::addCode(line, kCodigo, QStringLiteral("CODIGO"));
    listing::addCell(line, kNome, QStringLiteral("NOME"));
    listing::addCell(line, kNumCarteira, QStringLiteral("NUM_CARTEIRA"));
    listing::addCell(line, kSerCarteira, QStringLiteral("SER_CARTEIRA"));
    listing::addCell(line, kEstCarteira, QStringLiteral("EST_CARTEIRA"));
    listing::addCell(line, kAdmissao, QStringLiteral("DT_ADM"));
    listing::addCell(line, kDemissao, QStringLiteral("DT_DEMISSAO"));

    report::Band& endereco = RLReport1_.addDetail();
    endereco.visible = tipo == ListingType::Analitico;
    endereco.geometry = QRectF(0, 0, 0, 2 * kSmallLine);
    addSmallCell(endereco, kEndereco, QStringLiteral("ENDERECO"));
    addSmallCell(endereco, kBairro, QStringLiteral("BAIRRO"));
    addSmallCell(endereco, kCidade, QStringLiteral("CIDADE"));
    addSmallCell(endereco, kCep, QStringLiteral("CEP"));
    addSmallCell(endereco, kEstado, QStringLiteral("ESTADO"));
    endereco.addLabel(QRectF(0, kSmallLine, listing::kWidth, kSmallLine), listingtext::kSeparador)
        .alignedTo(HAlign::Center)
        .font = kSmall;

    report::SubDetail& placements = RLReport1_.addSubDetail();
    placements.visible = lotacao;
    auto byPpp = std::make_shared<const Lotacoes>(std::move(lotacoes));
    placements.rows = [byPpp](const report::RowView& ppp) {
        return byPpp->value(ppp.value(QStringLiteral("CODIGO")).toLongLong());
    };
    report::Band& placement = placements.detail();
    placement.geometry = QRectF(0, 0, 0, kSmallLine);
    addCaptioned(placement, kFuncao, QStringLiteral("Função: "), QStringLiteral("FUNC"));
    addCaptioned(placement, kSetor, QStringLiteral("Setor: "), QStringLiteral("SETO"));
    addCaptioned(placement, kCargo, QStringLiteral("Cargo: "), QStringLiteral("CARGO"));
    addCaptioned(placement, kCbo, QStringLiteral("CBO: "), QStringLiteral("CBO"));
    report::Band& rule = placements.summary();
    rule.geometry = QRectF(0, 0, 0, 1);
    rule.borders = report::BottomSide;
}
