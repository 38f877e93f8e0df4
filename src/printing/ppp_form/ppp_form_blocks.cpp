/*
 * Builds the PPP form's blocks from 12 onward. Each block is a sub-detail of the form whose rows
 * PppPrintData::detail gives for one Detail set and the current master row, and whose visibility
 * comes from one PppVariant flag. A block's title band holds its strips and column headings, and
 * its detail band holds one row of values per detail row. addSectionBlocks adds the blocks in
 * print order. It chooses block 15 and its legend by model, and adds blocks 17 and 18 only when
 * the model has biological monitoring.
 */
#include "printing/ppp_form/ppp_form.h"

#include "printing/ppp_form/ppp_form_parts.h"
#include "printing/ppp_form/ppp_form_texts.h"
#include "printing/ppp_form/ppp_form_texts_2022.h"
#include "printing/ppp_form/ppp_print_data.h"
#include "printing/printed_document.h"
#include "printing/report/display_format.h"
#include "printing/report/report.h"

namespace pppform {

namespace {

using Detail = PppPrintData::Detail;
using report::SubDetail;
using report::TextControl;

// A row's least height: the two lines of a period.
double periodRow() { return textHeight(kFontTabela, 2); }

// The rows lambda holds data by reference, so the print data must outlive printing. An autoHeight
// title lets its strips and heading rows stack at whatever height they take.
SubDetail& block(report::Report& form, PppPrintData& data, Detail set, bool visible) {
    SubDetail& sub = form.addSubDetail();
    sub.rows = [&data, set](const RowView& master) { return data.detail(set, master); };
    sub.visible = visible;
    sub.title().autoHeight = true;
    return sub;
}

void addCat(report::Report& form, PppPrintData& data, const PppVariant& variant, const FormWords& words) {
    // The CAT block shows or hides with variant.lotacao, as blocks 13 and 14 do.
    SubDetail& sub = block(form, data, Detail::ibqCAT, variant.lotacao);
    blockStrip(sub.title(), QStringLiteral("12"), text::kBloco12);

    Band& row = sub.detail();
    const double h = textHeight(kFontValor);
    // The row is one line of kFontValor tall, with labels and values side by side.
    row.geometry = QRectF(0, 0, 0, h);
    row.addLabel(QRectF(0, 0, 42, h), text::kItem12_1).font = kFontItem;
    row.addField(QRectF(42, 0, 30, h), QStringLiteral("DT_EMISSAO")).font = kFontValor;
    row.addLabel(QRectF(80, 0, 40, h), text::kItem12_2).font = kFontItem;
    TextControl& numero = row.addField(QRectF(120, 0, 50, h), QStringLiteral("NUMERO"));
    numero.font = kFontValor;
    // The mask comes from words, so each model formats the CAT number its own way.
    numero.format = report::editMask(words.catNumberMask);

    // A 0.5-tall summary band exists only to carry the block's closing rule.
    sub.summary().geometry = QRectF(0, 0, 0, 0.5);
    sub.summary().borders = report::TopSide;  // the rule that closes the block
}

void addLotacao(report::Report& form, PppPrintData& data, const PppVariant& variant, const FormWords& words) {
    SubDetail& sub = block(form, data, Detail::ibqDesc, variant.lotacao);
    blockStrip(sub.title(), QStringLiteral("13"), text::kBloco13);
    // "GFIP/eSocial" of the model in force takes room from the cargo and the function.
    const bool vigente = words.model == PppFormModel::Vigente2022;
    const std::vector<Column> columns{
        periodColumn(18.5, QStringLiteral("13.1-Período")),
        {26.5, words.item13_2, [](const RowView& row) { return printedInscricao(row.value(QStringLiteral("CPF_CNPJ"))); }},
        {27.0, QStringLiteral("13.3-Setor"), field(QStringLiteral("SETO"))},
        {vigente ? 41.6 : 44.2, QStringLiteral("13.4-Cargo"), field(QStringLiteral("CARGO"))},
        {vigente ? 43.0 : 45.2, QStringLiteral("13.5-Função"), field(QStringLiteral("FUNC"))},
        {13.8, QStringLiteral("13.6-CBO"), field(QStringLiteral("CBO")), HAlign::Center},
        {0, words.item13_7, field(QStringLiteral("COD_GFIP")), HAlign::Center},
    };
    // The heading row is as tall as item 13.2's caption has lines: one '\n' gives two lines of
    // kFontCabecalho.
    headingRow(sub.title(), columns, textHeight(kFontCabecalho, int(words.item13_2.count(u'\n')) + 1));
    // Each value row is at least two table-font lines tall, enough for a period's two lines.
    valueRow(sub.detail(), columns, periodRow());
}

void addProfissiografia(report::Report& form, PppPrintData& data, const PppVariant& variant) {
    SubDetail& sub = block(form, data, Detail::ibqDesc, variant.lotacao);
    blockStrip(sub.title(), QStringLiteral("14"), text::kBloco14);
    headingRow(sub.title(), {{17.5, QStringLiteral("14.1-Período"), {}}, {0, text::kDescricaoAtividades, {}}},
               textHeight(kFontCabecalho));

    Band& row = sub.detail();
    row.geometry = QRectF(0, 0, 0, periodRow());
    row.borders = report::BottomSide;
    // The period cell is 17.5 wide to sit under the 14.1 heading of the same width; its right
    // border separates it from the description.
    TextControl& when = row.addComputed(QRectF(0, 0, 17.5, 0), period, Align::Left);
    when.font = kFontTabela;
    when.borders = report::RightSide;
    when.padding = kCellPadding;
    // The Client panel fills the rest of the row. Within it, the bold function name and then the
    // activities memo, both top-aligned, stack downward.
    Panel& description = row.addPanel(QRectF(), Align::Client);
    TextControl& function = description.addField(QRectF(0, 0, 0, textHeight(report::arial(6, true))),
                                                 QStringLiteral("FUNC"), Align::Top);
    function.font = report::arial(6, true);
    TextControl& activities = description.addMemo(QRectF(0, 0, 0, 0), QStringLiteral("REQUISITOS_ATIVIDADE"), Align::Top);
    activities.font = kFontTabela;
}

// The five answers of item 15.9 on two lines, each letter in bold before its answer.
void addRequisitosEpi(Band& row, double width) {
    Panel& cell = row.addPanel(QRectF(0, 0, width, 0), Align::Client);
    // Each answer line is 0.3 shorter than a table line. Starting at 0.2, the two lines end at 0.2
    // + 2h, which is 0.4 short of periodRow's two full lines, so both fit inside the row.
    const double h = textHeight(kFontTabela) - 0.3;
    const struct {
        const char* letter;
        const char* column;
        double x, y;
    } answers[] = {{"A.", "C15_9_A", 0, 0}, {"B.", "C15_9_B", 6, 0}, {"C.", "C15_9_C", 12, 0},
                   {"D.", "C15_9_D", 0, h}, {"E.", "C15_9_E", 6, h}};
    for (const auto& a : answers) {
        TextControl& letter = cell.addLabel(QRectF(a.x, a.y + 0.2, 3.5, h), QString::fromLatin1(a.letter));
        letter.font = kFontCabecalho;
        letter.padding = QMarginsF(0.5, 0.3, 0, 0);
        TextControl& answer = cell.addField(QRectF(a.x + 3.5, a.y + 0.2, 2.5, h), QString::fromLatin1(a.column));
        answer.font = kFontTabela;
        answer.padding = QMarginsF(0, 0.3, 0, 0);
    }
}

void addExposicao(report::Report& form, PppPrintData& data, const PppVariant& variant) {
    SubDetail& sub = block(form, data, Detail::ibqExp, variant.ambiental);
    sectionStrip(sub.title(), QStringLiteral("II"), text::kSecaoII);
    blockStrip(sub.title(), QStringLiteral("15"), text::kBloco15);
    // eficazOf copies the column name into each value function, so the lambdas stay valid after
    // this function returns.
    auto eficazOf = [](const char* column) {
        return [name = QString::fromLatin1(column)](const RowView& row) { return eficaz(row.value(name)); };
    };
    std::vector<Column> columns{
        periodColumn(18.5, QStringLiteral("15.1-Período")),
        {14.3, QStringLiteral("15.2-Tipo"), field(QStringLiteral("TIPO")), HAlign::Center},
        {30.4, QStringLiteral("15.3-Fator de Risco"), field(QStringLiteral("FATOR_RISCO"))},
        {33.1, QStringLiteral("15.4-Intens./Concent."), field(QStringLiteral("INTESID_CONCENT"))},
        {32.5, QStringLiteral("15.5-Técnica Utilizada"), field(QStringLiteral("TECNICA_UTILIZADA"))},
        {14.3, QStringLiteral("15.6-EPC\nEficaz"), eficazOf("EPC_EFICAZ"), HAlign::Center},
        {14.3, QStringLiteral("15.7-EPI\nEficaz"), eficazOf("EPI_EFICAZ"), HAlign::Center},
        {13.5, QStringLiteral("15.8-CA\nEPI"), field(QStringLiteral("CA_EPI")), HAlign::Center},
        {0, QStringLiteral("15.9 Atend.\nReq. EPI"), {}, HAlign::Center},
    };
    // The headings include 15.9, but the value row drops it, and addRequisitosEpi draws 15.9's
    // answers into the detail instead.
    headingRow(sub.title(), columns, textHeight(kFontCabecalho, 2));
    columns.pop_back();
    columns.back().width = 13.5;  // item 15.9 takes the rest of the row
    valueRow(sub.detail(), columns, periodRow());
    // 18.5 is the width handed to the 15.9 answers panel.
    addRequisitosEpi(sub.detail(), 18.5);
}

// The model in force answers 15.9 in five columns of their own, named after
// what each answers; the legend (*) below the block explains them. Their
// words are long and the columns narrow: the headings are set a size
// smaller than the other blocks', with their lines broken where they fit.
void addExposicao2022(report::Report& form, PppPrintData& data, const PppVariant& variant) {
    SubDetail& sub = block(form, data, Detail::ibqExp, variant.ambiental);
    sectionStrip(sub.title(), QStringLiteral("II"), text::kSecaoII);
    blockStrip(sub.title(), QStringLiteral("15"), text2022::kBloco15);
    auto eficazOf = [](const char* column) {
        return [name = QString::fromLatin1(column)](const RowView& row) { return eficaz(row.value(name)); };
    };
    // Headings are bold size 7; the answer columns' names use kMenorFonte.
    const report::FontStyle headingFont = report::arial(7, true);
    const report::FontStyle answerFont = report::arial(kMenorFonte);
    std::vector<Column> columns{
        periodColumn(18.5, QStringLiteral("15.1-Período")),
        {8.5, QStringLiteral("15.2-\nTipo"), field(QStringLiteral("TIPO")), HAlign::Center},
        {21.0, QStringLiteral("15.3-Fator de\nRisco"), field(QStringLiteral("FATOR_RISCO"))},
        {21.0, text2022::kItem15_4, field(QStringLiteral("INTESID_CONCENT"))},
        {19.5, QStringLiteral("15.5-Técnica\nUtilizada"), field(QStringLiteral("TECNICA_UTILIZADA"))},
        {11.8, text2022::kItem15_6, eficazOf("EPC_EFICAZ"), HAlign::Center},
        {11.8, text2022::kItem15_7, eficazOf("EPI_EFICAZ"), HAlign::Center},
        {11.0, QStringLiteral("15.8-CA\nEPI"), field(QStringLiteral("CA_EPI")), HAlign::Center},
    };
    // left is the width of 15.1 to 15.8: 18.5 + 8.5 + 21 + 21 + 19.5 + 11.8 + 11.8 + 11.0 = 123.1.
    // The first panel gets that width, and item 15.9 takes the rest of the row.
    double left = 0;
    for (const Column& c : columns) left += c.width;
    // The widest word of each of 15.9's columns decides its width.
    const double answerWidths[] = {11.5, 15.8, 11.5, 14.0, 0};
    const char* const respostas[] = {"C15_9_A", "C15_9_B", "C15_9_C", "C15_9_D", "C15_9_E"};
    std::vector<Column> answers;
    for (int i = 0; i < 5; ++i)
        answers.push_back({answerWidths[i], text2022::kColunas15_9[i], field(QString::fromLatin1(respostas[i])),
                           HAlign::Center});

    const double caption = textHeight(headingFont, 2);
    // The heading area is two heading-font lines for 15.9's caption plus three answer-font lines
    // for its column names. The eight other headings span the whole height.
    const double headings = caption + textHeight(answerFont, 3);
    // One container panel carries the only bottom rule. Its inner panels have their borders
    // removed, so that rule is not drawn twice.
    Panel& row = sub.title().addPanel(QRectF(0, 0, 0, headings), Align::Top, report::BottomSide);
    Panel& first = headingRow(row, columns, headings);
    first.align = Align::Left;
    first.geometry.setWidth(left);
    first.borders = report::NoSides;
    Panel& second = row.addPanel(QRectF(), Align::Client);
    TextControl& title = second.addLabel(QRectF(0, 0, 0, caption), text2022::kItem15_9, Align::Top);
    title.wordWrap = true;
    title.padding = kCellPadding;
    title.borders = report::BottomSide;
    title.alignedTo(HAlign::Center, report::VAlign::Center);
    Panel& names = headingRow(second, answers, 0);
    names.align = Align::Client;
    names.borders = report::NoSides;
    // Fonts are set after headingRow has created the labels. Labels under names get answerFont;
    // those under first and second, including 15.9's caption, get headingFont. Children that are
    // not TextControls, such as the names panel inside second, are skipped by the cast.
    for (Panel* panel : {&first, &second, &names})
        for (const auto& child : panel->children())
            if (auto* heading = dynamic_cast<TextControl*>(child.get()))
                heading->font = panel == &names ? answerFont : headingFont;

    // The value row uses all thirteen columns: the eight before 15.9 followed by its five answers.
    columns.insert(columns.end(), answers.begin(), answers.end());
    valueRow(sub.detail(), columns, periodRow());
}

void addLegenda(report::Report& form, const PppVariant& variant, const QString& title, const QStringList& lines) {
    Band& legend = form.addDetail();
    // The legend shows or hides with variant.ambiental, as block 15 does.
    legend.visible = variant.ambiental;
    legend.autoHeight = true;
    legend.borders = report::BottomSide;
    TextControl& heading = legend.addLabel(QRectF(0, 0, 0, textHeight(kFontCabecalho)), title, Align::Top);
    heading.font = kFontCabecalho;
    heading.wordWrap = true;
    // The legend's lines are joined into one justified, wrapped label.
    TextControl& items = legend.addLabel(QRectF(), lines.join(u'\n'), Align::Top);
    items.font = kFontDeclaracao;
    items.wordWrap = true;
    items.halign = HAlign::Justify;
}

void addResponsaveis(report::Report& form, PppPrintData& data, const PppVariant& variant, const FormWords& words) {
    // Block 16 follows variant.ambiental, so it prints or hides together with block 15.
    SubDetail& sub = block(form, data, Detail::ibqResp, variant.ambiental);
    blockStrip(sub.title(), QStringLiteral("16"), text::kBloco16);
    const std::vector<Column> columns{
        periodColumn(18.5, QStringLiteral("16.1-Período")),
        {30.2, words.item16_2, [id = words.value16_2](const RowView& row) { return id.of(row); }, HAlign::Center},
        {50.5, words.item16_3, field(QStringLiteral("CONSELHO_CLASSE"))},
        {0, QStringLiteral("16.4-Nome do Profissional Legalmente Habilitado"), field(QStringLiteral("NOME"))},
    };
    headingRow(sub.title(), columns, textHeight(kFontCabecalho));
    valueRow(sub.detail(), columns, periodRow());
}

void addExames(report::Report& form, PppPrintData& data, const PppVariant& variant) {
    SubDetail& sub = block(form, data, Detail::ibqExa, variant.biologica);
    sectionStrip(sub.title(), QStringLiteral("III"), text::kSecaoIII);
    blockStrip(sub.title(), QStringLiteral("17"), text::kBloco17);
    // Item 17.5, the result indication, keeps its cell but prints nothing.
    const std::vector<Column> columns{
        {18.0, QStringLiteral("17.1-Data"), field(QStringLiteral("DATA"))},
        {14.8, QStringLiteral("17.2-Tipo"), [](const RowView& row) { return tipoExame(row.value(QStringLiteral("TIPO"))); },
         HAlign::Center},
        {72.8, QStringLiteral("17.3-Natureza"), field(QStringLiteral("NATUREZA"))},
        {18.3, QStringLiteral("17.4-Exame"), field(QStringLiteral("EXAME")), HAlign::Center},
        {0, QString(), [](const RowView&) { return QString(); }},
    };
    headingRow(sub.title(), columns, textHeight(kFontCabecalho));
    // An exam row is one table line tall, since it has a date rather than a two-line period.
    valueRow(sub.detail(), columns, textHeight(kFontTabela));
}

void addMedicos(report::Report& form, PppPrintData& data, const PppVariant& variant) {
    SubDetail& sub = block(form, data, Detail::ibqMedico, variant.biologica);
    blockStrip(sub.title(), QStringLiteral("18"), text::kBloco18);
    const std::vector<Column> columns{
        periodColumn(18.3, QStringLiteral("18.1-Período")),
        {30.7, QStringLiteral("18.2-NIT"), field(QStringLiteral("NIT")), HAlign::Center},
        {50.5, QStringLiteral("18.3-Reg. no Conselho de Classe"), field(QStringLiteral("COSELHO_CLASSE"))},
        {0, QStringLiteral("18.4-Nome do Profissional Legalmente Habilitado"), field(QStringLiteral("NOME"))},
    };
    headingRow(sub.title(), columns, textHeight(kFontCabecalho));
    valueRow(sub.detail(), columns, periodRow());
}

}  // namespace

void addSectionBlocks(report::Report& form, PppPrintData& data, const PppVariant& variant, const FormWords& words) {
    addCat(form, data, variant, words);
    addLotacao(form, data, variant, words);
    addProfissiografia(form, data, variant);
    // The model chooses both the block-15 layout and the legend that explains it.
    if (words.model == PppFormModel::Vigente2022) {
        addExposicao2022(form, data, variant);
        addLegenda(form, variant, text2022::kLegenda15_9, text2022::kLegenda15_9Itens);
    } else {
        addExposicao(form, data, variant);
        addLegenda(form, variant, text::kLegenda15_9, text::kLegenda15_9Itens);
    }
    addResponsaveis(form, data, variant, words);
    // Blocks 17 and 18 are added only when hasMonitoracaoBiologica holds for the model; the order
    // of the calls is the order the blocks print.
    if (hasMonitoracaoBiologica(words.model)) {
        addExames(form, data, variant);
        addMedicos(form, data, variant);
    }
}

}  // namespace pppform
