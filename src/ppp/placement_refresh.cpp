/*
 * Brings the period chosen in the editor's MOV_DESC dataset up to date with the current contents
 * of SETOR and FUNCAO. kValues drives everything. It names the fresh columns in one select, builds
 * the correlated assignments for the update, and labels the differences. The values stored in the
 * row are compared with the current registry values, read in the editor's transaction. Only when
 * something differs, and the user confirms a question that lists the changes, is MOV_DESC updated.
 * The dataset is then refreshed on the same period.
 */
#include "ppp/placement_refresh.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataset_model.h"
#include "data/fb/statement.h"
#include "data/prompts.h"
#include "ppp/ppp_editor_data.h"

namespace {

// A recorded column, what the registry holds for it now, and how the
// question names it.
struct PrintedValue {
    const char* recorded;
    const char* registry;
    const char* label;
};

// A registry column starting with "s." is read from SETOR and any other from FUNCAO. The array
// order is the order of the lines in the question.
constexpr PrintedValue kValues[] = {
    {"SETOR_NOME", "s.NOME", "Setor"},
    {"SETOR_CNPJ", "s.CPF_CNPJ", "CNPJ/CEI"},
    {"FUNCAO_NOME", "f.NOME", "Função"},
    {"FUNCAO_CARGO", "f.CARGO", "Cargo"},
    {"FUNCAO_CBO", "f.CBO", "CBO"},
    {"FUNCAO_GFIP", "f.COD_GFIP", "Cód. GFIP"},
    {"ATIVIDADE", "f.REQUISITOS_ATIVIDADE", "Descrição da atividade"},
};

// Both sides are compared as trimmed display text, so trailing blanks are not counted as a change.
QString trimmed(const QVariant& value) { return displayText(value).trimmed(); }

}  // namespace

bool atualizaPeriodoComCadastro(PppEditorData& data) {
    using namespace placementrefresh;
    Prompts& prompts = data.prompts();
    // The update runs in the editor's transaction, so it is saved or undone with the PPP. That is
    // why edit mode is required.
    if (!data.ibdMov.isEditing()) {
        prompts.message(MessageKind::Information, QStringLiteral("O cadastro não está no modo de edição"));
        return false;
    }
    Dataset& periods = data.ibdMovDesc;
    if (!periods.isOpen() || periods.isEmpty() || periods.row() < 0) {
        prompts.message(MessageKind::Information, kSemPeriodo);
        return false;
    }
    // The key of the current period row; both the select and the update use it.
    const QVariant codigo = periods.value(QStringLiteral("CODIGO"));

    QStringList registryColumns, assignments;
    for (const PrintedValue& v : kValues) {
        // For example, "s.NOME as SETOR_NOME" gives the current value the same name as the stored
        // column.
        registryColumns << QStringLiteral("%1 as %2").arg(QLatin1String(v.registry), QLatin1String(v.recorded));
        const bool setor = QLatin1String(v.registry).startsWith(QLatin1String("s."));
        // For the first entry this gives "SETOR_NOME = (select s.NOME from SETOR s where s.CODIGO
        // = d.COD_SETOR)". A missing sector or function makes the subquery empty, so the column is
        // set to null. The left join in the select also gives null, so the question already shows
        // "(vazio)".
        assignments << QStringLiteral("%1 = (select %2 from %3 where %4.CODIGO = d.%5)")
                           .arg(QLatin1String(v.recorded), QLatin1String(v.registry),
                                setor ? QStringLiteral("SETOR s") : QStringLiteral("FUNCAO f"),
                                setor ? QStringLiteral("s") : QStringLiteral("f"),
                                setor ? QStringLiteral("COD_SETOR") : QStringLiteral("COD_FUNCAO"));
    }
    // The editor's own transaction: the period as this alteration left it.
    fb::Statement now(data.transaction(),
                      QStringLiteral("select d.%1, %2 from MOV_DESC d left join SETOR s on s.CODIGO = d.COD_SETOR "
                                     "left join FUNCAO f on f.CODIGO = d.COD_FUNCAO where d.CODIGO = :CODIGO")
                          .arg(QStringList{"DT_INICIAL", "DT_FINAL"}.join(QStringLiteral(", d.")),
                               registryColumns.join(QStringLiteral(", "))));
    now.setParameter(QStringLiteral("CODIGO"), codigo);
    now.execute();
    // A dataset row with no stored counterpart in this transaction is treated the same as no
    // period chosen.
    if (!now.fetch()) {
        prompts.message(MessageKind::Information, kSemPeriodo);
        return false;
    }
    QStringList changes;
    for (const PrintedValue& v : kValues) {
        // "before" is what the dataset row holds and "after" is what the registries hold now.
        const QString before = trimmed(periods.value(QLatin1String(v.recorded)));
        const QString after = trimmed(now.value(QLatin1String(v.recorded)));
        if (before == after) continue;
        // The activity text is long; that it changes is what matters here.
        if (QLatin1String(v.recorded) == QLatin1String("ATIVIDADE"))
            changes << QStringLiteral("%1: passa a ser a do cadastro").arg(QLatin1String(v.label));
        else
            changes << QStringLiteral("%1: %2 → %3")
                           .arg(QLatin1String(v.label), before.isEmpty() ? QStringLiteral("(vazio)") : before,
                                after.isEmpty() ? QStringLiteral("(vazio)") : after);
    }
    const QString inicio = displayText(now.value(QStringLiteral("DT_INICIAL")));
    const QString fim = displayText(now.value(QStringLiteral("DT_FINAL")));
    // The cursor is closed before the update runs on the same transaction.
    now.closeCursor();
    if (changes.isEmpty()) {
        prompts.message(MessageKind::Information, kJaAtualizado);
        return false;
    }
    // An open period (blank end date) is described by its start alone; a closed one by both dates.
    const QString period = fim.isEmpty() ? QStringLiteral("iniciado em %1").arg(inicio)
                                         : QStringLiteral("de %1 a %2").arg(inicio, fim);
    // Lines are separated by "\r". The default answer is "Não", so a plain Enter changes nothing.
    if (!prompts.question(QStringLiteral("O período %1 passa a ter os dados atuais do cadastro:\r%2\r"
                                         "O PPP impresso mostrará estes dados para o período. Confirma?")
                              .arg(period, changes.join(u'\r')),
                          kAcao, DefaultAnswer::No))
        return false;

    fb::Statement update(data.transaction(), QStringLiteral("update MOV_DESC d set %1 where d.CODIGO = :CODIGO")
                                                 .arg(assignments.join(QStringLiteral(", "))));
    update.setParameter(QStringLiteral("CODIGO"), codigo);
    update.execute();
    // Refreshing can move the current row, so locate brings the same period back.
    periods.refresh();
    periods.locate(QStringLiteral("CODIGO"), codigo);
    // Refreshed only when it is open.
    if (data.ibqAtividade.isOpen()) data.ibqAtividade.refresh();
    return true;
}
