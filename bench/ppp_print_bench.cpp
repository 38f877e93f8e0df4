// Prints 1,000 PPPs (a few rows per section each, some texts long enough to
// wrap) to one PDF through vxppp-cli's code path, beside a floor that writes
// the same pages with the same texts through QPdfWriter at fixed positions,
// without measuring or wrapping. Then runs the real vxppp-cli on 100 and on
// 1,000 PPPs and compares their peak memory.
// Targets: time within 2x the floor; peak memory for 1,000 PPPs within 1.5x
// that for 100.
//
//   build/bin/ppp_print_bench [ppps] [2022|anterior]   (the model of the form; the one in force by default)

#include "bench_support.h"

#include "cli/run_cli.h"
#include "data/fb/connection.h"
#include "data/fb/transaction.h"
#include "printing/ppp_form/ppp_print_data.h"
#include "printing/report/report_generator.h"
#include "printing/report/report_fonts.h"
#include "printing/ppp_form/sImpPPP1Nova.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <vector>

extern char** environ;

namespace {

const QString kLongActivity = QStringLiteral(
    "Opera prensas excêntricas de 60 a 150 toneladas na estampagem de peças de chapa de aço, alimentando a "
    "máquina manualmente e retirando as peças estampadas; confere as medidas das peças com paquímetro e "
    "calibradores; troca e ajusta ferramentas sob orientação do líder; mantém o posto de trabalho limpo e "
    "organizado e comunica ao líder qualquer anormalidade no equipamento.");

// A company of `ppps` PPPs whose folder is also a program folder: VxPPP.ini
// points at it, and a copy of vxppp-cli sits beside it.
class PrintCompany {
public:
    PrintCompany(int ppps, PppFormModel model) : company_(ppps), model_(model) {
        fb::Connection c = fb::Connection::attach({company_.databasePath(), "SYSDBA", "masterkey"});
        fb::Transaction t(c);
        t.executeImmediate("update FUNCAO set REQUISITOS_ATIVIDADE = '" + kLongActivity + "' where mod(CODIGO, 2) = 0");
        t.executeImmediate("update MOV_EXPOSICAO set FATOR_RISCO = 'RUIDO CONTINUO OU INTERMITENTE ACIMA', "
                           "TECNICA_UTILIZADA = 'DOSIMETRIA NHO 01 DA FUNDACENTRO', EPC_EFICAZ = 'A', "
                           "EPI_EFICAZ = 'S', CA_EPI = '12345'");
        t.executeImmediate("update MOV set OBS = 'Observações do trabalhador: " + kLongActivity +
                           "' where mod(CODIGO, 3) = 0");
        t.commit();
        company_.writeProgramIni();
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/vxppp-cli"), cli());
    }
    QString folder() const { return company_.folder(); }
    QString database() const { return company_.databasePath(); }
    QString cli() const { return folder() + QStringLiteral("/vxppp-cli"); }
    PppFormModel model() const { return model_; }
    QStringList arguments(const QString& pdf) const {
        return {QStringLiteral("ppp"),   QStringLiteral("--firma"), QStringLiteral("1"),  QStringLiteral("--setor"),
                QStringLiteral("1"),     QStringLiteral("20"),      QStringLiteral("--modelo"), formModelOption(model_),
                QStringLiteral("--pdf"), pdf};
    }

private:
    BenchCompany company_;
    PppFormModel model_;
};

// The texts of every laid-out page, kept to write the floor.
class TextPages : public report::PageSink {
public:
    void addPage(report::Page page) override {
        QStringList texts;
        for (const report::PageItem& item : page.items)
            if (item.kind == report::PageItem::Kind::Text) texts << item.text();
        pages.push_back(std::move(texts));
    }
    std::vector<QStringList> pages;
};

std::vector<QStringList> textsOfTheForm(const PrintCompany& company) {
    SilentPrompts prompts;
    fb::Connection c = fb::Connection::attach({company.database(), "SYSDBA", "masterkey"});
    fb::Transaction t(c);
    PppPrintData data(t);
    data.select(PppSelection::porSetores(1, 20));
    TfrmImpPPP1Nova form(data, company.model(), QChar(), QStringLiteral("15/03/2024"), company.folder());
    TextPages pages;
    report::generate(form.RLReport1(), pages);
    return std::move(pages.pages);
}

// The same texts on the same number of pages, one after the other at fixed
// places, in the form's font: no query, no measuring, no wrapping.
void floorRun(const std::vector<QStringList>& pages, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.setFont(report::qtFont(report::arial(8.25)));
    const double dotsPerMm = 1200 / 25.4;
    bool first = true;
    for (const QStringList& texts : pages) {
        if (!first) writer.newPage();
        first = false;
        double y = 10;
        double x = 10;
        for (const QString& text : texts) {
            painter.drawText(QPointF(x * dotsPerMm, y * dotsPerMm), text);
            y += 3.5;
            if (y > 285) {
                y = 10;
                x += 95;
            }
        }
    }
    painter.end();
}

void cliRun(const PrintCompany& company, const QString& pdf, QString* said) {
    QString out, err;
    QTextStream o(&out), e(&err);
    if (cli::runCli(company.folder(), company.arguments(pdf), o, e) != 0)
        std::fprintf(stderr, "vxppp-cli falhou: %s\n", qPrintable(err));
    *said = out.trimmed();
}

// Peak resident memory of the real vxppp-cli run on `company`, in MiB.
double peakMemory(const PrintCompany& company) {
    return peakMemoryOfRun(company.cli(), company.arguments(company.folder() + QStringLiteral("/memoria.pdf")));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int ppps = argc > 1 ? std::max(10, atoi(argv[1])) : 1000;
    const PppFormModel model =
        formModelFromOption(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString()).value_or(PppFormModel::Vigente2022);

    PrintCompany large(ppps, model);
    PrintCompany small(ppps / 10, model);
    const std::vector<QStringList> texts = textsOfTheForm(large);

    QString said;
    std::vector<Cost> cliRuns, floorRuns;
    for (int i = 0; i < 3; ++i) {
        cliRuns.push_back(measure([&] { cliRun(large, large.folder() + QStringLiteral("/ppps.pdf"), &said); }));
        floorRuns.push_back(measure([&] { floorRun(texts, large.folder() + QStringLiteral("/piso.pdf")); }));
    }
    const Cost cli = median(cliRuns), floor = median(floorRuns);
    const double memorySmall = peakMemory(small), memoryLarge = peakMemory(large);

    std::printf("PPP form to PDF, %s, %d PPPs, %zu pages (median of 3, offscreen)\n", qPrintable(formModelName(model)),
                ppps, texts.size());
    std::printf("  vxppp-cli ppp:    %8.1f ms wall, %8.1f ms processor  (%s)\n", cli.wall, cli.cpu, qPrintable(said));
    std::printf("  QPdfWriter floor: %8.1f ms wall, %8.1f ms processor\n", floor.wall, floor.cpu);
    std::printf("  ratio: wall %.2f, processor %.2f (target <= 2.00)\n", cli.wall / floor.wall, cli.cpu / floor.cpu);
    std::printf("  peak memory of vxppp-cli: %d PPPs %.1f MiB, %d PPPs %.1f MiB, ratio %.2f (target <= 1.50)\n",
                ppps / 10, memorySmall, ppps, memoryLarge, memoryLarge / memorySmall);
    return 0;
}
