#pragma once

#include <QString>
#include <QStringList>

// A drop-down list with what it shows and, in the same order, what it stores.
struct CodeList {
    QStringList items;
    QStringList values;
};

// The 27 federative units and EX for abroad, each stored as shown.
const CodeList& ufList();

// Exposure to a risk factor.
const CodeList& exposureTypeList();     // 15.2-Tipo
const CodeList& effectivenessList();    // 15.6-EPC Eficaz, 15.7-EPI Eficaz

// PPP master and exam rows.
const CodeList& brPdhList();            // 5-BR/PDH, stored blank-padded to three characters
const CodeList& sexList();
const CodeList& examTypeList();         // 17.2-Tipo
const CodeList& examKindList();         // 17.4-Exame
const CodeList& activeStatusList();     // doctors and responsible professionals
const CodeList& yesNoList();            // "Sim"/"Não" storing S/N
