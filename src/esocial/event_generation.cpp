/*
 * Runs an eSocial event generation one PPP at a time. start checks the request and the company
 * rows, then gathers the certificate, schemas, reader, optional BatchWriter and Id generator into
 * a Run. Each step loads a slice of up to 200 PPPs and their log rows when the previous slice is
 * used up, then calls generate for one PPP. generate compares each mapped event with its log chain
 * and writes, signs and validates the new ones, saving files and rows under one savepoint.
 * commitSlice syncs the pending files and commits their rows together. finish, reached at the end
 * or through cancel, writes the last batch, commits and releases the certificate.
 */
#include "esocial/event_generation.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sDM.h"
#include "esocial/display_text.h"
#include "esocial/esocial_settings.h"
#include "esocial/event_batch.h"
#include "esocial/event_id.h"
#include "esocial/event_log.h"
#include "esocial/event_signing.h"
#include "esocial/event_xml.h"
#include "esocial/schema_validation.h"
#include "esocial/sst_reader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <utility>
#include <optional>

namespace esocial {

namespace {

// PPPs read from the database at once: enough for few selects, few enough
// that a company of any size takes the same memory.
constexpr int kPppsPerSlice = 200;

// S-2240 events are validated against the ExpRisco schema; every other type uses Monit.
SchemaKind schemaOf(EventType type) { return type == EventType::S2240 ? SchemaKind::ExpRisco : SchemaKind::Monit; }

// The log's rows of one event: PPP, type, reference date and exam type.
struct EventKey {
    EventType tipo;
    QDate referencia;
    int subtype;
    // The order covers all three fields, so two S-2220 events of one day with different exam types
    // form separate keys and separate chains.
    bool operator<(const EventKey& o) const {
        return std::tie(tipo, referencia, subtype) < std::tie(o.tipo, o.referencia, o.subtype);
    }
};

// An event made and validated, waiting to be written with the rest of its PPP.
struct Prepared {
    LoggedEvent row;
    // The serialized event, written to its file and stored with its log row.
    QByteArray bytes;
    // Kept so that the signed document can be handed to the batch writer once the files are saved.
    XmlDocument doc;
    // Ids of log rows without a receipt that this event takes over. They are deleted in the same
    // unit as the new row.
    std::vector<QString> replaced;
    EventResult result;
    Inscricao empregador;
};

}  // namespace

struct EventGeneration::Run {
    GenerationRequest request;
    EsocialSettings settings;
    std::unique_ptr<A1Certificate> certificate;
    std::unique_ptr<EsocialSchemas> schemas;
    std::unique_ptr<SstReader> reader;
    std::unique_ptr<BatchWriter> batches;
    std::unique_ptr<EventIdGenerator> ids;
    std::vector<SstRecord> slice;
    size_t next = 0;
    QHash<int, std::vector<LoggedEvent>> logged;  // the slice's log rows by PPP
    QStringList unsynced;  // event files whose log rows wait for the slice's commit
    // The number of PPPs whose files are in `unsynced`, used in the message when syncing fails.
    int unsyncedPpps = 0;
    // The batch writer's files up to this index are already synced; the files after it wait for
    // the next commitSlice.
    qsizetype batchesSynced = 0;
    bool running = false;
};

// A PPP counts as refused when the mapping refused it as a whole or when any one of its events was
// refused.
bool PppResult::recusado() const {
    if (!recusas.isEmpty()) return true;
    for (const EventResult& e : eventos)
        if (e.outcome == EventOutcome::Recusado) return true;
    return false;
}

QString outcomeText(EventOutcome outcome) {
    switch (outcome) {
    case EventOutcome::Gerado: return QStringLiteral("gerado");
    case EventOutcome::Retificacao: return QStringLiteral("retificação gerada");
    case EventOutcome::JaGerado: return QStringLiteral("já gerado");
    case EventOutcome::Recusado: return QStringLiteral("recusado");
    }
    return {};
}

// {ppps 1, gerados 3, retificacoes 1, jaGerados 0, recusados 0} gives "1 PPP: 3 eventos gerados (1
// retificação), 0 já gerados, 0 recusados."; the PPP-refusal and batch parts appear only when
// above zero.
QString totalsText(const GenerationTotals& t) {
    const auto count = [](int n, const char* one, const char* many) {
        // The literals hold accented text, hence fromUtf8. The singular form is used only for
        // exactly 1, so 0 takes the plural.
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
    };
    QString text = count(t.ppps, "PPP", "PPPs") + QStringLiteral(": ") +
                   count(t.gerados, "evento gerado", "eventos gerados");
    if (t.retificacoes > 0) text += QStringLiteral(" (") + count(t.retificacoes, "retificação", "retificações") + u')';
    text += QStringLiteral(", ") + count(t.jaGerados, "já gerado", "já gerados") + QStringLiteral(", ") +
            count(t.recusados, "recusado", "recusados");
    if (t.pppsRecusados > 0) text += QStringLiteral("; ") + count(t.pppsRecusados, "PPP com recusa", "PPPs com recusa");
    if (t.lotes > 0) text += QStringLiteral("; ") + count(t.lotes, "lote", "lotes");
    return text + u'.';
}

EventGeneration::EventGeneration(TfrmDM& dm) : clock([] { return QDateTime::currentDateTime(); }), dm_(dm) {}

EventGeneration::~EventGeneration() {
    // What was generated stays, as when cancelled.
    if (!isRunning()) return;
    try {
        cancel();
    } catch (...) {
        // Destructors never throw; the log was rolled back with its files removed.
    }
}

bool EventGeneration::isRunning() const { return run_ && run_->running; }

// 0 before any run has read its selection.
int EventGeneration::total() const { return run_ && run_->reader ? int(run_->reader->codes().size()) : 0; }

QStringList EventGeneration::notes() const { return notes_; }

void EventGeneration::start(GenerationRequest request) {
    if (isRunning()) throw GenerationRefusal("Uma geração de eventos já está em andamento.");
    // The previous run's totals, notes and Run are cleared here, so what is reported afterwards
    // describes only this run, even one refused below.
    totals_ = {};
    notes_.clear();
    done_ = 0;
    cancelled_ = false;
    run_.reset();

    // The password goes on only by moving, so that no copy of it is left
    // behind when the certificate has wiped it.
    QByteArray senha = std::exchange(request.senha, {});
    // Wipe zeroes whatever `senha` still holds on every way out of start, including each refusal
    // thrown below.
    struct Wipe {
        QByteArray& bytes;
        ~Wipe() { bytes.fill('\0'); }
    } wipeUnused{senha};

    if (!request.tipos.s2240 && !request.tipos.s2220)
        throw GenerationRefusal("Escolha ao menos um tipo de evento: S-2240 ou S-2220.");
    const QString pasta = request.pasta.trimmed();
    if (pasta.isEmpty()) throw GenerationRefusal("Informe a pasta onde os eventos serão gravados.");
    // mkpath creates missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(pasta))
        throw GenerationRefusal(
            QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)).toStdString());
    if (!QFileInfo(pasta).isWritable())
        throw GenerationRefusal(
            QStringLiteral("Não é possível gravar na pasta %1.").arg(QDir::toNativeSeparators(pasta)).toStdString());

    auto run = std::make_unique<Run>();
    run->settings = readEsocialSettings(dm_.pppIniPath());
    // Without a certificate path no key is opened, and the events are written unsigned.
    if (!request.certificado.trimmed().isEmpty())
        run->certificate = A1Certificate::open(request.certificado.trimmed(), std::move(senha));

    fb::Transaction& tx = dm_.IBTransaction1();
    run->reader = std::make_unique<SstReader>(tx, request.selection);
    if (run->reader->codes().empty()) {
        // The selection matched nothing, so the read is rolled back while the transaction is kept
        // open for later use.
        tx.rollbackRetaining();
        throw GenerationRefusal(request.selection.kind == PppSelection::Kind::Codigo
                                    ? "PPP não cadastrado."
                                    : "Nenhum PPP foi encontrado para a seleção.");
    }
    {
        fb::Statement companies(tx, QStringLiteral("select CODIGO, CPF_CNPJ, DT_INICIO_SST from EMPRESA"));
        companies.execute();
        bool any = false;
        // Every company row must have DT_INICIO_SST and a CNPJ/CPF usable for eSocial; the first
        // row that fails refuses the whole run.
        while (companies.fetch()) {
            any = true;
            if (companies.value(QStringLiteral("DT_INICIO_SST")).isNull())
                throw GenerationRefusal("Informe em Dados da Empresa a data de início dos eventos de SST no eSocial: "
                                        "os eventos de antes dela não são gerados.");
            const QString cpfCnpj = companies.value(QStringLiteral("CPF_CNPJ")).toString().trimmed();
            if (!employerInscricao(cpfCnpj))
                throw GenerationRefusal(
                    QStringLiteral("O CNPJ/CPF da empresa (%1) não serve para o eSocial: corrija-o em Dados da Empresa.")
                        .arg(cpfCnpj)
                        .toStdString());
        }
        if (!any) throw GenerationRefusal("Cadastre a empresa em Dados da Empresa antes de gerar os eventos.");
    }

    // Missing schemas do not refuse the run; each wanted kind without one only gets a note.
    run->schemas = std::make_unique<EsocialSchemas>(run->settings.esquemas);
    for (EventType type : {EventType::S2240, EventType::S2220}) {
        const bool wanted = type == EventType::S2240 ? request.tipos.s2240 : request.tipos.s2220;
        if (wanted && !run->schemas->available(schemaOf(type)))
            notes_ << QStringLiteral("Eventos %1 gerados sem validação: %2.")
                          .arg(tipoText(type), run->schemas->missingReason(schemaOf(type)));
    }
    if (request.lotes && !run->schemas->available(SchemaKind::Lote))
        notes_ << QStringLiteral("Lotes gravados sem validação: %1.").arg(run->schemas->missingReason(SchemaKind::Lote));
    if (run->certificate)
        notes_ << QStringLiteral("Eventos assinados com o certificado de %1 (válido até %2).")
                      .arg(run->certificate->holder(), dayText(run->certificate->validUntil().toLocalTime().date()));
    else
        notes_ << QStringLiteral("Eventos gravados sem assinatura: nenhum certificado foi informado.");

    if (request.lotes) run->batches = std::make_unique<BatchWriter>(pasta, *run->schemas);
    // The callback returns the highest sequence number already logged for a prefix. If the largest
    // Id is the prefix followed by 00042, the rest parses to 42; with no such rows the max is null
    // and the result is 0.
    run->ids = std::make_unique<EventIdGenerator>([&tx](const QString& prefix) {
        fb::Statement s(tx, QStringLiteral("select max(ID) from ESOCIAL_EVENTO where ID starting with :PREFIXO"));
        s.setParameter(QStringLiteral("PREFIXO"), prefix);
        s.execute();
        int used = 0;
        if (s.fetch()) {
            used = s.value(0).toString().trimmed().mid(prefix.size()).toInt();
            s.closeCursor();
        }
        return used;
    });
    // The trimmed folder is kept, so event paths and syncFiles use the folder that was checked
    // above.
    request.pasta = pasta;
    run->request = std::move(request);
    run->running = true;
    // run_ is set only after every check has passed, so a refused start leaves isRunning false.
    run_ = std::move(run);
}

