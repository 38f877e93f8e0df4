/*
 * Tests Dataset, a cursor over a select with insert, update, delete and single-row statements, and
 * DatasetModel, the Qt item model that shows it. The fixture inserts three SETOR rows in one
 * transaction, commits retaining, and opens the dataset on that transaction. The tests expect the
 * generator to give those rows codes 6, 7 and 8. The tests cover navigation, the Browse, Insert
 * and Edit states, posting and its failures, master–detail reopening, and the model's row signals.
 */
#include "company_db.h"
#include "model_contract.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataset_model.h"
#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QDate>
#include <QSignalSpy>

namespace {

// The insert leaves out CODIGO so that a trigger assigns it. Update and delete match on
// OLD_CODIGO, the value before any edit, and the last statement rereads one row by its code.
DatasetStatements setorStatements() {
    return {"select * from SETOR order by CODIGO",
            "insert into SETOR\n  (NOME, CPF_CNPJ)\nvalues\n  (:NOME, :CPF_CNPJ)",
            "update SETOR\nset\n  NOME = :NOME,\n  CPF_CNPJ = :CPF_CNPJ\nwhere\n  CODIGO = :OLD_CODIGO",
            "delete from SETOR\nwhere\n  CODIGO = :OLD_CODIGO",
            "select * from SETOR where CODIGO = :CODIGO"};
}

class DatasetTest : public CompanyDbTest {
protected:
    void SetUp() override {
        CompanyDbTest::SetUp();
        conn = connect();
        tx = std::make_unique<fb::Transaction>(conn);
        for (const char* nome : {"ALMOXARIFADO", "CALDEIRARIA", "EXPEDICAO"})
            tx->executeImmediate(QString("insert into setor (nome) values ('%1')").arg(nome));
        // Commit retaining makes the seed rows committed while keeping tx open for the dataset.
        tx->commitRetaining();
        setor.setStatements(setorStatements());
        setor.setTransaction(tx.get());
        setor.open();
    }
    void TearDown() override {
        // The dataset is closed before the transaction it runs on is destroyed.
        setor.close();
        tx.reset();
    }

    // Counts through a separate transaction, so a row counted here was committed and not just
    // pending in tx. The argument is appended to the SQL, so callers can add a where clause.
    int countIn(const QString& table) {
        fb::Transaction other(conn);
        fb::Statement s(other, "select count(*) from " + table);
        s.execute();
        s.fetch();
        return s.value(0).toInt();
    }

