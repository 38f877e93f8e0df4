// Generates the S-2240 and S-2220 events of 5,000 PPPs (three exposures and
// four exams each: three S-2240 and three S-2220 per PPP) through
// `vxppp-cli esocial --todos --lote`, three times on the same database as it
// was before the first: written without validation or signing, validated
// against the official schemas, and validated and signed with an A1
// certificate made here with openssl. The differences give the per-event
// cost of validating and of signing. Then runs the real vxppp-cli, validating
// and signing, on a tenth of the PPPs and on all of them and compares their
// peak memory, which must not grow with the number of events beyond one batch.
//
//   build/bin/esocial_events_bench [ppps] [schema folder]

#include "bench_support.h"

#include "cli/run_cli.h"
#include "data/company_database_creation.h"
#include "data/fb/connection.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/schema_scripts.h"
#include "esocial/esocial_settings.h"
#include "sst_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

extern char** environ;

namespace {

const QString kSenha = QStringLiteral("bench-a1");

// A program folder with a company of `ppps` PPPs ready for the SST events,
// a pristine copy of its database to start each run from, an A1
// certificate and its password file, and a copy of vxppp-cli beside them.
class EsocialCompany {
public:
    explicit EsocialCompany(int ppps) : ppps_(ppps) {
        createCompanyDatabase(withCredentialsLine(creationScriptTemplate(), "SYSDBA", "masterkey"), seedScript(),
                              database());
        {
            fb::Connection c = fb::Connection::attach({database(), "SYSDBA", "masterkey"});
            fb::Transaction t(c);
            insertSstCompany(t);
            for (int first = 1; first <= ppps; first += 500) insertSstPpps(t, first, std::min(500, ppps - first + 1));
            t.commit();
        }
        QFile::copy(database(), path("pristine.gdb"));
        IniFile ini(path("VxPPP.ini"));
        ini.setValue(kSectionInterbase, kKeyServidorNome, QStringLiteral("LOCALHOST"));
        ini.setValue(kSectionInterbase, kKeyBDNome, path("sis001.gdb"));
        ini.save();
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/vxppp-cli"), path("vxppp-cli"));

        const auto openssl = [](const QStringList& arguments) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral("openssl"), arguments);
            if (!p.waitForFinished(60000) || p.exitCode() != 0)
                std::fprintf(stderr, "openssl falhou: %s\n", p.readAll().constData());
        };
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path("key.pem"), "-out", path("cert.pem"),
                 "-days", "30", "-subj", "/CN=ACME LTDA:86420975000194"});
        openssl({"pkcs12", "-export", "-inkey", path("key.pem"), "-in", path("cert.pem"), "-out", path("a1.pfx"),
                 "-passout", "pass:" + kSenha});
        QFile senha(path("senha.txt"));
        if (senha.open(QIODevice::WriteOnly)) senha.write(kSenha.toUtf8() + '\n');
    }

    int ppps() const { return ppps_; }
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString database() const { return path(QStringLiteral("PPP00001.GDB")); }

    // The database as it was before any event was generated, and the schema
    // folder of the run (empty: none).
    void reset(const QString& schemas) const {
        QFile::remove(database());
        QFile::copy(path("pristine.gdb"), database());
        IniFile ini(path("VxPPP.ini"));
        ini.setValue(kSectionEsocial, kKeyEsquemas, schemas);
        ini.save();
        QDir(path("eventos")).removeRecursively();
    }

    QStringList arguments(bool signing) const {
        QStringList a{"esocial", "--firma", "1", "--todos", "--lote", "--pasta", path("eventos")};
        if (signing) a << "--certificado" << path("a1.pfx") << "--senha-arquivo" << path("senha.txt");
        return a;
    }

private:
    QTemporaryDir dir_;
    int ppps_;
};

struct RunResult {
    Cost cost;
    int events = 0;
    QString totals;
};

RunResult cliRun(const EsocialCompany& company, const QString& schemas, bool signing) {
    company.reset(schemas);
    QString out, err;
    QTextStream o(&out), e(&err);
    int status = 0;
    RunResult r;
    r.cost = measure([&] { status = cli::runCli(company.folder(), company.arguments(signing), o, e); });
    o.flush();
    if (status != 0) std::fprintf(stderr, "vxppp-cli falhou (%d): %s\n", status, qPrintable(err));
    r.totals = out.trimmed().section(u'\n', -1);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+) eventos gerados")).match(r.totals);
    r.events = m.hasMatch() ? m.captured(1).toInt() : 0;
    return r;
}

// Peak resident memory of the real vxppp-cli validating and signing all the
// company's events, in MiB.
double peakMemory(const EsocialCompany& company, const QString& schemas) {
    company.reset(schemas);
    return peakMemoryOfRun(company.path("vxppp-cli"), company.arguments(true));
}

void printRun(const char* what, const RunResult& r) {
    std::printf("  %-34s %9.0f ms wall %9.0f ms cpu   %6.2f ms/evento   %s\n", what, r.cost.wall, r.cost.cpu,
                r.events ? r.cost.cpu / r.events : 0.0, qPrintable(r.totals));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int ppps = argc > 1 ? std::max(10, atoi(argv[1])) : 5000;
#ifdef VX_ESOCIAL_DIR
    QString schemas = QStringLiteral(VX_ESOCIAL_DIR "/xsd");
#else
    QString schemas;
#endif
    if (argc > 2) schemas = QString::fromLocal8Bit(argv[2]);
    if (schemas.isEmpty() || !QDir(schemas).exists()) {
        std::fprintf(stderr, "Informe a pasta dos esquemas do eSocial: esocial_events_bench [ppps] PASTA\n");
        return 2;
    }

    EsocialCompany large(ppps);
    EsocialCompany small(std::max(10, ppps / 10));

    // Warm the page cache and the schemas' files once.
    cliRun(small, schemas, true);
    const RunResult plain = cliRun(large, QString(), false);
    const RunResult validated = cliRun(large, schemas, false);
    const RunResult signedRun = cliRun(large, schemas, true);

    std::printf("eSocial S-2240 e S-2220, %d PPPs, vxppp-cli esocial --todos --lote\n", ppps);
    printRun("sem validação nem assinatura:", plain);
    printRun("com validação:", validated);
    printRun("com validação e assinatura:", signedRun);
    const int events = std::max(1, signedRun.events);
    std::printf("  por evento: validação %.3f ms cpu (%.3f ms wall), assinatura %.3f ms cpu (%.3f ms wall)\n",
                (validated.cost.cpu - plain.cost.cpu) / events, (validated.cost.wall - plain.cost.wall) / events,
                (signedRun.cost.cpu - validated.cost.cpu) / events, (signedRun.cost.wall - validated.cost.wall) / events);
    std::printf("  tudo validado e assinado: %.2fx o tempo (cpu) sem validação nem assinatura\n",
                signedRun.cost.cpu / std::max(1.0, plain.cost.cpu));

    const double smallPeak = peakMemory(small, schemas);
    const double largePeak = peakMemory(large, schemas);
    std::printf("Memória de pico do vxppp-cli, validando e assinando:\n");
    std::printf("  %5d PPPs: %7.1f MiB\n", small.ppps(), smallPeak);
    std::printf("  %5d PPPs: %7.1f MiB   (%.2fx)\n", large.ppps(), largePeak, largePeak / std::max(1.0, smallPeak));
    return 0;
}
