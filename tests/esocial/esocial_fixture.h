#pragma once

#include "company_db.h"
#include "data/ini_file.h"
#include "esocial/esocial_settings.h"
#include "esocial/event_generation.h"
#include "sst_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <vector>

// A company with the SST data of the fixture and PPP 7 (six events), reached
// through a data module; events go to a folder of the test's own.
class EsocialDbTest : public DataModuleDbTest {
public:
    void SetUp() override {
        DataModuleDbTest::SetUp();
        insertSstCompany(dm->IBTransaction1());
        insertSstPpps(dm->IBTransaction1(), 7, 1);
        ASSERT_TRUE(out.isValid());
        setSchemas(schemaFolder());
    }

    // The official schemas beside the project, when they are there.
    static QString schemaFolder() {
#ifdef VX_ESOCIAL_DIR
        return QStringLiteral(VX_ESOCIAL_DIR "/xsd");
#else
        return {};
#endif
    }

    void setIni(const QString& key, const QString& value) {
        IniFile ini(dm->pppIniPath());
        ini.setValue(kSectionEsocial, key, value);
        ini.save();
    }
    void setSchemas(const QString& folder) { setIni(QString(kKeyEsquemas), folder); }

    esocial::GenerationRequest request(const PppSelection& selection = PppSelection::todos()) const {
        esocial::GenerationRequest r;
        r.selection = selection;
        r.pasta = out.path();
        return r;
    }

    struct Outcome {
        std::vector<esocial::PppResult> ppps;
        esocial::GenerationTotals totals;
        QStringList notes;
        const esocial::PppResult& ppp(int codigo) const {
            for (const auto& p : ppps)
                if (p.codigo == codigo) return p;
            throw std::logic_error("no result for that PPP");
        }
    };

    // A whole run, as the command line makes it.
    Outcome generate(esocial::GenerationRequest r, const QDateTime& at = QDateTime(QDate(2024, 5, 6), QTime(10, 20, 30))) {
        esocial::EventGeneration generation(*dm);
        generation.clock = [at] { return at; };
        Outcome o;
        generation.onResult = [&o](const esocial::PppResult& p) { o.ppps.push_back(p); };
        generation.start(std::move(r));
        while (generation.step()) {
        }
        o.totals = generation.totals();
        o.notes = generation.notes();
        return o;
    }

    QVariant scalar(const QString& sql, const QVariant& code = {}) { return firstValue(dm->IBDatabase1(), sql, code); }

    QStringList eventFiles() const {
        return QDir(out.path()).entryList({QStringLiteral("ID*.xml")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir out;
};

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a program; its exit status, with what it wrote in `output`.
inline int runProgram(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) return -1;
    if (output) *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
