// The backup and restore windows, driven through their fields, keys and
// buttons over a real company database.
#include "archive_fixtures.h"
#include "company_db.h"

#include "controls/path_field.h"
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

class BackupScreensTest : public DataModuleDbTest {
public:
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

    void TearDown() override {
        window.reset();
        DataModuleDbTest::TearDown();
    }

    // Types `text` into `field` and leaves it with Tab.
    static void typeAndLeave(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    QStringList captions() const {
        QStringList out;
        for (const QLabel* label : window->findChildren<QLabel*>()) out << label->text();
        return out;
    }

    std::unique_ptr<QDialog> window;
};

}  // namespace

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
    screen.edtBackUP()->clear();
    QTest::mouseClick(screen.edtBackUP()->browseButton(), Qt::LeftButton);
    EXPECT_EQ(prompts.pickersShown.size(), 2);
    EXPECT_EQ(screen.edtBackUP()->text(), dir.path() + QDir::separator());
    EXPECT_TRUE(screen.edtBackUP()->hasFocus());

    QTest::mouseClick(screen.btn2(), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Backup concluído com Sucesso!")});
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("bkp_VXPPP_*.zip")}).size(), 1);
    EXPECT_TRUE(screen.btn2()->isEnabled());
    EXPECT_TRUE(screen.btn1()->isEnabled());
    EXPECT_FALSE(screen.findChild<QProgressBar*>()->isVisible());
}

TEST_F(BackupScreensTest, BackupWindowSendsTheFocusBackToARefusedFolder) {
    TfrmUtiBackup& screen = open<TfrmUtiBackup>();
    screen.btn2()->setFocus();
    QTest::mouseClick(screen.btn2(), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Escolha um diretório.")});
    EXPECT_TRUE(screen.edtBackUP()->hasFocus());
}

TEST_F(BackupScreensTest, RestoreWindowPicksAnArchiveAddingZipAndRestores) {
    TfrmUtiRestore& screen = open<TfrmUtiRestore>();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Restaura cópia de segurança"));
    EXPECT_TRUE(captions().contains(QStringLiteral("Diretório/Nome da cópia de segurança:")));
    EXPECT_TRUE(captions().contains(QStringLiteral("Diretório de restauração:")));

    // A name picked without extension gets ".ZIP".
    const QString archive = dir.filePath(QStringLiteral("copia"));
    writeArchive(archive + QStringLiteral(".ZIP"), {{QStringLiteral("notas.txt"), "restaurado"}});
    prompts.pickedPaths = {archive};
    screen.Edit2()->setFocus();
    QTest::keyClick(screen.Edit2(), Qt::Key_F8);
    EXPECT_EQ(prompts.pickersShown, QStringList{QStringLiteral("Arquivo de Retorno")});
    EXPECT_EQ(screen.Edit2()->text(), QDir::toNativeSeparators(archive) + QStringLiteral(".ZIP"));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("destino")));
    typeAndLeave(screen.edtLocalRestauracao(), dir.filePath(QStringLiteral("destino")));
    QTest::mouseClick(screen.eBitBtnRestore(), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Arquivo Restaurado com Sucesso!")});
    EXPECT_EQ(folderContents(dir.filePath(QStringLiteral("destino"))).value(QStringLiteral("/notas.txt")),
              QByteArray("restaurado"));
}

TEST_F(BackupScreensTest, RestoreWindowReplacesTheOpenDatabaseOnlyWhenTheUserConfirms) {
    run("insert into SETOR (NOME) values ('SO NO BANCO ABERTO')");
    // A backup of the company with a sector the open database lacks.
    QTemporaryDir elsewhere;
    const QString copy = copyCompanyDatabase(elsewhere.path());
    fb::Connection(fb::Connection::attach({copy, kTestDbUser, kTestDbPassword}))
        .executeImmediate("insert into SETOR (NOME) values ('DA COPIA')");
    QFile bytes(copy);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QString archive = dir.filePath(QStringLiteral("copia.zip"));
    writeArchive(archive, {{QFileInfo(dbPath).fileName(), bytes.readAll()}}, true);
    const auto sectorNamed = [&](const char* nome) {
        return firstValue(dm->IBDatabase1(), QStringLiteral("select count(*) from SETOR where NOME = :CODE"),
                          QString::fromLatin1(nome))
            .toInt();
    };

    dm->openConnection();
    TfrmUtiRestore& screen = open<TfrmUtiRestore>();
    EXPECT_FALSE(captions().join(' ').contains(QStringLiteral("vxppp-cli")));
    typeAndLeave(screen.Edit2(), archive);
    typeAndLeave(screen.edtLocalRestauracao(), dir.path());

    // No: nothing changes, and the company stays open.
    prompts.answers = {false};
    QTest::mouseClick(screen.eBitBtnRestore(), Qt::LeftButton);
    ASSERT_EQ(prompts.questionsAsked.size(), 1);
    EXPECT_TRUE(prompts.questionsAsked[0].contains(QDir::toNativeSeparators(dbPath)));
    EXPECT_TRUE(prompts.questionsAsked[0].contains(QStringLiteral("fecha o banco de dados")));
    EXPECT_EQ(prompts.questionDefaults[0], DefaultAnswer::No);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_TRUE(screen.edtLocalRestauracao()->hasFocus());
    EXPECT_TRUE(dm->isConnected());
    EXPECT_EQ(sectorNamed("SO NO BANCO ABERTO"), 1);

    // Yes: the window lets go of the database, restores, and opens the
    // restored one.
    prompts.answers = {true};
    QTest::mouseClick(screen.eBitBtnRestore(), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Arquivo Restaurado com Sucesso!")});
    EXPECT_TRUE(dm->isConnected());
    EXPECT_EQ(sectorNamed("DA COPIA"), 1);
    EXPECT_EQ(sectorNamed("SO NO BANCO ABERTO"), 0);

    dm->closeConnection();
    QTest::mouseClick(screen.eBitBtnFechar(), Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(dm->isConnected());
}
