#pragma once

#include "data/code_lists.h"

#include <QString>
#include <QStringList>

// What the eSocial SST events (S-2240, S-2220) need of the company database,
// besides the paper PPP's own columns: the codes and lists of their fields,
// and which exposure columns travel from a function's defaults into a PPP.

namespace esocial {

// Table 24: "Ausência de agente nocivo ou de atividades previstas no Anexo IV
// do Decreto 3.048/1999", declared alone when the worker is exposed to nothing.
inline const QString kSemAgenteNocivo = QStringLiteral("09.01.001");
// Table 27: audiometry, whose results the event wants indicated.
inline const QString kAudiometria = QStringLiteral("0281");

// The eSocial columns of an exposure, the same in FUNCAO_EXPOSICAO and
// MOV_EXPOSICAO: COD_AGNOC, DSC_AGNOC, TP_AVAL, INT_CONC, LIM_TOL, UN_MED,
// TEC_MEDICAO, UTILIZ_EPC, UTILIZ_EPI.
const QStringList& exposureColumns();

// What a PPP's exposure takes from a default exposure of its function
// wherever one is copied (function period, import, payroll fill): 15.2 to
// 15.8 and the eSocial columns. The 15.9 flags are not among them: they are
// the PPP's own statement about the EPI in use.
const QStringList& defaultExposureColumns();

// The columns the eSocial data adds to a worker's exam (item 17).
const QStringList& examColumns();

// Lists of the eSocial fields, each storing the schema's code.
const CodeList& avaliacaoList();      // TP_AVAL: 1 quantitativo, 2 qualitativo
const CodeList& unidadeMedidaList();  // UN_MED: the 30 units of unMed
const CodeList& utilizacaoEpcList();  // UTILIZ_EPC: 0, 1, 2
const CodeList& utilizacaoEpiList();  // UTILIZ_EPI: 0, 1, 2
const CodeList& orgaoClasseList();    // RESPONSAVEL.IDE_OC: 1 CRM, 4 CREA, 9 outros
const CodeList& resultadoAsoList();   // MOV_EXAME.RES_ASO: 1 apto, 2 inapto

// A Table 24 code as typed: seven digits become "NN.NN.NNN"; anything else
// is given back trimmed, for the database to refuse when it is no code.
QString agenteNocivoCode(const QString& typed);

// The payroll code as a registration ("matrícula"): the code without its
// leading zeros ("00042" gives "42", "0" stays "0").
QString matriculaFromPayrollCode(const QString& code);

}  // namespace esocial
