/*
 * Tests StrDireito and StrEsquerdo, which split a text at the first separator, and explanationFor,
 * which maps a server error message and an event name to an optional explanation text. It also
 * tests MostraErro, which shows that text through the prompts as a single Information message and
 * shows nothing when there is no explanation.
 */
#include "data/key_violation_messages.h"

#include "scripted_prompts.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// StrDireito gives what follows the first separator and StrEsquerdo what precedes it. With no
// separator StrDireito is empty and StrEsquerdo is the whole text, and an empty input gives two
// empty strings.
TEST(StrDireitoStrEsquerdo, SplitAtTheFirstSeparator) {
    const struct {
        QString s;
        QString direito;
        QString esquerdo;
    } cases[] = {
        {"a\"b\"c", "b\"c", "a"},
        {"\"PK_CBO\" on", "PK_CBO\" on", ""},
        {"sem aspas", "", "sem aspas"},
        {"fim\"", "", "fim"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s.toStdString());
        EXPECT_EQ(StrDireito(c.s, '"'), c.direito);
        EXPECT_EQ(StrEsquerdo(c.s, '"'), c.esquerdo);
    }
}

// These expected texts are shared by several cases below.
const QString kPkCbo = QStringLiteral("Erro!\rJá existe um CBO cadastrado com este código");
const QString kSetorPost = QStringLiteral("Erro!\rVerifique se este Setor está cadastrado");

struct ExplanationCase {
    const char* name;
    QString message;
    QString evento;
    // std::nullopt means no explanation is expected.
    std::optional<QString> expected;
};

TEST(ExplanationFor, KeyViolationsAsTheServerWritesThem) {
    // The phrase may appear after other lines and in any letter case, but the constraint name must
    // match exactly. The name runs from the first double quote to the next one, or to the end of
    // the message if there is no closing quote. A primary key is explained on any event, and only
    // the exact event "post" counts as posting, so "Post" gets the deletion text. A name is looked
    // up only under its own phrase kind, so PK_CBO after the foreign key phrase gives nothing.
    const ExplanationCase cases[] = {
        {"primary key, Firebird 3 text",
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_CBO\" on table \"CBO\"\n"
         "Problematic key value is (\"CODIGO\" = '000001')",
         "post", kPkCbo},
        {"primary key on delete is explained all the same",
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_MOV\" on table \"MOV\"", "delete",
         QStringLiteral("Erro Interno!\rJá existe um PPP cadastrado com este código")},
        {"with the client library's lines before it",
         "Dynamic SQL Error\nSQL error code = -803\n"
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_MOV_DESC\" on table \"MOV_DESC\"",
         "post", QStringLiteral("Erro Interno!\rJá existe uma Descrição Profissiográfica cadastrada com este código")},
        {"phrase in capitals", "VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_CBO\" ON TABLE \"CBO\"", "post",
         kPkCbo},
        {"foreign key on post",
         "violation of FOREIGN KEY constraint \"FK_MOV_SETOR\" on table \"MOV\"\n"
         "Foreign key reference target does not exist\nProblematic key value is (\"COD_SETOR\" = 99)",
         "post", kSetorPost},
        {"the other sector key gives the same text on post",
         "violation of FOREIGN KEY constraint \"FK_MOV_DESC_SETOR\" on table \"MOV_DESC\"", "post", kSetorPost},
        {"foreign key on delete",
         "violation of FOREIGN KEY constraint \"FK_MOV_SETOR\" on table \"MOV\"\n"
         "Foreign key references are present for the record",
         "delete",
         QStringLiteral("Erro!\rVerifique se não existe nenhum PPP com o campo: Setor Atual, "
                        "referenciando-se a este Setor")},
        {"any event but post reads as a deletion",
         "violation of FOREIGN KEY constraint \"FK_FUNCAO_CBO\" on table \"FUNCAO\"", "Post",
         QStringLiteral("Erro!\rVerifique se não existe nenhuma Função cadastrada com este código de CBO")},
        {"foreign key phrase in lower case", "violation of foreign key constraint \"FK_FUNCAO_CBO\" on table \"FUNCAO\"",
         "post", QStringLiteral("Erro!\rVerifique se este CBO está cadastrado")},
        {"constraint without an explanation",
         "violation of FOREIGN KEY constraint \"FK_MOV_MEDICO\" on table \"MOV_MEDICO\"", "delete", std::nullopt},
        {"unknown constraint", "violation of PRIMARY or UNIQUE KEY constraint \"PK_OUTRA\" on table \"X\"", "post",
         std::nullopt},
        {"constraint name compared with its letter case",
         "violation of PRIMARY or UNIQUE KEY constraint \"pk_cbo\" on table \"CBO\"", "post", std::nullopt},
        {"one double quote: all after it is the name", "violation of PRIMARY or UNIQUE KEY constraint \"PK_CBO", "post",
         kPkCbo},
        {"one double quote followed by more text",
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_CBO on table CBO", "post", std::nullopt},
        {"no double quote", "violation of PRIMARY or UNIQUE KEY constraint PK_CBO on table CBO", "post",
         std::nullopt},
        {"a primary key name under the foreign key phrase",
         "violation of FOREIGN KEY constraint \"PK_CBO\" on table \"CBO\"", "post", std::nullopt},
        {"check constraint", "Operation violates CHECK constraint INTEG_12 on view or table MOV", "post",
         std::nullopt},
        {"lock conflict", "lock conflict on no wait transaction\ndeadlock", "post", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(explanationFor(c.message, c.evento), c.expected);
    }
}

// A plain std::runtime_error whose message matches the foreign key case is enough, with no
// database involved.
TEST(MostraErro, ShowsTheExplanationAsInformationOnce) {
    ScriptedPrompts prompts;
    const std::runtime_error violation(
        "violation of FOREIGN KEY constraint \"FK_MOV_DESC_FUNCAO\" on table \"MOV_DESC\"\n"
        "Foreign key reference target does not exist");
    MostraErro(violation, "post", prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Erro!\rVerifique se esta Função está cadastrada"));
}

// A constraint with no explanation and an unrelated error both leave the prompts empty.
TEST(MostraErro, ShowsNothingForOtherErrors) {
    ScriptedPrompts prompts;
    MostraErro(std::runtime_error("violation of FOREIGN KEY constraint \"FK_MOV_MEDICO\" on table \"MOV_MEDICO\""),
               "delete", prompts);
    MostraErro(std::runtime_error("connection lost to database"), "post", prompts);
    EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
