/*
 * Describes, for each bulk-entry tab, the filter items the user can choose and the up to three
 * lookup rows each one shows, along with the SQL each lookup runs. The items are built once in
 * function-local statics and handed out by reference. The filtro indexes the workers switch on are
 * positions in these lists, so reordering the items here changes what each filtro value means in
 * bulk_entry.cpp.
 */
#include "ppp/bulk_entry/bulk_entry_layout.h"

#include <stdexcept>

namespace {

BulkLookupRow row(const char* caption, BulkLookup lookup) { return {QString::fromUtf8(caption), lookup}; }

// Doctor and responsible tabs differ only in the person.
std::vector<BulkFilterItem> professionalItems(const char* personItem, const char* atual, const char* novo,
                                              BulkLookup people) {
    // The new-person row goes second on the person item and third on the other items, matching
    // where professionals reads the new code.
    const BulkLookupRow newPerson = row(novo, people);
    return {
        {QString::fromUtf8(personItem), {row(atual, people), newPerson, std::nullopt}, true, false},
        {QStringLiteral("Setor Atual"),
         {row("Setor Inicial", BulkLookup::Setores), row("Setor Final", BulkLookup::Setores), newPerson},
         true,
         false},
        {QStringLiteral("Código PPP"),
         {row("PPP Inicial", BulkLookup::Ppps), row("PPP Final", BulkLookup::Ppps), newPerson},
         true,
         false},
        {QStringLiteral("Todos"), {std::nullopt, std::nullopt, newPerson}, false, false},
    };
}

}  // namespace

QString bulkLookupQuery(BulkLookup lookup) {
    // A value not handled by the switch falls through to the throw.
    switch (lookup) {
    case BulkLookup::Medicos: return QStringLiteral("select codigo,nome,coselho_classe,nit from medico");
    case BulkLookup::Responsaveis: return QStringLiteral("select codigo,nome,conselho_classe,nit from responsavel");
    case BulkLookup::Setores: return QStringLiteral("select codigo,nome,cpf_cnpj from setor");
    case BulkLookup::Ppps: return QStringLiteral("select codigo,nome,nti,dt_adm from mov");
    case BulkLookup::Funcoes: return QStringLiteral("select codigo,nome from funcao");
    }
    throw std::invalid_argument("unknown lookup");
}

const std::vector<BulkFilterItem>& bulkFilterItems(BulkTab tab) {
    // Each list is built on the first call; the Exposicoes tab has no items, so filterItem throws
    // for it whatever the index.
    static const std::vector<BulkFilterItem> medico =
        professionalItems("Médico", "Médico Atual", "Novo Médico", BulkLookup::Medicos);
    static const std::vector<BulkFilterItem> responsavel =
        professionalItems("Responsável", "Responsável Atual", "Novo Responsável", BulkLookup::Responsaveis);
    static const std::vector<BulkFilterItem> representante{
        {QStringLiteral("Representante"), {std::nullopt, std::nullopt, std::nullopt}, true, true},
        {QStringLiteral("Setor Atual"),
         {row("Setor Inicial", BulkLookup::Setores), row("Setor Final", BulkLookup::Setores), std::nullopt},
         true,
         false},
        {QStringLiteral("Código PPP"),
         {row("PPP Inicial", BulkLookup::Ppps), row("PPP Final", BulkLookup::Ppps), std::nullopt},
         true,
         false},
        {QStringLiteral("Todos"), {std::nullopt, std::nullopt, std::nullopt}, false, false},
    };
    static const BulkLookupRow novoSetor = row("Novo Setor Atual", BulkLookup::Setores);
    static const std::vector<BulkFilterItem> setor{
        {QStringLiteral("Setor "),
         {row("Setor Atual", BulkLookup::Setores), row("Novo Setor", BulkLookup::Setores), std::nullopt},
         true,
         false},
        {QStringLiteral("Código PPP"),
         {row("PPP Inicial", BulkLookup::Ppps), row("PPP Final", BulkLookup::Ppps), novoSetor},
         true,
         false},
        {QStringLiteral("Todos"), {std::nullopt, std::nullopt, novoSetor}, false, false},
    };
    static const std::vector<BulkFilterItem> none;
    switch (tab) {
    case BulkTab::Medico: return medico;
    case BulkTab::Responsavel: return responsavel;
    case BulkTab::Representante: return representante;
    case BulkTab::SetorAtual: return setor;
    case BulkTab::Exposicoes: return none;
    }
    throw std::invalid_argument("unknown tab");
}

QStringList bulkFilterTexts(BulkTab tab) {
    // The texts come in item order, the same order as the indexes filterItem takes.
    QStringList texts;
    for (const BulkFilterItem& item : bulkFilterItems(tab)) texts << item.text;
    return texts;
}
