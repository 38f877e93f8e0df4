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

Panel& cellRow(Panel& block) {
    Panel& row = block.addPanel(QRectF(), Align::Top, report::BottomSide);
    row.autoHeight = true;
    return row;
}

}  // namespace

void addHeaderBlock(report::Report& form, const QImage& logo, const PppVariant& variant) {
    Band& block = form.addDetail();
    block.autoHeight = true;

    Panel& title = block.addPanel(QRectF(0, 0, 0, kTitleHeight), Align::Top, report::BottomSide);
    report::ImageControl& logoBox = title.addImage(QRectF(0, 0, kLogoWidth, 0), logo, Align::Right);
    logoBox.visible = !logo.isNull();
    title.addLabel(QRectF(kTitleLeft, 0, 190 - kTitleLeft - kLogoWidth, kTitleHeight), text::kTitulo)
        .alignedTo(HAlign::Left, report::VAlign::Center)
        .font = kFontTitulo;

    sectionStrip(block, QStringLiteral("I"), text::kSecaoI).visible = variant.secaoI;

    Panel& company = cellRow(block);
    report::TextControl& cnpj = captionCell(company, 40.5, text::kItem1, QStringLiteral("CPF_CNPJ"), kFontValorDestaque);
    cnpj.format = printedDocument;
    captionCell(company, 108.7, text::kItem2, QStringLiteral("EMP"), kFontValorDestaque);
    captionCell(company, 0, text::kItem3, QStringLiteral("CNAE"), kFontValorDestaque);

    Panel& worker = cellRow(block);
    captionCell(worker, 108.5, text::kItem4, QStringLiteral("NOME"), kFontValor);
    captionCell(worker, 40.5, text::kItem5, QStringLiteral("BR_PDH"), kFontValor);
    captionCell(worker, 0, text::kItem6, QStringLiteral("NTI"), kFontValor);

    Panel& contract = cellRow(block);
    captionCell(contract, 37.6, text::kItem7, QStringLiteral("DT_NASCIMENTO"), kFontValor);
    captionCell(contract, 21.7, text::kItem8, QStringLiteral("SEXO"), kFontValor);
    captionCell(contract, 45.2, text::kItem9, QStringLiteral("CARTEIRA"), kFontValor);
    captionCell(contract, 37.0, text::kItem10, QStringLiteral("DT_ADM"), kFontValor);
    captionCell(contract, 0, text::kItem11, QStringLiteral("REG_REVEZAMENTO"), kFontValor);
}

void addPageFooter(report::Report& form) {
    // A page that has come loose still says whose PPP it belongs to, and
    // where in it it goes.
    Band& foot = form.footer();
    foot.geometry = QRectF(0, 0, 0, textHeight(kFontRodape));
    foot.borders = report::TopSide;
    report::TextControl& pagina =
        foot.addSystemInfo(QRectF(0, 0, 30, 0), report::TextControl::Source::PageOfPages, text::kRodapePagina, Align::Right);
    pagina.font = kFontRodape;
    pagina.alignedTo(HAlign::Right, report::VAlign::Center);
    report::TextControl& worker = foot.addComputed(
        QRectF(),
        [](const RowView& row) {
            const QString nome = report::fieldText(row.value(QStringLiteral("NOME")));
            const QString nit = report::fieldText(row.value(QStringLiteral("NTI")));
            if (nit.isEmpty()) return nome;
            return nome.isEmpty() ? text::kRodapeNit + nit : nome + QStringLiteral("   ") + text::kRodapeNit + nit;
        },
        Align::Client);
    worker.font = kFontRodape;
    worker.valign = report::VAlign::Center;
}

}  // namespace pppform
