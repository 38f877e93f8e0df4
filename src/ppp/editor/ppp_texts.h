#pragma once

#include <QDate>
#include <QString>

// What the PPP editor and its section dialogs say and show, in one place, so
// the screens and their tests refer to one text.
namespace ppptext {

inline const QString kCaption = QStringLiteral("PPP");
inline const QString kTitulo = QStringLiteral("Perfil Profissiográfico Previdenciário - PPP");

// Hints.
inline const QString kHintCadastro =
    QStringLiteral("Este Campo não é obrigatório para a impressão do PPP; é apenas para efeito de cadastro");
inline const QString kHintFiltro = QStringLiteral(
    "Este Campo não é obrigatório para a impressão do PPP; é apenas para efeito de filtro para impressão de "
    "relatórios e o PPP");
inline const QString kHintFolha = QStringLiteral("Digite F8 p/ puxar os dados da Folha de Pagamento");
inline const QString kHintEmissao = QStringLiteral("Será preenchido na emissão do PPP");
inline const QString kHintAutomatico = QStringLiteral("Estes campos são preenchidos automaticamente");
// Items whose content the model of the form decides.
inline const QString kHintCpf = QStringLiteral(
    "Item 6 do PPP (modelo vigente, IN 128/2022); identifica também o trabalhador nos eventos S-2240 e S-2220 do "
    "eSocial");
inline const QString kHintMatricula = QStringLiteral(
    "Item 9 do PPP (modelo vigente, IN 128/2022): a matrícula do trabalhador no eSocial");
inline const QString kHintNit = QStringLiteral("Item 6 do modelo anterior do PPP (IN 77/2015)");
inline const QString kHintCtps = QStringLiteral("Item 9 do modelo anterior do PPP (IN 77/2015): número, série e UF");
inline const QString kHintRepresentanteCpf =
    QStringLiteral("Item 18.1 do PPP (modelo vigente, IN 128/2022); o modelo anterior imprime o NIT (20.1)");

// Questions and messages.
inline const QString kPerguntaDemissao = QStringLiteral(
    "Deseja preencher o período final de todos os lançamentos\r\npertencentes a este PPP, que não estão "
    "informados, com a data de demissão?");
inline const QString kPerguntaFolha = QStringLiteral("Deseja importar os dados da folha?");
inline const QString kErroFolha = QStringLiteral("Erro ao tentar se conectar com a Folha de Pagto");
inline const QString kPerguntaExcluirFinalizado = QStringLiteral(
    "Este PPP está finalizado. Confirma a exclusão deste PPP e de todos os seus lançamentos?");
// Items 7 and 10 refuse a day still to come: "A data de nascimento
// 06/06/2053 é posterior à data de hoje."
inline QString dataPosteriorAHoje(const QString& which, const QDate& date) {
    return QStringLiteral("A data de %1 %2 é posterior à data de hoje.")
        .arg(which, date.toString(QStringLiteral("dd/MM/yyyy")));
}

// Beside the code while the PPP is finalized.
inline const QString kFinalizado = QStringLiteral("Finalizado");
inline const QString kHintFinalizado = QStringLiteral(
    "Este PPP está finalizado: pode ser consultado, impresso e excluído, mas não alterado. "
    "Para alterá-lo, libere-o em Finaliza PPP.");

// The declaration of section IV, as printed on the form.
inline const QString kDeclaracao[7] = {
    QStringLiteral("Declaramos, para todos os fins de direito, que as informações prestadas neste documento são "
                   "verídicas e foram transcritas fielmente dos"),
    QStringLiteral("registros administrativos, das demonstrações ambientais e dos programas médicos de "
                   "responsabilidades da empresa."),
    QStringLiteral("É de nosso conhecimento que a prestação de informações falsas neste documento constitui crime de "
                   "falsificação de documento público, nos"),
    QStringLiteral("termos do art. 297 do Código Penal e, também, que tais informações são de caráter privativo do "
                   "trabalhador, constituindo crime, nos"),
    QStringLiteral("termos da Lei nº 9.029/95, práticas discriminatórias decorrentes de sua exigibilidade por "
                   "outrem, bem como de sua divulgação para"),
    QStringLiteral("terceiros, ressalvado quando exigida pelos órgãos públicos competentes."),
    QStringLiteral(" "),
};

}  // namespace ppptext
