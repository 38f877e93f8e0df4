/*
 * Tests PppEditorData directly, without widgets, over a company database that SetUp seeds with one
 * company, one sector, two functions (only function 1 has exposures), a doctor and a responsible.
 * The helpers drive the data layer in the same order the editor does: append and enterWorkerName
 * begin a PPP, and each section row goes through beginSectionCommand, post and endSectionCommand.
 * Questions are answered from the values queued in prompts.answers, and every question and message
 * is recorded so tests can check both. Each test checks the datasets and also runs SQL counts
 * against the database, so a value that never reached the database fails the test.
 */
#include "company_db.h"
#include "scripted_prompts.h"

#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/sDM.h"
#include "ppp/ppp_editor_data.h"

#include <QDate>
#include <optional>

namespace {

using Op = PppEditorData::Operation;

// Every test starts from the same seeded rows and a freshly opened PppEditorData.
class PppEditorDataTest : public CompanyDbTest {
protected:
    void SetUp() override {
        CompanyDbTest::SetUp();
        // dm is built on the scripted prompts, so no real dialog blocks a test, and it is pointed
        // at the fixture's database file.
        dm = std::make_unique<TfrmDM>(prompts, dir.path());
        dm->setDatabaseName(dbPath);
        // The company has representative fields but no state, which the first two tests depend on.
        // Function 1 brings three exposures (RUIDO, FUMOS, CALOR) and function 2 brings none, so
        // addPeriod(2) is used wherever a period must bring no exposures.
        run({"insert into empresa (codigo, nome, trabalho_coordenador, nit_coordenador, cpf_representante) "
             "values (1, 'ACME', 'MARIA REPRESENTANTE', '12345678901', '11144477735')",
             "insert into setor (codigo, nome) values (1, 'SOLDA')",
             "insert into funcao (codigo, nome, cbo) values (1, 'SOLDADOR', '010105')",
             "insert into funcao (codigo, nome, cbo) values (2, 'AJUDANTE', '010105')",
             "insert into funcao_exposicao (cod_funcao, tipo, fator_risco, epc_eficaz, ca_epi) "
             "values (1, 'F', 'RUIDO', 'S', '123')",
             "insert into funcao_exposicao (cod_funcao, tipo, fator_risco) values (1, 'Q', 'FUMOS')",
             "insert into funcao_exposicao (cod_funcao, tipo, fator_risco) values (1, 'F', 'CALOR')",
             "insert into medico (codigo, nome) values (1, 'DR')",
             "insert into responsavel (codigo, nome) values (1, 'ENG')"});
        // data is created only after the seed rows are committed and is opened at once, because
        // every test expects the editor to be open.
        data = std::make_unique<PppEditorData>(*dm);
        data->open();
    }
    void TearDown() override {
        // data is released before dm, the reverse of construction order, because it was built from
        // *dm.
        data.reset();
        dm.reset();
    }

    // Runs each statement on dm's transaction, then commits with commitRetaining so the rows can
    // be read later while the transaction stays usable for the next statements.
    void run(std::initializer_list<const char*> statements) {
        for (const char* sql : statements) dm->IBTransaction1().executeImmediate(sql);
        dm->IBTransaction1().commitRetaining();
    }

    void beginPpp(const QString& nome, const QVariant& admissao = {}) {
        data->ibdMov.append();
        // A failed ASSERT in a void helper returns only from the helper, so the calling test keeps
        // running on a PPP without a name.
        ASSERT_EQ(data->enterWorkerName(), PppEditorData::NameEntry::Ok);
        data->ibdMov.setValue("NOME", nome);
        // With the default empty QVariant, DT_ADM stays null.
        data->ibdMov.setValue("DT_ADM", admissao);
    }

