// vxppp-cli as a process, stopped by SIGTERM or SIGINT in the middle of its
// work, as a script's timeout or Ctrl+C stops it: the running unit of work
// rolled back, its temporary files removed, one Portuguese line, exit status
// 128 + the signal. And what a killed restore leaves is cleared by the next one.
#include "cli_company_test.h"
#include "data/fb/connection.h"
#include "data/fb/transaction.h"
#include "data/fb/statement.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/refusal_messages.h"
#include "payroll_tables.h"
#include "utilities/backup/backup_lock.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/time.h>

namespace {

// The backup-lock bits of a database file's header.
int headerLockBits(const QString& database) {
    QFile f(database);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray header = f.read(44);
    return header.size() == 44 ? ((quint8(header[42]) | (quint8(header[43]) << 8)) & 0x0C00) : -1;
}

// Names in `folder` that start with `prefix`, hidden ones too.
QStringList entriesStartingWith(const QString& folder, const QString& prefix) {
    return QDir(folder).entryList({prefix + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

void backdateBy(const QString& path, qint64 seconds) {
    timeval times[2];
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ::utimes(QFile::encodeName(path).constData(), times);
}

class CliSignalsTest : public CliCompanyTest {
protected:
    void SetUp() override {
        CliCompanyTest::SetUp();
        // The program reads VxPPP.ini beside itself: run a copy from the
        // fixture's folder.
        program = dir.filePath(QStringLiteral("vxppp-cli"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VXPPP_CLI_PATH), program));
        for (const char* folder : {"copias", "restaurado", "saida"}) ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        // A company big enough for its work to take a while: 1,500 PPPs with
        // long observations (some 45 MB).
        fb::Connection c = connect();
        c.executeImmediate(
            "execute block as declare i integer = 0; begin "
            "insert into EMPRESA (CODIGO, NOME) values (1, 'ACME'); "
            "insert into SETOR (CODIGO, NOME) values (1, 'SOLDA'); "
            "insert into FUNCAO (CODIGO, NOME, CBO) values (1, 'SOLDADOR', '010105'); "
            "while (i < 1500) do begin "
            "insert into MOV (CODIGO, COD_EMPRESA, NOME, STATUS, SETOR_ATUAL, OBS) values "
            "(:i + 1, 1, 'TRABALHADOR ' || :i, 'L', 1, rpad('', 30000, 'OBSERVACAO ' || :i || ' ')); "
            "insert into MOV_DESC (COD_MOV, DT_INICIAL, COD_SETOR, COD_FUNCAO) values (:i + 1, '2020-01-01', 1, 1); "
            "i = i + 1; end end");
    }

    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        CliCompanyTest::TearDown();
    }

    // Starts vxppp-cli and waits until `atWork` holds (30 s at most).
    testing::AssertionResult startUntil(const QStringList& arguments, const std::function<bool()>& atWork) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (!process.waitForStarted()) return testing::AssertionFailure() << "vxppp-cli did not start";
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            if (atWork()) return testing::AssertionSuccess();
            if (process.state() == QProcess::NotRunning)
                return testing::AssertionFailure()
                       << "it ended before it was at work: " << process.readAllStandardError().toStdString();
            QThread::msleep(2);
        }
        return testing::AssertionFailure() << "never at work";
    }

    // Sends `signal`, waits for the end; what it wrote on standard error.
    QString stop(int signal) {
        ::kill(pid_t(process.processId()), signal);
        EXPECT_TRUE(process.waitForFinished(30000)) << "still running after the signal";
        if (signal == SIGKILL) return {};
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 128 + signal);
        const QString said = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(said.contains(signal == SIGTERM ? QStringLiteral("Interrompido (SIGTERM).")
                                                    : QStringLiteral("Interrompido (SIGINT).")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("O trabalho em andamento foi desfeito"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("shutdown"))) << said.toStdString();
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
        return said;
    }

    // The company database is free again: nobody attached, no backup lock.
    void expectCompanyFree() {
        EXPECT_EQ(headerLockBits(dbPath), 0);
        EXPECT_FALSE(QFileInfo::exists(BackupLock::markerPath(dbPath)));
        EXPECT_NO_THROW(connect().executeImmediate("update EMPRESA set NOME = 'ACME' where CODIGO = 1"));
    }

    // Whether the running vxppp-cli has the company database open.
    bool attached() const {
        const QString canonical = QFileInfo(dbPath).canonicalFilePath();
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(process.processId()));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (QFileInfo(fds.filePath(fd)).symLinkTarget() == canonical) return true;
        return false;
    }

    QString program;
    QProcess process;
};

