/*
 * Checks MostraErro and refusalExplanation against errors that real violations raise on the
 * company schema. SetUp seeds related rows and keeps them with commitRetaining. Each case then
 * runs one refused statement, turns the DbError into the texts shown, and rolls back with
 * rollbackRetaining so the seeded rows stay in place for the next case.
 */
#include "company_db.h"
#include "scripted_prompts.h"

#include "data/fb/db_error.h"
#include "data/fb/transaction.h"
#include "data/fb/statement.h"
#include "data/key_violation_messages.h"
#include "data/refusal_messages.h"

#include <functional>

namespace {

// The explanations are read from the server's own messages, so they are
// checked against errors raised by real violations.
class MostraErroOnRealViolations : public CompanyDbTest {
protected:
    void SetUp() override {
        CompanyDbTest::SetUp();
        conn = connect();
        // The Transaction is held through a pointer because it needs a connection when it is
        // built, and conn exists only once SetUp has run.
        t = std::make_unique<fb::Transaction>(conn);
        // Setor 1 is used by mov 1 and medico 1 by mov_medico, which gives the delete cases
        // references to break. The cbo '010105' that funcao 1 refers to is the code the
        // duplicate-key cases insert again.
        for (const char* sql : {"insert into empresa (codigo, nome) values (1, 'ACME')",
                                "insert into setor (codigo, nome) values (1, 'SOLDA')",
                                "insert into funcao (codigo, nome, cbo) values (1, 'SOLDADOR', '010105')",
                                "insert into medico (codigo, nome) values (1, 'DR')",
                                "insert into mov (codigo, cod_empresa, setor_atual) values (1, 1, 1)",
                                "insert into mov_medico (cod_mov, cod_medico) values (1, 1)"})
            t->executeImmediate(sql);
        // The seeded rows are committed while the transaction stays open, so each later
        // rollbackRetaining undoes only the case's own statement.
        t->commitRetaining();
    }
    // TearDown ends the transaction before the connection member is destroyed.
    void TearDown() override { t.reset(); }

    // Runs `sql`, expects the server to refuse it, and returns what MostraErro showed.
    QStringList shownFor(const QString& sql, const QString& evento) {
        ScriptedPrompts prompts;
        try {
            t->executeImmediate(sql);
            ADD_FAILURE() << "accepted: " << sql.toStdString();
        } catch (const fb::DbError& e) {
            MostraErro(e, evento, prompts);
        }
        t->rollbackRetaining();
        for (const auto& m : prompts.messages) EXPECT_EQ(m.kind, MessageKind::Information);
        return prompts.texts();
    }

