#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <vector>

// One PPP as the check sees it: the master's items, and the section rows
// with what the registries say about them. Blank section rows are left out
// when the record is read; they carry nothing to check.

struct PppMasterItems {
    int codigo = 0;
    QString nome;            // item 4
    QString nit;             // item 6 (MOV.NTI)
    QDate nascimento;        // item 7
    QString sexo;            // item 8
    QDate admissao;          // item 10
    QDate demissao;          // the dismissal date: no item of its own
    QString representanteNit;   // item 20.1 of the previous model
    QString representanteCpf;   // item 18.1 of the model in force
    QString representante;      // item 20.2, or 18.2 of the model in force
    QString empresaCpfCnpj;  // item 1
    QString empresaCnae;     // item 3
    // The eSocial data: the worker's CPF and registration, and the date from
    // which the company's SST events are due (invalid: not given).
    QString cpf;
    QString matricula;
    QDate inicioSst;
};

// A row with a period: an invalid `fim` is an open period; an invalid
// `inicio` is a row whose start date was never typed.
struct PeriodRow {
    int codigo = 0;
    QDate inicio;
    QDate fim;
};

struct CatRow {
    int codigo = 0;
    QDate emissao;
    QString numero;
};

struct PlacementRow : PeriodRow {
    int codSetor = 0;  // 0: no sector
    QString setorNome;
    QString setorCpfCnpj;
    int codFuncao = 0;
    QString funcaoNome;
    QString cbo;
    bool cboNaTabela = false;
};

struct ExposureRow : PeriodRow {
    QString tipo;
    QString fatorRisco;
    QString intensidade;  // 15.4
    QString tecnica;      // 15.5
    QString epcEficaz;
    QString epiEficaz;
    QString caEpi;
    // The answers of 15.9 A to E: "S", "N", or empty when not answered.
    std::array<QString, 5> respostas159;
    // The group "eSocial"; the numbers only as given or not.
    QString codAgnoc;
    QString dscAgnoc;
    QString tpAval;
    bool temIntensidade = false;
    bool temLimite = false;
    bool temUnidade = false;
    QString tecMedicao;
    QString utilizEpi;
};

// A responsible professional (16) or a doctor (18) over a period.
struct ProfessionalRow : PeriodRow {
    int codProfissional = 0;  // 0: none chosen
    QString nome;
    QString nit;
    // The eSocial data of the professional: the CPF and the number in the
    // council (NR_OC of a responsible, NR_CRM of a doctor).
    QString cpf;
    QString numeroConselho;
};

// An exam (17) with what the S-2220 event adds to it.
struct ExamRow {
    int codigo = 0;
    QDate data{};  // invalid: never typed
    QString tipo{};
    QString codProcedimento{};
    QDate dataAso{};
    int codMedicoAso = 0;  // 0: none chosen
    QString medicoAsoNome{};
    QString medicoAsoCrm{};
    bool resultadoIndicado = false;  // one of Normal, Alterado, Estável, Agravamento ticked
};

struct PppRecord {
    PppMasterItems master;
    std::vector<CatRow> cats;                   // 12
    std::vector<PlacementRow> placements;       // 13, by start date
    std::vector<ExposureRow> exposures;         // 15, by start date
    std::vector<ProfessionalRow> responsaveis;  // 16, by start date
    std::vector<ExamRow> exames;                // 17, by date
    std::vector<ProfessionalRow> medicos;       // 18, by start date
};
