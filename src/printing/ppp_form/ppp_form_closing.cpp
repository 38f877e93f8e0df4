#include "printing/ppp_form/ppp_form.h"

#include "printing/ppp_form/ppp_form_parts.h"
#include "printing/ppp_form/ppp_form_texts.h"
#include "printing/ppp_form/ppp_print_data.h"
#include "printing/report/report.h"

namespace pppform {

namespace {

using report::BottomSide;
using report::LeftSide;
using report::RightSide;
using report::TextControl;
using report::TopSide;
using report::VAlign;

constexpr double kSignatureArea = 36.0;
constexpr double kNameCell = 76.5;

// The date's column and the cell of the representative's number (and the
// stamp's box under it): the previous model's item 20.1 is wider than its
// item 19; "17-Data de Emissão do PPP" of the model in force is longer.
struct ClosingColumns {
    double date;
    double id;
};
ClosingColumns closingColumns(PppFormModel model) {
    const double date = model == PppFormModel::Vigente2022 ? 47.5 : 189.4 - 75.7 - kNameCell;
    return {date, 189.4 - date - kNameCell};
}

// The emission date at the left; at the right the representative, his two
// cells, and the places to stamp and to sign.
void addSignatureArea(Panel& closing, const PppVariant& variant, const QString& emissao, const FormWords& words) {
    const double heading = textHeight(kFontItem);
    const double cells = textHeight(kFontItem) + textHeight(kFontTabela);
    const ClosingColumns widths = closingColumns(words.model);
    Panel& area = closing.addPanel(QRectF(), Align::Top, BottomSide);
    area.autoHeight = true;

    Panel& top = area.addPanel(QRectF(0, 0, 0, heading), Align::Top, TopSide | BottomSide);
    top.addLabel(QRectF(0, 0, widths.date, 0), words.itemEmissao, Align::Left).font = kFontItem;
    TextControl& box = top.addLabel(QRectF(0, 0, 8, 0), words.boxRepresentante, Align::Left);
    box.font = kFontItem;
    box.borders = LeftSide | RightSide;
    box.alignedTo(HAlign::Center, VAlign::Center);
    box.visible = variant.responsavel;
    TextControl& representante = top.addLabel(QRectF(), text::kRepresentante, Align::Client);
    representante.font = kFontItem;
    representante.valign = VAlign::Center;
    if (!variant.responsavel) representante.borders = LeftSide;

    Panel& body = area.addPanel(QRectF(0, 0, 0, kSignatureArea - heading), Align::Top);
    body.addLabel(QRectF(0, 0, widths.date, 0), emissao, Align::Left).font = kFontValor;
    Panel& right = body.addPanel(QRectF(), Align::Client);

    Panel& items = right.addPanel(QRectF(0, 0, 0, cells), Align::Top);
    items.visible = variant.responsavel;
    for (const auto& [width, caption, value] :
         {std::tuple{widths.id, words.itemRepresentanteId, words.valueRepresentanteId},
          std::tuple{0.0, words.itemRepresentanteNome, FormValue{QStringLiteral("RESPONSAVEL"), {}}}}) {
        Panel& cell = items.addPanel(QRectF(0, 0, width, 0), width > 0 ? Align::Left : Align::Client,
                                     LeftSide | BottomSide);
        cell.addLabel(QRectF(0, 0, 0, textHeight(kFontItem)), caption, Align::Top).font = kFontItem;
        TextControl& field = cell.addField(QRectF(0, 0, 0, textHeight(kFontTabela)), value.field, Align::Top);
        field.font = kFontTabela;
        field.format = value.format;
    }

    // Stacked from the bottom up in both boxes: a margin, "(Carimbo)" or
    // "(Assinatura)", and above the latter the line to sign on.
    const double line = textHeight(kFontValor);
    Panel& boxes = right.addPanel(QRectF(), Align::Client);
    Panel& stamp = boxes.addPanel(QRectF(0, 0, widths.id, 0), Align::Left, LeftSide);
    stamp.addLabel(QRectF(0, 0, 0, 2), QString(), Align::Bottom);
    stamp.addLabel(QRectF(0, 0, 0, line), text::kCarimbo, Align::Bottom).alignedTo(HAlign::Center).font = kFontTabela;
    Panel& signature = boxes.addPanel(QRectF(), Align::Client, LeftSide);
    signature.addLabel(QRectF(0, 0, 0, 2), QString(), Align::Bottom);
    signature.addLabel(QRectF(0, 0, 0, line), text::kAssinatura, Align::Bottom)
        .alignedTo(HAlign::Center)
        .font = kFontTabela;
    signature.addLabel(QRectF(0, 0, 0, line), text::kLinhaAssinatura, Align::Bottom)
        .alignedTo(HAlign::Center, VAlign::Bottom)
        .font = kFontValor;
}

}  // namespace

void addClosingBlock(report::Report& form, PppPrintData& data, const PppVariant& variant, const QString& emissao,
                     const FormWords& words) {
    auto sumario = [&data](const RowView& master) { return data.detail(PppPrintData::Detail::ibqSumario, master); };

    // The strip, the declaration, the emission date and the representative
    // (items 19 and 20 of the previous model, 17 and 18 of the one in force)
    // are one band: shorter
    // than a page, it is never split, so whoever signs sees on one page what
    // he declares, where he signs and his name under it. What does not fit
    // below the last block moves to the next page whole.
    report::SubDetail& responsavel = form.addSubDetail();
    responsavel.rows = sumario;
    Band& closing = responsavel.detail();
    closing.autoHeight = true;
    sectionStrip(closing, words.numeralResponsaveis, words.secaoResponsaveis).visible = variant.responsavel;
    TextControl& declaracao = closing.addLabel(QRectF(), text::kDeclaracao.join(u'\n'), Align::Top);
    declaracao.font = kFontDeclaracao;
    declaracao.wordWrap = true;
    declaracao.visible = variant.responsavel;
    addSignatureArea(closing, variant, emissao, words);

    // The observations follow, as long as they are, split between pages where
    // they must; their strip is never left alone at the foot of a page.
    report::SubDetail& observacoes = form.addSubDetail();
    observacoes.rows = sumario;
    observacoes.pageBreakAfter = true;  // each PPP on pages of its own
    Band& strip = observacoes.title();
    strip.geometry = QRectF(0, 0, 0, textHeight(kFontItem));
    strip.borders = BottomSide;
    strip.addLabel(QRectF(0, 0, 0, 0), text::kObservacoes, Align::Client).font = kFontItem;
    Band& obs = observacoes.detail();
    obs.autoHeight = true;
    obs.splits = true;
    obs.addMemo(QRectF(), QStringLiteral("OBS"), Align::Top).font = kFontValor;
    // Ruled below only under observations.
    obs.beforePrint = [&obs](const RowView& row) {
        obs.borders = row.value(QStringLiteral("OBS")).toString().trimmed().isEmpty() ? report::NoSides : BottomSide;
    };
}

}  // namespace pppform
