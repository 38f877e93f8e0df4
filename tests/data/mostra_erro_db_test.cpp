#include "company_db.h"
#include "scripted_prompts.h"

#include "data/fb/db_error.h"
#include "data/fb/transaction.h"
#include "data/key_violation_messages.h"

namespace {

// The explanations are read from the server's own messages, so they are
// checked against errors raised by real violations.
class MostraErroOnRealViolations : public CompanyDbTest {
protected:
    void SetUp() override {
        CompanyDbTest::SetUp();
        conn = connect();
        t = std::make_unique<fb::Transaction>(conn);
        for (const char* sql : {"insert into empresa (codigo, nome) values (1, 'ACME')",
                                "insert into setor (codigo, nome) values (1, 'SOLDA')",
                                "insert into funcao (codigo, nome, cbo) values (1, 'SOLDADOR', '010105')",
                                "insert into medico (codigo, nome) values (1, 'DR')",
                                "insert into mov (codigo, cod_empresa, setor_atual) values (1, 1, 1)",
                                "insert into mov_medico (cod_mov, cod_medico) values (1, 1)"})
            t->executeImmediate(sql);
        t->commitRetaining();
    }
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

TEST(MostraErroText, RecognisesThePhraseInAnyLetterCase) {
    ScriptedPrompts prompts;
    MostraErro(std::runtime_error("VIOLATION OF FOREIGN KEY CONSTRAINT \"FK_MOV_SETOR\" ON TABLE \"MOV\""), "post",
               prompts);
    EXPECT_EQ(prompts.texts(), QStringList{"Erro!\rVerifique se este Setor está cadastrado"});
}

}  // namespace