void EventGeneration::cancel() {
    if (!isRunning()) return;
    cancelled_ = true;
    finish();
}

void EventGeneration::finish() {
    // running is cleared first, so a second finish, or a step after a failure, does nothing.
    if (!run_ || !run_->running) return;
    run_->running = false;
    // The batch being filled is written, and what the slice did is kept,
    // whichever of them fails.
    std::exception_ptr failure;
    try {
        // Each part catches its own failure so that both always run. When both fail, the commit's
        // exception is the one rethrown, because it is stored last.
        if (run_->batches) run_->batches->flush();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        commitSlice();
    } catch (...) {
        failure = std::current_exception();
    }
    if (run_->batches) {
        totals_.lotes = int(run_->batches->files().size());
        for (const QString& file : run_->batches->files())
            notes_ << QStringLiteral("Lote gravado: %1").arg(QDir::toNativeSeparators(file));
        notes_ << run_->batches->problems();
    }
    if (cancelled_) notes_ << QStringLiteral("Geração cancelada depois de %1 de %2 PPPs.").arg(done_).arg(total());
    // The key stays no longer than the run.
    run_->certificate.reset();
    run_->slice.clear();
    run_->logged.clear();
    if (failure) std::rethrow_exception(failure);
}

bool EventGeneration::step() {
    if (!isRunning()) return false;
    Run& run = *run_;
    if (run.next >= run.slice.size()) {
        // A new slice is loaded once the previous one is used up; an empty slice means the
        // selection is exhausted and the run ends.
        run.slice = run.reader->next(kPppsPerSlice);
        run.next = 0;
        run.logged.clear();
        if (run.slice.empty()) {
            finish();
            return false;
        }
        EventLog log(dm_.IBTransaction1());
        // Log rows are read for the code range from the slice's first PPP to its last and grouped
        // by PPP code.
        for (LoggedEvent& row : log.readRange(run.slice.front().codigo, run.slice.back().codigo))
            run.logged[row.codMov].push_back(std::move(row));
    }
    PppResult result;
    try {
        result = generate(run.slice[run.next]);
    } catch (...) {
        // The failed PPP left nothing; the slice's PPPs done before it stay.
        commitSlice();
        throw;
    }
    ++run.next;
    // The slice's last PPP commits everything pending before the next slice replaces the log rows
    // held in memory.
    if (run.next == run.slice.size()) commitSlice();
    ++done_;
    ++totals_.ppps;
    if (result.recusado()) ++totals_.pppsRecusados;
    if (onResult) onResult(result);
    return true;
}

