/*
 * Turns the server's text for a key violation into a Portuguese explanation the user can read.
 * explanationFor picks the primary-key or foreign-key table by a phrase in the message. It takes
 * the constraint name from between the first pair of double quotes, using StrDireito and then
 * StrEsquerdo, and looks it up exactly. For a foreign key, the event chooses between the text for
 * saving and the text for deleting. MostraErro passes an exception's text through this and shows
 * an information box only when a row matched.
 */
#include "data/key_violation_messages.h"

#include "data/prompts.h"

#include <algorithm>
#include <array>

namespace {

// Each message is a heading, a "\r" line break, then the sentence. Only the constraint names
// listed in these two arrays can ever produce an explanation.
constexpr std::array kPrimaryKeyMessages{
    PrimaryKeyMessage{u"PK_CBO", u"Erro!\rJá existe um CBO cadastrado com este código"},
    PrimaryKeyMessage{u"PK_EMPRESA", u"Erro Interno!\rJá existe uma Empresa cadastrada com este código"},
    PrimaryKeyMessage{u"PK_FUNCAO", u"Erro Interno!\rJá existe uma Função cadastrada com este código"},
    PrimaryKeyMessage{u"PK_MOV", u"Erro Interno!\rJá existe um PPP cadastrado com este código"},
    PrimaryKeyMessage{u"PK_MOV_CAT", u"Erro Interno!\rJá existe uma CAT cadastrada com este código"},
    PrimaryKeyMessage{u"PK_MOV_DESC",
                      u"Erro Interno!\rJá existe uma Descrição Profissiográfica cadastrada com este código"},
    PrimaryKeyMessage{u"PK_MOV_EXAME", u"Erro Interno!\rJá existe um Exame cadastrado com este código"},
    PrimaryKeyMessage{u"PK_MOV_EXPOSICAO",
                      u"Erro Interno!\rJá existe uma Exposição de agentes cadastrada com este código"},
    PrimaryKeyMessage{u"PK_SETOR", u"Erro Interno!\rJá existe um Setor cadastrado com este código"},
    PrimaryKeyMessage{u"PK_PROCEDIMENTO", u"Erro!\rJá existe um Procedimento cadastrado com este código"},
};

constexpr std::array kForeignKeyMessages{
    ForeignKeyMessage{u"FK_FUNCAO_CBO", u"Erro!\rVerifique se este CBO está cadastrado",
                      u"Erro!\rVerifique se não existe nenhuma Função cadastrada com este código de CBO"},
    ForeignKeyMessage{u"FK_MOV_EMPRESA", u"Erro!\rVerifique se esta Empresa está cadastrada",
                      u"Erro!\rVerifique se não existe nenhum PPP cadastrado com este código de Empresa"},
    ForeignKeyMessage{u"FK_MOV_SETOR", u"Erro!\rVerifique se este Setor está cadastrado",
                      u"Erro!\rVerifique se não existe nenhum PPP com o campo: Setor Atual, "
                      u"referenciando-se a este Setor"},
    ForeignKeyMessage{u"FK_MOV_DESC_FUNCAO", u"Erro!\rVerifique se esta Função está cadastrada",
                      u"Erro!\rVerifique se não existe nenhum PPP com este código de Função cadastrado"},
    ForeignKeyMessage{u"FK_MOV_DESC_SETOR", u"Erro!\rVerifique se este Setor está cadastrado",
                      u"Erro!\rVerifique se não existe nenhum PPP com este código de Setor cadastrado"},
    // The eSocial data: Table 24 is the published one and is never deleted;
    // procedures and doctors are the user's.
    ForeignKeyMessage{u"FK_FUNCAO_EXPOSICAO_AGNOC",
                      u"Erro!\rO agente nocivo informado não está na Tabela 24 do eSocial",
                      u"Erro!\rEste agente nocivo é usado na exposição de uma Função"},
    ForeignKeyMessage{u"FK_MOV_EXPOSICAO_AGNOC", u"Erro!\rO agente nocivo informado não está na Tabela 24 do eSocial",
                      u"Erro!\rEste agente nocivo é usado na exposição de um PPP"},
    ForeignKeyMessage{u"FK_MOV_EXAME_PROCEDIMENTO",
                      u"Erro!\rVerifique se este Procedimento está cadastrado (Cadastro de Procedimentos)",
                      u"Erro!\rEste Procedimento não pode ser excluído: há exames de PPP com este código de "
                      u"Procedimento"},
    ForeignKeyMessage{u"FK_MOV_EXAME_MEDICO_ASO", u"Erro!\rVerifique se este Médico está cadastrado",
                      u"Erro!\rEste Médico não pode ser excluído: ele assinou o ASO de exames de PPP"},
};

// Example: from `violation of FOREIGN KEY constraint "FK_MOV_SETOR" on table "MOV"`, StrDireito
// gives `FK_MOV_SETOR" on table "MOV"` and StrEsquerdo cuts that to FK_MOV_SETOR. A message
// without any quote gives an empty name, which matches no row.
QString constraintName(const QString& message) {
    return StrEsquerdo(StrDireito(message, u'"'), u'"');
}

// Gives the table's end iterator when no row has that name, so callers compare the result against
// the end of the same array.
template <typename Table>
auto findConstraint(const Table& table, const QString& name) {
    // Exact comparison: the server writes the names as the schema declares them.
    return std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.constraint == name; });
}

}  // namespace

QString StrDireito(const QString& S, QChar Sep) {
    // Example: StrDireito("a=b=c", '=') gives "b=c"; only the first separator counts.
    const qsizetype at = S.indexOf(Sep);
    return at < 0 ? QString() : S.mid(at + 1);
}

QString StrEsquerdo(const QString& S, QChar Sep) {
    // Example: StrEsquerdo("a=b=c", '=') gives "a".
    const qsizetype at = S.indexOf(Sep);
    return at < 0 ? S : S.left(at);
}

std::span<const PrimaryKeyMessage> primaryKeyMessages() {
    return kPrimaryKeyMessages;
}

std::span<const ForeignKeyMessage> foreignKeyMessages() {
    return kForeignKeyMessages;
}

std::optional<QString> explanationFor(const QString& serverMessage, const QString& evento) {
    // The two phrases are tested in this order, without regard to case. A message with neither
    // phrase, or with a constraint missing from the tables, gives nullopt.
    if (serverMessage.contains(u"violation of primary or unique key constraint", Qt::CaseInsensitive)) {
        const auto row = findConstraint(kPrimaryKeyMessages, constraintName(serverMessage));
        if (row != kPrimaryKeyMessages.end())
            return row->message.toString();
    } else if (serverMessage.contains(u"violation of FOREIGN KEY constraint", Qt::CaseInsensitive)) {
        // The comparison with "post" is exact and case-sensitive, so "Post" or any other text
        // selects the deletion message.
        const auto row = findConstraint(kForeignKeyMessages, constraintName(serverMessage));
        if (row != kForeignKeyMessages.end())
            return (evento == u"post" ? row->onPost : row->onOther).toString();
    }
    return std::nullopt;
}

void MostraErro(const std::exception& E, const QString& evento, Prompts& prompts) {
    // The phrases and constraint names are ASCII, so the decoding of the rest
    // of the server's text does not matter here.
    if (const auto explanation = explanationFor(QString::fromUtf8(E.what()), evento))
        prompts.message(MessageKind::Information, *explanation);
}
