// Scans a 50,000-employee payroll table for a name that no employee holds,
// through the payroll employee lookup shown on screen (F2, the quick locate
// and then the scan, letting input through as the window does), beside the
// raw read of the same file through the payroll layer: opening FUNCIONA and
// reading every employee's name. Also shown: the names read over the table
// already open, which is the scan's own share of the raw read.
// Target: the scan within 2x the raw read. Best of 40 rounds: a shared
// machine is busy in bursts.
//
//   build/bin/payroll_lookup_bench [employees]

#include "bench_support.h"
#include "funciona_fixture.h"

#include "data/sDM.h"
#include "payroll/dbf_table.h"
#include "payroll/sUtiConsVXFolha.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QComboBox>
#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

const char* const kFirstNames[] = {"JOSE CARLOS", "MARIA APARECIDA", "João Batista", "ANA PAULA",
                                   "ANTONIO", "FRANCISCA", "Márcio", "LUCIA HELENA"};
const char* const kLastNames[] = {"DA SILVA SANTOS", "SOUZA LIMA", "da Conceição", "DE OLIVEIRA",
                                  "PEREIRA GOMES", "Araújo Ferreira", "COSTA E SILVA"};

std::vector<funciona_fixture::Employee> employees(int count) {
    std::vector<funciona_fixture::Employee> out;
    out.reserve(size_t(count));
    const QDate start(1990, 1, 1);
    for (int i = 0; i < count; ++i) {
        funciona_fixture::Employee e;
        e.codigo = i + 1;
        e.nome = QStringLiteral("%1 %2 %3")
                     .arg(QString::fromUtf8(kFirstNames[i % 8]), QString::fromUtf8(kLastNames[(i / 8) % 7]))
                     .arg(i);
        e.admissao = start.addDays((i * 7919) % 12000).toString(QStringLiteral("yyyyMMdd"));
        e.endereco = QStringLiteral("RUA %1, %2").arg(i % 500).arg(i % 90);
        e.cidade = QStringLiteral("BELO HORIZONTE");
        e.estado = QStringLiteral("MG");
        e.pis = QString::number(10000000000LL + i);
        out.push_back(e);
    }
    return out;
}

// The raw read: the payroll layer opens the file and every name is read.
double rawRead(const QString& folder) {
    QElapsedTimer t;
    t.start();
    payroll::DbfTable table(folder, QStringLiteral("Funciona"));
    const int nome = table.fieldIndex(QStringLiteral("NOME_FUN"));
    qsizetype characters = 0;
    for (table.first(); !table.eof(); table.next()) characters += table.text(nome).size();
    const double elapsed = ms(t);
    if (characters == 0) std::printf("no names read\n");
    return elapsed;
}

// Every name read over the table already open, in the lookup's order.
double namesOverOpenTable(payroll::DbfTable& table) {
    QElapsedTimer t;
    t.start();
    const int nome = table.fieldIndex(QStringLiteral("NOME_FUN"));
    qsizetype characters = 0;
    for (int row = 0; row < table.recordCount(); ++row) characters += table.textAt(row, nome).size();
    const double elapsed = ms(t);
    if (characters == 0) std::printf("no names read\n");
    return elapsed;
}

// Only counts what the lookup says: every scan must end "Registro não encontrado!".
class CountingPrompts : public SilentPrompts {
public:
    void message(MessageKind, const QString& text, const QString& = {}) override {
        if (text == QStringLiteral("Registro não encontrado!")) ++notFound;
    }
    int notFound = 0;
};

// F2 on the shown window for a text no name holds: locate, then the scan.
double scan(TfrmUtiConsVXFolha& lookup) {
    lookup.setSearchField(QStringLiteral("NOME_FUN"));
    lookup.Edit1()->setText(QStringLiteral("ninguém com este nome"));
    QElapsedTimer t;
    t.start();
    lookup.BtnLocalizarClick();
    return ms(t);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(10, atoi(argv[1])) : 50000;
    QTemporaryDir dir;
    funciona_fixture::writeFunciona(dir.path(), employees(count));

    CountingPrompts prompts;
    TfrmDM dm(prompts, dir.path());
    payroll::DbfTable funciona(dir.path(), QStringLiteral("Funciona"));
    funciona.openIndexes({QStringLiteral("FODATFUN"), QStringLiteral("FONOMFUN"), QStringLiteral("FOCODFUN")});
    TfrmUtiConsVXFolha lookup(dm, funciona, [](const payroll::DbfTable&) { return false; });
    lookup.show();
    QCoreApplication::processEvents();

    // The three are measured side by side in every round, so that a busy
    // moment of the machine weighs on all of them alike; the best round of
    // each counts.
    constexpr int kRounds = 40;
    double raw = 1e300, names = 1e300, scanned = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        raw = std::min(raw, rawRead(dir.path()));
        names = std::min(names, namesOverOpenTable(funciona));
        scanned = std::min(scanned, scan(lookup));
    }

    std::printf("payroll lookup, %d employees (best of %d rounds)\n", count, kRounds);
    std::printf("  raw read (open FUNCIONA, read every name)  %8.1f ms\n", raw);
    std::printf("  names read over the open table             %8.1f ms\n", names);
    std::printf("  scan for a name nobody has (F2 on screen)  %8.1f ms\n", scanned);
    std::printf("  scan / raw read = %.2f (target <= 2.0)\n", scanned / raw);
    if (prompts.notFound != kRounds) {
        std::printf("  but %d of %d scans ended \"Registro não encontrado!\"\n", prompts.notFound, kRounds);
        return 1;
    }
    return 0;
}
