/*
 * Checks how DbfTable finds and opens a table. The file must be found whatever the letter case of
 * the file and the table name, and whatever separators the folder carries. A missing folder or
 * table gives an error naming the path sought. A damaged header or file size is refused with the
 * file and a reason, while common xBase variants still open. Every case rewrites the fixture
 * inside firma7 under a fresh temporary folder before opening it.
 */
#include "dbf_fixture.h"
#include "payroll_test_support.h"

#include "payroll/dbf_table.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using payroll::DbfTable;

namespace {

// The layout constants below are derived from these two fields: 6 + 20 bytes of data per record.
const std::vector<dbf_fixture::Field> kFields = {{"CODIGO_FUN", 'N', 6}, {"NOME_FUN", 'C', 20}};
const std::vector<dbf_fixture::Row> kRows = {{"1", "ANA"}, {"2", "BRUNO"}, {"3", "CARLA"}};

// Header layout of the fixture: 32 bytes, 2 descriptors of 32, the 0x0D mark.
constexpr int kHeaderLength = 32 + 2 * 32 + 1;
// One deletion-flag byte before the field bytes: 1 + 6 + 20 = 27.
constexpr int kRecordLength = 1 + 6 + 20;

// Little-endian 16-bit write, as DBF headers store them. For example, putUInt16(b, 8, 20) sets
// bytes 8 and 9 to 0x14 and 0x00.
void putUInt16(QByteArray& bytes, int at, int value) {
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

class DbfOpenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(dir_.path()).mkpath("firma7")); }
    QString firma7() const { return dir_.path() + "/firma7"; }

    QTemporaryDir dir_;
};

TEST_F(DbfOpenTest, FindsTheTableWhateverTheLetterCaseAndSeparators) {
    struct Case {
        const char* fileOnDisk;
        QString folder;
        const char* tableName;
    };
    const QString base = dir_.path();
    // The folder with backslashes only and a trailing backslash, as a Windows path would be
    // written.
    QString windowsStyle = firma7() + "\\";
    windowsStyle.replace('/', '\\');
    const std::vector<Case> cases = {
        {"FUNCIONA.DBF", firma7(), "Funciona"},
        {"FUNCIONA.DBF", firma7() + "/", "funciona.dbf"},
        {"funciona.dbf", firma7(), "FUNCIONA.DBF"},
        {"Funciona.Dbf", firma7(), "FUNCIONA"},
        {"FUNCIONA.DBF", windowsStyle, "FUNCIONA"},
        {"FUNCIONA.DBF", base + "\\firma7", "FUNCIONA"},  // an ini value "/data/vx\" plus "firma7"
        {"FUNCIONA.DBF", base + "/FIRMA7", "FUNCIONA"},   // folder text in another case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 in %2 as %3").arg(c.fileOnDisk, c.folder, c.tableName).toStdString());
        // Empties firma7 between cases. On a case-sensitive file system, FUNCIONA.DBF and
        // funciona.dbf could otherwise sit side by side and make the match ambiguous.
        for (const QString& old : QDir(firma7()).entryList(QDir::Files))
            QFile::remove(firma7() + "/" + old);
        dbf_fixture::writeTable(firma7() + "/" + c.fileOnDisk, kFields, kRows);

        DbfTable table(c.folder, c.tableName);
        // fileName() reports the name as it is on disk, not as it was asked for.
        EXPECT_EQ(table.fileName(), c.fileOnDisk);
        EXPECT_EQ(table.recordCount(), 3);
        EXPECT_EQ(table.text("NOME_FUN"), "ANA");
    }
}

TEST_F(DbfOpenTest, MissingFolderOrTableNamesTheFileSought) {
    // Without an extension the name sought gets ".DBF" added; with one (second case) it is kept as
    // given. The folder's trailing separator is dropped before "/".
    EXPECT_EQ(errorOf([&] { DbfTable(firma7(), "DADOS"); }),
              QString::fromUtf8("Tabela da folha não encontrada: %1/DADOS.DBF").arg(firma7()));
    EXPECT_EQ(errorOf([&] { DbfTable(firma7() + "/", "funcao.dbf"); }),
              QString::fromUtf8("Tabela da folha não encontrada: %1/funcao.dbf").arg(firma7()));
    const QString missing = dir_.path() + "/firma9";
    // A missing folder is named as well, after the path, and the backslash ends up as a single
    // "/".
    EXPECT_EQ(errorOf([&] { DbfTable(missing + "\\", "DADOS"); }),
              QString::fromUtf8("Tabela da folha não encontrada: %1/DADOS.DBF (a pasta %1 não existe)").arg(missing));
}

