#include "company_db.h"
#include "scripted_prompts.h"

#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/sDM.h"
#include "ppp/ppp_editor_data.h"

#include <QDate>

namespace {

using Op = PppEditorData::Operation;

class PppEditorDataTest : public CompanyDbTest {
protected:
    void SetUp() override {
        CompanyDbTest::SetUp();
        dm = std::make_unique<TfrmDM>(prompts, dir.path());
        dm->setDatabaseName(dbPath);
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
        data = std::make_unique<PppEditorData>(*dm);
        data->open();
    }
    void TearDown() override {
        data.reset();
        dm.reset();
    }

    void run(std::initializer_list<const char*> statements) {
        for (const char* sql : statements) dm->IBTransaction1().executeImmediate(sql);
        dm->IBTransaction1().commitRetaining();
    }

    void beginPpp(const QString& nome, const QVariant& admissao = {}) {
        data->ibdMov.append();
        ASSERT_EQ(data->enterWorkerName(), PppEditorData::NameEntry::Ok);
        data->ibdMov.setValue("NOME", nome);
        data->ibdMov.setValue("DT_ADM", admissao);
    }

    void addPeriod(int funcao, const QVariant& inicio = {}, const QVariant& fim = {}) {
        ASSERT_TRUE(data->beginSectionCommand(Section::Desc, Op::Include, false));
        if (!inicio.isNull()) data->ibdMovDesc.setValue("DT_INICIAL", inicio);
        data->ibdMovDesc.setValue("DT_FINAL", fim);
        data->ibdMovDesc.setValue("COD_SETOR", 1);
        data->ibdMovDesc.setValue("COD_FUNCAO", funcao);
        data->ibdMovDesc.post();
        data->endSectionCommand(Section::Desc, Op::Include, true);
    }

    ScriptedPrompts prompts;
    std::unique_ptr<TfrmDM> dm;
    std::unique_ptr<PppEditorData> data;
};

TEST_F(PppEditorDataTest, NewPppTakesItsDefaultsAndAReservedCode) {
    beginPpp("JOSE");
    Dataset& mov = data->ibdMov;
    EXPECT_EQ(mov.value("CODIGO").toInt(), 172);
    EXPECT_EQ(data->CodigoMestreDetalhe(), 172);
    EXPECT_EQ(mov.value("COD_EMPRESA").toInt(), 1);
    EXPECT_EQ(mov.text("RESPONSAVEL"), QString("MARIA REPRESENTANTE"));
    EXPECT_EQ(mov.text("RESPONSAVEL_NIT"), QString("12345678901"));
    EXPECT_EQ(mov.text("RESPONSAVEL_CPF"), QString("11144477735"));
    EXPECT_EQ(mov.text("STATUS"), QString("L"));
    EXPECT_EQ(mov.text("ESTADO"), QString("MG"));
    EXPECT_EQ(mov.text("EST_CARTEIRA"), QString("MG"));
}

TEST_F(PppEditorDataTest, SavingWithoutAFunctionPeriodIsRefusedAndWritesNothing) {
    beginPpp("JOSE");
    EXPECT_THROW(data->ibdMov.post(), std::runtime_error);
    EXPECT_EQ(prompts.texts(), QStringList{"É obrigatório o preenchimento do campo: 13.5-Função, que está nesta tela."});
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(data->ibdMov.state(), Dataset::State::Insert);
    EXPECT_EQ(committed("select count(*) from mov").toInt(), 0);
}

TEST_F(PppEditorDataTest, FirstSaveAddsOneBlankRowToEachOtherSection) {
    beginPpp("JOSE", QDate(2020, 3, 2));
    addPeriod(2);
    EXPECT_EQ(data->ibdMovDesc.value("DT_INICIAL").toDate(), QDate(2020, 3, 2)) << "first period starts at admission";
    data->ibdMov.post();
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(committed("select count(*) from mov where codigo = 172 and nome = 'JOSE'").toInt(), 1);
    for (const char* table : {"mov_cat", "mov_exposicao", "mov_exame", "mov_responsavel", "mov_medico"})
        EXPECT_EQ(committed(QString("select count(*) from %1 where cod_mov = 172").arg(table)).toInt(), 1) << table;
    EXPECT_EQ(committed("select count(*) from mov_desc where cod_mov = 172").toInt(), 1);
    EXPECT_EQ(committed("select count(*) from mov_exame where normal||alterado||estavel||agravamento||"
                        "ocupacional||n_ocupacional = 'FFFFFF'").toInt(),
              1);
    EXPECT_EQ(data->ibdMovExame.recordCount(), 1) << "the sections show their blank rows";

    // The first exam included fills the blank row instead of adding one.
    data->ibdMov.edit();
    ASSERT_TRUE(data->beginSectionCommand(Section::Exame, Op::Include, false));
    EXPECT_EQ(data->ibdMovExame.state(), Dataset::State::Edit);
    data->ibdMovExame.setValue("TIPO", QString("1"));
    data->ibdMovExame.post();
    data->endSectionCommand(Section::Exame, Op::Include, true);
    data->ibdMov.post();
    EXPECT_EQ(committed("select count(*) from mov_exame where cod_mov = 172").toInt(), 1);
    EXPECT_EQ(committed("select count(*) from mov_exame where cod_mov = 172 and tipo = '1'").toInt(), 1);
}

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
    data->endSectionCommand(Section::Desc, Op::Include, false);
    EXPECT_EQ(data->ibdMovDesc.recordCount(), 2);
}