    fb::Connection conn;
    std::unique_ptr<fb::Transaction> t;
};

// Each case lists what MostraErro showed. Deleting medico 1 breaks a constraint that has no
// explanation, so nothing is shown. A duplicate setor with event "delete" still gets the primary
// key text.
TEST_F(MostraErroOnRealViolations, ExplainsTheKeyViolationsOfTheSchema) {
    const struct {
        const char* sql;
        const char* evento;
        QStringList shown;
    } cases[] = {
        {"delete from setor where codigo = 1", "delete",
         {"Erro!\rVerifique se não existe nenhum PPP com o campo: Setor Atual, referenciando-se a este Setor"}},
        {"insert into funcao (nome, cbo) values ('X', '999999')", "post",
         {"Erro!\rVerifique se este CBO está cadastrado"}},
        {"insert into cbo (codigo, nome) values ('010105', 'DE NOVO')", "post",
         {"Erro!\rJá existe um CBO cadastrado com este código"}},
        {"delete from medico where codigo = 1", "delete", {}},
        {"insert into mov (cod_empresa, setor_atual) values (1, 99)", "post",
         {"Erro!\rVerifique se este Setor está cadastrado"}},
        {"insert into mov_desc (cod_mov, cod_setor, cod_funcao) values (1, 99, 1)", "post",
         {"Erro!\rVerifique se este Setor está cadastrado"}},
        {"insert into setor (codigo, nome) values (1, 'REPETIDO')", "delete",
         {"Erro Interno!\rJá existe um Setor cadastrado com este código"}},
    };
    for (const auto& c : cases) EXPECT_EQ(shownFor(c.sql, c.evento), c.shown) << c.sql;
}

// Every refusal the user meets reads in Portuguese first, naming the field
// as the screen shows it, or by its caption, never by the column's name; the
// server's English goes along as the details.
TEST_F(MostraErroOnRealViolations, RefusalsAreToldInPortugueseNamingTheFieldsByTheirLabels) {
    // An empty label leaves the field to be named by its caption, as the required-column case
    // without a label shows.
    const ColumnLabels labels = [](const QString& table, const QString& column) {
        if (table == "SETOR" && column == "NOME") return QString("Descrição");
        if (table == "MOV_DESC" && column == "COD_SETOR") return QString("13.3-Setor");
        return QString();
    };
    // Rolls back with rollbackRetaining whether the statement fails or not. The server message is
    // taken as UTF-8 and passed to refusalExplanation with the labels.
    const auto refusal = [&](const std::function<void()>& run) {
        try {
            run();
            ADD_FAILURE() << "accepted";
        } catch (const fb::DbError& e) {
            t->rollbackRetaining();
            return refusalExplanation(QString::fromUtf8(e.what()), labels);
        }
        t->rollbackRetaining();
        return QString();
    };
    // Captures the string literal's pointer, which stays valid for the whole test.
    const auto sql = [&](const char* statement) { return [this, statement] { t->executeImmediate(statement); }; };
    const struct {
        const char* name;
        std::function<void()> run;
        QString shown;
    } cases[] = {
        {"a required column left empty", sql("insert into setor (codigo, nome) values (5, null)"),
         "O campo Descrição é obrigatório."},
        {"a required column without a label: its caption", sql("insert into mov_desc (cod_mov, cod_setor) values (1, 1)"),
         "O campo Função é obrigatório."},
        {"a value the domain refuses", sql("update mov set status = 'A' where codigo = 1"),
         "O valor \"A\" não é aceito no campo Status."},
        {"a text too long for its column",
         [this] {
             fb::Statement s(*t, "insert into setor (nome) values (:NOME)");
             // Sixty characters against a column the expected text gives as 50 long.
             s.setParameter("NOME", QString(60, u'X'));
             s.execute();
         },
         "Um texto é mais longo do que o campo aceita (até 50 caracteres)."},
        {"a key that already exists", sql("insert into cbo (codigo, nome) values ('010105', 'DE NOVO')"),
         "Já existe um registro com Código igual a 010105."},
        {"a code that is not registered", sql("insert into mov_desc (cod_mov, cod_setor, cod_funcao) values (1, 99, 1)"),
         "O código 99 informado em 13.3-Setor não está cadastrado."},
        {"a record still in use", sql("delete from setor where codigo = 1"),
         "Este registro não pode ser excluído nem ter o código alterado: há um PPP que o usa."},
        {"a record another workstation is changing",
         [this] {
             // The other connection changes setor 1 without committing, so t's update of the same
             // row fails with a lock conflict. The other transaction is rolled back when it goes
             // out of scope.
             fb::Connection other = connect();
             fb::Transaction elsewhere(other);
             elsewhere.executeImmediate("update setor set nome = 'OUTRA ESTACAO' where codigo = 1");
             t->executeImmediate("update setor set nome = 'AQUI' where codigo = 1");
         },
         "Este registro está sendo alterado em outra estação. Tente novamente."},
        {"anything else", sql("update tabela_que_nao_existe set x = 1"), "O banco de dados recusou a operação."},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.run), c.shown) << c.name;
}

// Only the message text is needed here: the upper-case phrase is still recognised.
TEST(MostraErroText, RecognisesThePhraseInAnyLetterCase) {
    ScriptedPrompts prompts;
    MostraErro(std::runtime_error("VIOLATION OF FOREIGN KEY CONSTRAINT \"FK_MOV_SETOR\" ON TABLE \"MOV\""), "post",
               prompts);
    EXPECT_EQ(prompts.texts(), QStringList{"Erro!\rVerifique se este Setor está cadastrado"});
}

}  // namespace
