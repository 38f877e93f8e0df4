/*
 * Holds, as shared inline QString constants, the dialogs' button labels and choices, their field
 * captions, the messages of refusals, the page titles and scope texts of each listing, and the
 * names saved copies get. The constants are grouped by listing. The ampersands mark mnemonic
 * letters, and the %n markers are filled with QString::arg where the texts are used.
 */
#pragma once

#include <QString>

// What the listing dialogs show and say, in one place.
namespace listingtext {

// The letter after & is the button's mnemonic: Alt+P, Alt+V and Alt+F.
inline const QString kImprimir = QStringLiteral("Im&primir");
inline const QString kVisualiza = QStringLiteral("&Visualiza");
inline const QString kFechar = QStringLiteral("&Fechar");

// addOrderAndType builds its two groups from these texts, choices in the order written here, so
// each choice's index follows this order.
inline const QString kOrdenar = QStringLiteral("Ordenar relatório por ");
inline const QString kCodigo = QStringLiteral("Código");
inline const QString kAlfabetica = QStringLiteral("Alfabética");
inline const QString kTipo = QStringLiteral("Tipo do relatório");
inline const QString kAnalitico = QStringLiteral("Analítico");
inline const QString kSintetico = QStringLiteral("Sintético");

// Captions for the range fields of the sector and PPP listings; the Informe messages below carry
// \r between their three parts.
inline const QString kSetorInicial = QStringLiteral("Setor Inicial");
inline const QString kSetorFinal = QStringLiteral("Setor final");
inline const QString kPppInicial = QStringLiteral("PPP Inicial");
inline const QString kPppFinal = QStringLiteral("PPP Final");

inline const QString kInformeSetores = QStringLiteral(
    "Informe o setor inicial e final,\rou deixe os dois campos em branco para relatórios\rcom todos os setores");
inline const QString kInformePpps = QStringLiteral(
    "Informe o PPP inicial e final,\rou deixe os dois campos em branco para relatórios\rcom todos os PPPs");

// Sectors.
inline const QString kSetorCaption = QStringLiteral("Relatório do cadastro de setores");
// Caption texts are given to a dialog's window title, as kExamesCaption is in TfrmImpExamesVencto;
// the Titulo texts are separate from them.
inline const QString kSetorTitulo = QStringLiteral("Relatório de cadastro de Setores");

// Functions.
inline const QString kFuncaoCaption = QStringLiteral("Relatório do cadastro de funções");
inline const QString kFuncaoTitulo = QStringLiteral("Relatório de cadastro de Funções");
inline const QString kCboVazio = QStringLiteral("Relatório de funções com CBO nulo ou vazio");
inline const QString kRequisitos = QStringLiteral("Requisitos da atividade:");

// Workers.
inline const QString kFuncCaption = QStringLiteral("Relatório de Funcionários");
inline const QString kFuncTitulo = QStringLiteral("Relatório do cadastro de Funcionário");
// The worker listing's selection texts, from all workers down to the dismissed with or without an
// issued PPP.
inline const QString kImprimirSelecao = QStringLiteral("Imprimir");
inline const QString kTodos = QStringLiteral("Todos os funcionários");
inline const QString kAdmitidos = QStringLiteral("Todos os admitidos");
inline const QString kDemitidos = QStringLiteral("Todos os demitidos");
inline const QString kDemitidosSemEmissao = QStringLiteral("Demitidos sem impressão de PPP");
inline const QString kDemitidosComEmissao = QStringLiteral("Demitidos com impressão de PPP");
inline const QString kDataDemissao = QStringLiteral("Data da Demissão");
inline const QString kLotacao = QStringLiteral("Relatório de funcionários com relação às suas funções e setores");
// Scope texts for the dismissed-worker selections, said under the page header when the title alone
// does not say what is listed.
inline const QString kAbrangenciaSemEmissao = QStringLiteral(
    "Funcionários demitidos cujo PPP não foi emitido na data da demissão nem depois dela.");
inline const QString kAbrangenciaComEmissao =
    QStringLiteral("Funcionários demitidos cujo PPP foi emitido na data da demissão ou depois dela.");
inline const QString kSeparador = QStringLiteral("-----------------------------------");

// Overdue exams.
inline const QString kExamesCaption = QStringLiteral("Relatório de Exames Vencidos");
// The overdue-exams texts: the date captions, the refusal for a blank date, the name shown for a
// PPP without one, and the refusal for an end before the start, which sends the focus to the final
// date.
inline const QString kExamesTitulo = QStringLiteral("Relatório de funcionários com exames vencidos");
inline const QString kDataInicial = QStringLiteral("Data inicial");
inline const QString kDataFinal = QStringLiteral("Data final");
inline const QString kInformePeriodo = QStringLiteral("Informe a data inicial e a data final do período.");
inline const QString kSemNome = QStringLiteral("(sem nome)");
inline const QString kPeriodoInvertido = QStringLiteral("A data final do período é anterior à data inicial.");
// %1 the interval of "P" exams ("12 meses"), %2 and %3 the period.
inline const QString kExamesAbrangencia = QStringLiteral(
    "Exames periódicos (1 - Periódico Anual, 2 - Periódico Bienal, S - Periódico Semestral, T - Periódico Trimestral "
    "e P - Periódico, a cada %1) com vencimento de %2 a %3: o último exame de cada natureza de cada funcionário; "
    "funcionários demitidos não são listados.");

// What saved copies are called (without suffix); dates in a file name have
// no slashes.
inline const QString kDataArquivo = QStringLiteral("dd-MM-yyyy");
// Saved-copy names, without a suffix; the range forms below are appended after these words.
inline const QString kArquivoSetores = QStringLiteral("Setores");
inline const QString kArquivoFuncoes = QStringLiteral("Funções");
inline const QString kArquivoFuncoesSemCbo = QStringLiteral("Funções sem CBO");
inline const QString kArquivoFuncionarios = QStringLiteral("Funcionários");
inline const QString kArquivoAdmitidos = QStringLiteral("Funcionários admitidos");
inline const QString kArquivoDemitidos = QStringLiteral("Funcionários demitidos");
inline const QString kArquivoDemitidosEm = QStringLiteral("Funcionários demitidos em %1");
inline const QString kArquivoSemEmissao = QStringLiteral("Funcionários demitidos sem PPP emitido");
inline const QString kArquivoComEmissao = QStringLiteral("Funcionários demitidos com PPP emitido");
// A range after the words: one value, or from and to.
inline const QString kArquivoUmPpp = QStringLiteral("PPP %1");
// Two placeholders for a range, one for a single value.
inline const QString kArquivoPpps = QStringLiteral("PPPs %1 a %2");
inline const QString kArquivoUmSetor = QStringLiteral("setor %1");
inline const QString kArquivoFaixaSetores = QStringLiteral("setores %1 a %2");
inline const QString kArquivoSetor = QStringLiteral("Setor %1");
inline const QString kArquivoFaixaSetor = QStringLiteral("Setores %1 a %2");
// Filled with both ends of the period in kDataArquivo form, so the name holds no slashes.
inline const QString kArquivoExames = QStringLiteral("Exames vencidos %1 a %2");

}  // namespace listingtext
