#pragma once

#include <QString>

// The import's own texts, in one place so the window, the command line and
// the tests refer to the same words.
namespace payroll::import_texts {

inline const QString kCaption = QStringLiteral("Importação da Folha de pagamento");

inline const QString kNaoCompartilhada =
    QStringLiteral("Esta empresa não está compartilhada com a VxFolha,\rconforme informado nos Dados da empresa.");
inline const QString kCaminhoNaoInformadoEmpresa =
    QStringLiteral("O caminho dos dados da Folha não foi informado,\rnos Dados da empresa");
inline const QString kCaminhoNaoInformadoConfiguracao =
    QStringLiteral("O caminho dos dados da Folha não foi informado,\rno arquivo de configuração.");
inline const QString kProcessoTerminado = QStringLiteral("Processo Terminado!");

// The first line of every record that could not be written.
inline const QString kNaoFoiPossivelGravar = QStringLiteral("Não foi possível gravar o registro:\rCódigo:");

// The sector name given to a payroll sector without one.
inline const QString kSetorSemNome = QStringLiteral("Seção");

// Asked before the employee step deletes the PPPs; %1 is their number.
inline const QString kApagarPpps = QStringLiteral(
    "Existem %1 PPPs cadastrados. A importação de funcionários apaga todos eles, com todos os seus lançamentos. "
    "Deseja continuar?");

// When the employee step could not write a single PPP: it is undone, so the
// old PPPs are not lost for nothing.
inline const QString kNenhumFuncionarioGravado = QStringLiteral(
    "Nenhum funcionário pôde ser gravado; a importação de funcionários foi desfeita e os PPPs que existiam foram "
    "mantidos.");

// A finalized PPP is issued: the payroll never changes it.
inline const QString kFinalizadoNaoAlterado = QStringLiteral("finalizado, não alterado");

// A dismissed worker whose dates cannot close his PPP. The synchronisation
// lists its proposal with the same words.
inline const QString kDemitidoSemData = QStringLiteral("demitido na folha sem data de demissão");
inline const QString kDemissaoAntesDaAdmissao = QStringLiteral("a demissão (%1) é anterior à admissão (%2)");

// What stops a step at once: the same error would refuse every record left.
// The import and the synchronisation say it alike.
inline const QString kConexaoPerdida = QStringLiteral(
    "A conexão com o banco de dados foi perdida.");
inline const QString kErroDeDisco = QStringLiteral(
    "O arquivo do banco de dados não pôde ser lido ou gravado no disco (disco cheio ou com defeito?).");
inline const QString kTransacaoPerdida = QStringLiteral(
    "O trabalho em andamento foi interrompido pelo banco de dados.");

}  // namespace payroll::import_texts