TEST_F(CliSignalsTest, ABackupStoppedBySigtermOrSigintLeavesNoArchiveAndNoLock) {
    const QString copias = dir.filePath(QStringLiteral("copias"));
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Stopped while it copies the database under the engine's lock.
        ASSERT_TRUE(startUntil({"backup", "--firma", "1", "--pasta", copias}, [&] { return headerLockBits(dbPath) != 0; }));
        stop(signal);
        EXPECT_EQ(entriesStartingWith(copias, {}), QStringList());
        expectCompanyFree();
    }
    // Stopped while it checks and compresses the copy.
    ASSERT_TRUE(startUntil({"backup", "--firma", "1", "--pasta", copias}, [&] {
        return !entriesStartingWith(copias, ".vxppp-copia-").isEmpty() && headerLockBits(dbPath) == 0 &&
               QFileInfo(dir.filePath("copias/") + entriesStartingWith(copias, ".vxppp-copia-").value(0) + "/PPP00001.GDB").size() >
                   30000000;
    }));
    QThread::msleep(300);
    stop(SIGTERM);
    EXPECT_EQ(entriesStartingWith(copias, {}), QStringList());
    expectCompanyFree();
}

TEST_F(CliSignalsTest, ARestoreStoppedOrKilledLeavesTheFolderAsItWas) {
    const QString restaurado = dir.filePath(QStringLiteral("restaurado"));
    QFile old(dir.filePath(QStringLiteral("restaurado/PPP00001.GDB")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("banco antigo");
    old.close();
    // A big archive, so that the unpacking takes a while (stored by
    // Python's zipfile: compressing 200 MB of noise would take longer).
    {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zipar")));
        QFile raw(dir.filePath(QStringLiteral("zipar/PPP00001.GDB")));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        QByteArray bytes(200 << 20, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        raw.write(bytes);
        raw.close();
        QProcess zip;
        zip.setWorkingDirectory(dir.filePath(QStringLiteral("zipar")));
        zip.start(QStringLiteral("python3"),
                  {"-c", "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED); "
                         "z.write('PPP00001.GDB'); z.close()",
                   dir.filePath(QStringLiteral("copia.zip"))});
        ASSERT_TRUE(zip.waitForFinished(120000));
        ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    }
    const QStringList restore{"restaurar", "--arquivo", dir.filePath(QStringLiteral("copia.zip")), "--pasta",
                              restaurado};
    const auto unpacking = [&] { return !entriesStartingWith(restaurado, ".vxppp-restauracao-").isEmpty(); };
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ASSERT_TRUE(startUntil(restore, unpacking));
        stop(signal);
        EXPECT_EQ(entriesStartingWith(restaurado, {}), QStringList{QStringLiteral("PPP00001.GDB")});
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("banco antigo"));
        old.close();
    }
    // Killed: its work folder is left, and the next restore removes it.
    ASSERT_TRUE(startUntil(restore, unpacking));
    stop(SIGKILL);
    const QStringList left = entriesStartingWith(restaurado, ".vxppp-restauracao-");
    ASSERT_EQ(left.size(), 1);
    backdateBy(dir.filePath("restaurado/" + left[0]), 120);
    process.start(program, restore);
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(entriesStartingWith(restaurado, {}), QStringList{QStringLiteral("PPP00001.GDB")});
    EXPECT_EQ(QFileInfo(old).size(), qint64(200 << 20));
}

// A restore takes the company database out of use before it unpacks the
// archive: an import started while it unpacks is refused at once and loses
// nothing, and the restore then puts the archive's database in place. A
// restore killed while it unpacks leaves the database as it was, and the
// next program to open the company puts it back into use.
TEST_F(CliSignalsTest, ARestoreHoldsTheCompanyOutOfUseWhileItUnpacksAndAKilledOnesIsBroughtBack) {
    // The company's payroll, for the import.
    const QString folha = dir.filePath(QStringLiteral("folha"));
    payroll_tables::writeDados(folha + QStringLiteral("/firma1"), {});
    payroll_tables::writeSecao(folha + QStringLiteral("/firma1"), {{"1", "SOLDA", ""}, {"7", "ESTOQUE", ""}});
    payroll_tables::writeFuncao(folha + QStringLiteral("/firma1"), {{"1", "SOLDADOR", "010105"}});
    payroll_tables::writeFunciona(folha + QStringLiteral("/firma1"), {});
    {
        IniFile ini(dir.filePath(QStringLiteral("VxPPP.ini")));
        ini.setValue(kSectionImportacao, kKeyFirma, folha + u'/');
        ini.save();
    }
    const auto sectors = [&] {
        fb::Connection c = connect();
        fb::Transaction t(c);
        fb::Statement q(t, QStringLiteral("select NOME from SETOR order by NOME"));
        q.execute();
        QStringList names;
        while (q.fetch()) names << q.value(0).toString();
        return names;
    };
    connect().executeImmediate("update EMPRESA set INTEGRADO_FO = 'S', CAMINHO_FO = 'firma1'");
    // The archive: the database as it is now, with a sector of its own.
    connect().executeImmediate("insert into SETOR (CODIGO, NOME) values (2, 'DA COPIA')");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zipar")));
    ASSERT_TRUE(QFile::copy(dbPath, dir.filePath(QStringLiteral("zipar/PPP00001.GDB"))));
    {
        QProcess zip;
        zip.setWorkingDirectory(dir.filePath(QStringLiteral("zipar")));
        zip.start(QStringLiteral("python3"),
                  {"-c", "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED); "
                         "z.write('PPP00001.GDB'); z.close()",
                   dir.filePath(QStringLiteral("copia.zip"))});
        ASSERT_TRUE(zip.waitForFinished(120000));
        ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    }
    connect().executeImmediate("delete from SETOR where CODIGO = 2");
    connect().executeImmediate("insert into SETOR (CODIGO, NOME) values (3, 'DEPOIS DA COPIA')");

    const QStringList restore{"restaurar", "--arquivo", dir.filePath(QStringLiteral("copia.zip")), "--pasta",
                              dir.path()};
    // Unpacking: its first entry is being written in its work folder.
    const auto unpacking = [&] {
        const QStringList work = entriesStartingWith(dir.path(), ".vxppp-restauracao-");
        return !work.isEmpty() && QFileInfo::exists(dir.filePath(work[0] + QStringLiteral("/0")));
    };
    const auto importar = [&](QString* said) {
        QProcess other;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        other.setProcessEnvironment(environment);
        other.start(program, {"importar", "--firma", "1", "--atualizar"});
        EXPECT_TRUE(other.waitForFinished(120000));
        *said = QString::fromUtf8(other.readAllStandardOutput() + other.readAllStandardError());
        return other.exitCode();
    };

    // Held still while it unpacks, the import runs and is refused.
    ASSERT_TRUE(startUntil(restore, unpacking));
    ::kill(pid_t(process.processId()), SIGSTOP);
    QString said;
    EXPECT_EQ(importar(&said), 1);
    EXPECT_TRUE(said.contains(kMsgBancoForaDeUso)) << said.toStdString();
    ::kill(pid_t(process.processId()), SIGCONT);
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(sectors(), (QStringList{QStringLiteral("DA COPIA"), QStringLiteral("SOLDA")}))
        << "the archive's database, and nothing of the refused import";
    EXPECT_FALSE(QFileInfo::exists(dbPath + QStringLiteral(".vxppp-restauracao")));
    EXPECT_EQ(importar(&said), 0) << said.toStdString();
    EXPECT_EQ(sectors(), (QStringList{QStringLiteral("DA COPIA"), QStringLiteral("ESTOQUE"), QStringLiteral("SOLDA")}));

    // Killed while it unpacks: the next import finds the database as it
    // was, brings it back into use, and says so.
    ASSERT_TRUE(startUntil(restore, unpacking));
    stop(SIGKILL);
    EXPECT_TRUE(QFileInfo::exists(dbPath + QStringLiteral(".vxppp-restauracao")));
    EXPECT_EQ(importar(&said), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("foi posto em uso de novo"))) << said.toStdString();
    EXPECT_EQ(sectors(), (QStringList{QStringLiteral("DA COPIA"), QStringLiteral("ESTOQUE"), QStringLiteral("SOLDA")}));
    expectCompanyFree();
}

