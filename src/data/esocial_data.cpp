/*
 * Builds each eSocial column list and code list once, on first call, in a function-local static,
 * and hands out a reference to it for the life of the process. Each CodeList pairs a displayed
 * text with the stored code at the same position in `items` and `values`. Two free functions
 * normalize typed codes without touching the database.
 */
#include "data/esocial_data.h"

#include <algorithm>

namespace esocial {

const QStringList& exposureColumns() {
    // Order here is the order callers see; defaultExposureColumns appends this list after its own
    // seven names.
    static const QStringList columns{"COD_AGNOC", "DSC_AGNOC",   "TP_AVAL",    "INT_CONC",  "LIM_TOL",
                                     "UN_MED",    "TEC_MEDICAO", "UTILIZ_EPC", "UTILIZ_EPI"};
    return columns;
}

const QStringList& defaultExposureColumns() {
    // Initializing this static calls exposureColumns(), whose own static is built first; C++ makes
    // both initializations run once even across threads.
    static const QStringList columns = QStringList{"TIPO",       "FATOR_RISCO", "INTESID_CONCENT", "TECNICA_UTILIZADA",
                                                   "EPC_EFICAZ", "EPI_EFICAZ",  "CA_EPI"} +
                                       exposureColumns();
    return columns;
}

const QStringList& examColumns() {
    static const QStringList columns{"COD_PROCEDIMENTO", "DT_ASO", "RES_ASO", "COD_MEDICO_ASO"};
    return columns;
}

const CodeList& avaliacaoList() {
    static const CodeList list{{"1 - Quantitativo", "2 - Qualitativo"}, {"1", "2"}};
    return list;
}

// The names of the schema's units, its "^^" superscripts written as such.
const CodeList& unidadeMedidaList() {
    // The lambda runs once; codes are numbered from 1 in array order, so moving or inserting a
    // name shifts the code of every name after it, and a row stored with an old code would then
    // show another unit.
    static const CodeList list = [] {
        const char* const names[] = {
            "dose diária de ruído",
            "decibel linear (dB (linear))",
            "decibel (C) (dB(C))",
            "decibel (A) (dB(A))",
            "metro por segundo ao quadrado (m/s²)",
            "metro por segundo elevado a 1,75 (m/s^1,75)",
            "parte de vapor ou gás por milhão de partes de ar contaminado (ppm)",
            "miligrama por metro cúbico de ar (mg/m³)",
            "fibra por centímetro cúbico (f/cm³)",
            "grau Celsius (ºC)",
            "metro por segundo (m/s)",
            "porcentual",
            "lux (lx)",
            "unidade formadora de colônias por metro cúbico (ufc/m³)",
            "dose diária",
            "dose mensal",
            "dose trimestral",
            "dose anual",
            "watt por metro quadrado (W/m²)",
            "ampère por metro (A/m)",
            "militesla (mT)",
            "microtesla (μT)",
            "miliampère (mA)",
            "quilovolt por metro (kV/m)",
            "volt por metro (V/m)",
            "joule por metro quadrado (J/m²)",
            "milijoule por centímetro quadrado (mJ/cm²)",
            "milisievert (mSv)",
            "milhão de partículas por decímetro cúbico (mppdc)",
            "umidade relativa do ar (UR (%))",
        };
        CodeList l;
        int code = 1;
        for (const char* name : names) {
            // The first name gives the item "1 - dose diária de ruído" and the value "1"; `items`
            // and `values` grow together, so their indexes always match.
            l.items << QStringLiteral("%1 - %2").arg(code).arg(QString::fromUtf8(name));
            l.values << QString::number(code);
            ++code;
        }
        return l;
    }();
    return list;
}

const CodeList& utilizacaoEpcList() {
    static const CodeList list{{"0 - Não se aplica", "1 - Não implementa", "2 - Implementa"}, {"0", "1", "2"}};
    return list;
}

const CodeList& utilizacaoEpiList() {
    static const CodeList list{{"0 - Não se aplica", "1 - Não utilizado", "2 - Utilizado"}, {"0", "1", "2"}};
    return list;
}

const CodeList& orgaoClasseList() {
    static const CodeList list{{"1 - CRM", "4 - CREA", "9 - Outros"}, {"1", "4", "9"}};
    return list;
}

const CodeList& resultadoAsoList() {
    static const CodeList list{{"1 - Apto", "2 - Inapto"}, {"1", "2"}};
    return list;
}

// Dots may stand anywhere and are dropped; any other non-digit returns the trimmed text at once. "
// 09.01001 " gives digits "0901001", then "09" + "." + "01" + "." + "001" = "09.01.001".
QString agenteNocivoCode(const QString& typed) {
    const QString trimmed = typed.trimmed();
    QString digits;
    for (QChar c : trimmed)
        if (c.isDigit()) digits += c;
        else if (c != u'.') return trimmed;
    // Empty or blank input leaves `digits` empty and comes back as "".
    if (digits.size() != 7) return trimmed;
    return digits.left(2) + u'.' + digits.mid(2, 2) + u'.' + digits.mid(4);
}

QString matriculaFromPayrollCode(const QString& code) {
    QString s = code.trimmed();
    // Only leading zeros go; "000" trims to empty and the next line turns it into "0", while a
    // blank code stays "".
    const auto firstNonZero = std::find_if(s.cbegin(), s.cend(), [](QChar c) { return c != u'0'; });
    s.remove(0, firstNonZero - s.cbegin());
    if (s.isEmpty() && !code.trimmed().isEmpty()) return QStringLiteral("0");
    return s;
}

}  // namespace esocial