TEST_F(PppEditorDataTest, CopiesAFunctionsExposuresIntoTheBlankRowAndAfterIt) {
    beginPpp("JOSE");
    addPeriod(2);
    data->ibdMov.post();  // now the exposure section holds its blank row
    data->ibdMov.edit();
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
        EXPECT_TRUE(e.valueAt(r, "C15_9_A").isNull()) << "the 15.9 flags are not copied";
    }
    fatores.sort();
    EXPECT_EQ(fatores, (QStringList{"CALOR", "FUMOS", "RUIDO"}));
    data->ibdMov.post();
    EXPECT_EQ(committed("select count(*) from mov_exposicao where cod_mov = 172").toInt(), 3);

    data->ibdMov.edit();
    data->copyFunctionExposures(2, QDate(2022, 1, 1), {});  // a function without exposures asks nothing
    EXPECT_EQ(prompts.questionsAsked.size(), 1);
}

// A new function period and the exposures it brings are one unit: a period
// the database refuses (here a sector that does not exist) leaves none of
// them behind, whether it is then mended or dropped.
TEST_F(PppEditorDataTest, ARefusedPeriodKeepsNoneOfTheExposuresItBrought) {
    for (const bool mended : {true, false}) {
        SCOPED_TRACE(mended ? "mended and confirmed again" : "dropped with Fechar");
        beginPpp("JOSE");
        ASSERT_TRUE(data->beginSectionCommand(Section::Desc, Op::Include, false));
        Dataset& periodo = data->ibdMovDesc;
        periodo.setValue("COD_SETOR", 99);
        periodo.setValue("COD_FUNCAO", 1);  // three exposures
        prompts.answers = {true};
        EXPECT_THROW(data->writeSectionRow(Section::Desc), fb::DbError);
        EXPECT_EQ(periodo.state(), Dataset::State::Insert) << "the period stays as typed";
        EXPECT_EQ(data->ibdMovExposicao.recordCount(), 0);
        if (mended) {
            periodo.setValue("COD_SETOR", 1);
            prompts.answers = {true};
            data->writeSectionRow(Section::Desc);
            EXPECT_EQ(data->ibdMovExposicao.recordCount(), 3) << "the exposures once";
        }
        data->endSectionCommand(Section::Desc, Op::Include, mended);
        if (!mended) addPeriod(2);  // a PPP needs a period; this function has no exposures
        data->ibdMov.post();
        const int code = data->ibdMov.value("CODIGO").toInt();
        EXPECT_EQ(committed("select count(*) from mov_exposicao where cod_mov = :CODE and fator_risco is not null",
                            code).toInt(),
                  mended ? 3 : 0);
        EXPECT_EQ(committed("select count(*) from mov_desc where cod_mov = :CODE", code).toInt(), 1);
    }
}