    void addPeriod(int funcao, const QVariant& inicio = {}, const QVariant& fim = {}) {
        // The third argument false means a refusal would be reported through prompts.
        // SectionCommandsNeedThePppInEdit shows that true keeps the refusal silent.
        ASSERT_TRUE(data->beginSectionCommand(Section::Desc, Op::Include, false));
        // When no start date is given, the default that the include filled in is kept (the
        // admission date or the day after the last end date).
        if (!inicio.isNull()) data->ibdMovDesc.setValue("DT_INICIAL", inicio);
        // DT_FINAL is always written. A null value leaves the period open, which later tests rely
        // on.
        data->ibdMovDesc.setValue("DT_FINAL", fim);
        data->ibdMovDesc.setValue("COD_SETOR", 1);
        data->ibdMovDesc.setValue("COD_FUNCAO", funcao);
        data->ibdMovDesc.post();
        // Passing true confirms the include, the same as the dialog's confirm button.
        data->endSectionCommand(Section::Desc, Op::Include, true);
    }

    ScriptedPrompts prompts;
    std::unique_ptr<TfrmDM> dm;
    std::unique_ptr<PppEditorData> data;
};

TEST_F(PppEditorDataTest, NewPppTakesItsDefaultsAndAReservedCode) {
    beginPpp("JOSE");
    Dataset& mov = data->ibdMov;
    // 172 is the code the test database yields for the first new PPP. The code is reserved at
    // append, before any save, and the master-detail code matches it.
    EXPECT_EQ(mov.value("CODIGO").toInt(), 172);
    EXPECT_EQ(data->CodigoMestreDetalhe(), 172);
    EXPECT_EQ(mov.value("COD_EMPRESA").toInt(), 1);
    EXPECT_EQ(mov.text("RESPONSAVEL"), QString("MARIA REPRESENTANTE"));
    EXPECT_EQ(mov.text("RESPONSAVEL_NIT"), QString("12345678901"));
    EXPECT_EQ(mov.text("RESPONSAVEL_CPF"), QString("11144477735"));
    EXPECT_EQ(mov.text("STATUS"), QString("L"));
    // The company has no state: neither has the worker, until typed.
    EXPECT_TRUE(mov.isNull("ESTADO"));
    EXPECT_TRUE(mov.isNull("EST_CARTEIRA"));
}

// With the company's state set to SP, both state fields of a new PPP start as SP.
TEST_F(PppEditorDataTest, ANewPppsStatesAreTheCompanysWhereItHasOne) {
    run({"update empresa set estado = 'SP'"});
    beginPpp("JOSE");
    EXPECT_EQ(data->ibdMov.text("ESTADO"), QString("SP"));
    EXPECT_EQ(data->ibdMov.text("EST_CARTEIRA"), QString("SP"));
}

TEST_F(PppEditorDataTest, SavingWithoutAFunctionPeriodIsRefusedAndWritesNothing) {
    beginPpp("JOSE");
    // post throws to stop the save and reports the missing item. The dataset stays in Insert, so
    // the user can still add the period.
    EXPECT_THROW(data->ibdMov.post(), std::runtime_error);
    EXPECT_EQ(prompts.texts(), QStringList{"É obrigatório o preenchimento do campo: 13.5-Função, que está nesta tela."});
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(data->ibdMov.state(), Dataset::State::Insert);
    EXPECT_EQ(committed("select count(*) from mov").toInt(), 0);
}

// The editor leaves no row with nothing in it: a new PPP gets none in its
// sections, and the empty rows an imported PPP came with are filled by the
// first include of their section, or go when the PPP is saved.
TEST_F(PppEditorDataTest, ASavedPppKeepsNoEmptyRowAndAnImportedOneIsFilledFirst) {
    // The admission date 2020-03-02 is given and addPeriod passes no start, so the first period's
    // default start must come from the admission date.
    beginPpp("JOSE", QDate(2020, 3, 2));
    addPeriod(2);
    EXPECT_EQ(data->ibdMovDesc.value("DT_INICIAL").toDate(), QDate(2020, 3, 2)) << "first period starts at admission";
    data->ibdMov.post();
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(committed("select count(*) from mov where codigo = 172 and nome = 'JOSE'").toInt(), 1);
    EXPECT_EQ(committed("select count(*) from mov_desc where cod_mov = 172").toInt(), 1);
    // A new PPP saves no row in any other section, not even an empty one.
    for (const char* table : {"mov_cat", "mov_exposicao", "mov_exame", "mov_responsavel", "mov_medico"})
        EXPECT_EQ(committed(QString("select count(*) from %1 where cod_mov = 172").arg(table)).toInt(), 0) << table;

    // As the import leaves a new PPP: one empty row in each of these sections,
    // the exams' with their flags "F", and a doctor's that a dismissal once
    // closed.
    run({"insert into mov_cat (cod_mov) values (172)", "insert into mov_exposicao (cod_mov) values (172)",
         "insert into mov_exame (cod_mov, normal, alterado, estavel, agravamento, ocupacional, n_ocupacional) "
         "values (172, 'F', 'F', 'F', 'F', 'F', 'F')",
         "insert into mov_responsavel (cod_mov) values (172)",
         "insert into mov_medico (cod_mov, dt_final) values (172, '2023-12-31')"});
    // Edit is called first, then the sections are refreshed so they show the rows inserted
    // directly by SQL.
    data->ibdMov.edit();
    for (Section s : {Section::Cat, Section::Exposicao, Section::Exame, Section::Responsavel, Section::Medico})
        data->section(s).refresh();
    // The first exam and the first doctor fill the empty rows.
    ASSERT_TRUE(data->beginSectionCommand(Section::Exame, Op::Include, false));
    EXPECT_EQ(data->ibdMovExame.state(), Dataset::State::Edit);
    data->ibdMovExame.setValue("TIPO", QString("1"));
    data->ibdMovExame.post();
    data->endSectionCommand(Section::Exame, Op::Include, true);
    ASSERT_TRUE(data->beginSectionCommand(Section::Medico, Op::Include, false));
    EXPECT_EQ(data->ibdMovMedico.state(), Dataset::State::Edit);
    // The filled row takes today as its start, and the 2023-12-31 end date it came with is
    // cleared.
    EXPECT_EQ(data->ibdMovMedico.value("DT_INICIAL").toDate(), QDate::currentDate());
    EXPECT_TRUE(data->ibdMovMedico.isNull("DT_FINAL")) << "the closing's end date is no end of the new period";
    data->ibdMovMedico.setValue("COD_MEDICO", 1);
    data->ibdMovMedico.post();
    data->endSectionCommand(Section::Medico, Op::Include, true);
    // An include given up leaves the row as it was.
    ASSERT_TRUE(data->beginSectionCommand(Section::Cat, Op::Include, false));
    EXPECT_EQ(data->ibdMovCat.state(), Dataset::State::Edit);
    // Passing false gives the include up. The row is still empty when the PPP is saved, so the
    // save removes it.
    data->endSectionCommand(Section::Cat, Op::Include, false);
    data->ibdMov.post();

    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(committed("select count(*) from mov_exame where cod_mov = 172 and tipo = '1'").toInt(), 1);
    EXPECT_EQ(committed("select count(*) from mov_medico where cod_mov = 172 and cod_medico = 1 "
                        "and dt_final is null").toInt(), 1);
    for (const char* table : {"mov_cat", "mov_exposicao", "mov_responsavel"})
        EXPECT_EQ(committed(QString("select count(*) from %1 where cod_mov = 172").arg(table)).toInt(), 0) << table;
    // One row across the whole table means the empty rows were filled in place, not kept next to
    // new ones.
    EXPECT_EQ(committed("select count(*) from mov_exame").toInt(), 1);
    EXPECT_EQ(committed("select count(*) from mov_medico").toInt(), 1);
    // After the save, the dataset no longer shows the removed empty Cat row.
    EXPECT_EQ(data->ibdMovCat.recordCount(), 0) << "the sections show what is saved";
}

// Worked case: the last period ends on 2019-12-31, so the next one defaults to 2020-01-01. Once
// the last period has no end date, the default start is today.
TEST_F(PppEditorDataTest, NewPeriodStartsTheDayAfterTheLastFinalDateOrToday) {
    beginPpp("JOSE");
    addPeriod(2, QDate(2019, 1, 1), QDate(2019, 12, 31));
    EXPECT_TRUE(data->beginSectionCommand(Section::Desc, Op::Include, false));
    EXPECT_EQ(data->ibdMovDesc.value("DT_INICIAL").toDate(), QDate(2020, 1, 1));
    data->ibdMovDesc.setValue("COD_SETOR", 1);
    data->ibdMovDesc.setValue("COD_FUNCAO", 2);
    data->ibdMovDesc.post();
    data->endSectionCommand(Section::Desc, Op::Include, true);
    EXPECT_TRUE(data->beginSectionCommand(Section::Desc, Op::Include, false));
    EXPECT_EQ(data->ibdMovDesc.value("DT_INICIAL").toDate(), QDate::currentDate()) << "the last period is open";
    // Giving the third include up leaves exactly the two confirmed periods.
    data->endSectionCommand(Section::Desc, Op::Include, false);
    EXPECT_EQ(data->ibdMovDesc.recordCount(), 2);
}

// Function 1 has three exposures. The one blank row left by the import takes one of them, and the
// other two are appended, giving three rows, not four.
TEST_F(PppEditorDataTest, CopiesAFunctionsExposuresIntoTheBlankRowAndAfterIt) {
    beginPpp("JOSE");
    addPeriod(2);
    data->ibdMov.post();
    // This row stands for the empty row an import leaves behind. Editing and refreshing make the
    // exposure dataset show it.
    run({"insert into mov_exposicao (cod_mov) values (172)"});  // the import's empty row
    data->ibdMov.edit();
    data->ibdMovExposicao.refresh();
    // This queued true answers yes to the single question that the copy asks.
    prompts.answers = {true};
    data->copyFunctionExposures(1, QDate(2021, 5, 1), QDate(2021, 12, 31));
    EXPECT_EQ(prompts.questionsAsked,
              QStringList{"Deseja cadastrar automaticamente as exposições existentes \r\nnesta função neste PPP?"});
    Dataset& e = data->ibdMovExposicao;
    ASSERT_EQ(e.recordCount(), 3);
    QStringList fatores;
    for (int r = 0; r < 3; ++r) {
        fatores << e.valueAt(r, "FATOR_RISCO").toString();
        EXPECT_EQ(e.valueAt(r, "DT_INICIAL").toDate(), QDate(2021, 5, 1));
        EXPECT_EQ(e.valueAt(r, "DT_FINAL").toDate(), QDate(2021, 12, 31));
        // Only the factor and the dates come from the function. The C15_9_A flag stays null.
        EXPECT_TRUE(e.valueAt(r, "C15_9_A").isNull()) << "the 15.9 flags are not copied";
    }
    fatores.sort();
    EXPECT_EQ(fatores, (QStringList{"CALOR", "FUMOS", "RUIDO"}));
    data->ibdMov.post();
    EXPECT_EQ(committed("select count(*) from mov_exposicao where cod_mov = 172").toInt(), 3);

    data->ibdMov.edit();
    // Function 2 has no exposures, so no second question is asked and the count stays at 1.
    data->copyFunctionExposures(2, QDate(2022, 1, 1), {});  // a function without exposures asks nothing
    EXPECT_EQ(prompts.questionsAsked.size(), 1);
}

// A new function period and the exposures it brings are one unit: a period
// the database refuses (here a sector that does not exist) leaves none of
// them behind, whether it is then mended or dropped.
TEST_F(PppEditorDataTest, ARefusedPeriodKeepsNoneOfTheExposuresItBrought) {
    // Both passes run on the same fixture. Each pass begins a new PPP, and the code is read back
    // from the dataset instead of assuming 172.
    for (const bool mended : {true, false}) {
        SCOPED_TRACE(mended ? "mended and confirmed again" : "dropped with Fechar");
        beginPpp("JOSE");
        ASSERT_TRUE(data->beginSectionCommand(Section::Desc, Op::Include, false));
        Dataset& periodo = data->ibdMovDesc;
        periodo.setValue("COD_SETOR", 99);
        periodo.setValue("COD_FUNCAO", 1);  // three exposures
        prompts.answers = {true};
        // Sector 99 does not exist, so the database rejects the row with fb::DbError. The
        // exposures that the question's yes would have brought are discarded along with it.
        EXPECT_THROW(data->writeSectionRow(Section::Desc), fb::DbError);
        EXPECT_EQ(periodo.state(), Dataset::State::Insert) << "the period stays as typed";
        EXPECT_EQ(data->ibdMovExposicao.recordCount(), 0);
        if (mended) {
            periodo.setValue("COD_SETOR", 1);
            prompts.answers = {true};
            // The second write succeeds after the question is answered yes again. Three exposures,
            // not six, show that the refused attempt left nothing behind.
            data->writeSectionRow(Section::Desc);
            EXPECT_EQ(data->ibdMovExposicao.recordCount(), 3) << "the exposures once";
        }
        // mended doubles as the confirm flag, so the dropped pass leaves the period the same way
        // the dialog's Fechar button would.
        data->endSectionCommand(Section::Desc, Op::Include, mended);
        // Saving without a function period is refused (see
        // SavingWithoutAFunctionPeriodIsRefusedAndWritesNothing), so the dropped pass adds one
        // with function 2, which brings no exposures.
        if (!mended) addPeriod(2);  // a PPP needs a period; this function has no exposures
        data->ibdMov.post();
        const int code = data->ibdMov.value("CODIGO").toInt();
        // The fator_risco filter counts only filled exposure rows, so an empty row cannot make the
        // count pass.
        EXPECT_EQ(committed("select count(*) from mov_exposicao where cod_mov = :CODE and fator_risco is not null",
                            code).toInt(),
                  mended ? 3 : 0);
        EXPECT_EQ(committed("select count(*) from mov_desc where cod_mov = :CODE", code).toInt(), 1);
    }
}

// JOSE has one closed period, one open period, an open responsible row and an empty doctor row.
// JOAO has his own open period, which must stay open.
TEST_F(PppEditorDataTest, DismissalClosesOnlyThisPppsOpenPeriodsUntilCancelled) {
    beginPpp("JOSE");
    addPeriod(2, QDate(2018, 1, 1), QDate(2018, 6, 30));
    addPeriod(2, QDate(2018, 7, 1));
    data->ibdMov.post();
    run({"insert into mov_medico (cod_mov) values (172)",  // the import's empty row
         "insert into mov_responsavel (cod_mov, cod_responsavel, dt_inicial) values (172, 1, '2018-01-01')"});
    beginPpp("JOAO");
    addPeriod(2, QDate(2019, 1, 1));
    data->ibdMov.post();

    // The comment on this line relies on JOSE being the first row of ibdMov.
    data->ibdMov.first();  // JOSE, 172
    data->ibdMov.edit();
    // Only rows with a null DT_FINAL get 2024-08-31. Row 0 keeps its 2018-06-30 end.
    data->fillOpenPeriods(QDate(2024, 8, 31));
    EXPECT_EQ(data->ibdMovDesc.valueAt(0, "DT_FINAL").toDate(), QDate(2018, 6, 30));
    EXPECT_EQ(data->ibdMovDesc.valueAt(1, "DT_FINAL").toDate(), QDate(2024, 8, 31));
    EXPECT_EQ(data->ibdMovResponsavel.value("DT_FINAL").toDate(), QDate(2024, 8, 31));
    ASSERT_EQ(data->ibdMovMedico.recordCount(), 1);
    EXPECT_TRUE(data->ibdMovMedico.isNull("DT_FINAL")) << "a row with nothing in it is no period to close";
    ASSERT_EQ(data->ibqAtividade.recordCount(), 2);
    EXPECT_EQ(data->ibqAtividade.valueAt(1, "DT_FINAL").toDate(), QDate(2024, 8, 31)) << "item 14 follows at once";
    // Cancelling the PPP undoes the filled dates. The count of 2 open periods is JOSE's second
    // period plus JOAO's, which shows nothing was written.
    data->ibdMov.cancel();
    EXPECT_TRUE(data->ibdMovDesc.valueAt(1, "DT_FINAL").isNull()) << "cancelling the PPP reopens them";
    EXPECT_EQ(committed("select count(*) from mov_desc where dt_final is null").toInt(), 2);
    EXPECT_TRUE(prompts.messages.empty());
}

// An open placement added by hand after the current one: the user is asked
// to end the open one the day before, and the PPP's "Setor Atual" becomes
// the new placement's. One added before it, or one that has ended already,
// ends nothing and moves nothing.
TEST_F(PppEditorDataTest, APlacementAddedByHandClosesTheOpenOneWhenAskedAndMovesTheCurrentSector) {
    // Sector 2 is added so that the new placement's sector differs from the open one's sector 1,
    // making a move of SETOR_ATUAL visible.
    run({"insert into setor (codigo, nome) values (2, 'PINTURA')"});
    const struct {
        const char* name;
        QDate start, end;
        std::optional<bool> answer;  // nullopt: nothing asked
        QDate previousEnd;
        int setorAtual;
    } cases[] = {
        {"after the open one, closing it", QDate(2024, 3, 1), {}, true, QDate(2024, 2, 29), 2},
        {"after the open one, leaving it open", QDate(2024, 3, 1), {}, false, {}, 2},
        {"after the open one, ended already", QDate(2024, 3, 1), QDate(2024, 3, 31), std::nullopt, {}, 1},
        {"before the open one", QDate(2015, 1, 1), {}, std::nullopt, {}, 1},
        {"on the open one's first day", QDate(2018, 7, 1), {}, std::nullopt, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        beginPpp("JOSE");
        // SETOR_ATUAL starts at 1, so a case that moves nothing must still read 1 at the end.
        data->ibdMov.setValue("SETOR_ATUAL", 1);
        addPeriod(2, QDate(2018, 7, 1));
        ASSERT_TRUE(data->beginSectionCommand(Section::Desc, Op::Include, false));
        data->ibdMovDesc.setValue("DT_INICIAL", c.start);
        data->ibdMovDesc.setValue("DT_FINAL", c.end.isValid() ? QVariant(c.end) : QVariant());
        data->ibdMovDesc.setValue("COD_SETOR", 2);
        data->ibdMovDesc.setValue("COD_FUNCAO", 2);
        // Questions are cleared per case, so each case checks only its own question.
        prompts.questionsAsked.clear();
        // An answer is queued only when a question is expected.
        if (c.answer) prompts.answers = {*c.answer};
        data->writeSectionRow(Section::Desc);
        data->endSectionCommand(Section::Desc, Op::Include, true);
        if (c.answer) {
            EXPECT_EQ(prompts.questionsAsked,
                      QStringList{"O período anterior, iniciado em 01/07/2018, ainda está em aberto.\rDeseja "
                                  "encerrá-lo em 29/02/2024, o dia anterior ao início do novo período?"});
        } else {
            EXPECT_TRUE(prompts.questionsAsked.isEmpty());
        }
        EXPECT_EQ(data->ibdMov.value("SETOR_ATUAL").toInt(), c.setorAtual);
        data->ibdMov.post();
        const int code = data->ibdMov.value("CODIGO").toInt();
        EXPECT_EQ(committed("select setor_atual from mov where codigo = :CODE", code).toInt(), c.setorAtual);
        // In the cases that close nothing, the null dt_final converts to an invalid QDate, which
        // equals the default-constructed previousEnd.
        EXPECT_EQ(committed("select dt_final from mov_desc where cod_mov = :CODE and dt_inicial = '2018-07-01' "
                            "and cod_setor = 1",
                            code)
                      .toDate(),
                  c.previousEnd);
    }
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("|").toStdString();
}

// The status is changed by SQL, so the dataset is refreshed before each edit to read it. With
// status B, edit leaves the dataset in Browse and shows the message; with status L, editing works.
TEST_F(PppEditorDataTest, FinalizedPppCannotBeAlteredAndAReleasedOneCan) {
    beginPpp("JOSE");
    addPeriod(2);
    data->ibdMov.post();
    run({"update mov set status = 'B' where codigo = 172"});
    data->ibdMov.refresh();
    data->ibdMov.edit();
    EXPECT_EQ(data->ibdMov.state(), Dataset::State::Browse);
    EXPECT_EQ(prompts.texts(), QStringList{"Não é possível editar este PPP. O PPP está finalizado."});
    run({"update mov set status = 'L' where codigo = 172"});
    data->ibdMov.refresh();
    data->ibdMov.edit();
    EXPECT_EQ(data->ibdMov.state(), Dataset::State::Edit);
}

TEST_F(PppEditorDataTest, SectionCommandsNeedThePppInEdit) {
    // The PPP is not in edit here. The third argument true refuses silently, and false reports the
    // refusal through prompts.
    EXPECT_FALSE(data->beginSectionCommand(Section::Cat, Op::Include, true));
    EXPECT_TRUE(prompts.messages.empty()) << "from the keyboard nothing is said";
    EXPECT_FALSE(data->beginSectionCommand(Section::Cat, Op::Include, false));
    EXPECT_EQ(prompts.texts(), QStringList{"O cadastro não está no modo de edição"});
}

TEST_F(PppEditorDataTest, AnEmptyFunctionRegistryStopsTheEditor) {
    // data is released before the registry is emptied and rebuilt afterwards, so it opens against
    // the empty function table. Exposures are deleted before the functions they belong to.
    data.reset();
    run({"delete from funcao_exposicao", "delete from funcao"});
    data = std::make_unique<PppEditorData>(*dm);
    data->open();
    data->ibdMov.append();
    // NoFunctions leaves the dataset in Browse, so the append is abandoned.
    EXPECT_EQ(data->enterWorkerName(), PppEditorData::NameEntry::NoFunctions);
    EXPECT_EQ(data->ibdMov.state(), Dataset::State::Browse);
    EXPECT_EQ(prompts.texts(), QStringList{"Não existe Função cadastrada.\rÉ aconselhável que primeiro cadastre uma "
                                           "Função,\rpois o campo Função é obrigatório."});
}

// A trigger makes every delete on mov_medico fail, so the save cannot remove the empty doctor row.
// The PPP's own change is still saved, and a single warning reports the rows that remain.
TEST_F(PppEditorDataTest, EmptyRowsThatCannotGoStayWholeAndAreReportedWhileThePppStaysSaved) {
    beginPpp("JOSE");
    addPeriod(2);
    data->ibdMov.post();
    run({"insert into mov_cat (cod_mov) values (172)", "insert into mov_medico (cod_mov) values (172)",
         "create exception sem_medico 'medicos recusados'"});
    // The exception must already be committed before the trigger that raises it is created, which
    // is why it is created inside run and the trigger only afterwards.
    dm->IBTransaction1().executeImmediate(
        "create trigger recusa_medico for mov_medico before delete as begin exception sem_medico; end");
    dm->IBTransaction1().commitRetaining();
    data->ibdMov.edit();
    data->ibdMov.setValue("NOME", QString("JOSE DA SILVA"));
    data->ibdMov.post();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("O PPP foi gravado, mas as linhas vazias")) << prompts.messages[0].text.toStdString();
    EXPECT_EQ(committed("select nome from mov where codigo = 172").toString(), QString("JOSE DA SILVA"));
    // The empty Cat row could have been deleted, yet it stays too: the empty rows are removed all
    // together or not at all.
    EXPECT_EQ(committed("select count(*) from mov_cat where cod_mov = 172").toInt(), 1) << "none of them or all";
    EXPECT_EQ(committed("select count(*) from mov_medico where cod_mov = 172").toInt(), 1);
}

TEST_F(PppEditorDataTest, APppInsertedElsewhereMeanwhileKeepsItsOwnSections) {
    beginPpp("JOSE");
    addPeriod(2);
    {
        // Another workstation includes and saves a PPP while this one is open.
        fb::Connection other = connect();
        fb::Transaction t(other);
        t.executeImmediate("insert into mov (cod_empresa, nome) values (1, 'OUTRO')");
        // gen_id(GEN_MOV_ID, 0) reads the generator's current value without advancing it, so this
        // function-1 period is attached to that value.
        t.executeImmediate("insert into mov_desc (cod_mov, cod_setor, cod_funcao) "
                           "values (gen_id(GEN_MOV_ID, 0), 1, 1)");
        t.commit();
    }
    data->ibdMov.post();
    // JOSE keeps code 172 and only his own function-2 period, and OUTRO keeps only its function-1
    // period.
    EXPECT_EQ(data->ibdMov.value("CODIGO").toInt(), 172);
    EXPECT_EQ(committed("select count(*) from mov_desc d join mov m on m.codigo = d.cod_mov "
                        "where m.nome = 'JOSE' and d.cod_funcao = 2").toInt(),
              1);
    EXPECT_EQ(committed("select count(*) from mov_desc d join mov m on m.codigo = d.cod_mov "
                        "where m.nome = 'OUTRO' and d.cod_funcao = 1").toInt(),
              1);
}

}  // namespace
