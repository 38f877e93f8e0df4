#pragma once

#include "esocial/inscricao.h"

#include <QDate>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

// What an S-2240 or S-2220 event says, field by field as the layout S-1.3
// names them, before it is written as XML. Numbers are kept as the texts the
// event carries; 0 or an empty text is a field left out.

namespace esocial {

enum class EventType { S2240, S2220 };

// "S-2240" / "S-2220", as the event log's TIPO holds them.
QString tipoText(EventType type);
std::optional<EventType> eventTypeFromText(const QString& text);

struct IdeVinculo {
    QString cpfTrab;
    QString matricula;
};

struct EpiCompl {
    QString medProtecao;
    QString condFuncto;
    QString usoInint;
    QString przValid;
    QString periodicTroca;
    QString higienizacao;
};

struct EpcEpi {
    int utilizEpc = 0;
    QString eficEpc;
    int utilizEpi = 0;
    QString eficEpi;
    QString docAval;  // the CA, with utilizEpi 2
    std::optional<EpiCompl> epiCompl;
};

struct AgNoc {
    QString codAgNoc;
    QString dscAgNoc;
    int tpAval = 0;
    QString intConc;
    QString limTol;
    int unMed = 0;
    QString tecMedicao;
    std::optional<EpcEpi> epcEpi;
};

struct RespReg {
    QString cpfResp;
    int ideOC = 0;
    QString dscOC;
    QString nrOC;
    QString ufOC;
};

struct S2240 {
    QDate dtIniCondicao;
    QString dscSetor;
    Inscricao ambiente;
    QString dscAtivDes;
    std::vector<AgNoc> agNoc;
    std::vector<RespReg> respReg;
};

struct Exame {
    QDate dtExm;
    QString procRealizado;
    QString obsProc;
    int ordExame = 0;
    int indResult = 0;
};

struct Medico {
    QString nmMed;
    QString nrCRM;
    QString ufCRM;
};

struct RespMonit {
    QString cpfResp;
    QString nmResp;
    QString nrCRM;
    QString ufCRM;
};

struct S2220 {
    int tpExameOcup = 0;
    QDate dtAso;
    int resAso = 0;
    std::vector<Exame> exames;
    Medico medico;
    std::optional<RespMonit> respMonit;
};

struct EventContent {
    int codMov = 0;
    Inscricao empregador;  // as ideEmpregador has it: the CNPJ's root
    IdeVinculo vinculo;
    std::variant<S2240, S2220> body;

    EventType type() const { return std::holds_alternative<S2240>(body) ? EventType::S2240 : EventType::S2220; }
    // dtIniCondicao or dtAso: the event log's DT_REFERENCIA.
    QDate referencia() const;
    // Part of what tells two events of one PPP and one date apart: the S-2220's
    // tpExameOcup; -1 for an S-2240.
    int subtype() const;
};

// What changes between generations of the same content, and the Id.
struct EventHeader {
    QString id;
    int indRetif = 1;
    QString nrRecibo;
    int tpAmb = 2;
    QString verProc;
};

}  // namespace esocial
