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

// The date box's text with nothing typed.
inline const QString kDataVazia = QStringLiteral("  /  /    ");

// The name the save pickers of the preview start with.
inline const QString kNomeArquivo = QStringLiteral("PPP");

}  // namespace pppprint
