#pragma once

#include "ppp/ppp_form_model.h"
#include "printing/report/report.h"

#include <QString>

// What the two models of the PPP form print differently in the blocks they
// share: item numbers and captions, and which value stands in the items
// that name people (the NIT on the previous model, the CPF on the one in
// force). Blocks that only one model has, or that differ in their columns
// (15 and its legend, the biological monitoring), are the layout's own.
namespace pppform {

// A value of the form: a column of the print data and how it is written
// (no format: as stored).
struct FormValue {
    QString field;
    report::DisplayFormat format;

    // The value as the form writes it, from a row of the print data.
    QString of(const report::RowView& row) const;
};

struct FormWords {
    PppFormModel model = PppFormModel::Vigente2022;
    QString item1, item6, item7, item8, item9;
    FormValue value1, value6, value9;
    QString catNumberMask;  // 12.2
    QString item13_2, item13_7;
    QString item16_2, item16_3;
    FormValue value16_2;
    // The closing section: its numeral and title, the emission date's item,
    // the representative's box, his number's item and value, his name's item.
    QString numeralResponsaveis, secaoResponsaveis, itemEmissao, boxRepresentante, itemRepresentanteId,
        itemRepresentanteNome;
    FormValue valueRepresentanteId;
    // The foot of every page names the worker by this number.
    QString rodapeId;
    FormValue valueRodapeId;
};

const FormWords& formWords(PppFormModel model);

}  // namespace pppform