void EventGeneration::commitSlice() {
    Run& run = *run_;
    // The pending event files plus the batch files written since the last sync: with five batch
    // files and batchesSynced 3, the last two are added.
    QStringList files = run.unsynced;
    const qsizetype batchesSynced = run.batches ? run.batches->files().size() : 0;
    if (run.batches) files << run.batches->files().mid(run.batchesSynced);
    if (files.isEmpty()) return;
    fb::Transaction& tx = dm_.IBTransaction1();
    try {
        syncFiles(run.request.pasta, files);
        // Batch files alone have no log rows, so the transaction is committed only when event
        // files are pending, although the batch files are still synced.
        if (!run.unsynced.isEmpty()) tx.commitRetaining();
    } catch (const std::exception& e) {
        // Nothing the disk may not hold is left logged: the rows go, and the
        // files with them.
        if (tx.isActive()) tx.rollbackRetaining();
        for (const QString& file : files) QFile::remove(file);
        const int ppps = run.unsyncedPpps;
        run.unsynced.clear();
        run.unsyncedPpps = 0;
        // The counter advances even on failure, so deleted batch files are not synced again.
        run.batchesSynced = batchesSynced;
        const QString lost = ppps == 1 ? QStringLiteral("do último PPP não foram registrados")
                                       : QStringLiteral("dos últimos %1 PPPs não foram registrados").arg(ppps);
        throw std::runtime_error(QStringLiteral("%1. Os eventos %2; os arquivos gravados desde o registro anterior "
                                                "foram apagados: gere-os de novo.")
                                     .arg(QString::fromStdString(e.what()), lost)
                                     .toStdString());
    }
    run.unsynced.clear();
    run.unsyncedPpps = 0;
    run.batchesSynced = batchesSynced;
}

