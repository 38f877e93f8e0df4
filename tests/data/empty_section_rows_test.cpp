// The one test of a PPP section row that holds nothing: the same answers in
// memory and in SQL, and the closings of a dismissal or a move pass such rows
// by.
#include "company_db.h"

#include "data/empty_section_rows.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ppp_periods.h"

#include <QDate>
#include <QMap>

namespace {

struct RowCase {
    const char* name;
    const char* table;
    QMap<QString, QVariant> values;  // the rest null
    bool empty;
};

const QDate kDay(2024, 3, 10);

// Rows as the program and earlier versions wrote them, and rows with one
// thing in them.
const std::vector<RowCase>& rowCases() {
    static const std::vector<RowCase> cases{
        {"the import's CAT row", "MOV_CAT", {}, true},
        {"a CAT number of blanks", "MOV_CAT", {{"NUMERO", "    "}}, true},
        {"a CAT with its number", "MOV_CAT", {{"NUMERO", "1234567890123"}}, false},
        {"a CAT with its date", "MOV_CAT", {{"DT_EMISSAO", kDay}}, false},
        {"the import's exposure row", "MOV_EXPOSICAO", {}, true},
        {"an exposure a dismissal closed", "MOV_EXPOSICAO", {{"DT_FINAL", kDay}}, true},
        {"an exposure with its factor only", "MOV_EXPOSICAO", {{"FATOR_RISCO", "RUIDO"}}, false},
        {"an exposure with a 15.9 answer only", "MOV_EXPOSICAO", {{"C15_9_A", "S"}}, false},
        {"an exposure with its Table 24 agent only", "MOV_EXPOSICAO", {{"COD_AGNOC", "09.01.001"}}, false},
        {"an exposure with an intensity of zero", "MOV_EXPOSICAO", {{"INT_CONC", 0}}, false},
        {"an exposure with a start", "MOV_EXPOSICAO", {{"DT_INICIAL", kDay}, {"DT_FINAL", kDay}}, false},
        {"the import's exam row", "MOV_EXAME",
         {{"NORMAL", "F"}, {"ALTERADO", "F"}, {"ESTAVEL", "F"}, {"AGRAVAMENTO", "F"}, {"OCUPACIONAL", "F"},
          {"N_OCUPACIONAL", "F"}},
         true},
        {"an exam row without its flags", "MOV_EXAME", {}, true},
        {"an exam with one result ticked", "MOV_EXAME", {{"NORMAL", "T"}}, false},
        {"an exam with its description only", "MOV_EXAME", {{"DESCRICAO", "AUDIOMETRIA TONAL"}}, false},
        {"an exam with a blank description", "MOV_EXAME", {{"DESCRICAO", "   "}}, true},
        {"an exam with its ASO date only", "MOV_EXAME", {{"DT_ASO", kDay}}, false},
        {"the import's responsible row", "MOV_RESPONSAVEL", {}, true},
        {"a responsible row a move closed", "MOV_RESPONSAVEL", {{"DT_FINAL", kDay}}, true},
        {"a responsible named without dates", "MOV_RESPONSAVEL", {{"COD_RESPONSAVEL", 1}}, false},
        {"the import's doctor row", "MOV_MEDICO", {}, true},
        {"a doctor row a dismissal closed", "MOV_MEDICO", {{"DT_FINAL", kDay}}, true},
        {"a doctor's period begun", "MOV_MEDICO", {{"DT_INICIAL", kDay}}, false},
    };
    return cases;
}

}  // namespace

TEST(EmptySectionRows, ARowIsEmptyWhenNothingButAClosingsEndDateIsInIt) {
    for (const RowCase& c : rowCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isEmptySectionRow(QString::fromLatin1(c.table),
                                    [&](const QString& column) { return c.values.value(column); }),
                  c.empty);
    }
    // A placement names its function; other tables have no such rows.
    for (const char* table : {"MOV_DESC", "MOV", "SETOR"}) {
        EXPECT_FALSE(isEmptySectionRow(QString::fromLatin1(table), [](const QString&) { return QVariant(); }));
        EXPECT_EQ(emptySectionRowSql(QString::fromLatin1(table)), QStringLiteral("1 = 0"));
        EXPECT_TRUE(emptySectionRowColumns(QString::fromLatin1(table)).isEmpty());
    }
    // The table's name in any letter case, as the closings write it.
    EXPECT_TRUE(isEmptySectionRow(QStringLiteral("mov_medico"), [](const QString&) { return QVariant(); }));
}

