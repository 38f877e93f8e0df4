/*
 * Checks the company database's schema against a recorded listing and the rules its triggers,
 * domains and keys enforce. rows and scalar turn any statement's results into trimmed, pipe-joined
 * text. actualSchema uses them to read the system tables into one line per domain, generator,
 * column, key, index and trigger, in the form expected_schema.txt is compared with. The SchemaTest
 * cases compare those lines as sets, and open older databases through TfrmDM to show that opening
 * adds what is missing, copes with another connection reading, and changes nothing further on a
 * later opening. SchemaRules keeps one transaction open per test, on a connection from connect().
 */
#include "company_db.h"
#include "scripted_prompts.h"

#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/script_runner.h"
#include "data/fb/transaction.h"
#include "data/schema_scripts.h"
#include "data/sDM.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

using namespace fb;

namespace {

// Runs sql and returns one string per row, with each column converted to text, trimmed and joined
// by |; a row (1, 'ACME  ') gives "1|ACME".
QStringList rows(Transaction& t, const QString& sql) {
    Statement s(t, sql);
    s.execute();
    QStringList out;
    // Reads the statement's current row, so it may only be called after execute for RETURNING or
    // after a successful fetch.
    auto take = [&] {
        QStringList cells;
        for (int i = 0; i < s.columnCount(); ++i) cells << s.value(i).toString().trimmed();
        out << cells.join(u'|');
    };
    if (!s.isSelect()) {  // INSERT ... RETURNING: one row, current at once
        // A statement without RETURNING has no columns and yields an empty list.
        if (s.columnCount() > 0) take();
        return out;
    }
    while (s.fetch()) take();
    return out;
}

// Returns the first row, or a null QString when there are no rows; callers use it only for
// one-column queries, so that row is the value.
QString scalar(Transaction& t, const QString& sql) {
    const QStringList r = rows(t, sql);
    return r.isEmpty() ? QString() : r.first();
}

// Spells a field's type from its type code as the listing writes it, turning the negative scale
// into a positive count: precision 15 with scale -2 gives NUMERIC(15,2). An unlisted code shows as
// 'type' followed by the code, so a new type appears as a mismatch rather than vanishing.
const QString kTypeText = QStringLiteral(
    "CASE F.RDB$FIELD_TYPE WHEN 7 THEN 'SMALLINT' WHEN 8 THEN 'INTEGER' WHEN 12 THEN 'DATE' "
    "WHEN 35 THEN 'TIMESTAMP' "
    "WHEN 16 THEN IIF(F.RDB$FIELD_SUB_TYPE = 0, 'BIGINT', "
    "'NUMERIC(' || F.RDB$FIELD_PRECISION || ',' || (-F.RDB$FIELD_SCALE) || ')') "
    "WHEN 14 THEN 'CHAR(' || F.RDB$CHARACTER_LENGTH || ')' "
    "WHEN 37 THEN 'VARCHAR(' || F.RDB$CHARACTER_LENGTH || ')' "
    "WHEN 261 THEN 'BLOB SUB_TYPE ' || F.RDB$FIELD_SUB_TYPE || ' SEGMENT SIZE ' || F.RDB$SEGMENT_LENGTH "
    "ELSE 'type ' || F.RDB$FIELD_TYPE END");

// The default collation of the character set reads as none, as the schema is written.
const QString kCollation = QStringLiteral(
    "COALESCE(NULLIF(TRIM(CO.RDB$COLLATION_NAME), 'ISO8859_1'), '')");

// Collects the user-made schema as pipe-joined lines, one query per kind of object. The line order
// is not fixed, so callers sort the lines or compare by membership.
QStringList actualSchema(Transaction& t) {
    QStringList out;
    // Lists user domains only, leaving out the implicit RDB$ domains that columns get. Default and
    // check sources are cast to VARCHAR(60) before comparison.
    for (const QString& r : rows(t, "SELECT 'DOMAIN', TRIM(F.RDB$FIELD_NAME), " + kTypeText +
                                        ", IIF(COALESCE(F.RDB$NULL_FLAG, 0) = 1, 'NOT NULL', ''), "
                                        "COALESCE(CAST(F.RDB$DEFAULT_SOURCE AS VARCHAR(60)), ''), "
                                        "COALESCE(CAST(F.RDB$VALIDATION_SOURCE AS VARCHAR(60)), ''), " +
                                        kCollation +
                                        " FROM RDB$FIELDS F LEFT JOIN RDB$COLLATIONS CO ON "
                                        "CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID AND "
                                        "CO.RDB$COLLATION_ID = F.RDB$COLLATION_ID "
                                        "WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND "
                                        "F.RDB$FIELD_NAME NOT STARTING WITH 'RDB$'"))
        out << r;
    // Each generator's current value is part of its line, so the seeded start values count as
    // schema; GEN_ID with step 0 reads the value without advancing it.
    for (const QString& name :
         rows(t, "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
        out << "GENERATOR|" + name + "|" + scalar(t, "SELECT GEN_ID(" + name + ", 0) FROM RDB$DATABASE");
    // Lists table columns, views excluded. The fifth field is the domain name, or the type for an
    // implicit domain. NOT NULL counts when set on either the column or its domain, and a column's
    // own collation wins over its domain's.
    for (const QString& r :
         rows(t, "SELECT 'COLUMN', TRIM(RF.RDB$RELATION_NAME), RF.RDB$FIELD_POSITION, TRIM(RF.RDB$FIELD_NAME), "
                 "IIF(RF.RDB$FIELD_SOURCE STARTING WITH 'RDB$', " + kTypeText + ", TRIM(RF.RDB$FIELD_SOURCE)), " +
                     kTypeText +
                     ", IIF(COALESCE(RF.RDB$NULL_FLAG, 0) = 1 OR COALESCE(F.RDB$NULL_FLAG, 0) = 1, 'NOT NULL', ''), " +
                     kCollation +
                     " FROM RDB$RELATION_FIELDS RF "
                     "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                     "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                     "AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID) "
                     "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"))
        out << r;
    // Gives one line per indexed column of each constraint, and a foreign key also names the table
    // and column of the key it points at. A constraint with no index segments finds no match in
    // the inner join and gets no line.
    for (const QString& r :
         rows(t, "SELECT 'KEY', TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(RC.RDB$CONSTRAINT_TYPE), "
                 "TRIM(RC.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME), COALESCE(TRIM(RC2.RDB$RELATION_NAME), ''), "
                 "COALESCE(TRIM(S2.RDB$FIELD_NAME), '') "
                 "FROM RDB$RELATION_CONSTRAINTS RC "
                 "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                 "LEFT JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                 "LEFT JOIN RDB$RELATION_CONSTRAINTS RC2 ON RC2.RDB$CONSTRAINT_NAME = REF.RDB$CONST_NAME_UQ "
                 "LEFT JOIN RDB$INDEX_SEGMENTS S2 ON S2.RDB$INDEX_NAME = RC2.RDB$INDEX_NAME "
                 "WHERE RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'FOREIGN KEY', 'UNIQUE', 'CHECK') "
                 "AND RC.RDB$RELATION_NAME NOT STARTING WITH 'RDB$'"))
        out << r;
    // Takes only indexes that back no constraint, so each index appears once, either here or among
    // the KEY lines.
    for (const QString& r :
         rows(t, "SELECT 'INDEX', TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) "
                 "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                 "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC "
                 "WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"))
        out << r;
    // Folds the inactive flag into the sequence: a trigger at sequence 0 reads 0 when active and
    // 10 when inactive.
    for (const QString& r :
         rows(t, "SELECT 'TRIGGER', TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), "
                 "CASE RDB$TRIGGER_TYPE WHEN 1 THEN 'BEFORE INSERT' WHEN 5 THEN 'BEFORE DELETE' WHEN 4 THEN 'AFTER UPDATE' "
                 "WHEN 17 THEN 'BEFORE INSERT OR UPDATE' "
                 "ELSE 'type ' || RDB$TRIGGER_TYPE END, "
                 "RDB$TRIGGER_SEQUENCE + 10 * COALESCE(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE "
                 "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")) {
        // Bodies compare by their statements, whatever the layout.
        QString body = r.section(u'|', 5).simplified();
        // With the two removals, a body 'AS BEGIN NEW.X = 1; END' becomes 'NEW.X = 1;'.
        body.remove(QRegularExpression(QStringLiteral("^AS BEGIN ")));
        body.remove(QRegularExpression(QStringLiteral(" ?END$")));
        // The first five fields are kept as read. section(u'|', 5) above took the rest of the
        // line, so a | inside a body stays in the body.
        out << r.section(u'|', 0, 4) + u'|' + body;
    }
    return out;
}

// Uses the database CompanyDbTest provides, which must hold the full current schema.
class SchemaTest : public CompanyDbTest {};

// Compares in both directions, so each missing line and each extra line is reported on its own.
TEST_F(SchemaTest, DatabaseHoldsExactlyTheCompanySchema) {
    QFile f(QStringLiteral(VX_TEST_DATA_DIR "/expected_schema.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList expected = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);

    Connection c = connect();
    Transaction t(c);
    QStringList actual = actualSchema(t);
    // Sorting only orders the failure messages; the comparison itself is by containment.
    expected.sort();
    actual.sort();
    for (const QString& line : expected)
        EXPECT_TRUE(actual.contains(line)) << "missing or different: " << line.toStdString();
    for (const QString& line : actual)
        EXPECT_TRUE(expected.contains(line)) << "unexpected: " << line.toStdString();

    EXPECT_EQ(scalar(t, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE"), QString("ISO8859_1"));
    EXPECT_EQ(scalar(t, "SELECT MON$SQL_DIALECT FROM MON$DATABASE"), QString("3"));
    EXPECT_EQ(scalar(t, "SELECT COUNT(*) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"), QString("38"))
        << "no indexes besides those of the keys, the seven on the owners' codes, the event log's and the issued "
           "documents' on their PPP";
}

// A company database made before the indexes on the owners' codes existed
// gets them when it is opened, once; nothing else of it changes.
TEST_F(SchemaTest, AnOlderDatabaseGetsTheDetailIndexesWhenOpenedAndNothingElse) {
    // Records the schema as created, before any index is dropped.
    QStringList expected;
    {
        Connection c = connect();
        Transaction t(c);
        expected = actualSchema(t);
    }
    {
        Connection c = connect();
        // Dropping the seven detail indexes makes the database look like one made before they
        // existed; each dropped index removes one INDEX line, which gives the count of expected
        // minus 7.
        for (const char* index : {"IDX_FUNCAO_EXPOSICAO_COD_FUNCAO", "IDX_MOV_CAT_COD_MOV", "IDX_MOV_DESC_COD_MOV",
                                  "IDX_MOV_EXAME_COD_MOV", "IDX_MOV_EXPOSICAO_COD_MOV", "IDX_MOV_MEDICO_COD_MOV",
                                  "IDX_MOV_RESPONSAVEL_COD_MOV"})
            c.executeImmediate(QString("DROP INDEX ") + index);
        Transaction t(c);
        ASSERT_EQ(actualSchema(t).size(), expected.size() - 7);
    }
    // At the first opening a reader holds mov_cat; the second opening must leave the schema equal
    // to the original, whatever the first one managed.
    for (int opening = 1; opening <= 2; ++opening) {
        // At the first opening another workstation is reading the tables:
        // the opening goes on whether or not the indexes can be added then.
        std::optional<Connection> elsewhere;
        std::optional<Transaction> reading;
        // The reader's open transaction keeps the table in use while dm opens; the count of 0
        // confirms the read went through.
        if (opening == 1) {
            elsewhere.emplace(connect());
            reading.emplace(*elsewhere);
            EXPECT_EQ(scalar(*reading, "select count(*) from mov_cat"), QString("0"));
        }
        ScriptedPrompts prompts;
        // Opens with the test credentials and database path through TfrmDM, whose openConnection
        // runs the upgrade.
        TfrmDM dm(prompts, dir.path());
        dm.vgbusuarioBD = kTestDbUser;
        dm.vgbSenhaBD = kTestDbPassword;
        dm.setDatabaseName(dbPath);
        EXPECT_NO_THROW(dm.openConnection());
        dm.closeConnection();
        // The transaction is dropped before its connection because it was started on that
        // connection.
        reading.reset();
        elsewhere.reset();
        if (opening == 1) continue;

        Connection c = connect();
        Transaction t(c);
        QStringList actual = actualSchema(t);
        actual.sort();
        QStringList wanted = expected;
        wanted.sort();
        EXPECT_EQ(actual, wanted) << "opening " << opening;
    }
}

// Pins the seeded occupation list: the row count, the code range, a few names kept exactly (one
// with a double space, one cut at 72 characters) and the level column, which holds only '0' or
// '3'.
TEST_F(SchemaTest, CboSeedHoldsTheCurrentOccupationList) {
    Connection c = connect();
    Transaction t(c);
    EXPECT_EQ(scalar(t, "select count(*) from cbo"), QString("2713"));
    EXPECT_EQ(scalar(t, "select min(codigo) || '|' || max(codigo) from cbo"), QString("010105|992225"));
    EXPECT_EQ(scalar(t, "select nome from cbo where codigo = '111315'"),
              QString("MINISTRO DO  SUPERIOR TRIBUNAL MILITAR"));
    EXPECT_EQ(scalar(t, "select nome from cbo where codigo = '992205'"),
              QString("ENCARREGADO GERAL DE OPERACOES DE CONSERVACAO DE VIAS PERMANENTES (EXCET"));
    EXPECT_EQ(scalar(t, "select nome from cbo where codigo = '010105'"), QString("OFICIAL GENERAL DA AERONAUTICA"));
    EXPECT_EQ(scalar(t, "select count(*) from cbo where nivel = '3'"), QString("225"));
    EXPECT_EQ(scalar(t, "select nivel from cbo where codigo = '710205'"), QString("3"));
    EXPECT_EQ(scalar(t, "select count(*) from cbo where nivel not in ('0', '3') or char_length(nome) > 72"),
              QString("0"));
}

class SchemaRules : public CompanyDbTest {
protected:
    // Each test gets one transaction on its own connection; TearDown ends the transaction before
    // the fixture releases the connection.
    void SetUp() override {
        CompanyDbTest::SetUp();
        conn = connect();
        t = std::make_unique<Transaction>(conn);
    }
    void TearDown() override { t.reset(); }

    // Returns the code of the inserted row, whether a trigger drew it or the statement gave it.
    QString insertReturning(const QString& sql) { return scalar(*t, sql + " returning codigo"); }

    // Inserts a PPP with one row in every section, referencing one of each registry row.
    void fillOnePpp() {
        t->executeImmediate("insert into empresa (codigo, nome) values (1, 'ACME')");
        t->executeImmediate("insert into setor (codigo, nome) values (1, 'PRODUCAO')");
        t->executeImmediate("insert into funcao (codigo, nome, cbo) values (1, 'TORNEIRO', '010105')");
        t->executeImmediate("insert into funcao_exposicao (cod_funcao, tipo) values (1, 'F')");
        t->executeImmediate("insert into medico (codigo, nome) values (1, 'DR')");
        t->executeImmediate("insert into responsavel (codigo, nome) values (1, 'ENG')");
        // Status 'L' is among the letters the status domain accepts, as is 'B'; 'A' is refused
        // further down.
        t->executeImmediate("insert into mov (codigo, cod_empresa, setor_atual, status) values (1, 1, 1, 'L')");
        t->executeImmediate("insert into mov_cat (cod_mov) values (1)");
        t->executeImmediate("insert into mov_desc (cod_mov, cod_setor, cod_funcao) values (1, 1, 1)");
        t->executeImmediate("insert into mov_exame (cod_mov) values (1)");
        t->executeImmediate("insert into mov_exposicao (cod_mov) values (1)");
        t->executeImmediate("insert into mov_medico (cod_mov, cod_medico) values (1, 1)");
        t->executeImmediate("insert into mov_responsavel (cod_mov, cod_responsavel) values (1, 1)");
    }

    Connection conn;
    std::unique_ptr<Transaction> t;
};

// The expected codes come from the generators' values in the seeded database; an insert that gives
// its own code, 50 here, keeps that code and is not renumbered.
TEST_F(SchemaRules, TriggersDrawCodesFromGeneratorsStartingPastTheirStartValues) {
    EXPECT_EQ(insertReturning("insert into empresa (nome) values ('ACME')"), QString("3"));
    EXPECT_EQ(insertReturning("insert into setor (nome) values ('SOLDA')"), QString("6"));
    EXPECT_EQ(insertReturning("insert into mov (cod_empresa) values (3)"), QString("172"));
    EXPECT_EQ(insertReturning("insert into setor (codigo, nome) values (50, 'DADO')"), QString("50"))
        << "a code the insert supplies is kept";
}

TEST_F(SchemaRules, ExamFlagsDefaultToFAndDomainsRefuseOtherLetters) {
    fillOnePpp();
    // Each of the six flags defaults to F, so their concatenation reads FFFFFF.
    EXPECT_EQ(scalar(*t, "select normal || alterado || estavel || agravamento || ocupacional || n_ocupacional "
                         "from mov_exame"),
              QString("FFFFFF"));
    EXPECT_THROW(t->executeImmediate("update mov_exame set estavel = 'X'"), DbError);
    EXPECT_THROW(t->executeImmediate("update mov set status = 'A'"), DbError);
    EXPECT_NO_THROW(t->executeImmediate("update mov set status = 'B'"));
}

// Deleting a mov clears its six detail tables, and deleting a funcao clears its exposure rows.
TEST_F(SchemaRules, DeletingOwnersRemovesTheirDetailRows) {
    fillOnePpp();
    t->executeImmediate("delete from mov where codigo = 1");
    for (const char* table : {"mov_cat", "mov_desc", "mov_exame", "mov_exposicao", "mov_medico", "mov_responsavel"})
        EXPECT_EQ(scalar(*t, QString("select count(*) from ") + table), QString("0")) << table;
    t->executeImmediate("delete from funcao where codigo = 1");
    EXPECT_EQ(scalar(*t, "select count(*) from funcao_exposicao"), QString("0"));
}

TEST_F(SchemaRules, ReferencedRowsCannotBeDeleted) {
    fillOnePpp();
    // Commits the filled PPP and keeps the transaction, so each rollbackRetaining below returns to
    // this state.
    t->commitRetaining();
    const struct {
        const char* sql;
        const char* constraint;
    } cases[] = {
        {"delete from setor where codigo = 1", "FK_MOV_SETOR"},
        {"delete from funcao where codigo = 1", "FK_MOV_DESC_FUNCAO"},
        {"delete from cbo where codigo = '010105'", "FK_FUNCAO_CBO"},
        {"delete from empresa where codigo = 1", "FK_MOV_EMPRESA"},
        {"delete from medico where codigo = 1", "FK_MOV_MEDICO"},
        {"delete from responsavel where codigo = 1", "FK_MOV_RESPONSAVEL"},
    };
    for (const auto& c : cases) {
        try {
            t->executeImmediate(c.sql);
            ADD_FAILURE() << c.sql << " was accepted";
        } catch (const DbError& e) {
            // The refusal must be a foreign-key violation, and its message must name the
            // constraint listed for that delete.
            EXPECT_TRUE(e.isForeignKeyViolation()) << c.sql;
            EXPECT_NE(std::string(e.what()).find(c.constraint), std::string::npos) << e.what();
        }
        // Undoes whatever the refused statement did before the next case runs.
        t->rollbackRetaining();
    }
    // The sector is also the period's sector: with the PPP's current sector
    // moved away, the period still holds it.
    t->executeImmediate("insert into setor (codigo, nome) values (2, 'OUTRO')");
    // Once setor_atual no longer points at sector 1, FK_MOV_DESC_SETOR alone must block the
    // delete.
    t->executeImmediate("update mov set setor_atual = 2");
    try {
        t->executeImmediate("delete from setor where codigo = 1");
        ADD_FAILURE() << "sector of a period deleted";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("FK_MOV_DESC_SETOR"), std::string::npos) << e.what();
    }
}

// A placement keeps what it was recorded with, whoever writes it; a rename
// in the registries reaches only the open periods of PPPs not finalized.
TEST_F(SchemaRules, PlacementsKeepTheValuesTheyWereRecordedWith) {
    t->executeImmediate("insert into empresa (codigo, nome) values (1, 'ACME')");
    t->executeImmediate("insert into setor (codigo, nome, cpf_cnpj) values (1, 'SOLDA', '11.111.111/0001-11')");
    t->executeImmediate("insert into setor (codigo, nome) values (2, 'PINTURA')");
    t->executeImmediate("insert into funcao (codigo, nome, cargo, cbo, cod_gfip, requisitos_atividade) "
                        "values (1, 'SOLDADOR', 'OFICIAL', '010105', '01', 'Solda.')");
    // Reads status L as a PPP not yet finalized and status B as a finalized one, as the
    // expectations below treat them.
    t->executeImmediate("insert into mov (codigo, cod_empresa, status) values (1, 1, 'L')");
    t->executeImmediate("insert into mov (codigo, cod_empresa, status) values (2, 1, 'B')");
    t->executeImmediate("insert into mov_desc (codigo, cod_mov, dt_inicial, dt_final, cod_setor, cod_funcao) "
                        "values (10, 1, '2010-01-01', '2015-12-31', 1, 1)");
    t->executeImmediate("insert into mov_desc (codigo, cod_mov, dt_inicial, cod_setor, cod_funcao) "
                        "values (11, 1, '2016-01-01', 1, 1)");
    t->executeImmediate("insert into mov_desc (codigo, cod_mov, dt_inicial, cod_setor, cod_funcao) "
                        "values (12, 2, '2016-01-01', 1, 1)");
    // Puts a placement's recorded copies on one line; setor_cnpj is coalesced because sector 2 has
    // no CNPJ.
    const auto recorded = [&](int codigo) {
        return scalar(*t, QStringLiteral("select setor_nome || '|' || coalesce(setor_cnpj, '') || '|' || funcao_nome || "
                                         "'|' || funcao_cargo || '|' || funcao_cbo || '|' || funcao_gfip || '|' || "
                                         "atividade from mov_desc where codigo = %1")
                                .arg(codigo));
    };
    const QString asRecorded = "SOLDA|11.111.111/0001-11|SOLDADOR|OFICIAL|010105|01|Solda.";
    for (int codigo : {10, 11, 12}) EXPECT_EQ(recorded(codigo), asRecorded) << codigo;

    // Both renames reach only placement 11: placement 10 has an end date, and placement 12 belongs
    // to a finalized PPP.
    t->executeImmediate("update setor set nome = 'SOLDAGEM' where codigo = 1");
    t->executeImmediate("update funcao set cbo = '010110', requisitos_atividade = 'Solda e corta.' where codigo = 1");
    EXPECT_EQ(recorded(10), asRecorded) << "a closed period";
    EXPECT_EQ(recorded(11), "SOLDAGEM|11.111.111/0001-11|SOLDADOR|OFICIAL|010110|01|Solda e corta.") << "open";
    EXPECT_EQ(recorded(12), asRecorded) << "the open period of a finalized PPP";

    // Moved to another sector, a placement takes that sector's values; a
    // change of its dates keeps what it has.
    t->executeImmediate("update mov_desc set cod_setor = 2, dt_final = '2015-06-30' where codigo = 10");
    // Moving placement 10 to sector 2 refreshes the sector fields only. The function fields keep
    // the old CBO and activity, although function 1 has since changed.
    EXPECT_EQ(recorded(10), "PINTURA||SOLDADOR|OFICIAL|010105|01|Solda.");
    t->executeImmediate("update mov_desc set dt_inicial = '2010-02-01' where codigo = 10");
    // A change of dates alone copies nothing new.
    EXPECT_EQ(recorded(10), "PINTURA||SOLDADOR|OFICIAL|010105|01|Solda.");
}

// The digital work card's number (the worker's CPF, 11 digits) and a council
// registration with its state ("CREA 123456/MG") are kept whole.
TEST_F(SchemaRules, WorkCardAndCouncilColumnsWereWidened) {
    // A worker's CPF of 11 digits fits num_carteira, and a 12-digit value is refused.
    t->executeImmediate("insert into empresa (codigo, nome) values (1, 'ACME')");
    t->executeImmediate("insert into mov (codigo, cod_empresa, num_carteira, ser_carteira) "
                        "values (1, 1, '12345678901', '12345')");
    EXPECT_EQ(scalar(*t, "select num_carteira || '|' || ser_carteira from mov"), QString("12345678901|12345"));
    EXPECT_THROW(t->executeImmediate("update mov set num_carteira = '123456789012'"), DbError);
    t->executeImmediate("insert into responsavel (codigo, nome, conselho_classe) values (1, 'ENG', 'CREA 123456/MG')");
    t->executeImmediate("insert into medico (codigo, nome, coselho_classe) values (1, 'DRA', 'CRM-SP 123456/SP')");
    EXPECT_EQ(scalar(*t, "select r.conselho_classe || '|' || m.coselho_classe from responsavel r, medico m"),
              QString("CREA 123456/MG|CRM-SP 123456/SP"));
    // A 31-character value is over the width of coselho_classe and is refused.
    EXPECT_THROW(t->executeImmediate("update medico set coselho_classe = rpad('', 31, 'X')"), DbError);
}

}  // namespace

namespace {

// Opens the company database as the program does (the upgrade runs then).
void openAsTheProgram(const QTemporaryDir& dir, const QString& dbPath) {
    ScriptedPrompts prompts;
    TfrmDM dm(prompts, dir.path());
    dm.vgbusuarioBD = kTestDbUser;
    dm.vgbSenhaBD = kTestDbPassword;
    dm.setDatabaseName(dbPath);
    // An exception from the opening, upgrade included, fails the test without ending it, so the
    // later openings still run.
    EXPECT_NO_THROW(dm.openConnection());
    dm.closeConnection();
}

// Every row of the tables that existed before the additions, in the columns
// they had, as text.
QStringList rowsBefore(Transaction& t) {
    QStringList out;
    // Each query orders by codigo so that the lists compare equal across openings; the last query
    // counts cbo to show its seed rows are left untouched.
    for (const char* sql :
         {"select codigo, nome, cpf_cnpj, nit_coordenador from empresa order by codigo",
          "select codigo, cod_empresa, nome, nti, dt_adm, cod_func_fo from mov order by codigo",
          "select codigo, cod_mov, fator_risco, intesid_concent, epi_eficaz, ca_epi from mov_exposicao order by codigo",
          "select codigo, cod_mov, data, tipo, natureza, normal from mov_exame order by codigo",
          "select codigo, nome, coselho_classe, nit from medico order by codigo",
          "select codigo, nome, conselho_classe, nit from responsavel order by codigo",
          "select count(*) from cbo"})
        out << rows(t, QString::fromLatin1(sql));
    return out;
}

}  // namespace

// A company database made by the creation scripts alone, as every database
// was before the eSocial additions, with PPPs in it: its first opening adds
// everything (or, while another workstation holds a table, what it can, and
// the next opening the rest); a further opening changes nothing; no row that
// was there changes.
TEST_F(SchemaTest, AnOlderDatabaseGetsTheESocialAdditionsWhenOpenedAndKeepsItsRows) {
    // The full schema of the database CompanyDbTest made is what the older database must reach.
    QStringList complete;
    {
        Connection c = connect();
        Transaction t(c);
        complete = actualSchema(t);
        complete.sort();
    }
    const QString older = dir.filePath(QStringLiteral("PPP00002.GDB"));
    {
        fb::ScriptRunner runner;
        // Builds the older database from the creation script and the seed alone, with the
        // credentials and database lines inserted into the script; no upgrade runs, because the
        // database is never opened through TfrmDM.
        runner.run(withDatabaseLine(withCredentialsLine(creationScriptTemplate(), kTestDbUser, kTestDbPassword), older));
        runner.run(seedScript());
        runner.close();
    }
    // From here on connect() and openAsTheProgram reach the older database, as the missing
    // AGENTE_NOCIVO table confirms.
    dbPath = older;
    QStringList before;
    {
        Connection c = connect();
        Transaction t(c);
        EXPECT_EQ(scalar(t, "select count(*) from rdb$relations where rdb$relation_name = 'AGENTE_NOCIVO'"),
                  QString("0"));
        t.executeImmediate("insert into empresa (codigo, nome, cpf_cnpj) values (1, 'EMPRESA', '86.420.975/0001-94')");
        t.executeImmediate("insert into medico (codigo, nome, coselho_classe, nit) values (1, 'DRA. ANA', 'CRM 1', '1')");
        t.executeImmediate("insert into mov (codigo, cod_empresa, nome, dt_adm, cod_func_fo) "
                           "values (1, 1, 'JOSÉ DA SILVA', '2020-03-01', '00012')");
        t.executeImmediate("insert into mov_exposicao (codigo, cod_mov, fator_risco, intesid_concent, epi_eficaz, "
                           "ca_epi) values (1, 1, 'RUÍDO', '85 dB(A)', 'S', '12345')");
        t.executeImmediate("insert into mov_exame (codigo, cod_mov, data, tipo, natureza) "
                           "values (1, 1, '2024-05-02', 'P', 'AUDIOMETRIA')");
        t.executeImmediate("insert into setor (codigo, nome, cpf_cnpj) values (1, 'SOLDA', '11.111.111/0001-11')");
        t.executeImmediate("insert into funcao (codigo, nome, cbo, requisitos_atividade) "
                           "values (1, 'SOLDADOR', '010105', 'Solda.')");
        t.executeImmediate("insert into mov_desc (codigo, cod_mov, dt_inicial, dt_final, cod_setor, cod_funcao) "
                           "values (1, 1, '2020-03-01', '2021-12-31', 1, 1)");
        // Commits so that the openings, on their own connections, see these rows.
        t.commitRetaining();
        before = rowsBefore(t);
    }
    // The first opening runs while a reader holds mov_exame, and two plain openings follow. From
    // the second opening on, the schema, the old rows and the new tables must be complete. The
    // third opening shows that a further opening changes nothing after the rename made at the
    // second.
    for (int opening = 1; opening <= 3; ++opening) {
        // At the first opening another workstation is reading the exams.
        std::optional<Connection> elsewhere;
        std::optional<Transaction> reading;
        if (opening == 1) {
            elsewhere.emplace(connect());
            reading.emplace(*elsewhere);
            EXPECT_EQ(scalar(*reading, "select count(*) from mov_exame"), QString("1"));
        }
        openAsTheProgram(dir, dbPath);
        reading.reset();
        elsewhere.reset();
        if (opening == 1) continue;

        Connection c = connect();
        Transaction t(c);
        QStringList actual = actualSchema(t);
        actual.sort();
        EXPECT_EQ(actual, complete) << "opening " << opening;
        EXPECT_EQ(rowsBefore(t), before) << "opening " << opening;
        EXPECT_EQ(scalar(t, "select count(*) from agente_nocivo"), QString("92")) << "opening " << opening;
        // One row with two empty columns reads as a single |.
        EXPECT_EQ(rows(t, "select cpf, matricula from mov"), QStringList{"|"}) << "new columns start empty";
        // The placement recorded before the columns existed takes, once,
        // what it printed until then; a later rename leaves it.
        EXPECT_EQ(rows(t, "select setor_nome, setor_cnpj, funcao_nome, funcao_cargo, funcao_cbo, atividade "
                          "from mov_desc"),
                  QStringList{"SOLDA|11.111.111/0001-11|SOLDADOR||010105|Solda."})
            << "opening " << opening;
        // The rename committed at opening 2 must not reach the placement at opening 3, so its
        // values are copied only once.
        if (opening == 2) {
            t.executeImmediate("update setor set nome = 'SOLDAGEM'");
            t.commit();
        }
    }
}

// Table 24 as published: 92 codes with their groups and names, accents kept,
// the gaps of the numbering kept. With the reference file beside the project
// every row is compared with it.
TEST_F(SchemaTest, AgenteNocivoHoldsTable24) {
    Connection c = connect();
    Transaction t(c);
    // The table holds 92 rows; the two codes checked below lie inside the numbering and must be
    // absent.
    EXPECT_EQ(scalar(t, "select count(*) from agente_nocivo"), QString("92"));
    EXPECT_EQ(scalar(t, "select grupo || '|' || nome from agente_nocivo where codigo = '01.01.001'"),
              QString::fromUtf8("01|Arsênio e seus compostos"));
    EXPECT_EQ(scalar(t, "select grupo || '|' || nome from agente_nocivo where codigo = '09.01.001'"),
              QString::fromUtf8("09|Ausência de agente nocivo ou de atividades previstas no Anexo IV do Decreto "
                                "3.048/1999"));
    EXPECT_EQ(scalar(t, "select count(*) from agente_nocivo where codigo in ('01.19.020', '01.19.037')"),
              QString("0"));
    EXPECT_EQ(scalar(t, "select count(*) from procedimento"), QString("0")) << "the user fills Table 27";
#ifdef VX_ESOCIAL_DIR
    // Runs only when the reference folder is known at build time; the stored rows have | turned
    // into tabs to match the file's layout.
    QFile f(QStringLiteral(VX_ESOCIAL_DIR "/tabela24.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList published = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    published.removeFirst();  // the header line
    QStringList stored = rows(t, "select codigo, grupo, nome from agente_nocivo order by codigo");
    for (QString& row : stored) row.replace(u'|', u'\t');
    // The file's lines are sorted so they can be compared with the stored rows, which the query
    // orders by codigo.
    published.sort();
    EXPECT_EQ(stored, published);
#endif
}
