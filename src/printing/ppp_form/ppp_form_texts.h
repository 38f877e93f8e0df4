/*
 * Holds the fixed wording of the printed form as inline Qt string constants, shared by every file
 * that includes it. Section titles, block titles and item captions are kept as written on the
 * form, item number included, such as "2-Nome Empresarial". A caption that must print on two lines
 * carries its own '\n'. Texts that print as several lines, such as the declaration and the 15.9
 * legend, are string lists; the closing block joins the declaration with '\n' into one wrapping
 * label.
 */
#pragma once

#include <QString>
#include <QStringList>

// The words of the printed PPP form, as the official form has them, in one
// place so the layout and its tests refer to one text.
namespace pppform::text {

inline const QString kTitulo = QStringLiteral("PERFIL PROFISSIOGRÁFICO PREVIDENCIÁRIO - PPP");

// Section strips pair these titles with their Roman numerals; the header shows kSecaoI beside "I".
inline const QString kSecaoI = QStringLiteral("SEÇÃO DE DADOS ADMINISTRATIVOS");
inline const QString kSecaoII = QStringLiteral("SEÇÃO DE REGISTROS AMBIENTAIS");
inline const QString kSecaoIII = QStringLiteral("SEÇÃO DE RESULTADOS DE MONITORAÇÃO BIOLÓGICA");
inline const QString kSecaoIV = QStringLiteral("RESPONSÁVEL PELAS INFORMAÇÕES");

// The '\n' makes captionCell reserve two caption lines for item 1's cell.
inline const QString kItem1 = QStringLiteral("1-CNPJ do Domicílio\nTributário/CEI");
inline const QString kItem2 = QStringLiteral("2-Nome Empresarial");
inline const QString kItem3 = QStringLiteral("3-CNAE");
inline const QString kItem4 = QStringLiteral("4-Nome do Trabalhador:");
inline const QString kItem5 = QStringLiteral("5-BR/PDH");
inline const QString kItem6 = QStringLiteral("6-NIT");
inline const QString kItem7 = QStringLiteral("7-Data do Nascimento");
inline const QString kItem8 = QStringLiteral("8-Sexo(F/M)");
inline const QString kItem9 = QStringLiteral("9-CTPS(Nº, Série e UF)");
inline const QString kItem10 = QStringLiteral("10-Data de Admissão");
inline const QString kItem11 = QStringLiteral("11-Regime Revezamento");

// Block titles go in a block strip with the item number in its left box, so the number is not part
// of the text.
inline const QString kBloco12 = QStringLiteral("CAT REGISTRADA");
inline const QString kItem12_1 = QStringLiteral("12.1-Data do Registro:");
inline const QString kItem12_2 = QStringLiteral("12.2-Número da CAT:");

inline const QString kBloco13 = QStringLiteral("LOTAÇÃO E ATRIBUIÇÃO");
inline const QString kBloco14 = QStringLiteral("PROFISSIOGRAFIA");
inline const QString kDescricaoAtividades = QStringLiteral("Descrição das Atividades");
inline const QString kBloco15 = QStringLiteral("EXPOSIÇÃO DE FATORES DE RISCO");

// Heading of the 15.9 legend, with its lettered items A to E in the list that follows.
inline const QString kLegenda15_9 =
    QStringLiteral("15.9 - Atendimento aos requisitos das NR-06 e NR-09 do MTE pelos EPI informados");
inline const QStringList kLegenda15_9Itens{
    QStringLiteral("A. Foi tentada a implementação de medidas de proteção coletiva, de caráter administrativo ou de "
                   "organização do trabalho, optando-se pelo EPI por inviabilidade técnica, insuficiência ou "
                   "interinidade, ou ainda em caráter complementar ou emergencial."),
    QStringLiteral("B. Foram observadas as condições de funcionamento e do uso ininterrupto do EPI ao longo do "
                   "tempo, conforme especificação técnica do fabricante, ajustada às condições de campo."),
    QStringLiteral("C. Foi observado o prazo de validade, conforme Certificado de Aprovação-CA do MTE."),
    QStringLiteral("D. Foi observada a periodicidade de troca definida pelos programas ambientais, comprovada "
                   "mediante recibo assinado pelo usuário em época própria."),
    QStringLiteral("E. Foi observada a higienização."),
};

inline const QString kBloco16 = QStringLiteral("RESPONSÁVEL PELOS REGISTROS AMBIENTAIS");
inline const QString kBloco17 = QStringLiteral("EXAMES MÉDICOS CLÍNICOS E COMPLEMENTARES (Quadros I e II, da NR-07)");
inline const QString kBloco18 = QStringLiteral("RESPONSÁVEL PELA MONITORAÇÃO BIOLÓGICA");

// The declaration of section IV, line by line as printed.
inline const QStringList kDeclaracao{
    QStringLiteral("Declaramos, para todos os fins de direito, que as informações prestadas neste documento são "
                   "verídicas e foram transcritas fielmente dos registros administrativos, das"),
    QStringLiteral("demonstrações ambientais e dos programas médicos de responsabilidade da empresa. É de nosso "
                   "conhecimento que a prestação de informações falsas neste"),
    QStringLiteral("documento constitui crime de falsificação de documento público, nos termos do art. 297 do Código "
                   "Penal e, também, que tais informações são de caráter privativo do "),
    QStringLiteral("trabalhador, constituindo crime, nos termos da Lei nº 9.029/95, práticas discriminatórias "
                   "decorrentes de sua exigibilidade por outrem, bem como de sua divulgação para"),
    QStringLiteral("terceiros, ressalvado quando exigida pelos órgãos públicos competentes."),
    QStringLiteral(" "),
};

// Captions for items 19 and 20. 20 is the box number printed beside the representative's title.
inline const QString kItem19 = QStringLiteral("19-Data Emissão PPP");
inline const QString kBox20 = QStringLiteral("20");
inline const QString kRepresentante = QStringLiteral("REPRESENTANTE LEGAL DA EMPRESA");
inline const QString kItem20_1 = QStringLiteral("20.1-NIT");
inline const QString kItem20_2 = QStringLiteral("20.2-Nome");
// Twenty-five underscores make the line to sign on, stacked above "(Assinatura)".
inline const QString kLinhaAssinatura = QString(25, u'_');
inline const QString kAssinatura = QStringLiteral("(Assinatura)");
inline const QString kCarimbo = QStringLiteral("(Carimbo)");
inline const QString kObservacoes = QStringLiteral("OBSERVAÇÕES");

// The foot of every page: whose PPP it is, and where the page lies in it.
inline const QString kRodapeNit = QStringLiteral("NIT: ");
// %1 and %2 are filled with the page and the page count by the PageOfPages source in the footer.
inline const QString kRodapePagina = QStringLiteral("Página %1 de %2");

}  // namespace pppform::text
