/*
 * Counts the PPPs whose placements use a sector or function, and hooks a registry dataset so that
 * a save that changed a printed column tells the user how many PPPs with open periods took the new
 * values. beforePost compares each printed column with its old value and keeps the result in a
 * flag it shares with afterPost. afterPost runs the screen's own handler first, then counts
 * through dm's transaction and shows the message.
 */
#include "registries/open_period_notice.h"

#include "data/dataset/dataset.h"
#include "data/fb/statement.h"
#include "data/prompts.h"
#include "data/sDM.h"

#include <memory>

namespace {

// The columns the form prints for a placement (the MOV_DESC_CADASTRO
// trigger copies them into the open periods).
QStringList printedColumns(PlacementRegistry registry) {
    // A sector prints two columns and a function five; a change to any other column raises no
    // notice.
    if (registry == PlacementRegistry::Setor) return {QStringLiteral("NOME"), QStringLiteral("CPF_CNPJ")};
    return {QStringLiteral("NOME"), QStringLiteral("CARGO"), QStringLiteral("CBO"), QStringLiteral("COD_GFIP"),
            QStringLiteral("REQUISITOS_ATIVIDADE")};
}

}  // namespace

namespace {

// How many PPPs have a placement with the code, all of them or only those
// whose period is open in a PPP not finalized.
int pppsWith(fb::Transaction& transaction, PlacementRegistry registry, const QVariant& code, bool open) {
    // Only the code column and the open filter are spliced into the text; the code itself is a
    // bound parameter. Counting distinct COD_MOV counts a PPP once even when several of its
    // placements use the code. "is distinct from 'B'" also keeps PPPs whose STATUS is null.
    fb::Statement count(transaction,
                        QStringLiteral("select count(distinct d.COD_MOV) from MOV_DESC d "
                                       "inner join MOV m on m.CODIGO = d.COD_MOV where d.%1 = :CODIGO%2")
                            .arg(registry == PlacementRegistry::Setor ? QStringLiteral("COD_SETOR")
                                                                      : QStringLiteral("COD_FUNCAO"),
                                 open ? QStringLiteral(" and d.DT_FINAL is null and m.STATUS is distinct from 'B'")
                                      : QString()));
    count.setParameter(QStringLiteral("CODIGO"), code);
    count.execute();
    // A query with no row counts as 0.
    const int ppps = count.fetch() ? count.value(0).toInt() : 0;
    count.closeCursor();
    return ppps;
}

}  // namespace

int pppsWithOpenPeriods(fb::Transaction& transaction, PlacementRegistry registry, const QVariant& code) {
    return pppsWith(transaction, registry, code, true);
}

QString openPeriodsMessage(PlacementRegistry registry, int ppps) {
    const QString which = registry == PlacementRegistry::Setor ? QStringLiteral("deste setor")
                                                               : QStringLiteral("desta função");
    const QString kept = QStringLiteral(
        "Os períodos encerrados e os PPPs finalizados continuam com os dados com que foram registrados; no PPP, "
        "\"Atualizar este período com o cadastro\" muda um período encerrado.");
    // For 0 the text says no PPP has an open period, for 1 it is singular, and for 3 it reads "Os
    // períodos em aberto de 3 PPPs …". Each ends with a carriage return and the same closing
    // sentence.
    if (ppps == 0)
        return QStringLiteral("Nenhum PPP tem período em aberto %1.\r").arg(which) + kept;
    return (ppps == 1 ? QStringLiteral("O período em aberto de 1 PPP passa a ter os novos dados %1.\r").arg(which)
                      : QStringLiteral("Os períodos em aberto de %1 PPPs passam a ter os novos dados %2.\r")
                            .arg(ppps)
                            .arg(which)) +
           kept;
}

void announceOpenPeriods(Dataset& registry, TfrmDM& dm, PlacementRegistry which) {
    // Whether the post under way changes what the placements print.
    auto changed = std::make_shared<bool>(false);
    // The earlier handler runs first. The flag is cleared on each post, so a post that fails or
    // inserts carries nothing over.
    registry.beforePost = [changed, which, before = std::move(registry.beforePost)](Dataset& d) {
        if (before) before(d);
        *changed = false;
        // Only an edit has old values to compare; a new record never sets the flag.
        if (d.state() != Dataset::State::Edit) return;
        for (const QString& column : printedColumns(which))
            if (d.value(column) != d.oldValue(column)) *changed = true;
    };
    registry.afterPost = [changed, which, &dm, after = std::move(registry.afterPost)](Dataset& d) {
        if (after) after(d);
        if (!*changed) return;
        *changed = false;
        const QVariant code = d.value(QStringLiteral("CODIGO"));
        // A sector or function no PPP has used changes nothing to tell.
        if (pppsWith(dm.IBTransaction1(), which, code, false) == 0) return;
        dm.prompts().message(MessageKind::Information,
                             openPeriodsMessage(which, pppsWithOpenPeriods(dm.IBTransaction1(), which, code)));
    };
}
