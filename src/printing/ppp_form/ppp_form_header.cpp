/*
 * Builds the PPP's opening band and the foot of its pages. addHeaderBlock stacks three parts from
 * the top: a title bar with the logo at its right, the strip of section I, then three rows of
 * caption-over-value cells (company, worker, contract). Widths change with the model in force, and
 * FormWords supplies the captions and value columns that differ between models. addPageFooter
 * builds a footer band with the page count at the right and, beside it, the worker's name and
 * number, computed from each row.
 */
#include "printing/ppp_form/ppp_form.h"

#include "printing/ppp_form/ppp_form_parts.h"
#include "printing/ppp_form/ppp_form_texts.h"
#include "printing/printed_document.h"
#include "printing/report/display_format.h"
#include "printing/report/report.h"

namespace pppform {

namespace {

constexpr double kTitleHeight = 15.1;
constexpr double kTitleLeft = 31.5;
constexpr double kLogoWidth = 23.8;

// Every row is stacked at the top of the block and ruled below, and autoHeight lets it grow to its
// tallest cell, such as a two-line caption.
Panel& cellRow(Panel& block) {
    Panel& row = block.addPanel(QRectF(), Align::Top, report::BottomSide);
    row.autoHeight = true;
    return row;
}

// A cell of the header whose value is one of the model's FormValues.
void valueCell(Panel& row, double width, const QString& caption, const FormValue& value) {
    // captionCell returns the value control, so the FormValue chooses both the column shown and
    // the format it is shown in.
    captionCell(row, width, caption, value.field, kFontValor).format = value.format;
}

}  // namespace

void addHeaderBlock(report::Report& form, const QImage& logo, const PppVariant& variant, const FormWords& words) {
    Band& block = form.addDetail();
    block.autoHeight = true;

    Panel& title = block.addPanel(QRectF(0, 0, 0, kTitleHeight), Align::Top, report::BottomSide);
    report::ImageControl& logoBox = title.addImage(QRectF(0, 0, kLogoWidth, 0), logo, Align::Right);
    // A null image hides the logo's box instead of drawing an empty one.
    logoBox.visible = !logo.isNull();
    // The title starts 31.5 in and is 190 − 31.5 − 23.8 = 134.7 wide, so it stops where the
    // 23.8-wide logo begins.
    title.addLabel(QRectF(kTitleLeft, 0, 190 - kTitleLeft - kLogoWidth, kTitleHeight), text::kTitulo)
        .alignedTo(HAlign::Left, report::VAlign::Center)
        .font = kFontTitulo;

    // The variant decides whether section I's strip is printed; the cells below are added either
    // way.
    sectionStrip(block, QStringLiteral("I"), text::kSecaoI).visible = variant.secaoI;

    // The model in force names four kinds of number in item 1, and the
    // matrícula's caption takes more room than the CTPS's.
    const bool vigente = words.model == PppFormModel::Vigente2022;
    Panel& company = cellRow(block);
    // The first two widths add up to 149.2 in both models (46.0 + 103.2, or 40.5 + 108.7), so the
    // CNAE cell, which is width 0 and takes the rest, is the same size in either.
    captionCell(company, vigente ? 46.0 : 40.5, words.item1, words.value1.field, kFontValorDestaque).format =
        words.value1.format;
    captionCell(company, vigente ? 103.2 : 108.7, text::kItem2, QStringLiteral("EMP"), kFontValorDestaque);
    captionCell(company, 0, text::kItem3, QStringLiteral("CNAE"), kFontValorDestaque);

    Panel& worker = cellRow(block);
    captionCell(worker, 108.5, text::kItem4, QStringLiteral("NOME"), kFontValor);
    captionCell(worker, 40.5, text::kItem5, QStringLiteral("BR_PDH"), kFontValor);
    valueCell(worker, 0, words.item6, words.value6);

    Panel& contract = cellRow(block);
    captionCell(contract, 37.6, words.item7, QStringLiteral("DT_NASCIMENTO"), kFontValor);
    // In force 22.0 + 46.2 = 68.2, otherwise 21.7 + 45.2 = 66.9; item 11, which is width 0, takes
    // up the 1.3 difference.
    captionCell(contract, vigente ? 22.0 : 21.7, words.item8, QStringLiteral("SEXO"), kFontValor);
    valueCell(contract, vigente ? 46.2 : 45.2, words.item9, words.value9);
    captionCell(contract, 37.0, text::kItem10, QStringLiteral("DT_ADM"), kFontValor);
    captionCell(contract, 0, text::kItem11, QStringLiteral("REG_REVEZAMENTO"), kFontValor);
}

void addPageFooter(report::Report& form, const FormWords& words) {
    // A page that has come loose still says whose PPP it belongs to, and
    // where in it it goes.
    Band& foot = form.footer();
    // One line of the footer font, ruled above.
    foot.geometry = QRectF(0, 0, 0, textHeight(kFontRodape));
    foot.borders = report::TopSide;
    report::TextControl& pagina =
        foot.addSystemInfo(QRectF(0, 0, 30, 0), report::TextControl::Source::PageOfPages, text::kRodapePagina, Align::Right);
    pagina.font = kFontRodape;
    pagina.alignedTo(HAlign::Right, report::VAlign::Center);
    report::TextControl& worker = foot.addComputed(
        QRectF(),
        [&words](const RowView& row) {
            // Name "ANA" with id "123" gives "ANA", three spaces, rodapeId, then "123". With no id
            // the result is only the name, and with no name it is rodapeId and the id. When both
            // are empty the result is empty.
            const QString nome = report::fieldText(row.value(QStringLiteral("NOME")));
            const QString id = words.valueRodapeId.of(row);
            if (id.isEmpty()) return nome;
            return nome.isEmpty() ? words.rodapeId + id : nome + QStringLiteral("   ") + words.rodapeId + id;
        },
        Align::Client);
    worker.font = kFontRodape;
    worker.valign = report::VAlign::Center;
}

}  // namespace pppform
