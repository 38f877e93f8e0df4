/*
 * Plans and writes one bulk exposure entry for a function, inside the caller's transaction.
 * planExposures reads the PPPs with an open placement in the function and their open exposures. It
 * then sorts each PPP into one of three outcomes: left alone as finalized, left alone as already
 * holding an identical exposure, or a target with its start date. writeExposures inserts one open
 * exposure per target, and exposurePlanNotes turns the two skip lists and the late-start list into
 * heading-and-indented lines. Both calls must get the same `values` map, because its keys are the
 * column list of every query here.
 */
#include "ppp/bulk_entry/bulk_exposures.h"

#include "data/fb/statement.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace {

// The code is padded to six digits and the name's inner whitespace is collapsed: 12 and " JOSÉ
// SILVA " give "000012 JOSÉ SILVA".
QString pppName(qlonglong codigo, const QString& nome) {
    return QStringLiteral("%1 %2").arg(codigo, 6, 10, QChar(u'0')).arg(nome.simplified());
}

// Two values of an exposure column alike: texts without their padding and
// case, null and empty the same; numbers by value.
bool sameValue(const QVariant& a, const QVariant& b) {
    // Null and whitespace-only count as empty, so a null cell and "  " are alike.
    const bool aEmpty = a.isNull() || a.toString().trimmed().isEmpty();
    const bool bEmpty = b.isNull() || b.toString().trimmed().isEmpty();
    // When either side is empty they match only if both are, so null against "0" differs.
    if (aEmpty || bEmpty) return aEmpty == bEmpty;
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber), y = b.toDouble(&bNumber);
    // Adding 1 keeps qFuzzyCompare usable when a value is zero; "5" and 5.0 match here.
    if (aNumber && bNumber) return qFuzzyCompare(1 + x, 1 + y);
    return a.toString().trimmed().compare(b.toString().trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

ExposurePlan planExposures(fb::Transaction& t, const QVariant& funcao, const QDate& inicio, const QVariantMap& values) {
    struct Ppp {
        QString nome;
        bool finalizado = false;
        QDate lotacao;  // the open placement's start
    };
    // The std::map yields targets and lists in ascending code order, and a PPP with several open
    // placements in the function appears only once.
    std::map<qlonglong, Ppp> holders;  // in code order
    {
        fb::Statement held(t, QStringLiteral("select o.CODIGO, o.NOME, o.STATUS, d.DT_INICIAL from MOV o "
                                             "inner join MOV_DESC d on d.COD_MOV = o.CODIGO "
                                             "where d.COD_FUNCAO = :FUNCAO and d.DT_FINAL is null"));
        held.setParameter(QStringLiteral("FUNCAO"), funcao);
        held.execute();
        while (held.fetch()) {
            Ppp& p = holders[held.value(0).toLongLong()];
            p.nome = held.value(1).toString();
            // STATUS "B" marks a finalized PPP.
            p.finalizado = held.value(2).toString().trimmed() == u"B";
            const QDate start = held.value(3).toDate();
            // Keeps the latest valid start among the open placements: placements from 01/02 and
            // 01/05 leave 01/05.
            if (start.isValid() && (!p.lotacao.isValid() || start > p.lotacao)) p.lotacao = start;
        }
    }
    // The open exposures of those PPPs, to find the same one already there.
    const QStringList columns = values.keys();
    QHash<qlonglong, std::vector<QVariantMap>> open;
    {
        fb::Statement exposures(
            t, QStringLiteral("select e.COD_MOV, e.%1 from MOV_EXPOSICAO e inner join MOV_DESC d on d.COD_MOV = e.COD_MOV "
                              "where d.COD_FUNCAO = :FUNCAO and d.DT_FINAL is null and e.DT_FINAL is null")
                   .arg(columns.join(QStringLiteral(", e."))));
        exposures.setParameter(QStringLiteral("FUNCAO"), funcao);
        exposures.execute();
        while (exposures.fetch()) {
            QVariantMap row;
            // Column 0 is COD_MOV, so the column at index i is read from result position i + 1.
            for (qsizetype i = 0; i < columns.size(); ++i) row.insert(columns[i], exposures.value(int(i) + 1));
            open[exposures.value(0).toLongLong()].push_back(std::move(row));
        }
    }
    // A stored row matches only when every column in `values` matches under sameValue; columns
    // outside `values` are not compared.
    const auto identical = [&](const QVariantMap& row) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (!sameValue(row.value(it.key()), it.value())) return false;
        return true;
    };

    ExposurePlan plan;
    for (const auto& [codigo, ppp] : holders) {
        const QString name = pppName(codigo, ppp.nome);
        // Finalized is checked first, so a finalized PPP that also has the identical exposure is
        // listed only as finalized.
        if (ppp.finalizado) {
            plan.finalizados << name;
            continue;
        }
        // A PPP without open exposures gets an empty vector, so any_of is false and it becomes a
        // target.
        const std::vector<QVariantMap>& rows = open.value(codigo);
        if (std::any_of(rows.begin(), rows.end(), identical)) {
            plan.identicas << name;
            continue;
        }
        QDate start = inicio;
        // The later date wins: typed 01/03 and a placement from 01/05 start on 01/05, and the PPP
        // gets a note.
        if (ppp.lotacao.isValid() && ppp.lotacao > inicio) {
            start = ppp.lotacao;
            plan.inicioDaLotacao << QStringLiteral("%1: a partir de %2, início da lotação")
                                        .arg(name, start.toString(QStringLiteral("dd/MM/yyyy")));
        }
        plan.targets.push_back({codigo, start});
    }
    return plan;
}

// One insert is prepared and re-executed for each target with the same column values; with no
// targets it is prepared but never run.
void writeExposures(fb::Transaction& t, const ExposurePlan& plan, const QVariantMap& values) {
    const QStringList columns = values.keys();
    QStringList parameters;
    for (const QString& c : columns) parameters << u':' + c;
    fb::Statement insert(t, QStringLiteral("insert into MOV_EXPOSICAO (COD_MOV, DT_INICIAL, %1) "
                                           "values (:COD_MOV, :DT_INICIAL, %2)")
                                .arg(columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", "))));
    for (const ExposurePlan::Target& target : plan.targets) {
        insert.setParameter(QStringLiteral("COD_MOV"), target.codMov);
        insert.setParameter(QStringLiteral("DT_INICIAL"), target.inicio);
        for (auto it = values.cbegin(); it != values.cend(); ++it) insert.setParameter(it.key(), it.value());
        insert.execute();
    }
}

QStringList exposurePlanNotes(const ExposurePlan& plan) {
    QStringList notes;
    // A list that is empty drops its heading too, so a plan made only of targets with typed dates
    // gives no notes.
    const auto section = [&](const QString& heading, const QStringList& lines) {
        if (lines.isEmpty()) return;
        notes << heading;
        for (const QString& line : lines) notes << QStringLiteral("  ") + line;
    };
    section(QStringLiteral("Começam no início da lotação na função:"), plan.inicioDaLotacao);
    section(QStringLiteral("Já têm esta exposição em aberto, não alterados:"), plan.identicas);
    section(QStringLiteral("Finalizados, não alterados:"), plan.finalizados);
    return notes;
}
