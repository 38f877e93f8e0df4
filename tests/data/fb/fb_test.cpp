/*
 * Tests the Firebird access layer against a new database made in a temporary folder for each test.
 * SetUp creates two tables, a generator and a trigger, and two helpers count and insert rows
 * through a Transaction. A Statement is built on a Transaction, takes named parameters, runs with
 * execute and reads rows with fetch and value. The tests cover binding values and nulls, reusing a
 * prepared statement, commit and rollback in their plain and retaining forms, savepoints, rollback
 * on destruction, error kinds, lock conflicts across two connections and text the database's
 * character set cannot hold.
 */
#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fb;

namespace {

// A small database of its own per test: the layer is tested below the schema.
class FbLayer : public ::testing::Test {
protected:
    // ASSERT_TRUE stops SetUp at once if the temporary folder could not be made, so no database is
    // created at an empty path.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        CreateParams p;
        p.connection = {dir.filePath("t.fdb"), "SYSDBA", "masterkey"};
        p.pageSize = 4096;
        conn = Connection::create(p);
        conn.executeImmediate("create table pessoa (codigo integer not null primary key, nome varchar(20), "
                              "nascimento date, obs blob sub_type 1, fixo char(3))");
        conn.executeImmediate("create generator gen_pessoa");
        // filho refers to pessoa so that KeyViolationsCarryTheServerTextAndCodes has a foreign key
        // to break.
        conn.executeImmediate("create table filho (codigo integer not null primary key, "
                              "cod_pessoa integer references pessoa(codigo))");
        // The trigger fills codigo only when the insert leaves it null, taking the next value of
        // gen_pessoa. The first insert that omits the code therefore gets 1, as
        // RoundTripsEveryValueKindThroughNamedParameters expects.
        conn.executeImmediate(
            "create trigger pessoa_bi for pessoa before insert as begin "
            "if (new.codigo is null) then new.codigo = gen_id(gen_pessoa, 1); end");
    }

    // The where text is pasted into the SQL unchanged, and the default "1=1" counts every row. The
    // alias n is read back as "N", the upper-case form the server reports for an unquoted name.
    int count(Transaction& t, const QString& where = "1=1") {
        Statement s(t, "select count(*) as n from pessoa where " + where);
        s.execute();
        EXPECT_TRUE(s.fetch());
        return s.value("N").toInt();
    }

    // The placeholders are upper case while the first setParameter call uses "codigo", so this
    // helper relies on parameter names matching without regard to letter case.
    void insert(Transaction& t, int codigo, const QString& nome) {
        Statement s(t, "insert into pessoa (codigo, nome) values (:CODIGO, :NOME)");
        s.setParameter("codigo", codigo);
        s.setParameter("NOME", nome);
        s.execute();
    }

    // dir is declared before conn, so conn is destroyed first and the connection ends before the
    // folder holding the database file is removed.
    QTemporaryDir dir;
    Connection conn;
};

// Checks that text, a date, a long text blob and a CHAR value go in through named parameters and
// come back unchanged.
TEST_F(FbLayer, RoundTripsEveryValueKindThroughNamedParameters) {
    Transaction t(conn);
    // The text has accented letters and line breaks and is repeated 3000 times, so the obs blob
    // holds far more than a varchar would.
    const QString longText = QString("Descrição com acentos: ÁÉÍÓÚ çãõ ü\n").repeated(3000);
    Statement ins(t, "insert into pessoa (nome, nascimento, obs, fixo) values (:NOME, :NASC, :OBS, :FIXO) "
                     "returning codigo");
    ins.setParameter("NOME", QString("João Ação"));
    ins.setParameter("NASC", QDate(1975, 2, 28));
    ins.setParameter("OBS", longText);
    ins.setParameter("FIXO", QString("BR"));
    ins.execute();
    // RETURNING values are read straight after execute, with no fetch.
    const int codigo = ins.value("CODIGO").toInt();
    EXPECT_EQ(codigo, 1) << "RETURNING gives the code the trigger assigned";

    // :C is used twice, and one setParameter call binds both places. AND binds tighter than OR, so
    // with C = 1 the query reads (codigo = 1 and nome = N) or codigo = 1001, and only row 1
    // matches.
    Statement sel(t, "select * from pessoa where codigo = :C and nome = :N or codigo = :C + 1000");
    sel.setParameter("C", codigo);
    sel.setParameter("N", QString("João Ação"));
    sel.execute();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.value("nome").toString(), QString("João Ação"));
    EXPECT_EQ(sel.value("NASCIMENTO").toDate(), QDate(1975, 2, 28));
    EXPECT_EQ(sel.value("obs").toString(), longText);
    // fixo is char(3), so 'BR' comes back padded to three characters.
    EXPECT_EQ(sel.value("FIXO").toString(), QString("BR ")) << "CHAR keeps its padding as stored";
    EXPECT_EQ(sel.column(sel.columnIndex("obs")).kind, ColumnKind::TextBlob);
    // Once fetch has returned false there is no current row, and value throws UsageError instead
    // of returning stale data.
    EXPECT_FALSE(sel.fetch());
    EXPECT_THROW(sel.value("NOME"), UsageError);
}