TEST_F(PppEditorDataTest, DismissalClosesOnlyThisPppsOpenPeriodsUntilCancelled) {
    beginPpp("JOSE");
    addPeriod(2, QDate(2018, 1, 1), QDate(2018, 6, 30));
    addPeriod(2, QDate(2018, 7, 1));
    data->ibdMov.post();
    beginPpp("JOAO");
    addPeriod(2, QDate(2019, 1, 1));
    data->ibdMov.post();

    data->ibdMov.first();  // JOSE, 172
    data->ibdMov.edit();
    data->fillOpenPeriods(QDate(2024, 8, 31));
    EXPECT_EQ(data->ibdMovDesc.valueAt(0, "DT_FINAL").toDate(), QDate(2018, 6, 30));
    EXPECT_EQ(data->ibdMovDesc.valueAt(1, "DT_FINAL").toDate(), QDate(2024, 8, 31));
    EXPECT_EQ(data->ibdMovMedico.value("DT_FINAL").toDate(), QDate(2024, 8, 31)) << "the blank doctor row too";
    ASSERT_EQ(data->ibqAtividade.recordCount(), 2);
    EXPECT_EQ(data->ibqAtividade.valueAt(1, "DT_FINAL").toDate(), QDate(2024, 8, 31)) << "item 14 follows at once";
    data->ibdMov.cancel();
    EXPECT_TRUE(data->ibdMovDesc.valueAt(1, "DT_FINAL").isNull()) << "cancelling the PPP reopens them";
    EXPECT_EQ(committed("select count(*) from mov_desc where dt_final is null").toInt(), 2);
    EXPECT_TRUE(prompts.messages.empty());
}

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
    EXPECT_FALSE(data->beginSectionCommand(Section::Cat, Op::Include, true));
    EXPECT_TRUE(prompts.messages.empty()) << "from the keyboard nothing is said";
    EXPECT_FALSE(data->beginSectionCommand(Section::Cat, Op::Include, false));
    EXPECT_EQ(prompts.texts(), QStringList{"O cadastro não está no modo de edição"});
}

TEST_F(PppEditorDataTest, AnEmptyFunctionRegistryStopsTheEditor) {
    data.reset();
    run({"delete from funcao_exposicao", "delete from funcao"});
    data = std::make_unique<PppEditorData>(*dm);
    data->open();
    data->ibdMov.append();
    EXPECT_EQ(data->enterWorkerName(), PppEditorData::NameEntry::NoFunctions);
    EXPECT_EQ(data->ibdMov.state(), Dataset::State::Browse);
    EXPECT_EQ(prompts.texts(), QStringList{"Não existe Função cadastrada.\rÉ aconselhável que primeiro cadastre uma "
                                           "Função,\rpois o campo Função é obrigatório."});
}

TEST_F(PppEditorDataTest, BlankRowsThatFailAreRolledBackAndReportedWhileThePppStaysSaved) {
    run({"create exception sem_medico 'medicos recusados'"});
    dm->IBTransaction1().executeImmediate(
        "create trigger recusa_medico for mov_medico before insert as begin exception sem_medico; end");
    dm->IBTransaction1().commitRetaining();
    beginPpp("JOSE");
    addPeriod(2);
    data->ibdMov.post();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("O PPP foi gravado, mas as linhas em branco")) << prompts.messages[0].text.toStdString();
    EXPECT_EQ(committed("select count(*) from mov where codigo = 172").toInt(), 1);
    EXPECT_EQ(committed("select count(*) from mov_desc where cod_mov = 172").toInt(), 1);
    EXPECT_EQ(committed("select count(*) from mov_cat where cod_mov = 172").toInt(), 0) << "no half set of blank rows";
}

TEST_F(PppEditorDataTest, APppInsertedElsewhereMeanwhileKeepsItsOwnSections) {
    beginPpp("JOSE");
    addPeriod(2);
    {
        // Another workstation includes and saves a PPP while this one is open.
        fb::Connection other = connect();
        fb::Transaction t(other);
        t.executeImmediate("insert into mov (cod_empresa, nome) values (1, 'OUTRO')");
        t.executeImmediate("insert into mov_desc (cod_mov, cod_setor, cod_funcao) "
                           "values (gen_id(GEN_MOV_ID, 0), 1, 1)");
        t.commit();
    }
    data->ibdMov.post();
    EXPECT_EQ(data->ibdMov.value("CODIGO").toInt(), 172);
    EXPECT_EQ(committed("select count(*) from mov_desc d join mov m on m.codigo = d.cod_mov "
                        "where m.nome = 'JOSE' and d.cod_funcao = 2").toInt(),
              1);
    EXPECT_EQ(committed("select count(*) from mov_desc d join mov m on m.codigo = d.cod_mov "
                        "where m.nome = 'OUTRO' and d.cod_funcao = 1").toInt(),
              1);
}

}  // namespace
