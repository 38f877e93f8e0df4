// The check of a selection, as the print dialog uses it: its findings window
// and the one question before printing a selection with errors.
#include "company_db.h"

#include "ppp/checks/selection_check.h"
#include "ppp/checks/sMovVerifica.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

namespace {

class SelectionCheckTest : public DataModuleDbTest {
protected:
    // Seeds company 1 with two sectors and function 1. PPP 500 in sector 1 has only a name and
    // gives seven errors on the previous model. PPP 501 in sector 2 is complete for that model.
    void SetUp() override {
        DataModuleDbTest::SetUp();
        for (const char* sql : {
                 "insert into empresa (codigo, nome, cpf_cnpj, cnae) values (1, 'ACME', '86.420.975/0001-94', "
                 "'2599-3/99')",
                 "insert into setor (codigo, nome, cpf_cnpj) values (1, 'SOLDA', '11.222.333/0001-81')",
                 "insert into setor (codigo, nome, cpf_cnpj) values (2, 'PINTURA', '11.222.333/0001-81')",
                 "insert into funcao (codigo, nome, cbo) values (1, 'PINTOR', '010105')",
                 // 500, in sector 1: a name and nothing else.
                 "insert into mov (codigo, cod_empresa, nome, setor_atual, status) values (500, 1, 'JOSE', 1, 'L')",
                 // 501, in sector 2: nothing wrong.
                 "insert into mov (codigo, cod_empresa, nome, nti, dt_nascimento, sexo, dt_adm, responsavel, "
                 "responsavel_nit, setor_atual, status) values (501, 1, 'ANA', '39825979191', '1990-01-01', 'F', "
                 "'2015-01-01', 'MARIA', '75594709000', 2, 'L')",
                 "insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (501, '2015-01-01', 2, 1)",
             })
            run(sql);
    }
};

TEST_F(SelectionCheckTest, PrintingASelectionWithErrorsAsksOnceAndEnterDoesNotPrint) {
    constexpr PppFormModel anterior = PppFormModel::Anterior;
    // A selection without errors prints (true) without asking anything.
    EXPECT_TRUE(imprimeApesarDosErros(*dm, PppSelection::porSetores(2, 2), anterior));
    EXPECT_TRUE(prompts.questionsAsked.isEmpty()) << "nothing to ask about a selection without errors";

    // Answers are used in order: No for the range of sectors 1 to 2 (which holds 500 and 501),
    // then Yes for PPP 500 alone.
    prompts.answers = {false, true};
    EXPECT_FALSE(imprimeApesarDosErros(*dm, PppSelection::porSetores(1, 2), anterior));
    EXPECT_TRUE(imprimeApesarDosErros(*dm, PppSelection::porCodigo(500), anterior));
    // The wording depends on how many PPPs are selected, not on how many have errors. Sectors 1 to
    // 2 select two PPPs, so the question is plural, even though all seven errors come from 500.
    EXPECT_EQ(prompts.questionsAsked,
              (QStringList{"Os PPPs selecionados têm 7 erros (use \"Verificar\" para vê-los).\rDeseja imprimir assim "
                           "mesmo?",
                           "O PPP selecionado tem 7 erros (use \"Verificar\" para vê-los).\rDeseja imprimir assim "
                           "mesmo?"}));
    // Both questions default to No, so Enter does not print a selection with errors.
    EXPECT_EQ(prompts.questionDefaults, (std::vector<DefaultAnswer>{DefaultAnswer::No, DefaultAnswer::No}));

    // 501 has a NIT and no CPF: right on the previous model, wrong on the one in force.
    prompts.answers = {false};
    // On the model in force, 501's missing CPF is one error, so the question is asked and No stops
    // the printing.
    EXPECT_FALSE(imprimeApesarDosErros(*dm, PppSelection::porSetores(2, 2), PppFormModel::Vigente2022));
    // With one PPP and one error, both the PPP and "erro" are singular.
    EXPECT_EQ(perguntaImprimirComErros(1, 1),
              "O PPP selecionado tem 1 erro (use \"Verificar\" para vê-los).\rDeseja imprimir assim mesmo?");
}

TEST_F(SelectionCheckTest, VerificarListsEachPppOfTheSelectionThatHasFindings) {
    QStringList headings;
    QString totals, title;
    // verificaSelecao shows the window modally and does not return until it closes. A zero-delay
    // timer fires inside the modal loop, reads the window and closes it so the call returns.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TfrmMovVerifica*>(QApplication::activeModalWidget());
        ASSERT_TRUE(window);
        title = window->windowTitle();
        for (int i = 0; i < window->list()->topLevelItemCount(); ++i)
            headings << window->list()->topLevelItem(i)->text(0);
        totals = window->totalsLabel()->text();
        window->close();
    });
    // Parent nullptr: the window has no owner here.
    verificaSelecao(*dm, PppSelection::porSetores(1, 2), PppFormModel::Anterior, nullptr);
    EXPECT_EQ(title, "Verificar PPP - Modelo anterior (IN 77/2015)") << "says which model it checked";
    // Only 500 gets a heading. 501 has no findings, so it is counted in the totals ("2 PPPs
    // verificados") but not listed.
    EXPECT_EQ(headings, QStringList{"PPP 500 - JOSE   (7 erros, 0 avisos)"});
    EXPECT_EQ(totals, "2 PPPs verificados: 7 erros, 0 avisos.");
}

}  // namespace
