// The backup and restore windows, driven through their fields, keys and
// buttons over a real company database.
#include "archive_fixtures.h"
#include "company_db.h"

#include "controls/path_field.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "qt_printers.h"
#include "utilities/sUtiBackup.h"
#include "utilities/sUtiRestore.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture for the backup and restore windows; it holds the one window under test, so that open<>()
// and TearDown() manage it together.
class BackupScreensTest : public DataModuleDbTest {
public:
    // Builds the Screen over the fixture's data module with no parent, then moves it into window,
    // which destroys any window opened before. The reference is taken before the move because
    // screen is empty after it. Screen must derive from QDialog, and the returned reference stays
    // valid while window holds it.
    template <class Screen>
    Screen& open() {
        auto screen = std::make_unique<Screen>(*dm, nullptr);
        Screen& ref = *screen;
        window = std::move(screen);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return ref;
    }

    // The window is destroyed before the base teardown runs, so the screen is gone before the
    // fixture's database is taken down.
    void TearDown() override {
        window.reset();
        DataModuleDbTest::TearDown();
    }

    // Types `text` into `field` and leaves it with Tab.
    static void typeAndLeave(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
        // Tab takes the focus out of the field, which is what runs the field's leave handling,
        // such as adding the separator checked below.
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // Gathers the text of every QLabel under the window, so a caption can be checked without
    // knowing the label's object name.
    QStringList captions() const {
        QStringList out;
        for (const QLabel* label : window->findChildren<QLabel*>()) out << label->text();
        return out;
    }

    std::unique_ptr<QDialog> window;
};

}  // namespace

// Traces the rule case by case. "/home/ana/copias" gets the separator appended, while
// "/home/ana/copias/" is left alone. "C:\copias\" is also left alone, so a final backslash counts
// as a separator on any platform. A relative "copias" gets one too, and an empty string or a
// blank-only string comes back unchanged.
TEST(PathFieldRules, AFolderLeftWithoutAFinalSeparatorGetsThePlatformsOne) {
    const QString sep = QDir::separator();
    const struct {
        QString typed;
        QString left;
    } cases[] = {
        {QStringLiteral("/home/ana/copias"), QStringLiteral("/home/ana/copias") + sep},
        {QStringLiteral("/home/ana/copias/"), QStringLiteral("/home/ana/copias/")},
        {QStringLiteral("C:\\copias\\"), QStringLiteral("C:\\copias\\")},
        {QStringLiteral("copias"), QStringLiteral("copias") + sep},
        {QString(), QString()},
        {QStringLiteral("  "), QStringLiteral("  ")},
    };
    for (const auto& c : cases) EXPECT_EQ(withTrailingSeparator(c.typed), c.left);
}

TEST_F(BackupScreensTest, BackupWindowTakesAFolderByKeyboardOrPickerAndMakesTheArchive) {
    TfrmUtiBackup& screen = open<TfrmUtiBackup>();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Backup - Cria Cópia de segurança"));
    EXPECT_TRUE(captions().contains(QStringLiteral("Diretório da cópia de segurança:")));
    EXPECT_EQ(screen.btn2()->text(), QStringLiteral("&Confirma"));
    EXPECT_EQ(screen.btn1()->text(), QStringLiteral("&Fechar"));

    // Typed without its separator: it gets one on leaving.
    typeAndLeave(screen.edtBackUP(), dir.path());
    EXPECT_EQ(screen.edtBackUP()->text(), dir.path() + QDir::separator());

    // F8 and the button open the folder picker; a cancelled one changes nothing.
    prompts.pickedPaths = {std::nullopt, dir.path()};
    screen.edtBackUP()->setFocus();
    QTest::keyClick(screen.edtBackUP(), Qt::Key_F8);
    EXPECT_EQ(screen.edtBackUP()->text(), dir.path() + QDir::separator());
    // The field is cleared so that the text seen afterwards can only have come from the button's
    // pick.
    screen.edtBackUP()->clear();
    QTest::mouseClick(screen.edtBackUP()->browseButton(), Qt::LeftButton);
    EXPECT_EQ(prompts.pickersShown.size(), 2);
    EXPECT_EQ(screen.edtBackUP()->text(), dir.path() + QDir::separator());
    // After the picker closes, the focus is back on the field.
    EXPECT_TRUE(screen.edtBackUP()->hasFocus());

    QTest::mouseClick(screen.btn2(), Qt::LeftButton);
    // The wildcard leaves the rest of the archive name open; exactly one file must match it.
    const QStringList made = QDir(dir.path()).entryList({QStringLiteral("bkp_VXPPP_00001_*.zip")});
    ASSERT_EQ(made.size(), 1);
    // The success message joins its text and the archive path with "\r", and the path uses native
    // separators.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Backup concluído com sucesso:\r") +
                                           QDir::toNativeSeparators(QDir(dir.path()).filePath(made[0]))});
    // Once the archive is made, both buttons are enabled again and the progress bar is hidden.
    EXPECT_TRUE(screen.btn2()->isEnabled());
    EXPECT_TRUE(screen.btn1()->isEnabled());
    EXPECT_FALSE(screen.findChild<QProgressBar*>()->isVisible());
}