struct DamageCase {
    const char* name;
    std::function<void(QByteArray&)> damage;
    // An empty string means the file must still open.
    const char* reason;  // empty: the file must still open
};

TEST_F(DbfOpenTest, DamagedFileIsRefusedWithTheFileNamedAndTheReason) {
    const QString path = firma7() + "/FUNCIONA.DBF";
    const std::vector<DamageCase> cases = {
        {"shorter than a header", [](QByteArray& b) { b.truncate(20); }, "cabeçalho incompleto"},
        {"header cut short", [](QByteArray& b) { b.truncate(kHeaderLength - 5); }, "cabeçalho incompleto"},
        {"header length impossible", [](QByteArray& b) { putUInt16(b, 8, 20); }, "cabeçalho inválido"},
        {"more records than the file holds", [](QByteArray& b) { b[4] = 4; },
         "tamanho do arquivo não confere com o cabeçalho"},
        {"records longer than declared", [](QByteArray& b) { putUInt16(b, 10, kRecordLength + 1); },
         "tamanho do arquivo não confere com o cabeçalho"},
        {"last record cut", [](QByteArray& b) { b.chop(2); }, "tamanho do arquivo não confere com o cabeçalho"},
        {"fields wider than the record", [](QByteArray& b) { putUInt16(b, 10, kRecordLength - 1); },
         "menor que a soma dos campos"},
        {"no field", [](QByteArray& b) { b[32] = 0x0D; }, "não declara nenhum campo"},
        // A header that checks out by size but whose fields cannot be read.
        {"a field of width 0", [](QByteArray& b) { b[64 + 16] = 0; }, "o campo NOME_FUN tem largura 0"},
        {"records longer than their fields",
         [](QByteArray& b) {
             // The record length becomes 29 and 6 blank bytes are inserted after the header. Then
             // 97 + 3 × 29 + 1 = 185 matches the file size, so only the field sum (27) can reject
             // it.
             putUInt16(b, 10, kRecordLength + 2);
             b.insert(kHeaderLength, QByteArray(3 * 2, ' '));
         },
         "registro de 29 bytes, mas os campos somam 27 bytes"},
        // What real xBase files look like must still open.
        {"without the end-of-file mark", [](QByteArray& b) { b.chop(1); }, ""},
        {"bytes after the end", [](QByteArray& b) { b.append(QByteArray(100, 'x')); }, ""},
        {"FoxPro header with backlink area",
         [](QByteArray& b) {
             // A 263-byte area after the descriptors, with the header length raised to 97 + 263 =
             // 360 so the records are found after it.
             b.insert(kHeaderLength, QByteArray(263, '\0'));
             putUInt16(b, 8, kHeaderLength + 263);
         },
         ""},
    };
    dbf_fixture::writeTable(path, kFields, kRows);
    const QByteArray good = dbf_fixture::readBytes(path);
    // 97 + 3 × 27 + 1 = 179.
    ASSERT_EQ(good.size(), kHeaderLength + 3 * kRecordLength + 1);  // the 0x1A mark

    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = good;
        c.damage(bytes);
        dbf_fixture::writeBytes(path, bytes);
        if (*c.reason == '\0') {
            DbfTable table(firma7(), "FUNCIONA");
            EXPECT_EQ(table.recordCount(), 3);
            // Sorting by name must still give 1, 2, 3, which shows the records are read from the
            // right offsets and not just counted.
            table.setOrder({"NOME_FUN"});
            EXPECT_EQ(visitedRecords(table), (std::vector<int>{1, 2, 3}));
            continue;
        }
        const QString message = errorOf([&] { DbfTable(firma7(), "FUNCIONA"); });
        // The path shown is the one on disk, followed by the reason in parentheses.
        EXPECT_TRUE(message.startsWith(QString::fromUtf8("Tabela da folha danificada: %1 (").arg(path)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
}

}  // namespace
