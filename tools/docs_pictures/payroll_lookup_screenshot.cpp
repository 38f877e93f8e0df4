// Draws the payroll employee lookup over a small sample payroll into a PNG,
// for the README: build/bin/payroll_lookup_screenshot docs/consulta-folha.png
// Built with the tests, never run by them.
#include "funciona_fixture.h"
#include "scripted_prompts.h"

#include "data/sDM.h"
#include "payroll/dbf_table.h"
#include "payroll/sUtiConsVXFolha.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: payroll_lookup_screenshot ARQUIVO.png\n");
        return 2;
    }
    // The temporary folder holds the generated Funciona table and the data module's files, and it
    // is removed when main returns.
    QTemporaryDir dir;
    using E = funciona_fixture::Employee;
    // Address, document and status fields are fixed for every row. The carteira and PIS values are
    // derived from the code so that each row differs: code 12 gives carteira 1000444 (1000000 +
    // 12×37) and PIS 12000095028 (12000000000 + 12×7919).
    const auto employee = [](int codigo, const char* nome, const char* admissao, const char* endereco,
                             const char* bairro, int secao, int funcao, int sexo) {
        E e;
        e.codigo = codigo;
        e.nome = QString::fromUtf8(nome);
        e.admissao = admissao;
        e.endereco = QString::fromUtf8(endereco);
        e.bairro = QString::fromUtf8(bairro);
        e.cidade = QStringLiteral("BELO HORIZONTE");
        e.cep = QStringLiteral("30110-000");
        e.estado = QStringLiteral("MG");
        e.secao = secao;
        e.funcao = funcao;
        e.sexo = sexo;
        e.nascimento = QStringLiteral("19800415");
        e.carteira = QString::number(1000000 + codigo * 37);
        e.serie = QStringLiteral("0012");
        e.ufCarteira = QStringLiteral("MG");
        e.pis = QString::number(12000000000LL + codigo * 7919);
        e.situacao = QStringLiteral("A");
        return e;
    };
    // The fourteen employees are written as the Funciona table in the folder. Many names carry
    // accents, which the unaccented search below has to match through.
    funciona_fixture::writeFunciona(
        dir.path(),
        {employee(12, "JOSÉ CARLOS DA SILVA", "20080303", "RUA DOS GUAJAJARAS, 120", "CENTRO", 1, 1, 1),
         employee(15, "MARIA APARECIDA SOUZA", "20090112", "AV. AFONSO PENA, 1500", "FUNCIONÁRIOS", 2, 3, 2),
         employee(21, "JOÃO BATISTA PEREIRA", "20100520", "RUA ESPÍRITO SANTO, 45", "CENTRO", 1, 2, 1),
         employee(27, "ANA PAULA FERREIRA", "20110801", "RUA DA BAHIA, 900", "LOURDES", 3, 4, 2),
         employee(33, "ANTÔNIO MARCOS LIMA", "20120214", "RUA TUPIS, 77", "BARRO PRETO", 1, 1, 1),
         employee(38, "FRANCISCA DAS CHAGAS", "20130910", "RUA CURITIBA, 300", "CENTRO", 2, 3, 2),
         employee(41, "PEDRO HENRIQUE COSTA", "20140106", "AV. AMAZONAS, 2100", "PRADO", 1, 2, 1),
         employee(44, "LÚCIA HELENA ARAÚJO", "20150302", "RUA PERNAMBUCO, 510", "SAVASSI", 3, 4, 2),
         employee(52, "CARLOS EDUARDO SANTOS", "20160711", "RUA DOS TIMBIRAS, 88", "CENTRO", 1, 1, 1),
         employee(58, "JOAQUIM JOSÉ DA CONCEIÇÃO", "20170403", "RUA SERGIPE, 1200", "FUNCIONÁRIOS", 2, 2, 1),
         employee(63, "BEATRIZ GOMES OLIVEIRA", "20180918", "RUA PADRE EUSTÁQUIO, 33", "CARLOS PRATES", 3, 3, 2),
         employee(67, "RAIMUNDO NONATO ALVES", "20190225", "AV. DO CONTORNO, 4500", "SANTA EFIGÊNIA", 1, 1, 1),
         employee(70, "JOSEFA MARIA DA SILVA", "20200615", "RUA ITAPECERICA, 210", "LAGOINHA", 2, 4, 2),
         employee(74, "MARCOS VINÍCIUS ROCHA", "20210104", "RUA CAETÉS, 65", "CENTRO", 1, 2, 1)});
    payroll::DbfTable funciona(dir.path(), QStringLiteral("Funciona"));
    // The table is opened together with these three indexes before the lookup is built on it.
    funciona.openIndexes({QStringLiteral("FODATFUN"), QStringLiteral("FONOMFUN"), QStringLiteral("FOCODFUN")});

    ScriptedPrompts prompts;
    TfrmDM dm(prompts, dir.path());
    // The last argument is a predicate over the table, and here it answers false for any table.
    TfrmUtiConsVXFolha lookup(dm, funciona, [](const payroll::DbfTable&) { return false; });
    // Searching by the NOME_FUN field makes searchFor match employee names rather than codes.
    lookup.setSearchField(QStringLiteral("NOME_FUN"));
    lookup.show();
    // "joao" without its accent: the scan stops on JOÃO BATISTA PEREIRA.
    lookup.searchFor(QStringLiteral("joao"));
    // Processing pending events lets the window lay out and paint the located row before it is
    // grabbed.
    QApplication::processEvents();
    // The exit code is 0 when the PNG is saved and 1 when saving fails; 2 is already used for a
    // wrong argument count.
    return lookup.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