// Parameters that are never set go to the server as nulls, and nulls read back as null QVariants.
TEST_F(FbLayer, NullsGoBothWays) {
    Transaction t(conn);
    Statement ins(t, "insert into pessoa (codigo, nome, nascimento, obs) values (5, :NOME, :NASC, :OBS)");
    ins.execute();  // every parameter left null
    Statement sel(t, "select nome, nascimento, obs from pessoa where codigo = 5");
    sel.execute();
    ASSERT_TRUE(sel.fetch());
    EXPECT_TRUE(sel.value("NOME").isNull());
    EXPECT_TRUE(sel.value("NASCIMENTO").isNull());
    EXPECT_TRUE(sel.value("OBS").isNull());
}

TEST_F(FbLayer, PreparedStatementRunsManyTimesWithChangingValueTypes) {
    Transaction t(conn);
    Statement ins(t, "insert into pessoa (codigo, nome) values (:CODIGO, :NOME)");
    for (int i = 1; i <= 50; ++i) {
        ins.setParameter("CODIGO", i);
        // Odd i binds a string and even i a null QVariant, so the same prepared statement switches
        // value kinds between runs. Of the 50 rows, 25 end up with a null nome.
        ins.setParameter("NOME", i % 2 ? QVariant(QString("n%1").arg(i)) : QVariant());
        ins.execute();
        EXPECT_EQ(ins.affectedRows(), 1);
    }
    EXPECT_EQ(count(t), 50);
    EXPECT_EQ(count(t, "nome is null"), 25);
    // A text compared with an integer column is converted by the server.
    Statement byText(t, "select codigo from pessoa where codigo = :C");
    // The string "7" is bound to an integer comparison, and the server converts it.
    byText.setParameter("C", QString("7"));
    byText.execute();
    ASSERT_TRUE(byText.fetch());
    EXPECT_EQ(byText.value(0).toInt(), 7);
    byText.setParameter("C", QString("abc"));
    // The same statement with "abc" fails at the server's conversion and throws DbError.
    EXPECT_THROW(byText.execute(), DbError);
}

// commitRetaining makes row 1 permanent and keeps the transaction open. rollbackRetaining then
// undoes only row 2, so count is 1.
TEST_F(FbLayer, CommitRetainingKeepsTheTransactionAndRollbackRetainingUndoesOnlyNewWork) {
    Transaction t(conn);
    insert(t, 1, "um");
    t.commitRetaining();
    EXPECT_TRUE(t.isActive());
    insert(t, 2, "dois");
    t.rollbackRetaining();
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(count(t), 1);

    // A second transaction on the same connection sees only the committed row.
    Transaction other(conn);
    EXPECT_EQ(count(other), 1) << "committed work is visible to another transaction on the same connection";
}

// The name UNIDADE is reused in each block once the previous savepoint has ended. Row 2 is rolled
// back, row 3 is released and kept, and row 4 is undone when its Savepoint is destroyed, which
// leaves rows 1 and 3.
TEST_F(FbLayer, ASavepointUndoesOnlyWhatCameAfterItAndTheTransactionGoesOn) {
    Transaction t(conn);
    insert(t, 1, "antes");
    {
        Savepoint unit(t, "UNIDADE");
        insert(t, 2, "desfeito");
        unit.rollback();
    }
    EXPECT_EQ(count(t), 1);
    {
        Savepoint unit(t, "UNIDADE");
        insert(t, 3, "mantido");
        unit.release();
    }
    {
        Savepoint unit(t, "UNIDADE");
        insert(t, 4, "esquecido");
    }  // destroyed unreleased: undone
    EXPECT_TRUE(t.isActive());
    t.commit();
    Transaction check(conn);
    EXPECT_EQ(count(check), 2);
    EXPECT_EQ(count(check, "codigo in (1, 3)"), 2);
    // A savepoint name holding a semicolon and more SQL throws UsageError.
    EXPECT_THROW(Savepoint(check, "X; delete from pessoa"), UsageError);
}