TEST_F(BackupScreensTest, BackupWindowSendsTheFocusBackToARefusedFolder) {
    TfrmUtiBackup& screen = open<TfrmUtiBackup>();
    // The focus is put on Confirma first, so the check below proves the window itself sent it back
    // to the folder field.
    screen.btn2()->setFocus();
    QTest::mouseClick(screen.btn2(), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Escolha um diretório.")});
    EXPECT_TRUE(screen.edtBackUP()->hasFocus());

    // A folder that is not there: created when the user says so, or else
    // refused.
    const QString novo = dir.filePath(QStringLiteral("pendrive/copias"));
    typeAndLeave(screen.edtBackUP(), novo);
    prompts.messages.clear();
    // The answers are used one per click. The first click gets no, so the folder is refused and
    // not created. The second gets yes, so it is created with its missing parent "pendrive".
    prompts.answers = {false, true};
    screen.btn2()->setFocus();
    QTest::mouseClick(screen.btn2(), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Diretório não existe.")});
    EXPECT_TRUE(screen.edtBackUP()->hasFocus());
    EXPECT_FALSE(QFileInfo::exists(novo));
    // The second click reuses the folder text still in the field, so the question is asked again.
    QTest::mouseClick(screen.btn2(), Qt::LeftButton);
    EXPECT_EQ(prompts.questionsAsked.size(), 2);
    EXPECT_EQ(QDir(novo).entryList({QStringLiteral("bkp_VXPPP_00001_*.zip")}).size(), 1);
}

TEST_F(BackupScreensTest, RestoreWindowPicksAnArchiveAddingZipAndRestores) {
    TfrmUtiRestore& screen = open<TfrmUtiRestore>();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Restaura cópia de segurança"));
    EXPECT_TRUE(captions().contains(QStringLiteral("Diretório/Nome da cópia de segurança:")));
    EXPECT_TRUE(captions().contains(QStringLiteral("Diretório de restauração:")));
    // The proposed restore folder ends in a separator and is shown with native separators.
    EXPECT_EQ(screen.edtLocalRestauracao()->text(), QDir::toNativeSeparators(dir.path() + u'/'))
        << "the folder of the company databases is proposed";

    // A name picked without extension gets ".ZIP".
    const QString archive = dir.filePath(QStringLiteral("copia"));
    writeArchive(archive + QStringLiteral(".ZIP"), {{QStringLiteral("notas.txt"), "restaurado"}});
    // The picked name has no extension; the window adds ".ZIP", which is why the archive was
    // written under that exact name.
    prompts.pickedPaths = {archive};
    screen.Edit2()->setFocus();
    QTest::keyClick(screen.Edit2(), Qt::Key_F8);
    EXPECT_EQ(prompts.pickersShown, QStringList{QStringLiteral("Arquivo de Retorno")});
    EXPECT_EQ(screen.Edit2()->text(), QDir::toNativeSeparators(archive) + QStringLiteral(".ZIP"));

    // The destination folder has to exist before the restore is run.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("destino")));
    typeAndLeave(screen.edtLocalRestauracao(), dir.filePath(QStringLiteral("destino")));
    QTest::mouseClick(screen.eBitBtnRestore(), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Arquivo Restaurado com Sucesso!")});
    // folderContents keys its entries by a path relative to the folder, starting with "/".
    EXPECT_EQ(folderContents(dir.filePath(QStringLiteral("destino"))).value(QStringLiteral("/notas.txt")),
              QByteArray("restaurado"));
}

// An archive with two companies' databases, as two backups into one folder
// in the same minute made before: the window restores the open company's,
// the other only when asked, and replaces nothing it did not name.
TEST_F(BackupScreensTest, RestoreWindowReplacesOnlyTheDatabasesTheUserConfirms) {
    // This row exists only in the live open database, so it must be gone after that database is
    // restored.
    run("insert into SETOR (NOME) values ('SO NO BANCO ABERTO')");
    // The second company's database lives beside the open one, and its row added next exists only
    // in the live file, not in the archive.
    const QString segunda = copyCompanyDatabase(dir.path(), QStringLiteral("PPP00002.GDB"));
    fb::Connection(fb::Connection::attach({segunda, kTestDbUser, kTestDbPassword}))
        .executeImmediate("insert into SETOR (NOME) values ('EMPRESA 2 DEPOIS DA COPIA')");
    // Backups of both companies, each with a sector the live one lacks.
    QTemporaryDir elsewhere;
    std::vector<FixtureEntry> entries;
    for (const char* name : {"PPP00002.GDB", "PPP00001.GDB"}) {
        const QString copy = copyCompanyDatabase(elsewhere.path(), QString::fromLatin1(name));
        fb::Connection(fb::Connection::attach({copy, kTestDbUser, kTestDbPassword}))
            .executeImmediate(QStringLiteral("insert into SETOR (NOME) values ('DA COPIA DE %1')").arg(QString::fromLatin1(name)));
        QFile bytes(copy);
        EXPECT_TRUE(bytes.open(QIODevice::ReadOnly));
        entries.push_back({QString::fromLatin1(name), bytes.readAll()});
    }
    const QString archive = dir.filePath(QStringLiteral("bkp_VXPPP_141226_0625.zip"));
    writeArchive(archive, entries, true);
    // Reads sector names through a connection of its own, so the check sees what is in the file
    // whatever the data module holds.
    const auto sectors = [&](const QString& database) {
        fb::Connection c = fb::Connection::attach({database, kTestDbUser, kTestDbPassword});
        QStringList names;
        fb::Transaction t(c);
        fb::Statement q(t, QStringLiteral("select NOME from SETOR order by NOME"));
        q.execute();
        while (q.fetch()) names << q.value(0).toString();
        return names;
    };

    // The company is open, so the restore has to let go of it before replacing its file.
    dm->openConnection();
    TfrmUtiRestore& screen = open<TfrmUtiRestore>();
    EXPECT_FALSE(captions().join(' ').contains(QStringLiteral("vxppp-cli")));
    typeAndLeave(screen.Edit2(), archive);

    // No to the other company, No to replacing the open one's: nothing
    // changes, and the company stays open.
    prompts.answers = {false, false};
    QTest::mouseClick(screen.eBitBtnRestore(), Qt::LeftButton);
    ASSERT_EQ(prompts.questionsAsked.size(), 2);
    EXPECT_TRUE(prompts.questionsAsked[0].contains(QStringLiteral("PPP00002.GDB, da firma 2")));
    EXPECT_TRUE(prompts.questionsAsked[1].contains(QDir::toNativeSeparators(dbPath)));
    EXPECT_FALSE(prompts.questionsAsked[1].contains(QStringLiteral("PPP00002")));
    EXPECT_TRUE(prompts.questionsAsked[1].contains(QStringLiteral("o sistema o fecha")));
    // Both questions default to No.
    EXPECT_EQ(prompts.questionDefaults, (std::vector{DefaultAnswer::No, DefaultAnswer::No}));
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join(" | ").toStdString();
    // After both refusals the focus goes to the restore folder field.
    EXPECT_TRUE(screen.edtLocalRestauracao()->hasFocus());
    EXPECT_TRUE(dm->isConnected());

    // Yes to the open company's only: the window lets go of it, restores
    // it and opens the restored one; company 2 keeps what it had.
    prompts.answers = {false, true};
    QTest::mouseClick(screen.eBitBtnRestore(), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Arquivo Restaurado com Sucesso!")});
    EXPECT_TRUE(dm->isConnected());
    // The data module is closed before the sector checks, which attach to the files directly.
    dm->closeConnection();
    // The open company's file now holds only the archive's row, and its live-only row is gone.
    // Company 2 was declined, so it keeps its post-copy row.
    EXPECT_EQ(sectors(dbPath), QStringList{QStringLiteral("DA COPIA DE PPP00001.GDB")});
    EXPECT_EQ(sectors(segunda), QStringList{QStringLiteral("EMPRESA 2 DEPOIS DA COPIA")});

    // Fechar hides the window and leaves the data module connected.
    QTest::mouseClick(screen.eBitBtnFechar(), Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(dm->isConnected());
}
