#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// What the tabs of the automatic bulk entry show for each item of their
// filter list: which of the three lookup rows are there, what their labels
// read and what each looks up. The screen lays itself out from here and the
// input checks name the missing field from here, so the two never differ.

// The tabs, in the order the confirmation tries them.
enum class BulkTab { Medico, Responsavel, Representante, SetorAtual, Exposicoes };

enum class BulkLookup { Medicos, Responsaveis, Setores, Ppps, Funcoes };

// The query of a lookup row: the code first, then the name the grey box beside it shows.
QString bulkLookupQuery(BulkLookup lookup);

struct BulkLookupRow {
    QString caption;
    BulkLookup lookup;
};

struct BulkFilterItem {
    QString text;                                      // as the filter list shows it
    std::array<std::optional<BulkLookupRow>, 3> rows;  // nullopt: the row is hidden
    // Rows 1 and 2 look up something else after the change: their codes go.
    bool clearsRanges;
    // The representative tab's list of current representatives is shown.
    bool representanteAtual;
};

// The filter list of a tab; empty for "Exposições", which has none.
const std::vector<BulkFilterItem>& bulkFilterItems(BulkTab tab);
QStringList bulkFilterTexts(BulkTab tab);

// Captions of the fields outside the lookup rows, as their labels read.
namespace bulkcaption {

inline const QString kPeriodoFinalMedico = QStringLiteral("Período Final do Médico Atual");
inline const QString kInicioExposicao = QStringLiteral("15.1-Data Inicial");
inline const QString kPeriodoInicialMedico = QStringLiteral("Período Inicial do Novo Médico");
inline const QString kPeriodoFinalResponsavel = QStringLiteral("Período Final do Responsável Atual");
inline const QString kPeriodoInicialResponsavel = QStringLiteral("Período Inicial do Novo Responsável");
inline const QString kRepresentanteAtual = QStringLiteral("Representante legal da empresa atual");
inline const QString kNovoRepresentante = QStringLiteral("Novo Representante legal da empresa");
inline const QString kNit = QStringLiteral("NIT");
inline const QString kCpf = QStringLiteral("CPF");
inline const QString kFuncao = QStringLiteral("Função");

}  // namespace bulkcaption
