/*
 * Tests IniFile, which reads and edits INI files. Reads ignore the letter case of section and key
 * names, trim values, drop a matching pair of surrounding quotes and take bytes as Latin-1. Edits
 * rewrite only the lines that change, so a file that is not changed saves byte for byte. The tests
 * also cover values that cannot be stored, a save that fails and a file that cannot be read. The
 * fixture writes raw bytes to a temporary folder and reads saved files back.
 */
#include "data/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString pathOf(const QString& name) const { return dir.filePath(name); }

    // The QFile closes when it goes out of scope, so the bytes are on disk before an IniFile opens
    // the returned path.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("test.ini")) {
        QFile f(pathOf(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    static QByteArray read(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
};

struct ReadCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected;
};

// Each case gives file bytes, a section and a key, and the value expected. The empty string stands
// for a key that is missing.
TEST_F(IniFileTest, ReadsValuesAsTheWindowsProfileFunctionsDo) {
    // When a key appears twice, the first one wins. A section that appears again later is searched
    // too: y is found in the later [a]. A key above every section belongs to none. A lone quote is
    // kept, and only a matching pair is dropped.
    const ReadCase cases[] = {
        {"names ignore letter case, value trimmed", "[Interbase]\r\nservidornome =  H  \r\n", "INTERBASE",
         "ServidorNome", "H"},
        {"LF line endings", "[A]\nk=v\n", "a", "K", "v"},
        {"header with blanks", "  [ GERAL ]  \nUC_USUARIO=ana\n", "GERAL", "UC_USUARIO", "ana"},
        {"missing key", "[A]\nk=v\n", "A", "x", ""},
        {"missing section", "[A]\nk=v\n", "B", "k", ""},
        {"key of another section", "[A]\nx=1\n[B]\ny=2\n", "B", "x", ""},
        {"key before any section", "x=1\n[A]\ny=2\n", "A", "x", ""},
        {"commented key", "[A]\n;k=old\nk=new\n", "A", "k", "new"},
        {"only a comment", "[A]\n ; k=old\n", "A", "k", ""},
        {"first of two keys", "[A]\nk=1\nK=2\n", "A", "k", "1"},
        {"section repeated later", "[A]\nx=1\n[B]\nz=0\n[a]\ny=2\n", "A", "y", "2"},
        {"equals sign in the value", "[GERAL]\nUC_CHAVE=a=b\n", "GERAL", "UC_CHAVE", "a=b"},
        {"surrounding quotes dropped", "[IMPORTACAO]\nFIRMA=\"C:\\folha\\\"\n", "IMPORTACAO", "FIRMA",
         "C:\\folha\\"},
        {"single quotes dropped", "[A]\nk='x y'\n", "A", "k", "x y"},
        {"one quote kept", "[A]\nk=\"x\n", "A", "k", "\"x"},
        {"bytes are Latin-1", "[A]\nk=Jos\xe9 Concei\xe7\xe3o\n", "A", "k", QStringLiteral("José Conceição")},
        {"last line without line break", "[A]\r\nk=v", "A", "k", "v"},
        {"blank value", "[A]\nk=   \n", "A", "k", ""},
    };
    // Every case overwrites the same test.ini, and SCOPED_TRACE names the case that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini(write(c.file));
        EXPECT_EQ(ini.value(c.section, c.key), c.expected);
    }
}

// A missing file reads as empty, with contains false. save creates the file with CRLF line breaks,
// keeps sections in the order they were added and puts a blank line between them.
TEST_F(IniFileTest, MissingFileReadsEmptyAndSaveCreatesItWithCrLf) {
    IniFile ini(pathOf("VxPPP.ini"));
    EXPECT_EQ(ini.value("INTERBASE", "BDNome"), "");
    EXPECT_FALSE(ini.contains("INTERBASE", "BDNome"));

    ini.setValue("INTERBASE", "BDNome", "/dados/sis001.gdb");
    ini.setValue("AMBIENTE", "CorForm", "clBtnFace");
    ini.save();

    EXPECT_EQ(read(pathOf("VxPPP.ini")),
              "[INTERBASE]\r\nBDNome=/dados/sis001.gdb\r\n\r\n[AMBIENTE]\r\nCorForm=clBtnFace\r\n");
    // Reading the new file again with names in other letter cases finds the value.
    EXPECT_EQ(IniFile(pathOf("VxPPP.ini")).value("interbase", "bdnome"), "/dados/sis001.gdb");
}

struct EditCase {
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    QString value;
    QByteArray after;
};

