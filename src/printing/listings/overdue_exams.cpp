#include "printing/listings/overdue_exams.h"

#include "controls/control_messages.h"
#include "data/date_entry.h"
#include "data/fb/statement.h"
#include "printing/listings/listing_texts.h"
#include "printing/listings/sImpExamesVencto1.h"

#include <algorithm>
#include <vector>

namespace {

// Every periodic exam of every PPP, whatever its status. An exam whose PPP
// is gone has no one to call in, and is left out.
const QString kExames = QStringLiteral(
    "select e.cod_mov, m.nome, e.data, e.tipo, e.descricao from mov_exame e inner join mov m on m.codigo = "
    "e.cod_mov where ((e.tipo = '1')or(e.tipo = '2')or (e.tipo = 'T')or(e.tipo = 'S'))");

// A PPP without a name is still listed, by its code, and says so.
QString nomeOf(const QVariant& nome) {
    const QString shown = nome.toString().trimmed();
    return shown.isEmpty() ? listingtext::kSemNome : shown;
}

std::optional<ListingRefusal> dateRefusal(const QString& typed, ListingField field) {
    switch (readDateEntry(typed).kind) {
    case DateEntry::Blank: return ListingRefusal{listingtext::kInformePeriodo, field, MessageKind::Warning};
    case DateEntry::Invalid:
        return ListingRefusal{controlmsg::dataInvalida(typed), field, MessageKind::Warning};
    case DateEntry::Valid: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QDate> proximoExame(const QVariant& data, const QString& tipo) {
    const QDate date = data.toDate();
    if (data.isNull() || !date.isValid()) return std::nullopt;
    if (tipo == u"1") return date.addDays(365);
    if (tipo == u"2") return date.addDays(730);
    if (tipo == u"S") return date.addDays(180);
    if (tipo == u"T") return date.addDays(90);
    return std::nullopt;
}

std::optional<ListingRefusal> OverdueExamsListing::refusal() const {
    if (auto refused = dateRefusal(options_.dataInicial, ListingField::DataInicial)) return refused;
    return dateRefusal(options_.dataFinal, ListingField::DataFinal);
}

report::Rows OverdueExamsListing::vencidos(fb::Transaction& transaction) const {
    const QDate inicial = readDateEntry(options_.dataInicial).date;
    const QDate final = readDateEntry(options_.dataFinal).date;
    struct Vencido {
        QVariant codigo;
        QString nome;
        QVariant descricao;
        QDate exame;
        QDate proximo;
    };
    std::vector<Vencido> found;
    fb::Statement select(transaction, kExames);
    select.execute();
    while (select.fetch()) {
        const QVariant data = select.value(2);
        const std::optional<QDate> proximo = proximoExame(data, select.value(3).toString());
        if (!proximo || *proximo < inicial || *proximo > final) continue;
        // The description, a blob, is read only for the exams listed.
        found.push_back({select.value(0), nomeOf(select.value(1)), select.value(4), data.toDate(), *proximo});
    }
    std::stable_sort(found.begin(), found.end(), [](const Vencido& a, const Vencido& b) {
        const qint64 ca = a.codigo.toLongLong(), cb = b.codigo.toLongLong();
        if (ca != cb) return ca < cb;
        return a.proximo < b.proximo;
    });
    report::Rows rows({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("DT_EXAME"), QStringLiteral("PROX_EXA")});
    for (Vencido& v : found)
        rows.append({v.codigo, v.nome, std::move(v.descricao), v.exame, v.proximo});
    return rows;
}

QString OverdueExamsListing::fileName() const {
    return listingtext::kArquivoExames.arg(readDateEntry(options_.dataInicial).date.toString(listingtext::kDataArquivo),
                                           readDateEntry(options_.dataFinal).date.toString(listingtext::kDataArquivo));
}

report::Report OverdueExamsListing::build(fb::Transaction& transaction, const QString& empresa) {
    return TfrmImpExamesVencto1(vencidos(transaction), empresa).take();
}
