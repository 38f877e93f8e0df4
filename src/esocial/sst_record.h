#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// One PPP as the SST events read it: the master's identification of the
// worker and the section rows the events come from, each with what the
// registries say about it. Texts are trimmed; an invalid date is an empty one.

namespace esocial {

struct SstPeriod {
    int codigo = 0;
    QDate inicio;
    QDate fim;  // invalid: open
    bool covers(const QDate& day) const { return inicio.isValid() && inicio <= day && (!fim.isValid() || fim >= day); }
};

// Item 13, with the sector's and the function's registry values.
struct SstPlacement : SstPeriod {
    int codSetor = 0;
    QString setorNome;
    QString setorCpfCnpj;
    int codFuncao = 0;
    QString funcaoNome;
    QString atividades;  // item 14: FUNCAO.REQUISITOS_ATIVIDADE
};

// Item 15 and the eSocial columns beside it.
struct SstExposure : SstPeriod {
    QString tipo;
    QString fatorRisco;         // 15.3
    QString intensidade;        // 15.4
    QString tecnica;            // 15.5
    QString epcEficaz;          // 15.6: S, N, A
    QString epiEficaz;          // 15.7: S, N, A
    QString caEpi;              // 15.8
    std::array<QString, 5> c159;  // 15.9 A..E: S, N
    QString codAgnoc;
    QString dscAgnoc;
    QString tpAval;             // 1 quantitative, 2 qualitative
    std::optional<double> intConc;
    std::optional<double> limTol;
    int unMed = 0;              // 0: none
    QString tecMedicao;
    QString utilizEpc;          // 0, 1, 2
    QString utilizEpi;          // 0, 1, 2
};

// Item 16, with the professional's registry row.
struct SstResponsavel : SstPeriod {
    int codResponsavel = 0;
    QString nome;
    QString cpf;
    QString ideOc;  // 1 CRM, 4 CREA, 9 other
    QString dscOc;
    QString nrOc;
    QString ufOc;
};

// A doctor of the registry.
struct SstMedico {
    int codigo = 0;
    QString nome;
    QString cpf;
    QString nrCrm;
    QString ufCrm;
};

// Item 18: the doctor responsible for the monitoring over a period.
struct SstMonitor : SstPeriod {
    int codMedico = 0;
    std::optional<SstMedico> medico;
};

// Item 17 and the eSocial columns beside it.
struct SstExame {
    int codigo = 0;
    QDate data;               // 17.1
    QString tipo;             // 17.2: A, P, R, M, D, T, S, 1, 2
    QString natureza;         // 17.3
    QString exame;            // 17.4: R, S
    QString descricao;
    bool normal = false;
    bool alterado = false;
    bool estavel = false;
    bool agravamento = false;
    QString codProcedimento;  // Table 27
    QDate dtAso;
    QString resAso;           // 1 apto, 2 inapto
    int codMedicoAso = 0;
    std::optional<SstMedico> medicoAso;
};

struct SstCompany {
    int codigo = 0;
    QString cpfCnpj;
    QDate inicioSst;
};

struct SstRecord {
    int codigo = 0;
    QString nome;
    QString cpf;
    QString matricula;
    QString estado;  // the worker's UF; "EX" abroad
    QDate admissao;
    QDate demissao;
    SstCompany empresa;
    std::vector<SstPlacement> placements;      // by start date, then code
    std::vector<SstExposure> exposures;        // by start date, then code
    std::vector<SstResponsavel> responsaveis;  // by start date, then code
    std::vector<SstExame> exames;              // by date, then code
    std::vector<SstMonitor> monitores;         // by start date, then code
};

}  // namespace esocial