TEST_F(CliSignalsTest, APrintRunStoppedWritesNoFileAndNoEmissionDate) {
    const QString pdf = dir.filePath(QStringLiteral("saida/ppps.pdf"));
    const auto emitted = [&] {
        fb::Connection c = connect();
        return firstValue(c, QStringLiteral("select count(*) from MOV where DT_EMISSAO is not null")).toInt();
    };
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // At work: attached to the company database for a while, laying out
        // its 1,500 PPPs (which takes far longer).
        QElapsedTimer since;
        ASSERT_TRUE(startUntil({"ppp", "--firma", "1", "--setor", "1", "1", "--pdf", pdf}, [&] {
            if (!attached()) return false;
            if (!since.isValid()) since.start();
            return since.elapsed() > 2000;
        }));
        stop(signal);
        EXPECT_EQ(entriesStartingWith(dir.filePath(QStringLiteral("saida")), {}), QStringList());
        EXPECT_EQ(emitted(), 0);
        expectCompanyFree();
    }
}

TEST_F(CliSignalsTest, AChecksRunStoppedEndsWithTheSignalsStatus) {
    // At work: attached to the company database, reading its PPPs.
    ASSERT_TRUE(startUntil({"verificar", "--firma", "1", "--todos"}, [&] { return attached(); }));
    stop(SIGTERM);
    expectCompanyFree();
}

}  // namespace
