#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <optional>

class Prompts;
class TfrmDM;

namespace fb {
class Transaction;
}

// The automatic bulk entry: one change written into many PPPs at once (a new
// doctor, a new responsible professional, a new legal representative, a new
// current sector, or a function's exposures). Each tab's inputs are checked
// first; then its worker runs on the shared transaction as one unit of work:
// committed whole, or rolled back whole and the error shown.

// Which input a check found missing, so the screen can put the focus there.
enum class BulkField {
    Linha1,
    Linha2,
    Linha3,
    DataFinalAtual,
    DataInicialNovo,
    RepresAtual,
    NovoRepres,
    NovoNit,
    NovoCpf,
    Funcao,
    InicioExposicao
};

struct MissingInput {
    BulkField field;
    QString message;  // "Informe o campo: " and the field's caption, "Informe a função", or what is wrong
};

enum class Professional { Medico, Responsavel };

// The doctor or the responsible tab as filled in: the index of the filter
// item, the codes of the three lookup rows and the two dates, as typed.
struct ProfessionalEntry {
    int filtro = 0;
    QString linha1, linha2, linha3;
    QString dataFinalAtual;   // closes the current person's open row
    QString dataInicialNovo;  // starts the new person's row
};

struct RepresentativeEntry {
    int filtro = 0;
    QString represAtual;  // the chosen item of the list of current representatives
    QString linha1, linha2;
    QString novoRepresentante, novoNit;
    QString novoCpf{};  // the digits: item 18.1 of the form in force
};

struct CurrentSectorEntry {
    int filtro = 0;
    QString linha1, linha2, linha3;
};

struct ExposureEntry {
    QString funcao;
    // Stored values of the three lists; nullopt when nothing was chosen.
    std::optional<QString> tipo, epcEficaz, epiEficaz;
    QString fatorRisco, intensidade, tecnica, caEpi;
    // The group "eSocial": a value for each of esocial::exposureColumns(),
    // null for what was left empty (a column left out is empty too).
    QVariantMap esocial{};
    // "15.1-Data Inicial" as typed: when the exposure starts.
    QString inicio{};
    // 15.9 A … E: "S", "N" or empty.
    std::array<QString, 5> requisitos{};
};

// The first input missing, in the order the user is asked for them.
std::optional<MissingInput> missingInput(Professional who, const ProfessionalEntry& entry);
std::optional<MissingInput> missingInput(const RepresentativeEntry& entry);
std::optional<MissingInput> missingInput(const CurrentSectorEntry& entry);
std::optional<MissingInput> missingInput(const ExposureEntry& entry);

// An item of the list of current representatives, "Nome: <name> | NIT: <nit>
// | CPF: <cpf>" (without the CPF's part when there is none), and the name,
// NIT and CPF taken back out of one.
QString representanteItem(const QVariant& nome, const QVariant& nit, const QVariant& cpf);
QString PegaNomeRepres(const QString& item);
QString PegaNITRepres(const QString& item);
QString PegaCPFRepres(const QString& item);

// What a worker changed: how many PPPs, and for the exposures how many
// finalized ones were left alone and what else the user is told.
struct BulkResult {
    int ppps = 0;
    std::optional<int> finalizados;
    QStringList notes{};
};

class BulkEntry {
public:
    static const QString kProcessoTerminado;  // "Processo terminado"
    static const QString kNadaGravado;        // "Nenhuma alteração foi gravada."
    // "Serão alterados %1 PPPs; %2 finalizados serão ignorados. Confirma?"
    static const QString kConfirmaExposicoes;

    BulkEntry(TfrmDM& dm, Prompts& prompts);

    // The legal representatives the PPPs name now, one list item each.
    QStringList representantesAtuais();

    // The workers. Each expects its inputs checked, tells the user how it
    // ended, and gives what it changed, or nothing when it failed and
    // nothing was kept.
    std::optional<BulkResult> Medicos(const ProfessionalEntry& entry);
    std::optional<BulkResult> Responsaveis(const ProfessionalEntry& entry);
    std::optional<BulkResult> Representantes(const RepresentativeEntry& entry);
    std::optional<BulkResult> SetorAtual(const CurrentSectorEntry& entry);
    // Plans the exposures (bulk_exposures.h), asks before writing (default
    // "Não"), and writes them as one unit.
    std::optional<BulkResult> Exposicoes(const ExposureEntry& entry);

    static QString doneMessage(const BulkResult& result);

private:
    template <class Work>
    std::optional<BulkResult> asOneUnit(Work&& work);
    BulkResult professionals(fb::Transaction& transaction, Professional who, const ProfessionalEntry& entry);

    TfrmDM& dm_;
    Prompts& prompts_;
};