PppResult EventGeneration::generate(const SstRecord& ppp) {
    Run& run = *run_;
    const GenerationRequest& request = run.request;
    PppResult result;
    result.codigo = ppp.codigo;
    result.nome = ppp.nome;

    // mapPppEvents gives the events to write, the refused events with their reasons, and PPP-wide
    // refusals and warnings.
    PppEvents mapped = mapPppEvents(ppp, request.tipos);
    result.recusas = mapped.recusas;
    result.avisos = mapped.avisos;

    std::map<EventKey, std::vector<const LoggedEvent*>> chains;
    std::vector<LoggedEvent>& logged = run.logged[ppp.codigo];
    for (const LoggedEvent& row : logged) chains[{row.tipo, row.referencia, row.subtype}].push_back(&row);
    // Each chain is ordered by generation time, oldest first, so decide sees the rows in order and
    // rows.back() is the latest.
    for (auto& [key, rows] : chains)
        std::sort(rows.begin(), rows.end(),
                  [](const LoggedEvent* a, const LoggedEvent* b) { return a->geracao < b->geracao; });

    // Keys this run accounts for; log chains whose key stays unseen are reported below as no
    // longer matching the PPP.
    std::set<EventKey> seen;
    for (const RefusedEvent& refused : mapped.refused) {
        EventResult r;
        r.tipo = refused.type;
        r.referencia = refused.referencia;
        r.outcome = EventOutcome::Recusado;
        r.detalhes = refused.motivos;
        result.eventos.push_back(r);
        ++totals_.recusados;
        // Whatever the exam type, an S-2220 refused on a day keeps that day's rows from being called stale.
        for (const auto& [key, rows] : chains)
            if (key.tipo == refused.type && key.referencia == refused.referencia) seen.insert(key);
    }

    std::vector<Prepared> prepared;
    const QDateTime now = clock();
    for (MappedEvent& event : mapped.events) {
        const EventContent& content = event.content;
        const EventKey key{content.type(), content.referencia(), content.subtype()};
        seen.insert(key);
        EventResult r;
        r.tipo = key.tipo;
        r.referencia = key.referencia;
        r.detalhes = event.avisos;

        // The environment is hashed together with the content.
        const QString hash = contentHash(content, run.settings.ambiente);
        const auto chain = chains.find(key);
        const LogDecision decision = decide(chain == chains.end() ? std::vector<const LoggedEvent*>{} : chain->second, hash);
        // An unchanged event is only reported, with the earlier Id and generation time; no file
        // and no row are written.
        if (decision.kind == LogDecision::Kind::Unchanged) {
            r.outcome = EventOutcome::JaGerado;
            r.id = decision.previous->id;
            r.detalhes.prepend(QStringLiteral("já gerado em %1").arg(momentText(decision.previous->geracao)));
            result.eventos.push_back(r);
            ++totals_.jaGerados;
            continue;
        }

        EventHeader header;
        header.id = run.ids->next(content.empregador, now);
        header.tpAmb = run.settings.ambiente;
        header.verProc = programVersion();
        // A rectification carries indRetif 2 and the receipt of the earlier event it corrects.
        if (decision.kind == LogDecision::Kind::Rectifies) {
            header.indRetif = 2;
            header.nrRecibo = decision.previous->recibo;
        }
        XmlDocument doc = writeEvent(content, header);
        if (run.certificate) {
            QElapsedTimer timer;
            timer.start();
            run.certificate->sign(doc);
            // Signing and validation times are summed in nanoseconds into the totals, with their
            // counts.
            totals_.assinaturaNs += timer.nsecsElapsed();
            ++totals_.assinados;
        }
        const SchemaKind kind = schemaOf(key.tipo);
        if (run.schemas->available(kind)) {
            QElapsedTimer timer;
            timer.start();
            const QStringList problems = run.schemas->validate(kind, doc, !run.certificate);
            totals_.validacaoNs += timer.nsecsElapsed();
            ++totals_.validados;
            // An event refused by the schema gets no file and no row. Its key is already in
            // `seen`, so its older rows are not reported as stale.
            if (!problems.isEmpty()) {
                r.outcome = EventOutcome::Recusado;
                for (const QString& p : problems) r.detalhes << QStringLiteral("Recusado pelo esquema: ") + p;
                result.eventos.push_back(r);
                ++totals_.recusados;
                continue;
            }
        } else {
            r.detalhes << QStringLiteral("sem validação");
        }
        if (!run.certificate) r.detalhes << QStringLiteral("sem assinatura");

        r.outcome = decision.kind == LogDecision::Kind::Rectifies ? EventOutcome::Retificacao : EventOutcome::Gerado;
        r.id = header.id;
        if (decision.kind == LogDecision::Kind::Rectifies)
            r.detalhes.prepend(QStringLiteral("retifica o recibo %1").arg(header.nrRecibo));
        for (const QString& id : decision.replaced)
            r.detalhes << QStringLiteral("substitui o evento %1, ainda sem recibo").arg(id);

        Prepared p;
        p.row.id = header.id;
        p.row.tipo = key.tipo;
        p.row.codMov = ppp.codigo;
        p.row.referencia = key.referencia;
        // The row's time comes from the Id generator, the same time its Id was made with.
        p.row.geracao = run.ids->time();
        p.row.indRetif = QString::number(header.indRetif);
        // The file is named after the Id, in the folder checked by start.
        p.row.arquivo = QDir(request.pasta).filePath(header.id + QStringLiteral(".xml"));
        p.row.conteudo = hash;
        p.row.subtype = key.subtype;
        p.bytes = doc.serialize();
        p.doc = std::move(doc);
        p.replaced = decision.replaced;
        p.result = r;
        p.empregador = content.empregador;
        prepared.push_back(std::move(p));
    }

    // Rows of events this PPP no longer gives (a condition or an ASO since
    // changed or removed): they stay in eSocial until excluded there.
    const bool both = request.tipos.s2240 && request.tipos.s2220;
    for (const auto& [key, rows] : chains) {
        // When the PPP was refused as a whole its events were not mapped, so every chain would
        // look stale; no warnings are given then.
        if (seen.count(key) || !result.recusas.isEmpty()) continue;
        // When only one type was requested, chains of the other type are skipped. With only S-2240
        // requested, an S-2220 key gives false != true and is skipped.
        if (!both && (key.tipo == EventType::S2240) != request.tipos.s2240) continue;
        result.avisos << QStringLiteral("O evento %1 de %2 (Id %3) não corresponde mais ao PPP; se já foi enviado, "
                                        "exclua-o no eSocial (S-3000).")
                             .arg(tipoText(key.tipo), dayText(key.referencia), rows.back()->id);
    }

    // The PPP's unit of work: every file and every log row, or none. The
    // rows are committed with the rest of the slice, once its files are on
    // the disk (commitSlice).
    if (!prepared.empty()) {
        fb::Transaction& tx = dm_.IBTransaction1();
        QStringList written;
        try {
            // The savepoint is released only once every file and row of the PPP is in place. The
            // catch deletes the files written so far.
            fb::Savepoint unit(tx, QStringLiteral("EVENTOS_PPP"));
            EventLog log(tx);
            for (const Prepared& p : prepared) {
                writeWholeFile(p.row.arquivo, p.bytes);
                written << p.row.arquivo;
                // The rows being replaced are deleted before the new row goes in.
                for (const QString& id : p.replaced) log.remove(id);
                log.insert(p.row, QString::fromUtf8(p.bytes));
            }
            unit.release();
        } catch (...) {
            for (const QString& file : written) QFile::remove(file);
            throw;
        }
        run.unsynced << written;
        ++run.unsyncedPpps;
        // The slice's log now holds them, for what is asked of it later.
        for (const Prepared& p : prepared) {
            // The PPP's log rows in memory are updated to match: replaced rows removed, new rows
            // appended.
            std::erase_if(logged, [&p](const LoggedEvent& row) {
                return std::find(p.replaced.begin(), p.replaced.end(), row.id) != p.replaced.end();
            });
            logged.push_back(p.row);
        }
        for (Prepared& p : prepared) {
            result.eventos.push_back(p.result);
            ++totals_.gerados;
            if (p.result.outcome == EventOutcome::Retificacao) ++totals_.retificacoes;
            if (run.batches) {
                // The transmitter is the company's full inscription; when that is not usable, the
                // employer's inscription is used.
                const std::optional<Inscricao> transmissor = fullInscricao(ppp.empresa.cpfCnpj);
                // add may write a batch and throw. The PPP's files are already in `unsynced` by
                // then, so step's commitSlice still keeps them.
                run.batches->add(p.empregador, transmissor.value_or(p.empregador), p.row.id, std::move(p.doc));
            }
        }
    }
    // A stable sort by type and reference date; results of the same type and date keep the order
    // they were added in.
    std::stable_sort(result.eventos.begin(), result.eventos.end(), [](const EventResult& a, const EventResult& b) {
        return std::tie(a.tipo, a.referencia) < std::tie(b.tipo, b.referencia);
    });
    return result;
}

}  // namespace esocial
