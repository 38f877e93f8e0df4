#pragma once

namespace fb {
class Connection;
}

// What the program adds to a company database beyond its creation scripts,
// run at every opening and right after a creation, for new and old databases
// alike:
//  - the indexes on the owner's code of the detail tables (COD_MOV of the six
//    PPP sections, COD_FUNCAO of a function's exposures), which databases
//    created before the creation script had them lack;
//  - what the eSocial SST events need: the tables AGENTE_NOCIVO (eSocial
//    Table 24, seeded), PROCEDIMENTO (Table 27, filled by the user) and
//    ESOCIAL_EVENTO (the events produced), nullable columns at the end of
//    EMPRESA, MOV, MOV_EXPOSICAO, FUNCAO_EXPOSICAO, MOV_EXAME, MEDICO and
//    RESPONSAVEL, and the foreign keys of the new codes;
//  - what keeps a PPP's history as it was issued: the values each placement
//    was recorded with (MOV_DESC's SETOR_NOME … ATIVIDADE, kept by triggers
//    and filled once for the placements already there) and the table of
//    finalized PPPs' documents (MOV_DOCUMENTO); the interval of periodic
//    exams (EMPRESA.MESES_PERIODICO).
//  - wider council registrations (RESPONSAVEL.CONSELHO_CLASSE,
//    MEDICO.COSELHO_CLASSE) and work-card numbers (MOV.NUM_CARTEIRA, the
//    digital card's 11 digits).
// The system tables are read first and only what is missing is added, each
// change in its own unit of work; nothing is ever dropped or retyped (those
// texts only grow). Adding needs the tables to themselves: when another
// workstation is using them, that change waits, the database keeps working
// as before, and the next opening tries again.
void upgradeSchema(fb::Connection& connection);
