#pragma once

#include <QString>
#include <QStringList>

// The words of the PPP form in force (Anexo XVII of IN PRES/INSS 128/2022,
// as amended by IN 133/2022) where they differ from the previous model's
// (ppp_form_texts.h), in one place so the layout and its tests refer to one
// text.
namespace pppform::text2022 {

inline const QString kItem1 = QStringLiteral("1-CNPJ do Domicílio\nTributário/CEI/CAEPF/CNO");
inline const QString kItem6 = QStringLiteral("6-CPF");
inline const QString kItem7 = QStringLiteral("7-Data de Nascimento");
inline const QString kItem8 = QStringLiteral("8-Sexo (F/M)");
inline const QString kItem9 = QStringLiteral("9-Matrícula do Trabalhador\nno eSocial");

inline const QString kItem13_2 = QStringLiteral("13.2-CNPJ/CEI/\nCAEPF/CNO");
inline const QString kItem13_7 = QStringLiteral("13.7-Código\nGFIP/eSocial");

inline const QString kBloco15 = QStringLiteral("EXPOSIÇÃO A FATORES DE RISCOS");
inline const QString kItem15_4 = QStringLiteral("15.4-Intensidade/\nConcentração");
inline const QString kItem15_6 = QStringLiteral("15.6-EPC\nEficaz\n(S/N)");
inline const QString kItem15_7 = QStringLiteral("15.7-EPI\nEficaz\n(S/N)");
inline const QString kItem15_9 =
    QStringLiteral("15.9-Atendimento aos requisitos das NR-06 e NR-01 do MTP pelos EPIs informados (*)");
// The five columns of 15.9, in the order of the answers A to E the program
// keeps.
inline const QStringList kColunas15_9{
    QStringLiteral("Medida de Proteção"),
    QStringLiteral("Condição de Funcionamento do EPI"),
    QStringLiteral("Prazo de Validade do EPI"),
    QStringLiteral("Periodicidade da Troca do EPI"),
    QStringLiteral("Higienização do EPI"),
};
// The legend (*) under the table: what each column answers, S or N.
inline const QString kLegenda15_9 = QStringLiteral(
    "(*) 15.9 - Atendimento aos requisitos das NR-06 e NR-01 do MTP pelos EPIs informados, respondido com S (sim) "
    "ou N (não) em cada coluna:");
inline const QStringList kLegenda15_9Itens{
    QStringLiteral("Medida de Proteção: foi tentada a implementação de medidas de proteção coletiva, de caráter "
                   "administrativo ou de organização do trabalho, optando-se pelo EPI por inviabilidade técnica, "
                   "insuficiência ou interinidade, ou ainda em caráter complementar ou emergencial."),
    QStringLiteral("Condição de Funcionamento do EPI: foram observadas as condições de funcionamento e do uso "
                   "ininterrupto do EPI ao longo do tempo, conforme especificação técnica do fabricante, ajustada às "
                   "condições de campo."),
    QStringLiteral("Prazo de Validade do EPI: foi observado o prazo de validade, conforme Certificado de "
                   "Aprovação - CA do MTP."),
    QStringLiteral("Periodicidade da Troca do EPI: foi observada a periodicidade de troca definida pelos programas "
                   "ambientais, comprovada mediante recibo assinado pelo usuário em época própria."),
    QStringLiteral("Higienização do EPI: foi observada a higienização."),
};

inline const QString kItem16_2 = QStringLiteral("16.2-CPF");
inline const QString kItem16_3 = QStringLiteral("16.3-Registro Conselho de Classe");

inline const QString kSecaoIII = QStringLiteral("RESPONSÁVEIS PELAS INFORMAÇÕES");
inline const QString kItem17 = QStringLiteral("17-Data de Emissão do PPP");
inline const QString kBox18 = QStringLiteral("18");
inline const QString kItem18_1 = QStringLiteral("18.1-CPF");
inline const QString kItem18_2 = QStringLiteral("18.2-Nome");

inline const QString kRodapeCpf = QStringLiteral("CPF: ");

}  // namespace pppform::text2022
