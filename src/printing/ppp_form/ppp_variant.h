#pragma once

#include "ppp/ppp_form_model.h"

#include <QChar>

// What one print variant of the PPP form prints. Items 1 to 11, the title
// row, the emission date, "REPRESENTANTE LEGAL DA EMPRESA", the stamp and
// signature and the observations print in every variant.
struct PppVariant {
    bool secaoI;         // the strip of section I
    bool lotacao;        // blocks 12, 13 and 14
    bool ambiental;      // block 15 with strip II, the 15.9 legend, block 16
    bool biologica;      // block 17 with strip III, block 18 (previous model only)
    bool responsavel;    // the last strip with the declaration, the
                         // representative's box, his number and name

    // `PPPemPartes`: none (a null character) for the complete form, 'A'
    // administrative, 'E' work engineer, 'M' work physician, which only the
    // previous model has (see partOfModel).
    static PppVariant of(QChar PPPemPartes, PppFormModel model) {
        const bool biologica = hasMonitoracaoBiologica(model);
        switch (PPPemPartes.unicode()) {
        case u'A': return {true, true, false, false, false};
        case u'E': return {false, false, true, false, false};
        case u'M': return {false, false, false, biologica, false};
        default: return {true, true, true, biologica, true};
        }
    }

    // Whether `model` has the part: the physician's ('M') is the section of
    // biological monitoring, which the model in force no longer has.
    static bool partOfModel(QChar PPPemPartes, PppFormModel model) {
        return PPPemPartes != u'M' || hasMonitoracaoBiologica(model);
    }
};
