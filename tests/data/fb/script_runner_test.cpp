/*
 * Tests splitScript, which cuts an SQL script into statements, and ScriptRunner, which runs them.
 * splitScript drops the current terminator and the comments between statements, keeps terminators
 * that sit inside quotes or comments, and follows SET TERM to change the terminator. ScriptRunner
 * creates the database named in the script, commits at COMMIT WORK and throws DbError at the first
 * statement the server refuses. Work since the last commit is then undone.
 */
#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/script_runner.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fb;

TEST(ScriptSplitting, FollowsSetTermAndSkipsCommentsBetweenStatements) {
    const QString script =
        "/* cabeçalho; com ponto e vírgula */\n"
        "SET SQL DIALECT 3;\n"
        "CREATE TABLE T (A VARCHAR(10) DEFAULT ';');\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER X FOR T BEFORE INSERT AS\nBEGIN\n  NEW.A = 'a;b';\nEND^\n"
        "SET TERM ; ^\n"
        "INSERT INTO T VALUES ('it''s; ok');\n";
    // The leading comment is dropped even though it contains a semicolon. The SET TERM lines stay
    // in the output, each without the terminator that was in force when it was read.
    const QStringList s = splitScript(script);
    ASSERT_EQ(s.size(), 6) << s.join("\n|\n").toStdString();
    EXPECT_EQ(s[0], "SET SQL DIALECT 3");
    EXPECT_EQ(s[1], "CREATE TABLE T (A VARCHAR(10) DEFAULT ';')");
    EXPECT_EQ(s[2], "SET TERM ^");
    // Between the two SET TERM lines the terminator is ^, so the trigger body's semicolons stay
    // inside one statement.
    EXPECT_TRUE(s[3].startsWith("CREATE TRIGGER X") && s[3].endsWith("END"));
    EXPECT_EQ(s[4], "SET TERM ;");
    EXPECT_EQ(s[5], "INSERT INTO T VALUES ('it''s; ok')");
}

TEST(ScriptRunning, CreatesTheDatabaseCommitsDefinitionsAndStopsAtTheFirstRefusal) {
    QTemporaryDir dir;
    const QString path = dir.filePath("s.fdb");
    // %1 is replaced by the temporary path. The generator is set to 41, and GEN_ID(G, 1) inserts
    // 42. Row 2 comes after COMMIT WORK, the insert into NAO_EXISTE fails, and row 4 is never run.
    const QString script = QString(
        "\nSET SQL DIALECT 3;\n\nSET NAMES ISO8859_1;\n"
        "CREATE DATABASE '%1'\nUSER 'SYSDBA' PASSWORD 'it''s'\nPAGE_SIZE 1024\nDEFAULT CHARACTER SET ISO8859_1;\n"
        "CREATE GENERATOR G;\nSET GENERATOR G TO 41;\n"
        "CREATE TABLE T (A INTEGER, B VARCHAR(20));\n"
        "INSERT INTO T VALUES (GEN_ID(G, 1), 'ação');\n"
        "COMMIT WORK;\n"
        "INSERT INTO T VALUES (2, 'pendente');\n"
        "INSERT INTO NAO_EXISTE VALUES (3);\n"
        "INSERT INTO T VALUES (4, 'nunca');\n").arg(path);
    {
        // The runner lives only inside this block, so it is destroyed before the database is
        // opened again below.
        ScriptRunner runner;
        EXPECT_THROW(runner.run(script), DbError);
    }
    ASSERT_TRUE(QFile::exists(path));
    Connection c = Connection::attach({path, "SYSDBA", "x"});
    Transaction t(c);
    Statement s(t, "select a, b from t order by a");
    s.execute();
    ASSERT_TRUE(s.fetch());
    // 41 from SET GENERATOR plus the increment of 1 in GEN_ID gives 42.
    EXPECT_EQ(s.value("A").toInt(), 42);
    EXPECT_EQ(s.value("B").toString(), QString("ação"));
    EXPECT_FALSE(s.fetch()) << "rows after the last COMMIT WORK are rolled back when the script stops";

    Statement charset(t, "select rdb$character_set_name as cs from rdb$database");
    charset.execute();
    ASSERT_TRUE(charset.fetch());
    // The name comes back padded, so it is trimmed before comparing. It must match the DEFAULT
    // CHARACTER SET given in CREATE DATABASE.
    EXPECT_EQ(charset.value("CS").toString().trimmed(), QString("ISO8859_1"));
}
