// The pictures of the import and of "Atualizar da Folha" for the README, as
// a user sees them on a 1024 x 768 screen: a company is created, a payroll
// written (a sample of a small factory), imported through the import window
// with "Incluir demitidos", then a month later's payroll read in "Atualizar
// da Folha". The windows are driven through their widgets and the whole
// screen is grabbed. Run under a display of that size:
//
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bin/payroll_update_screenshot docs
//
// Built with everything, never run by the tests.
#include "payroll_tables.h"
#include "scripted_prompts.h"

#include "controls/date_edit.h"
#include "data/company_database_creation.h"
#include "data/fb/connection.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/schema_scripts.h"
#include "data/sDM.h"
#include "payroll/import/sUtiAtualizaFolha.h"
#include "payroll/import/sUtiImportacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

namespace {

using payroll_tables::Funciona;

// Builds one payroll record; sex, work card and PIS come from the code alone, so every run writes
// the same values: code 3 gives sexo "2" (3 % 3 == 0), carteira 1000111 (1000000 + 3 * 37) and PIS
// 12000023757 (12000000000 + 3 * 7919), while code 4 gives sexo "1".
Funciona employee(int codigo, const char* nome, const char* secao, const char* funcao, const char* admissao) {
    Funciona f;
    f.codigo = std::to_string(codigo);
    f.nome = nome;
    f.secao = secao;
    f.funcao = funcao;
    f.admissao = admissao;
    f.sexo = codigo % 3 == 0 ? "2" : "1";
    f.carteira = std::to_string(1000000 + codigo * 37);
    f.pis = std::to_string(12000000000LL + codigo * 7919);
    return f;
}

// Ten employees, codes 3 to 12, in this order; code 12 is already dismissed, and main clicks
// Incluir demitidos before confirming the import.
std::vector<Funciona> monthOne() {
    return {employee(3, "PATRÍCIA DE SOUZA GOMES", "1", "11", "20150302"),
            employee(4, "OTÁVIO FALCÃO MENDONÇA", "2", "12", "20160711"),
            employee(5, "CONRADO PEREIRA ROCHA", "2", "12", "20170403"),
            employee(6, "JOÃO DA CONCEIÇÃO NOGUEIRA", "3", "13", "20180918"),
            employee(7, "ANA PAULA FERREIRA", "3", "13", "20190114"),
            employee(8, "ANTÔNIO MARCOS LIMA", "2", "12", "20190805"),
            employee(9, "FRANCISCA DAS CHAGAS", "1", "11", "20200210"),
            employee(10, "THIAGO DAS NEVES MENDONÇA", "4", "14", "20210301"),
            employee(11, "LÚCIA HELENA ARAÚJO", "1", "10", "20220104"),
            [] {
                Funciona f = employee(12, "PEDRO HENRIQUE COSTA", "2", "12", "20140106");
                f.situacao = "D";
                f.demissao = "20260630";
                return f;
            }()};
}

// A month later: renamed and moved house, dismissed, moved to another sector
// (same function) and to another function, a new hire, a record with an
// impossible date, and a blank address.
std::vector<Funciona> monthTwo() {
    // The indexes follow monthOne's order, so month[0] is code 3 and month[7] is code 10;
    // reordering monthOne changes which employee each change hits.
    std::vector<Funciona> month = monthOne();
    month[0].situacao = "D";
    month[0].demissao = "20261130";
    // Code 4 moves from sector 2 to 3 and keeps function 12; code 5 below keeps sector 2 and moves
    // from function 12 to 14.
    month[1].secao = "3";
    month[2].funcao = "14";
    month[3].nome = "JOÃO DA CONCEIÇÃO NOGUEIRA FILHO";
    month[4].endereco = "";
    month[5].endereco = "RUA DAS PALMEIRAS, 100";
    month[7].nome = "THIAGO DAS NEVES MENDONÇA JÚNIOR";
    // Code 11's admission moves from 4 to 10 January 2022.
    month[8].admissao = "20220110";
    // The new hire is admitted on 1 December 2026, the change date main types into the update
    // window.
    month.push_back(employee(13, "BEATRIZ GOMES OLIVEIRA", "1", "11", "20261201"));
    Funciona impossible = employee(14, "CARLOS EDUARDO SANTOS", "1", "11", "20990101");
    month.push_back(impossible);
    return month;
}

// Waits while Qt keeps processing events, so windows can repaint: 300 ms by default before a grab,
// 50 ms per round in the import's polling loop.
void settle(int ms = 300) { QTest::qWait(ms); }

// Window id 0 grabs the whole primary screen, frames and all; returns false when the PNG can't be
// written, and main then exits with 1.
bool grabScreen(const QString& path) {
    settle();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    return screen.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Exactly one argument, the folder the PNGs go to; anything else prints the usage and exits
    // with 2.
    if (argc != 2) {
        std::fprintf(stderr, "uso: payroll_update_screenshot PASTA\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The temporary folder holds the program folder, the payroll folder with firma1 and the
    // database, and is removed when main returns.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("bin"));
    const QString folha = dir.filePath(QStringLiteral("folha"));
    const QString firma1 = folha + QStringLiteral("/firma1");
    QDir().mkpath(program);
    QDir().mkpath(firma1);
    const QString database = dir.filePath(QStringLiteral("PPP00001.GDB"));
    createCompanyDatabase(withCredentialsLine(creationScriptTemplate(), "SYSDBA", "masterkey"), seedScript(), database);
    {
        // The scope closes this connection and transaction before dm opens its own.
        fb::Connection connection = fb::Connection::attach({database, "SYSDBA", "masterkey"});
        fb::Transaction t(connection);
        // Company 1 points CAMINHO_FO at firma1, the subfolder under the ini's FIRMA where the
        // payroll tables are written below.
        for (const char* sql :
             {"insert into EMPRESA (CODIGO, NOME, CPF_CNPJ, INTEGRADO_FO, CAMINHO_FO) values (1, 'METALÚRGICA "
              "EXEMPLO LTDA', '86.420.975/0001-94', 'S', 'firma1')",
              // Functions the user had registered with their exposures: the import keeps what he recorded.
              "insert into FUNCAO (CODIGO, NOME, CBO) values (11, 'SOLDADOR', '724315')",
              "insert into FUNCAO_EXPOSICAO (COD_FUNCAO, TIPO, FATOR_RISCO, INTESID_CONCENT, TECNICA_UTILIZADA, "
              "EPC_EFICAZ, EPI_EFICAZ, CA_EPI) values (11, 'F', 'RUÍDO', '88 dB(A)', 'DOSIMETRIA', 'S', 'S', '12345')",
              "insert into FUNCAO (CODIGO, NOME, CBO) values (12, 'PINTOR', '716610')",
              "insert into FUNCAO_EXPOSICAO (COD_FUNCAO, TIPO, FATOR_RISCO, INTESID_CONCENT, TECNICA_UTILIZADA, "
              "EPC_EFICAZ, EPI_EFICAZ, CA_EPI) values (12, 'Q', 'TOLUENO', '40 ppm', 'NHO 02', 'S', 'S', '54321')"})
            t.executeImmediate(QString::fromUtf8(sql));
        t.commit();
    }
    // The ini sits in the folder dm is given as its program folder; FIRMA is the payroll folder
    // with a trailing slash.
    IniFile ini(program + QStringLiteral("/VxPPP.ini"));
    ini.setValue(kSectionImportacao, kKeyFirma, folha + u'/');
    ini.save();

    // DADOS is written with default fields; function 12 is PINTOR in the database but PINTOR DE
    // ESTRUTURAS here, and functions 10, 13 and 14 exist only here.
    payroll_tables::writeDados(firma1, {});
    payroll_tables::writeSecao(firma1, {{"1", "SOLDA", ""}, {"2", "PINTURA", ""}, {"3", "EXPEDIÇÃO", ""},
                                        {"4", "ADMINISTRAÇÃO", ""}});
    payroll_tables::writeFuncao(firma1, {{"10", "AUXILIAR DE PRODUÇÃO", "784205"}, {"11", "SOLDADOR", "724315"},
                                         {"12", "PINTOR DE ESTRUTURAS", "716610"}, {"13", "CONFERENTE", "414215"},
                                         {"14", "AUXILIAR ADMINISTRATIVO", "411010"}});
    payroll_tables::writeFunciona(firma1, monthOne());

    ScriptedPrompts prompts;
    TfrmDM dm(prompts, program);
    dm.vgbusuarioBD = QStringLiteral("SYSDBA");
    dm.vgbSenhaBD = QStringLiteral("masterkey");
    dm.setDatabaseName(database);
    dm.openConnection();

    {
        // The scope destroys the import window before the update window is shown.
        TfrmUtiImportacao import(dm);
        import.show();
        import.activateWindow();
        if (!QTest::qWaitForWindowActive(&import)) return 1;
        QTest::mouseClick(import.cSetor(), Qt::LeftButton);
        QTest::mouseClick(import.cFuncao(), Qt::LeftButton);
        QTest::mouseClick(import.cFuncionario(), Qt::LeftButton);
        QTest::mouseClick(import.cIncluirDemitidos(), Qt::LeftButton);
        QTest::mouseClick(import.btnConfirma(), Qt::LeftButton);
        while (import.isImporting()) settle(50);
        if (!grabScreen(out + QStringLiteral("/importacao.png"))) return 1;
    }

    // A month later; THIAGO's PPP was issued and finalized meanwhile.
    payroll_tables::writeFunciona(firma1, monthTwo());
    {
        fb::Connection connection = fb::Connection::attach({database, "SYSDBA", "masterkey"});
        fb::Transaction t(connection);
        // COD_FUNC_FO holds the payroll code padded to five digits, so '00010' is THIAGO, code 10.
        t.executeImmediate(QStringLiteral("update MOV set STATUS = 'B' where COD_FUNC_FO = '00010'"));
        t.commit();
    }
    TfrmUtiAtualizaFolha update(dm);
    update.show();
    update.activateWindow();
    if (!QTest::qWaitForWindowActive(&update)) return 1;
    // Focus and select-all make the typed ddMMyyyy digits, 1 December 2026, replace the edit's
    // contents; Tab then leaves the field before the tree is searched.
    update.edtDataMudanca()->setFocus();
    update.edtDataMudanca()->selectAll();
    QTest::keyClicks(update.edtDataMudanca(), QStringLiteral("01122026"));
    QTest::keyClick(update.edtDataMudanca(), Qt::Key_Tab);
    // Finds the first item at any depth whose text starts with Funcionário 10 and selects it so
    // the picture shows it highlighted; with no match the grab goes on without a selection.
    const auto found = update.proposalsTree()->findItems(QStringLiteral("Funcionário 10"),
                                                          Qt::MatchStartsWith | Qt::MatchRecursive);
    if (!found.isEmpty()) {
        update.proposalsTree()->setFocus();
        update.proposalsTree()->setCurrentItem(found.front());
    }
    if (!grabScreen(out + QStringLiteral("/atualizar-da-folha.png"))) return 1;
    // After the grab, each message the scripted prompts collected is printed to stderr.
    for (const QString& text : prompts.texts()) std::fprintf(stderr, "%s\n", qPrintable(text));
    return 0;
}
