#pragma once

#include <QChar>

// What one print variant of the PPP form prints. Items 1 to 11, the title
// row, item 19, "REPRESENTANTE LEGAL DA EMPRESA", the signature and the
// observations print in every variant.
struct PppVariant {
    bool secaoI;         // the strip of section I
    bool lotacao;        // blocks 12, 13 and 14
    bool ambiental;      // block 15 with strip II, the 15.9 legend, block 16
    bool biologica;      // block 17 with strip III, block 18
    bool responsavel;    // strip IV with the declaration, box 20, items 20.1 and 20.2

    // `PPPemPartes`: none (a null character) for the complete form, 'A'
    // administrative, 'E' work engineer, 'M' work physician.
    static PppVariant of(QChar PPPemPartes) {
        switch (PPPemPartes.unicode()) {
        case u'A': return {true, true, false, false, false};
        case u'E': return {false, false, true, false, false};
        case u'M': return {false, false, false, true, false};
        default: return {true, true, true, true, true};
        }
    }
};