class EmptySectionRowsDbTest : public CompanyDbTest {
protected:
    void SetUp() override {
        CompanyDbTest::SetUp();
        connection = connect();
        t = std::make_unique<fb::Transaction>(connection);
        t->executeImmediate("insert into EMPRESA (CODIGO, NOME) values (1, 'ACME')");
        t->executeImmediate("insert into SETOR (CODIGO, NOME) values (1, 'SOLDA')");
        t->executeImmediate("insert into FUNCAO (CODIGO, NOME) values (1, 'SOLDADOR')");
        t->executeImmediate("insert into RESPONSAVEL (CODIGO, NOME) values (1, 'ENG')");
        t->executeImmediate("insert into MOV (CODIGO, COD_EMPRESA, STATUS) values (1, 1, 'L')");
    }
    void TearDown() override { t.reset(); }

    // Writes the row of `c` for PPP 1 and returns its code.
    int insert(const RowCase& c) {
        QStringList columns{"COD_MOV"}, parameters{":COD_MOV"};
        for (auto it = c.values.begin(); it != c.values.end(); ++it) {
            columns << it.key();
            parameters << u':' + it.key();
        }
        fb::Statement s(*t, QStringLiteral("insert into %1 (%2) values (%3) returning CODIGO")
                                .arg(QString::fromLatin1(c.table), columns.join(u','), parameters.join(u',')));
        s.setParameter("COD_MOV", 1);
        for (auto it = c.values.begin(); it != c.values.end(); ++it) s.setParameter(it.key(), it.value());
        s.execute();
        return s.value(0).toInt();
    }

    fb::Connection connection;
    std::unique_ptr<fb::Transaction> t;
};

// The SQL form and the one in memory answer alike for every row, also for
// rows read back from the database (texts padded by CHAR columns, a text
// blob), and the columns listed are those the test reads.
TEST_F(EmptySectionRowsDbTest, TheServerAndTheProgramAgreeOnEveryRow) {
    for (const RowCase& c : rowCases()) {
        SCOPED_TRACE(c.name);
        const QString table = QString::fromLatin1(c.table);
        const int code = insert(c);
        fb::Statement bySql(*t, QStringLiteral("select count(*) from %1 x where x.CODIGO = :CODIGO and %2")
                                    .arg(table, emptySectionRowSql(table, QStringLiteral("x"))));
        bySql.setParameter("CODIGO", code);
        bySql.execute();
        ASSERT_TRUE(bySql.fetch());
        EXPECT_EQ(bySql.value(0).toInt() == 1, c.empty) << emptySectionRowSql(table).toStdString();
        bySql.closeCursor();

        fb::Statement read(*t, QStringLiteral("select %1 from %2 where CODIGO = :CODIGO")
                                   .arg(emptySectionRowColumns(table).join(u','), table));
        read.setParameter("CODIGO", code);
        read.execute();
        ASSERT_TRUE(read.fetch());
        EXPECT_EQ(isEmptySectionRow(table, [&](const QString& column) { return read.value(column); }), c.empty);
    }
}

// A dismissal (the editor's question, the synchronisation) or a move closes
// the periods still open; the rows with nothing in them are no periods and
// get no end date.
TEST_F(EmptySectionRowsDbTest, ClosingsPassEmptyRowsBy) {
    t->executeImmediate("insert into MOV_DESC (CODIGO, COD_MOV, COD_SETOR, COD_FUNCAO, DT_INICIAL) "
                        "values (1, 1, 1, 1, '2020-01-01')");
    t->executeImmediate("insert into MOV_EXPOSICAO (CODIGO, COD_MOV) values (1, 1)");
    t->executeImmediate("insert into MOV_EXPOSICAO (CODIGO, COD_MOV, DT_INICIAL, FATOR_RISCO) "
                        "values (2, 1, '2020-01-01', 'RUIDO')");
    t->executeImmediate("insert into MOV_MEDICO (CODIGO, COD_MOV) values (1, 1)");
    t->executeImmediate("insert into MOV_RESPONSAVEL (CODIGO, COD_MOV) values (1, 1)");
    t->executeImmediate("insert into MOV_RESPONSAVEL (CODIGO, COD_MOV, COD_RESPONSAVEL) values (2, 1, 1)");

    OpenPeriodClosing(*t).closeAll(1, QDate(2024, 6, 30));

    fb::Statement ends(*t, QStringLiteral("select 'D' || CODIGO, DT_FINAL from MOV_DESC union all "
                                          "select 'E' || CODIGO, DT_FINAL from MOV_EXPOSICAO union all "
                                          "select 'M' || CODIGO, DT_FINAL from MOV_MEDICO union all "
                                          "select 'R' || CODIGO, DT_FINAL from MOV_RESPONSAVEL"));
    ends.execute();
    QMap<QString, QDate> got;
    while (ends.fetch()) got.insert(ends.value(0).toString(), ends.value(1).toDate());
    const QDate closed(2024, 6, 30);
    const QMap<QString, QDate> expected{{"D1", closed}, {"E1", {}}, {"E2", closed},
                                        {"M1", {}},     {"R1", {}}, {"R2", closed}};
    EXPECT_EQ(got, expected);
}
