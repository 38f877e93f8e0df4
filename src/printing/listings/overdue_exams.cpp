/*
 * Builds the overdue-exams listing. refusal checks the two typed dates, and their order, before
 * anything runs. vencidos reads the company's interval for type P exams and walks the
 * still-employed workers' exams in the query's order. It keeps only the first row of each PPP and
 * normalised nature, computes that exam's due date with proximoExame, and keeps the exam when the
 * date falls in the period. The kept exams are sorted again by PPP code and due date into
 * report::Rows. build hands them, with the scope text, to TfrmImpExamesVencto1 for the page
 * layout.
 */
#include "printing/listings/overdue_exams.h"

#include "controls/control_messages.h"
#include "data/code_lists.h"
#include "data/date_entry.h"
#include "data/fb/statement.h"
#include "printing/listings/listing_texts.h"
#include "printing/listings/sImpExamesVencto1.h"

#include <algorithm>
#include <vector>

namespace {

// The exams of the workers still employed, each worker's exams of one
// nature together, the latest first. An exam whose PPP is gone has no one
// to call in, and is left out.
const QString kExames = QStringLiteral(
    "select e.cod_mov, m.nome, e.data, e.tipo, e.natureza, e.descricao from mov_exame e "
    "inner join mov m on m.codigo = e.cod_mov where m.dt_demissao is null "
    "order by e.cod_mov, upper(trim(coalesce(e.natureza, ''))), e.data desc nulls last, e.codigo desc");

// With several company rows, the one with the lowest CODIGO supplies the interval.
const QString kMesesPeriodico =
    QStringLiteral("select first 1 MESES_PERIODICO from EMPRESA order by CODIGO");

// A PPP without a name is still listed, by its code, and says so.
QString nomeOf(const QVariant& nome) {
    const QString shown = nome.toString().trimmed();
    // A name of blanks only also counts as none.
    return shown.isEmpty() ? listingtext::kSemNome : shown;
}

// Natures typed by hand differ in blanks and case only.
QString natureKey(const QVariant& natureza) { return natureza.toString().simplified().toUpper(); }

// The label is the item at the type's position in examTypeList; a type not in its values is shown
// as it is.
QString typeWords(const QString& tipo) {
    const CodeList& types = examTypeList();
    const qsizetype at = types.values.indexOf(tipo);
    return at < 0 ? tipo : types.items.at(at);
}

std::optional<ListingRefusal> dateRefusal(const QString& typed, ListingField field) {
    switch (readDateEntry(typed).kind) {
    case DateEntry::Blank: return ListingRefusal{listingtext::kInformePeriodo, field, MessageKind::Warning};
    case DateEntry::Invalid:
        return ListingRefusal{controlmsg::dataInvalida(typed), field, MessageKind::Warning};
    case DateEntry::Valid: return std::nullopt;
    }
    // Reached only if readDateEntry returns a kind outside the three handled.
    return std::nullopt;
}

int mesesPeriodico(fb::Transaction& transaction) {
    fb::Statement select(transaction, kMesesPeriodico);
    select.execute();
    const QVariant meses = select.fetch() ? select.value(0) : QVariant();
    select.closeCursor();
    // No company row, a null, zero or negative value all give kMesesPeriodicoPadrao, 12 months.
    return meses.isNull() || meses.toInt() <= 0 ? kMesesPeriodicoPadrao : meses.toInt();
}

}  // namespace

std::optional<QDate> proximoExame(const QVariant& data, const QString& tipo, int mesesPeriodico) {
    const QDate date = data.toDate();
    // A null or unreadable date gives no due date, and vencidos skips that exam.
    if (data.isNull() || !date.isValid()) return std::nullopt;
    // QDate::addMonths keeps the day, or takes the month's last.
    if (tipo == u"1") return date.addMonths(12);
    if (tipo == u"2") return date.addMonths(24);
    if (tipo == u"S") return date.addMonths(6);
    if (tipo == u"T") return date.addMonths(3);
    if (tipo == u"P") return date.addMonths(mesesPeriodico);
    return std::nullopt;
}