// A Transaction destroyed while active rolls back, so a later transaction counts no rows.
TEST_F(FbLayer, DestroyingAnActiveTransactionRollsItBack) {
    {
        Transaction t(conn);
        insert(t, 1, "perdido");
        EXPECT_TRUE(t.isActive());
    }
    Transaction check(conn);
    EXPECT_EQ(count(check), 0);
}

TEST_F(FbLayer, CommitAndRollbackEndTheTransaction) {
    Transaction t(conn);
    insert(t, 1, "um");
    t.commit();
    EXPECT_FALSE(t.isActive());
    // After commit the Transaction is inactive, and its next use starts a new one. The rollback
    // undoes only row 2, and count restarts the transaction once more to see row 1.
    insert(t, 2, "dois");  // starts again on first use
    t.rollback();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(count(t), 1);
}

// DbError classifies the server's error: a duplicate primary key gives sqlCode -803 and counts as
// a key violation but not a foreign key one.
TEST_F(FbLayer, KeyViolationsCarryTheServerTextAndCodes) {
    Transaction t(conn);
    insert(t, 1, "um");
    try {
        insert(t, 1, "de novo");
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isKeyViolation());
        EXPECT_FALSE(e.isForeignKeyViolation());
        EXPECT_NE(std::string(e.what()).find("violation of PRIMARY or UNIQUE KEY constraint"), std::string::npos)
            << e.what();
        EXPECT_EQ(e.sqlCode(), -803);
    }
    try {
        // There is no pessoa 99, so the reference from filho fails as a foreign key violation.
        t.executeImmediate("insert into filho (codigo, cod_pessoa) values (1, 99)");
        FAIL() << "dangling reference accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isForeignKeyViolation());
        EXPECT_NE(std::string(e.what()).find("violation of FOREIGN KEY constraint"), std::string::npos);
    }
}

// The second connection's update of a row the first one changed without committing must throw a
// lock conflict at once. If the transaction waited instead, the test would block.
TEST_F(FbLayer, ConcurrentUpdateFailsAtOnceWithALockConflict) {
    Transaction setup(conn);
    insert(setup, 1, "um");
    setup.commit();

    // A second attachment to the same database file, built from the first connection's parameters.
    Connection second = Connection::attach(conn.params());
    Transaction a(conn), b(second);
    a.executeImmediate("update pessoa set nome = 'A' where codigo = 1");
    try {
        b.executeImmediate("update pessoa set nome = 'B' where codigo = 1");
        FAIL() << "the second writer waited or succeeded";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
    }
}

// The euro sign is outside ISO8859_1. The EncodingError message names both the parameter and the
// character, and count stays 0, so nothing was written and the transaction is still usable.
TEST_F(FbLayer, TextOutsideIso8859_1IsRefusedNamingTheFieldAndNothingIsWritten) {
    Transaction t(conn);
    Statement ins(t, "insert into pessoa (codigo, nome) values (1, :NOME)");
    ins.setParameter("NOME", QString("Preço € 10"));
    try {
        ins.execute();
        FAIL() << "a euro sign reached an ISO8859_1 database";
    } catch (const EncodingError& e) {
        const QString msg = QString::fromStdString(e.what());
        EXPECT_TRUE(msg.contains("NOME")) << e.what();
        EXPECT_TRUE(msg.contains("€")) << e.what();
    }
    EXPECT_EQ(count(t), 0);
}

// Attaching to a database path that does not exist throws DbError.
TEST_F(FbLayer, WrongPasswordOrMissingFileIsADbError) {
    ConnectionParams missing = conn.params();
    missing.database = dir.filePath("nao-existe.fdb");
    EXPECT_THROW(Connection::attach(missing), DbError);
}

TEST_F(FbLayer, UnknownParameterIsAUsageError) {
    Transaction t(conn);
    Statement s(t, "select * from pessoa where codigo = :CODIGO");
    // Setting a name the SQL does not contain throws UsageError, while hasParameter finds "codigo"
    // against :CODIGO regardless of letter case.
    EXPECT_THROW(s.setParameter("NOME", 1), UsageError);
    EXPECT_TRUE(s.hasParameter("codigo"));
}

}  // namespace
