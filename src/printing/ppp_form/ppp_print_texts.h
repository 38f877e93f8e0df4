#pragma once

#include <QString>

// What the PPP print dialog shows and says, in one place.
namespace pppprint {

inline const QString kCaption = QStringLiteral("Impressão de PPP");
inline const QString kImprimirPPP = QStringLiteral("Imprimir PPP:");
inline const QString kIndividual = QStringLiteral("Individual");
inline const QString kPorSetor = QStringLiteral("Por Setor");
inline const QString kCodigoPPP = QStringLiteral("Código do PPP");
inline const QString kSetorInicial = QStringLiteral("Setor Inicial");
inline const QString kSetorFinal = QStringLiteral("Setor final");
inline const QString kDataEmissao = QStringLiteral("Data de emissão do PPP");
inline const QString kImprimir = QStringLiteral("Im&primir");
inline const QString kVisualiza = QStringLiteral("&Visualiza");
inline const QString kVerificar = QStringLiteral("V&erificar");
inline const QString kFechar = QStringLiteral("&Fechar");

inline const QString kInformeEmissao = QStringLiteral("Informe a data de emissão do PPP");
inline const QString kInformeCodigo = QStringLiteral("Informe o código do PPP");
inline const QString kInformeSetores = QStringLiteral("Informe o setor inicial e final");
inline const QString kNenhumPPP = QStringLiteral("Nenhum PPP encontrado para imprimir com o que foi informado.");
inline const QString kEmissaoFutura =
    QStringLiteral("A data de emissão %1 é posterior à data de hoje. Informe a data em que o PPP é emitido.");
inline const QString kEmissaoAntesDaAdmissao =
    QStringLiteral("A data de emissão %1 é anterior à admissão do funcionário:\r%2");

// What the preview says of finalized PPPs: %1 when finalized, %2 the
// emission date, %3 the SHA-256 of the PDF.
inline const QString kFinalizadoEmitido = QStringLiteral(
    "PPP finalizado em %1: documento emitido (data de emissão %2). SHA-256 do PDF: %3");
inline const QString kFinalizadosEmitidos =
    QStringLiteral("%1 PPP(s) finalizado(s): cada um sai como o documento emitido.");
inline const QString kFinalizadoSemDocumento = QStringLiteral(
    "PPP finalizado antes de o programa guardar o documento emitido, impresso com os dados atuais e sem alterar a "
    "data de emissão: %1.");

// The date box's text with nothing typed.
inline const QString kDataVazia = QStringLiteral("  /  /    ");

// What a saved copy of the form is called (without suffix): one PPP by its
// code and worker, a sector run by its sectors, and the part after a dash.
inline const QString kArquivoPPP = QStringLiteral("PPP %1 %2");
inline const QString kArquivoSetores = QStringLiteral("PPPs setores %1 a %2");
inline const QString kArquivoSetor = QStringLiteral("PPPs setor %1");
inline const QString kArquivoAdministrativo = QStringLiteral("Administrativo");
inline const QString kArquivoEngenheiro = QStringLiteral("Engenheiro do Trabalho");
inline const QString kArquivoMedico = QStringLiteral("Médico do Trabalho");
inline const QString kArquivoModeloAnterior = QStringLiteral("modelo anterior");

// The model of the form.
inline const QString kModelo = QStringLiteral("&Modelo do formulário");
inline const QString kMedicoSoModeloAnterior = QStringLiteral(
    "O modelo vigente do PPP (IN 128/2022) não tem a seção de monitoração biológica: a parte do Médico do Trabalho "
    "só é impressa no modelo anterior (IN 77/2015).");

}  // namespace pppprint
