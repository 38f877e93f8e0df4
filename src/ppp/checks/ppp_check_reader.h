#pragma once

#include "ppp/checks/ppp_check_record.h"

#include <QVariant>
#include <functional>
#include <vector>

namespace fb {
class Transaction;
}

// Which PPPs: one by its code, those whose current sector (MOV.SETOR_ATUAL)
// lies in a range, both ends included, as printing selects them, or all.
struct PppSelection {
    enum class Kind { Codigo, Setores, Todos };
    Kind kind = Kind::Todos;
    int codigo = 0;
    int setorInicial = 0;
    int setorFinal = 0;

    static PppSelection porCodigo(int codigo) { return {Kind::Codigo, codigo, 0, 0}; }
    static PppSelection porSetores(int inicial, int final) { return {Kind::Setores, 0, inicial, final}; }
    static PppSelection todos() { return {}; }
};

// The selected PPPs in order of code, each with its sections in the editor's
// order of rows. One query per table reads the rows of every selected PPP:
// the section tables have no index on COD_MOV, so a query per PPP would read
// each table once per PPP.
std::vector<PppRecord> readPppRecords(fb::Transaction& transaction, const PppSelection& selection);

// Reads the sections of the selected PPPs into `records`, matched by code;
// rows of PPPs not in `records` are passed over. The PPP editor checks its
// unsaved master this way, with the sections its transaction holds.
void readPppSections(fb::Transaction& transaction, const PppSelection& selection, std::vector<PppRecord>& records);

// The master's items from a row that has MOV's columns and the company's
// CPF_CNPJ as EMPRESA_CPF_CNPJ.
PppMasterItems masterItems(const std::function<QVariant(const QString&)>& value);
