/*
 * Builds a throwaway installation for the application tests. A temporary root holds a program
 * folder, a payroll folder and a database folder. The program's VxPPP.ini points at the other two,
 * and the payroll folder's VXICON.INI carries the test database credentials. Tests then write
 * DADOS records and copy ready company databases into it, start a data module and main window over
 * the program folder with scripted prompts, and read committed EMPRESA rows back through a
 * connection of their own. startProgram and stopProgram keep at most one run alive, and TearDown
 * ends whatever run is left.
 */
#include "app_fixture.h"

#include "company_db.h"
#include "payroll_tables.h"

#include "app/vx_application.h"
#include "data/built_in_secrets.h"
#include "data/fb/connection.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

// The two launcher credentials come first, then the company number, its CPF/CNPJ and its name, in
// that order.
QStringList launcherArguments(const QString& firma, const QString& cpfCnpj, const QString& nome) {
    const BuiltInSecrets secrets = builtInSecrets();
    return {secrets.launcherUser, secrets.launcherPassword, firma, cpfCnpj, nome};
}

void ProgramFolderTest::SetUp() {
    // If the temporary root could not be made, the test stops here; the three folders are siblings
    // under it.
    ASSERT_TRUE(dir.isValid());
    programFolder = dir.filePath("bin");
    payrollFolder = dir.filePath("folha");
    databaseFolder = dir.filePath("bd");
    for (const QString& folder : {programFolder, payrollFolder, databaseFolder}) QDir().mkpath(folder);

    IniFile ini(programFolder + "/VxPPP.ini");
    // As the payroll program writes it: Windows separators, a trailing one.
    ini.setValue("IMPORTACAO", "FIRMA", QString(payrollFolder).replace('/', '\\') + "\\");
    ini.setValue("INTERBASE", "ServidorNome", "LOCALHOST");
    ini.setValue("INTERBASE", "BDNome", databaseFolder + "/sis001.gdb");
    ini.save();

    QFile vxicon(payrollFolder + "/VXICON.INI");
    ASSERT_TRUE(vxicon.open(QIODevice::WriteOnly));
    // Written with CRLF line ends and Latin-1 bytes; the credentials are the same ones connectTo
    // uses.
    vxicon.write("[GERAL]\r\nUC_USUARIO=" + kTestDbUser.toLatin1() + "\r\nUC_CHAVE=" + kTestDbPassword.toLatin1() + "\r\n");
}

void ProgramFolderTest::TearDown() { stopProgram(); }

void ProgramFolderTest::writeDados(int number, const DadosRecord& r) {
    // The Latin-1 bytes are read as characters, and toStdString gives UTF-8, so one accented byte
    // becomes two.
    const auto utf8 = [](const QByteArray& latin1) { return QString::fromLatin1(latin1).toStdString(); };
    // The record goes to "firma" + number (firma1 for 1), always with codigo "1" and arqFun "N".
    payroll_tables::writeDados(payrollFolder + "/firma" + QString::number(number),
                               {.codigo = "1",
                                .arqFun = "N",
                                .end = utf8(r.end),
                                .bairro = utf8(r.bairro),
                                .cidade = utf8(r.cidade),
                                .cep = utf8(r.cep),
                                .uf = utf8(r.uf),
                                .cnae = utf8(r.cnae),
                                .respons = utf8(r.respons)});
}

QString ProgramFolderTest::databasePath(int number) const {
    // The number is zero-padded to five digits: 1 gives PPP00001.GDB.
    return databaseFolder + QStringLiteral("/PPP%1.GDB").arg(number, 5, 10, QLatin1Char('0'));
}

QString ProgramFolderTest::prepareCompanyDatabase(int number) {
    // Only the file name is passed, so the copy lands exactly at databasePath(number).
    return copyCompanyDatabase(databaseFolder, QFileInfo(databasePath(number)).fileName());
}

TfrmPrincipal& ProgramFolderTest::startProgram(const QStringList& arguments) {
    // Any earlier run is ended first, and the data module is made before the window because the
    // window is given a reference to it.
    stopProgram();
    dm = std::make_unique<TfrmDM>(prompts, programFolder);
    window = std::make_unique<TfrmPrincipal>(*dm, arguments);
    return *window;
}

void ProgramFolderTest::stopProgram() {
    // The window goes first because it holds a reference to the data module.
    window.reset();
    dm.reset();
}

fb::Connection ProgramFolderTest::connectTo(int number) const {
    // ISO8859_1 matches the Latin-1 bytes the payroll records and the program store.
    return fb::Connection::attach({databasePath(number), kTestDbUser, kTestDbPassword, QStringLiteral("ISO8859_1")});
}

std::vector<QVariantMap> ProgramFolderTest::empresaRows(int number) const {
    fb::Connection connection = connectTo(number);
    std::vector<QVariantMap> rows;
    {
        fb::Transaction transaction(connection);
        fb::Statement q(transaction, "select * from EMPRESA order by CODIGO");
        q.execute();
        while (q.fetch()) {
            QVariantMap row;
            // Each row is keyed by column name, so QVariantMap orders the keys alphabetically, not
            // by column position.
            for (int i = 0; i < q.columnCount(); ++i) row.insert(q.column(i).name, q.value(i));
            rows.push_back(row);
        }
    }
    return rows;
}

// The current prompts are saved before the new ones are installed, so the destructor restores
// them; nested instances unwind in reverse order.
ErrorDisplayTo::ErrorDisplayTo(Prompts& prompts) : previous_(&VxApplication::instance()->prompts()) {
    VxApplication::instance()->setPrompts(&prompts);
}

ErrorDisplayTo::~ErrorDisplayTo() { VxApplication::instance()->setPrompts(previous_); }

// done is checked before the deadline, so a condition that holds at expiry still returns true.
// Each round processes events for up to 20 ms, then sleeps 5 ms.
bool waitUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return true;
}

