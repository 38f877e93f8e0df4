/*
 * Builds the two fixed sets of captions and value sources that the PPP form prints for the
 * previous model and for the model in force, and hands one out by model. formWords builds both on
 * its first call and keeps them until exit, so the layout can keep the reference it returns.
 * FormValue::of turns a row of the print data into the text of one such value.
 */
#include "printing/ppp_form/ppp_form_words.h"

#include "printing/ppp_form/ppp_form_texts.h"
#include "printing/ppp_form/ppp_form_texts_2022.h"
#include "printing/printed_document.h"
#include "printing/report/display_format.h"

namespace pppform {

// With no format set, the stored value goes through report::fieldText. With a format set, the
// format alone decides the text, and it also receives null values.
QString FormValue::of(const report::RowView& row) const {
    const QVariant stored = row.value(field);
    return format ? format(stored) : report::fieldText(stored);
}

namespace {

FormWords anterior() {
    FormWords w;
    w.model = PppFormModel::Anterior;
    w.item1 = text::kItem1;
    w.item6 = text::kItem6;
    w.item7 = text::kItem7;
    w.item8 = text::kItem8;
    w.item9 = text::kItem9;
    w.value1 = {QStringLiteral("CPF_CNPJ"), printedDocument};
    w.value6 = {QStringLiteral("NTI"), {}};
    w.value9 = {QStringLiteral("CARTEIRA"), {}};
    w.catNumberMask = QStringLiteral("9999.999999-9/99");
    w.item13_2 = QStringLiteral("13.2-CNPJ/CEI");
    w.item13_7 = QStringLiteral("13.7-GFIP");
    w.item16_2 = QStringLiteral("16.2-NIT");
    w.item16_3 = QStringLiteral("16.3-Reg. no Conselho de Classe");
    w.value16_2 = {QStringLiteral("NIT"), {}};
    w.numeralResponsaveis = QStringLiteral("IV");
    w.secaoResponsaveis = text::kSecaoIV;
    w.itemEmissao = text::kItem19;
    w.boxRepresentante = text::kBox20;
    w.itemRepresentanteId = text::kItem20_1;
    w.itemRepresentanteNome = text::kItem20_2;
    w.valueRepresentanteId = {QStringLiteral("RESPONSAVEL_NIT"), {}};
    w.rodapeId = text::kRodapeNit;
    w.valueRodapeId = {QStringLiteral("NTI"), {}};
    return w;
}

// On the model in force, the CPF replaces the NIT in item 6, item 16.2, the representative and the
// foot, and each is written through printedCpf. Item 1 goes through printedInscricao, and the
// closing section becomes III with items 17 and 18.
FormWords vigente() {
    FormWords w;
    w.model = PppFormModel::Vigente2022;
    w.item1 = text2022::kItem1;
    w.item6 = text2022::kItem6;
    w.item7 = text2022::kItem7;
    w.item8 = text2022::kItem8;
    w.item9 = text2022::kItem9;
    w.value1 = {QStringLiteral("CPF_CNPJ"), printedInscricao};
    w.value6 = {QStringLiteral("CPF"), printedCpf};
    w.value9 = {QStringLiteral("MATRICULA"), {}};
    // The filling instructions' layout of the number, XXXXXXXXXX-X/XX.
    w.catNumberMask = QStringLiteral("9999999999-9/99");
    w.item13_2 = text2022::kItem13_2;
    w.item13_7 = text2022::kItem13_7;
    w.item16_2 = text2022::kItem16_2;
    w.item16_3 = text2022::kItem16_3;
    w.value16_2 = {QStringLiteral("CPF"), printedCpf};
    w.numeralResponsaveis = QStringLiteral("III");
    w.secaoResponsaveis = text2022::kSecaoIII;
    w.itemEmissao = text2022::kItem17;
    w.boxRepresentante = text2022::kBox18;
    w.itemRepresentanteId = text2022::kItem18_1;
    w.itemRepresentanteNome = text2022::kItem18_2;
    w.valueRepresentanteId = {QStringLiteral("RESPONSAVEL_CPF"), printedCpf};
    w.rodapeId = text2022::kRodapeCpf;
    w.valueRodapeId = {QStringLiteral("CPF"), printedCpf};
    return w;
}

}  // namespace

// Both sets are built once, on the first call, and live until the program exits, so the returned
// reference stays valid. Any model other than Vigente2022 gets the previous model's words.
const FormWords& formWords(PppFormModel model) {
    static const FormWords kAnterior = anterior();
    static const FormWords kVigente = vigente();
    return model == PppFormModel::Vigente2022 ? kVigente : kAnterior;
}

}  // namespace pppform