    fb::Connection conn;
    std::unique_ptr<fb::Transaction> tx;
    Dataset setor;
};

TEST_F(DatasetTest, OpensWithTheFirstRowCurrentAndMovesWithinBounds) {
    EXPECT_EQ(setor.state(), Dataset::State::Browse);
    ASSERT_EQ(setor.recordCount(), 3);
    EXPECT_EQ(setor.value("CODIGO").toInt(), 6);
    // bof holds on the first row, but eof becomes true only after last(). Moving past either end
    // leaves the current row where it was.
    EXPECT_TRUE(setor.bof());
    EXPECT_FALSE(setor.eof());
    setor.next();
    EXPECT_FALSE(setor.bof());
    EXPECT_FALSE(setor.eof());
    setor.last();
    EXPECT_TRUE(setor.eof());
    setor.next();
    EXPECT_EQ(setor.text("NOME"), QString("EXPEDICAO"));
    setor.first();
    setor.prior();
    EXPECT_EQ(setor.row(), 0);

    // A partial, case-insensitive key: "calde" finds CALDEIRARIA, code 7. A locate by CODIGO
    // accepts the code as text.
    EXPECT_TRUE(setor.locate("NOME", "calde", {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(setor.value("CODIGO").toInt(), 7);
    EXPECT_TRUE(setor.locate("CODIGO", "8"));
    EXPECT_EQ(setor.text("NOME"), QString("EXPEDICAO"));
    EXPECT_FALSE(setor.locate("NOME", "ZZZ", {.partialKey = true}));
    EXPECT_EQ(setor.row(), 2) << "a failed locate keeps the current row";
}

TEST_F(DatasetTest, InsertStoresTheTriggersCodeNotThePredictedOne) {
    // The code 999 set on a new record is only a prediction; after post the row is reread and
    // shows 9, the trigger's code after 6, 7 and 8.
    setor.onNewRecord = [](Dataset& d) { d.setValue("CODIGO", 999); };
    setor.append();
    EXPECT_EQ(setor.state(), Dataset::State::Insert);
    EXPECT_EQ(setor.value("CODIGO").toInt(), 999);
    setor.setValue("NOME", QString("PINTURA"));
    setor.post();
    EXPECT_EQ(setor.state(), Dataset::State::Browse);
    EXPECT_EQ(setor.value("CODIGO").toInt(), 9);
    EXPECT_EQ(setor.recordCount(), 4);
    tx->commitRetaining();
    EXPECT_EQ(countIn("setor where codigo = 9 and nome = 'PINTURA'"), 1);
    EXPECT_EQ(setor.text("NOME"), QString("PINTURA")) << "commit retaining keeps the rows open and positioned";
    setor.prior();
    EXPECT_EQ(setor.text("NOME"), QString("EXPEDICAO"));
}

TEST_F(DatasetTest, EditPostsThroughOldValuesAndCancelRestores) {
    // moveTo is zero-based, so row 1 is CALDEIRARIA with code 7.
    setor.moveTo(1);
    setor.edit();
    EXPECT_EQ(setor.state(), Dataset::State::Edit);
    setor.setValue("NOME", QString("CALDEIRARIA PESADA"));
    // oldValue keeps the value from before the edit; the update's OLD_CODIGO comes from it.
    EXPECT_EQ(setor.oldValue("NOME").toString(), QString("CALDEIRARIA"));
    setor.cancel();
    EXPECT_EQ(setor.text("NOME"), QString("CALDEIRARIA"));
    EXPECT_EQ(setor.state(), Dataset::State::Browse);

    setor.edit();
    setor.setValue("NOME", QString("SOLDA"));
    // An empty text is stored as null, as the count below checks.
    setor.setValue("CPF_CNPJ", QString(""));
    setor.post();
    tx->commitRetaining();
    EXPECT_EQ(countIn("setor where codigo = 7 and nome = 'SOLDA' and cpf_cnpj is null"), 1);

    setor.append();
    setor.cancel();
    EXPECT_EQ(setor.recordCount(), 3);
    EXPECT_EQ(setor.row(), 1) << "cancelling an insert returns to the row before it";
}

// onPostError is called only for database errors. Its exception still reaches the caller, and the
// state and the typed values are kept so the user can correct them and post again.
TEST_F(DatasetTest, FailedPostKeepsTheStateAndTheUsersValues) {
    int errors = 0;
    setor.onPostError = [&](Dataset&, const std::exception& e) {
        ++errors;
        EXPECT_NE(std::string(e.what()).find("NOME"), std::string::npos) << e.what();
    };
    setor.append();
    setor.setValue("CPF_CNPJ", QString("12.345.678/0001-90"));
    EXPECT_THROW(setor.post(), fb::DbError);  // NOME is required
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(setor.state(), Dataset::State::Insert);
    EXPECT_EQ(setor.text("CPF_CNPJ"), QString("12.345.678/0001-90"));
    setor.setValue("NOME", QString("NOVO"));
    setor.post();
    EXPECT_EQ(setor.state(), Dataset::State::Browse);
    // The refused insert still drew 9 from the generator, so the next successful insert gets 10.
    EXPECT_EQ(setor.value("CODIGO").toInt(), 10) << "the refused insert drew code 9 from the generator";

    setor.beforePost = [](Dataset&) { throw std::runtime_error("recusado"); };
    setor.edit();
    setor.setValue("NOME", QString("OUTRO"));
    EXPECT_THROW(setor.post(), std::runtime_error);
    EXPECT_EQ(errors, 1) << "a before-post refusal is no database error";
    EXPECT_EQ(setor.state(), Dataset::State::Edit);
    EXPECT_EQ(setor.text("NOME"), QString("OUTRO"));
}

TEST_F(DatasetTest, FailedDeleteLeavesTheRow) {
    tx->executeImmediate("insert into empresa (codigo, nome) values (1, 'ACME')");
    // A MOV row that points at code 7 makes deleting that sector fail.
    tx->executeImmediate("insert into mov (cod_empresa, setor_atual) values (1, 7)");
    tx->commitRetaining();
    int errors = 0;
    setor.onDeleteError = [&](Dataset&, const std::exception&) { ++errors; };
    setor.moveTo(1);
    EXPECT_THROW(setor.remove(), fb::DbError);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(setor.recordCount(), 3);
    EXPECT_EQ(setor.value("CODIGO").toInt(), 7);

    setor.last();
    setor.remove();
    EXPECT_EQ(setor.recordCount(), 2);
    EXPECT_EQ(setor.value("CODIGO").toInt(), 7) << "after deleting the last row the new last row is current";
}

// Another connection deletes code 6 and commits. The update then matches no row, and post must
// throw instead of reporting success.
TEST_F(DatasetTest, UpdatingARowDeletedElsewhereIsAnErrorNotASilentSuccess) {
    {
        fb::Connection other = connect();
        fb::Transaction t(other);
        t.executeImmediate("delete from setor where codigo = 6");
        t.commit();
    }
    setor.edit();
    setor.setValue("NOME", QString("X"));
    EXPECT_THROW(setor.post(), std::runtime_error);
    EXPECT_EQ(setor.state(), Dataset::State::Edit);
}

// The detail's :codigo parameter is filled from the master's CODIGO. Opening or moving the master
// reopens the detail, and closing the master closes it. FUNCAO 1 has no exposures and FUNCAO 2 has
// two.
TEST_F(DatasetTest, DetailReopensWhenTheMastersCurrentRowChanges) {
    tx->executeImmediate("insert into funcao (codigo, nome) values (1, 'A')");
    tx->executeImmediate("insert into funcao (codigo, nome) values (2, 'B')");
    tx->executeImmediate("insert into funcao_exposicao (cod_funcao, fator_risco) values (2, 'RUIDO')");
    tx->executeImmediate("insert into funcao_exposicao (cod_funcao, fator_risco) values (2, 'CALOR')");
    Dataset funcao, exposicao;
    funcao.setStatements({"select * from FUNCAO order by CODIGO"});
    funcao.setTransaction(tx.get());
    exposicao.setStatements({"select * from FUNCAO_EXPOSICAO \nwhere cod_funcao = :codigo\norder by CODIGO"});
    exposicao.setTransaction(tx.get());
    exposicao.setMaster(&funcao, "CODIGO", "codigo");
    funcao.open();
    EXPECT_TRUE(exposicao.isOpen());
    EXPECT_EQ(exposicao.recordCount(), 0);
    funcao.next();
    EXPECT_EQ(exposicao.recordCount(), 2);
    EXPECT_EQ(exposicao.text("FATOR_RISCO"), QString("RUIDO"));
    funcao.close();
    EXPECT_FALSE(exposicao.isOpen());
}

TEST_F(DatasetTest, ModelShowsHeadingsFormatsAndFollowsChanges) {
    tx->executeImmediate("insert into empresa (codigo, nome) values (1, 'ACME')");
    tx->executeImmediate("insert into mov (codigo, cod_empresa, nome, dt_adm, br_pdh) "
                         "values (1, 1, 'JOSE', '2024-03-05', 'NA ')");
    Dataset mov;
    mov.setStatements({"select * from MOV order by CODIGO"});
    mov.setTransaction(tx.get());
    mov.open();
    DatasetModel model(&mov, {{"CODIGO", "Código"}, {"DT_ADM", "Admissão"}, {"BR_PDH", "BR_PDH"}});
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString("Admissão"));
    // Dates are shown as dd/MM/yyyy, and the trailing blank of the CHAR value 'NA ' is trimmed.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString("05/03/2024"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QString("NA"));

    DatasetModel setores(&setor, {{"NOME", "Nome"}});
    QSignalSpy inserted(&setores, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&setores, &QAbstractItemModel::rowsRemoved);
    // Appending adds a model row at once, and cancelling removes it again, one signal each.
    setor.append();
    EXPECT_EQ(setores.rowCount(), 4);
    setor.setValue("NOME", QString("NOVO"));
    EXPECT_EQ(setores.data(setores.index(3, 0)).toString(), QString("NOVO"));
    setor.cancel();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(setores.rowCount(), 3);
}

// Grids rely on being told of a row before it comes or goes; a model told
// afterwards paints rows that are not there, or crashes the view.
TEST_F(DatasetTest, ModelKeepsQtsContractThroughEveryChange) {
    DatasetModel model(&setor, {{"CODIGO", "Código"}, {"NOME", "Nome"}});
    // ModelContract watches the model through every change below: appending, cancelling, posting,
    // editing, removing, refreshing, closing and reopening.
    ModelContract contract(&model);

    setor.append();
    setor.setValue("NOME", QString("NOVO"));
    setor.cancel();
    EXPECT_EQ(model.rowCount(), 3);

    setor.append();
    setor.setValue("NOME", QString("GRAVADO"));
    setor.post();
    EXPECT_EQ(model.rowCount(), 4);

    setor.first();
    setor.edit();
    setor.setValue("NOME", QString("ALTERADO"));
    setor.cancel();
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString("ALMOXARIFADO"));

    setor.last();
    setor.remove();
    EXPECT_EQ(model.rowCount(), 3);
    setor.first();
    setor.remove();
    EXPECT_EQ(model.rowCount(), 2);

    // A row inserted directly is seen by the model only after refresh; close empties the model and
    // open fills it again.
    tx->executeImmediate("insert into setor (nome) values ('DE FORA')");
    setor.refresh();
    EXPECT_EQ(model.rowCount(), 3);
    setor.close();
    EXPECT_EQ(model.rowCount(), 0);
    setor.open();
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(DatasetTest, WritingOutsideAnEditIsRefused) {
    // In Browse state setValue throws logic_error. During an edit, moving away throws too, and
    // cancel ends the edit so that TearDown can close the dataset.
    EXPECT_THROW(setor.setValue("NOME", QString("X")), std::logic_error);
    setor.edit();
    EXPECT_THROW(setor.next(), std::logic_error) << "moving away would lose the pending edit";
    setor.cancel();
}

}  // namespace
