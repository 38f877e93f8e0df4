// Backs up a company with 10,000 PPPs as the "Backup" window does (the
// file read under the backup lock, compressed, the archive read back and
// checked) beside compressing the same file bare, at the same deflate
// level: libzip's plain add, and the `zip` program when it is installed.
// Prints the times and the ratios.
//
//   build/bin/backup_bench [ppps] [runs]

#include "bench_support.h"

#include "data/sDM.h"
#include "utilities/backup/database_backup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <zip.h>

namespace {

struct Run {
    double ms;
    qint64 bytes;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class Work>
Run timed(const QString& archive, Work&& work) {
    QFile::remove(archive);
    QElapsedTimer t;
    t.start();
    work();
    return {double(t.nsecsElapsed()) / 1e6, QFileInfo(archive).size()};
}

void bareLibzip(const QString& database, const QString& archive) {
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t* source = zip_source_file(za, QFile::encodeName(database).constData(), 0, -1);
    const zip_int64_t index = zip_file_add(za, "PPP00001.GDB", source, 0);
    zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);  // the level the backup uses
    if (!za || !source || index < 0 || zip_close(za) != 0) std::fprintf(stderr, "libzip failed\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int ppps = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;

    std::printf("filling a company with %d PPPs...\n", ppps);
    BenchCompany company(ppps);
    const QString database = company.databasePath();
    std::printf("database: %.1f MB\n", double(QFileInfo(database).size()) / 1e6);

    SilentPrompts prompts;
    TfrmDM dm(prompts, company.folder());
    dm.vgbusuarioBD = "SYSDBA";
    dm.vgbSenhaBD = "masterkey";
    dm.setDatabaseName(database);
    dm.openConnection();

    const QString out = company.folder() + "/saida";
    QDir().mkpath(out);
    // A fixed clock: every run writes the same archive, removed before it.
    const auto clock = [] { return QDateTime(QDate(2025, 1, 1), QTime(12, 0)); };
    const QString ourArchive = out + "/bkp_VXPPP_010125_1200.zip";
    const QString zipProgram = QStandardPaths::findExecutable("zip");
    std::vector<double> ours, libzip, zipTool;
    qint64 oursBytes = 0, libzipBytes = 0, zipBytes = 0;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so that the disk cache favours none of them.
        const Run a = timed(ourArchive, [&] {
            DatabaseBackup backup(dm, prompts, clock);
            if (backup.BackupExecute(out) != DatabaseBackup::Outcome::Done) std::fprintf(stderr, "backup failed\n");
        });
        ours.push_back(a.ms);
        oursBytes = a.bytes;

        const Run b = timed(out + "/bare.zip", [&] { bareLibzip(database, out + "/bare.zip"); });
        libzip.push_back(b.ms);
        libzipBytes = b.bytes;

        if (!zipProgram.isEmpty()) {
            const Run c = timed(out + "/zip.zip", [&] {
                QProcess::execute(zipProgram, {"-q", "-j", out + "/zip.zip", database});
            });
            zipTool.push_back(c.ms);
            zipBytes = c.bytes;
        }
    }

    std::printf("backup (lock, compress, read back, checked): median %8.0f ms  %6.1f MB\n", median(ours),
                double(oursBytes) / 1e6);
    std::printf("libzip bare add of the same file:            median %8.0f ms  %6.1f MB\n", median(libzip),
                double(libzipBytes) / 1e6);
    if (!zipTool.empty())
        std::printf("zip -q of the same file:                     median %8.0f ms  %6.1f MB\n", median(zipTool),
                    double(zipBytes) / 1e6);
    std::printf("ratio backup / libzip bare add: %.2f\n", median(ours) / median(libzip));
    if (!zipTool.empty()) std::printf("ratio backup / zip:             %.2f\n", median(ours) / median(zipTool));
    return 0;
}
