#pragma once

#include "esocial/event_content.h"
#include "esocial/event_mapping.h"
#include "ppp/checks/ppp_check_reader.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class TfrmDM;

namespace esocial {

struct SstRecord;

// A run that cannot start, said in Portuguese; nothing was written.
class GenerationRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GenerationRequest {
    PppSelection selection;
    EventTypes tipos;
    QString pasta;
    QString certificado;  // a PKCS#12 file; empty: the events go unsigned
    QByteArray senha;     // wiped as soon as the certificate is open
    bool lotes = false;
};

enum class EventOutcome { Gerado, Retificacao, JaGerado, Recusado };

struct EventResult {
    EventType tipo = EventType::S2240;
    QDate referencia;
    EventOutcome outcome = EventOutcome::Gerado;
    QString id;           // of the event written, or of the one already there
    QStringList detalhes;  // what the user should know; for a refusal, every reason
};

struct PppResult {
    int codigo = 0;
    QString nome;
    std::vector<EventResult> eventos;
    QStringList recusas;  // the PPP gave no event at all
    QStringList avisos;
    bool recusado() const;
};

struct GenerationTotals {
    int ppps = 0;
    int pppsRecusados = 0;
    int gerados = 0;       // originals and rectifications
    int retificacoes = 0;
    int jaGerados = 0;
    int recusados = 0;     // events
    int lotes = 0;
    // What validating and signing took, for the benchmark.
    int validados = 0;
    qint64 validacaoNs = 0;
    int assinados = 0;
    qint64 assinaturaNs = 0;
};

// "3 PPPs: 5 eventos gerados (1 retificação), 2 já gerados, 1 recusado."
QString totalsText(const GenerationTotals& totals);
QString outcomeText(EventOutcome outcome);

// "Gerar Eventos SST" without a window: reads the selected PPPs, builds their
// S-2240 and S-2220 events, validates each against the official schema,
// signs it with the A1 certificate when one is given, writes it to a file
// named by its Id, logs it in ESOCIAL_EVENTO and, when asked, puts it into a
// batch. Each PPP is one unit of work: its files and its log rows are all
// written, or none (files removed, rows undone) and the run stops with the
// error, keeping the PPPs done before. The log rows of a slice of PPPs are
// committed together, once that slice's files are on the disk: one wait for
// the disk a slice, not one a file. The window runs it a PPP at a time from
// its event loop; the command line runs it to the end.
class EventGeneration {
public:
    explicit EventGeneration(TfrmDM& dm);
    ~EventGeneration();
    EventGeneration(const EventGeneration&) = delete;
    EventGeneration& operator=(const EventGeneration&) = delete;

    // Prepares a run. Refuses (GenerationRefusal, CertificateRefusal) with
    // nothing written: no event type, no folder or one that cannot be
    // written, no PPP selected, a company without the start of its SST
    // events or with a number eSocial does not take, a certificate that
    // cannot sign.
    void start(GenerationRequest request);
    // The events of the next PPP; false once none is left (the batch being
    // filled is then written).
    bool step();
    // Ends the run after the PPP being done; what was done stays.
    void cancel();

    bool isRunning() const;
    bool wasCancelled() const { return cancelled_; }
    int done() const { return done_; }
    int total() const;
    const GenerationTotals& totals() const { return totals_; }
    // What concerns the whole run: validation and signing, the batches.
    QStringList notes() const;
    // Each PPP's result, as it is done.
    std::function<void(const PppResult&)> onResult;
    // The time events are generated at; the clock unless replaced.
    std::function<QDateTime()> clock;

private:
    struct Run;
    void finish();
    // Makes the files written since the last call durable, then commits their
    // log rows; on failure rolls them back and removes the files.
    void commitSlice();
    PppResult generate(const SstRecord& ppp);

    TfrmDM& dm_;
    std::unique_ptr<Run> run_;
    GenerationTotals totals_;
    QStringList notes_;
    int done_ = 0;
    bool cancelled_ = false;
};

}  // namespace esocial