// A file written by hand keeps its comments, order, spelling and line breaks:
// only the changed or added lines differ.
TEST_F(IniFileTest, SetValueChangesOnlyWhatItMust) {
    const QByteArray userFile =
        "; configuração da estação\n"
        "[Interbase]\n"
        "ServidorNome = velho   \n"
        "BDNome=C:\\dados\\sis001.gdb\n"
        "\n"
        "; cores\n"
        "[AMBIENTE]\n"
        "CorForm=clRed\n";
    // A replaced value keeps the key's spelling and the blanks around =, but the old value's
    // trailing blanks go. A new key goes after the last key of its section, ahead of the blank
    // line and comment that open the next one. A new section goes at the end after a blank line.
    // Added lines use the file's own line break.
    const EditCase cases[] = {
        {"replace keeps key spelling and blanks after =", userFile, "INTERBASE", "SERVIDORNOME", "novo",
         "; configuração da estação\n[Interbase]\nServidorNome = novo\nBDNome=C:\\dados\\sis001.gdb\n\n"
         "; cores\n[AMBIENTE]\nCorForm=clRed\n"},
        {"new key after the last key of its section, before the next section's comment", userFile,
         "interbase", "ServidorIP", "127.0.0.1",
         "; configuração da estação\n[Interbase]\nServidorNome = velho   \nBDNome=C:\\dados\\sis001.gdb\n"
         "ServidorIP=127.0.0.1\n\n; cores\n[AMBIENTE]\nCorForm=clRed\n"},
        {"new key in the last section", userFile, "Ambiente", "CorFocus", "clInfoBk",
         "; configuração da estação\n[Interbase]\nServidorNome = velho   \nBDNome=C:\\dados\\sis001.gdb\n\n"
         "; cores\n[AMBIENTE]\nCorForm=clRed\nCorFocus=clInfoBk\n"},
        {"new section at the end", userFile, "IMPORTACAO", "FIRMA", "C:\\folha\\",
         "; configuração da estação\n[Interbase]\nServidorNome = velho   \nBDNome=C:\\dados\\sis001.gdb\n\n"
         "; cores\n[AMBIENTE]\nCorForm=clRed\n\n[IMPORTACAO]\nFIRMA=C:\\folha\\\n"},
        {"blank value filled right after =", "[A]\r\nk=   \r\n", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"empty section gets the key under its header", "[A]\r\n[B]\r\nx=1\r\n", "A", "k", "v",
         "[A]\r\nk=v\r\n[B]\r\nx=1\r\n"},
        {"added lines follow the file's CRLF", "[A]\r\nx=1\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
        {"last line without a break gets one", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n\n[B]\nk=v\n"},
        {"value set where it is read: first of repeated sections", "[A]\nx=1\n[B]\n[A]\nk=old\n", "A", "k",
         "new", "[A]\nx=1\n[B]\n[A]\nk=new\n"},
        {"key before any section is not the section's", "k=top\n[A]\n", "A", "k", "v", "k=top\n[A]\nk=v\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini(write(c.before));
        ini.setValue(c.section, c.key, c.value);
        // The new value can be read before save.
        EXPECT_EQ(ini.value(c.section, c.key), c.value);
        ini.save();
        EXPECT_EQ(read(ini.path()), c.after);
    }
}

// The file mixes CRLF and LF, holds a Latin-1 byte and a quoted value, and has no final line
// break. Setting a value equal to the current one leaves isModified false, so save writes the file
// back unchanged.
TEST_F(IniFileTest, UntouchedFileSavesByteForByte) {
    const QByteArray mixed = "[A]\r\nk = v\n; nota \xe9\r\n\n[B]\nx=\"1\"";
    IniFile ini(write(mixed));
    EXPECT_FALSE(ini.isModified());
    ini.setValue("A", "k", "v");  // the same value changes nothing
    EXPECT_FALSE(ini.isModified());
    ini.save();
    EXPECT_EQ(read(ini.path()), mixed);
}

// A character outside Latin-1, or a CR or LF inside a value, throws std::runtime_error. The stored
// value and isModified stay as they were.
TEST_F(IniFileTest, RefusesValuesTheFileCannotHold) {
    const QByteArray original = "[A]\nk=v\n";
    IniFile ini(write(original));
    EXPECT_THROW(ini.setValue("A", "k", QStringLiteral("Ωmega")), std::runtime_error);
    EXPECT_THROW(ini.setValue("A", "k", "two\nlines"), std::runtime_error);
    EXPECT_THROW(ini.setValue("A", "k", "two\rlines"), std::runtime_error);
    EXPECT_EQ(ini.value("A", "k"), "v");
    EXPECT_FALSE(ini.isModified());

    // Latin-1 accents are fine and are written as single bytes.
    ini.setValue("A", "k", QStringLiteral("Função"));
    ini.save();
    EXPECT_EQ(read(ini.path()), "[A]\nk=Fun\xe7\xe3o\n");
}

// Saving into a folder that does not exist throws, and no file is left at that path.
TEST_F(IniFileTest, SaveFailureThrowsAndLeavesNoFile) {
    IniFile ini(pathOf("no-such-folder/VxPPP.ini"));
    ini.setValue("A", "k", "v");
    EXPECT_THROW(ini.save(), std::runtime_error);
    EXPECT_FALSE(QFile::exists(pathOf("no-such-folder/VxPPP.ini")));
}

// The file is write-only for its owner. Unlike a missing file, which reads as empty, an existing
// file that cannot be read makes the constructor throw. The root user can read it anyway, so the
// test is skipped when run as root.
TEST_F(IniFileTest, UnreadableFileThrows) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const QString path = write("[A]\nk=v\n");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    EXPECT_THROW(IniFile{path}, std::runtime_error);
}

}  // namespace
