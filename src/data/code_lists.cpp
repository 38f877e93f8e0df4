/*
 * Each drop-down list is held as a function-local static, built on its first call and returned by
 * reference, so every caller shares one copy. Within a list, items[i] is always shown for
 * values[i].
 */
#include "data/code_lists.h"

namespace {

// For lists that store exactly what they show: "SP" is shown and stored as "SP".
CodeList selfStored(QStringList items) { return {items, items}; }

}  // namespace

const CodeList& ufList() {
    static const CodeList list = selfStored({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA",
                                             "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ", "RN",
                                             "RO", "RR", "RS", "SC", "SE", "SP", "TO", "EX"});
    return list;
}

const CodeList& exposureTypeList() {
    // Each stored code is the first letter of its item, so "Q - Químico" stores "Q".
    static const CodeList list{{"F - Físico", "Q - Químico", "B - Biológico", "E - Ergonômico/Psicossocial",
                                "M - Mecânico/de Acidente"},
                               {"F", "Q", "B", "E", "M"}};
    return list;
}

const CodeList& effectivenessList() {
    // Here "NA" stores "A", not its own first letter.
    static const CodeList list{{"Sim", "Não", "NA"}, {"S", "N", "A"}};
    return list;
}

const CodeList& brPdhList() {
    static const CodeList list{
        {"BR - Beneficiário Reabilitado", "PDH - Portador de Deficiência Habilitado", "NA - Não Aplicável"},
        {"BR ", "PDH", "NA "}};
    return list;
}

const CodeList& sexList() {
    static const CodeList list = selfStored({"M", "F"});
    return list;
}

const CodeList& examTypeList() {
    // The nine items pair with the nine values by position, so "1 - Periódico Anual" stores "1"
    // and "T - Periódico Trimestral" stores "T".
    static const CodeList list{{"A - Admissional", "P - Periódico", "R - Retorno ao Trabalho",
                                "M - Mudança de Função", "D - Demissional", "T - Periódico Trimestral",
                                "S - Periódico Semestral", "1 - Periódico Anual", "2 - Periódico Bienal"},
                               {"A", "P", "R", "M", "D", "T", "S", "1", "2"}};
    return list;
}

const CodeList& examKindList() {
    static const CodeList list{{"R-Referencial", "S-Sequencial"}, {"R", "S"}};
    return list;
}

const CodeList& activeStatusList() {
    static const CodeList list{{"Ativo", "Inativo"}, {"A", "I"}};
    return list;
}

const CodeList& yesNoList() {
    static const CodeList list{{"Sim", "Não"}, {"S", "N"}};
    return list;
}