std::optional<ListingRefusal> OverdueExamsListing::refusal() const {
    if (auto refused = dateRefusal(options_.dataInicial, ListingField::DataInicial)) return refused;
    if (auto refused = dateRefusal(options_.dataFinal, ListingField::DataFinal)) return refused;
    // Both dates are valid here. Equal dates pass, giving a one-day period.
    if (readDateEntry(options_.dataFinal).date < readDateEntry(options_.dataInicial).date)
        return ListingRefusal{listingtext::kPeriodoInvertido, ListingField::DataFinal, MessageKind::Warning};
    return std::nullopt;
}

QString OverdueExamsListing::scope(int meses, const QDate& inicial, const QDate& final) {
    // 1 gives "1 mês"; 6 gives "6 meses".
    return listingtext::kExamesAbrangencia.arg(QStringLiteral("%1 %2").arg(meses).arg(meses == 1 ? "mês" : "meses"),
                                               inicial.toString(QStringLiteral("dd/MM/yyyy")),
                                               final.toString(QStringLiteral("dd/MM/yyyy")));
}

report::Rows OverdueExamsListing::vencidos(fb::Transaction& transaction) const {
    const QDate inicial = readDateEntry(options_.dataInicial).date;
    const QDate final = readDateEntry(options_.dataFinal).date;
    const int meses = mesesPeriodico(transaction);
    struct Vencido {
        QVariant codigo;
        QString nome;
        QString exame;
        QVariant descricao;
        QDate data;
        QDate proximo;
    };
    std::vector<Vencido> found;
    fb::Statement select(transaction, kExames);
    select.execute();
    qint64 lastPpp = -1;
    QString lastNature;
    while (select.fetch()) {
        const qint64 ppp = select.value(0).toLongLong();
        const QString nature = natureKey(select.value(4));
        // Only the first exam of a worker's nature, the latest, counts.
        if (ppp == lastPpp && nature == lastNature) continue;
        lastPpp = ppp;
        lastNature = nature;
        const QVariant data = select.value(2);
        const QString tipo = select.value(3).toString().trimmed();
        const std::optional<QDate> proximo = proximoExame(data, tipo, meses);
        // Both ends are included: a due date equal to the start or end is kept.
        if (!proximo || *proximo < inicial || *proximo > final) continue;
        const QString natureza = select.value(4).toString().simplified();
        // A blank nature gives the type's label alone; otherwise the nature, " - " and the label.
        const QString exame = natureza.isEmpty() ? typeWords(tipo) : natureza + QStringLiteral(" - ") + typeWords(tipo);
        // The description, a blob, is read only for the exams listed.
        found.push_back({select.value(0), nomeOf(select.value(1)), exame, select.value(5), data.toDate(), *proximo});
    }
    // The stable sort keeps exams with the same code and due date in the order the query gave
    // them.
    std::stable_sort(found.begin(), found.end(), [](const Vencido& a, const Vencido& b) {
        const qint64 ca = a.codigo.toLongLong(), cb = b.codigo.toLongLong();
        if (ca != cb) return ca < cb;
        return a.proximo < b.proximo;
    });
    // Column names in the order each appended row gives its values.
    report::Rows rows({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("EXAME"),
                       QStringLiteral("DESCRICAO"), QStringLiteral("DT_EXAME"), QStringLiteral("PROX_EXA")});
    for (Vencido& v : found)
        rows.append({v.codigo, v.nome, v.exame, std::move(v.descricao), v.data, v.proximo});
    return rows;
}

QString OverdueExamsListing::fileName() const {
    return listingtext::kArquivoExames.arg(readDateEntry(options_.dataInicial).date.toString(listingtext::kDataArquivo),
                                           readDateEntry(options_.dataFinal).date.toString(listingtext::kDataArquivo));
}

report::Report OverdueExamsListing::build(fb::Transaction& transaction, const QString& empresa) {
    // The interval is read here and again inside vencidos, both times in the same transaction.
    const QString said = scope(mesesPeriodico(transaction), readDateEntry(options_.dataInicial).date,
                               readDateEntry(options_.dataFinal).date);
    return TfrmImpExamesVencto1(vencidos(transaction), empresa, said).take();
}
