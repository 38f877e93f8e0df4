/*
 * Checks and carries out the bulk-entry tabs' changes to PPP records in the database. The
 * missingInput overloads test a tab's typed inputs against its filter item from the layout and
 * report the first gap. The BulkEntry workers then turn the same inputs into a Filter, an SQL
 * condition with its bound values, and run their statements inside asOneUnit, which commits on
 * success or rolls back on any thrown exception and reports the outcome through Prompts.
 * Filter::bind always binds the open status, so the PPP-selecting statements reach only open PPPs.
 * Exposicoes plans first, asks for confirmation, and only then writes.
 */
#include "ppp/bulk_entry/bulk_entry.h"

#include "controls/control_messages.h"
#include "controls/cpf_cnpj.h"
#include "data/date_entry.h"
#include "data/empty_section_rows.h"
#include "data/esocial_data.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "ppp/bulk_entry/bulk_entry_layout.h"
#include "ppp/bulk_entry/bulk_exposures.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

const QString BulkEntry::kProcessoTerminado = QStringLiteral("Processo terminado");
const QString BulkEntry::kNadaGravado = QStringLiteral("Nenhuma alteração foi gravada.");
// %1 is the number of PPPs the plan will change and %2 the number of finalized ones it skips;
// Exposicoes fills both in before asking.
const QString BulkEntry::kConfirmaExposicoes =
    QStringLiteral("Serão alterados %1 PPPs; %2 finalizados serão ignorados. Confirma?");

namespace {

// Finalized PPPs ("B") are left alone by every entry.
const QString kAberto = QStringLiteral("L");
const QString kFinalizado = QStringLiteral("B");

const QString kInformeA_Funcao = QStringLiteral("Informe a função");

QString informeO(const QString& caption) { return QStringLiteral("Informe o campo: ") + caption; }

bool blank(const QString& text) { return text.trimmed().isEmpty(); }
// Only a Blank reading counts here, so an unreadable date passes this check and is rejected later
// by dateOf when the worker runs.
bool blankDate(const QString& text) { return readDateEntry(text).kind == DateEntry::Blank; }

// An index outside the tab's list throws out_of_range instead of reading past the end.
const BulkFilterItem& filterItem(BulkTab tab, int filtro) {
    const std::vector<BulkFilterItem>& items = bulkFilterItems(tab);
    if (filtro < 0 || filtro >= int(items.size())) throw std::out_of_range("no such filter item");
    return items[size_t(filtro)];
}

// Maps a row index of 0, 1 or 2 to the field that takes the focus; every caller passes only those
// indexes.
BulkField linhaField(int index) {
    constexpr BulkField fields[] = {BulkField::Linha1, BulkField::Linha2, BulkField::Linha3};
    return fields[index];
}

const QString& linhaText(int index, const QString& l1, const QString& l2, const QString& l3) {
    return index == 0 ? l1 : index == 1 ? l2 : l3;
}

// The first of `rows` (indexes 0 to 2) left empty, named by its label under `item`.
std::optional<MissingInput> firstBlankRow(const BulkFilterItem& item, std::initializer_list<int> rows,
                                          const QString& l1, const QString& l2, const QString& l3 = {}) {
    // Rows are tested in the order given, so the caller decides which empty row is reported first;
    // e.g. {2, 1, 0} reports row 3 before row 1 when both are empty.
    for (int index : rows) {
        if (!blank(linhaText(index, l1, l2, l3))) continue;
        const auto& row = item.rows[size_t(index)];
        // When the item has no lookup at that index, the caption is empty and the message is just
        // "Informe o campo: ".
        return MissingInput{linhaField(index), informeO(row ? row->caption : QString())};
    }
    return std::nullopt;
}

// A code as typed into a lookup row; empty gives null, which matches nothing.
QVariant codeOf(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    bool ok = false;
    const qlonglong code = text.toLongLong(&ok);
    // Text that is not a number aborts the whole worker; e.g. "12a" throws "Código inválido: 12a",
    // while " 12 " reads as 12 after trimming.
    if (!ok) throw std::runtime_error(QStringLiteral("Código inválido: %1").arg(text).toStdString());
    return code;
}

// Like codeOf, but an empty entry is an error instead of a null; the workers use it for the new
// value they write.
QVariant requiredCodeOf(const QString& typed) {
    const QVariant code = codeOf(typed);
    if (code.isNull()) throw std::runtime_error("Código não informado");
    return code;
}

// Turns a typed date into a QDate or throws, with separate messages for an empty field and an
// unreadable one.
QDate dateOf(const QString& typed) {
    const DateEntry entry = readDateEntry(typed);
    if (entry.kind == DateEntry::Blank) throw std::runtime_error("Data não informada");
    if (entry.kind == DateEntry::Invalid) throw std::runtime_error(controlmsg::dataInvalida(typed).toStdString());
    return entry.date;
}

// Empty text is stored as SQL null rather than as an empty string; whitespace-only text is not
// empty here.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// A list left with no choice aborts the exposure entry, and the message names the list by its
// caption.
QVariant chosen(const std::optional<QString>& value, const QString& caption) {
    if (!value) throw std::runtime_error(QStringLiteral("Nenhuma opção escolhida em: %1").arg(caption).toStdString());
    return *value;
}

// A condition on the PPPs with its values: "(cond) and " ready to stand in
// front of the status condition, or nothing when every PPP is meant.
struct Filter {
    // Empty means no restriction: prefix() then adds nothing, and only the status test remains.
    QString condition;
    QVariantMap values;

    // E.g. "(o.codigo between :cod1 and :cod2)" becomes "(o.codigo between :cod1 and :cod2) and ",
    // so a query written as "where %1(o.status = :status)" reads correctly with or without a
    // condition.
    QString prefix() const { return condition.isEmpty() ? QString() : condition + QStringLiteral(" and "); }
    void bind(fb::Statement& statement) const {
        for (auto it = values.cbegin(); it != values.cend(); ++it) statement.setParameter(it.key(), it.value());
        // Status is bound on every use, so each statement built with prefix() must contain
        // :status.
        statement.setParameter(QStringLiteral("status"), kAberto);
    }
};

Filter sectorRange(const QString& first, const QString& last) {
    // Both ends are inclusive; e.g. sectors 3 to 5 select the PPPs whose current sector is 3, 4 or
    // 5.
    return {QStringLiteral("(o.setor_atual between :set1 and :set2)"),
            {{QStringLiteral("set1"), codeOf(first)}, {QStringLiteral("set2"), codeOf(last)}}};
}

Filter pppRange(const QString& first, const QString& last) {
    return {QStringLiteral("(o.codigo between :cod1 and :cod2)"),
            {{QStringLiteral("cod1"), codeOf(first)}, {QStringLiteral("cod2"), codeOf(last)}}};
}

// Changes every open PPP the filter selects with one statement; the number changed.
int updateOpenPpps(fb::Transaction& transaction, const QString& assignments, const QVariantMap& newValues,
                   const Filter& filter) {
    // The filter's condition is spliced in before the status test.
    fb::Statement update(
        transaction,
        QStringLiteral("update mov o set %1\nwhere %2(o.status = :status)").arg(assignments, filter.prefix()));
    filter.bind(update);
    // The new values are bound after the filter's values, so a parameter name used by both would
    // take the new value.
    for (auto it = newValues.cbegin(); it != newValues.cend(); ++it) update.setParameter(it.key(), it.value());
    update.execute();
    // The row count the database reports for the update, one per open PPP changed.
    return update.affectedRows();
}

}  // namespace

// Tests in the order the screen asks: the closing date, the opening date, then the new person's
// lookup row. Only blankness is tested here.
std::optional<MissingInput> missingInput(Professional who, const ProfessionalEntry& entry) {
    const bool medico = who == Professional::Medico;
    if (blankDate(entry.dataFinalAtual))
        return MissingInput{BulkField::DataFinalAtual, informeO(medico ? bulkcaption::kPeriodoFinalMedico
                                                                       : bulkcaption::kPeriodoFinalResponsavel)};
    if (blankDate(entry.dataInicialNovo))
        return MissingInput{BulkField::DataInicialNovo, informeO(medico ? bulkcaption::kPeriodoInicialMedico
                                                                        : bulkcaption::kPeriodoInicialResponsavel)};
    const BulkFilterItem& item = filterItem(medico ? BulkTab::Medico : BulkTab::Responsavel, entry.filtro);
    // By person the new one is in row 2; the other filters use row 1 and 2 for the range.
    const int novo = entry.filtro == 0 ? 1 : 2;
    return firstBlankRow(item, {novo}, entry.linha1, entry.linha2, entry.linha3);
}

std::optional<MissingInput> missingInput(const RepresentativeEntry& entry) {
    if (blank(entry.novoRepresentante))
        return MissingInput{BulkField::NovoRepres, informeO(bulkcaption::kNovoRepresentante)};
    // The form in force names the representative by the CPF; the NIT is the
    // previous model's, and may stay empty.
    if (blank(entry.novoCpf)) return MissingInput{BulkField::NovoCpf, informeO(bulkcaption::kCpf)};
    // The CPF goes through cleanDocumentText before its check digits are tested; Representantes
    // stores the same cleaned text.
    if (!hasValidCheckDigits(cleanDocumentText(entry.novoCpf, DocumentKind::Cpf), DocumentKind::Cpf))
        return MissingInput{BulkField::NovoCpf, controlmsg::kCpfInvalido};
    const BulkFilterItem& item = filterItem(BulkTab::Representante, entry.filtro);
    // An item flagged this way picks PPPs by the chosen list item, so it needs that choice and no
    // lookup rows.
    if (item.representanteAtual) {
        if (blank(entry.represAtual))
            return MissingInput{BulkField::RepresAtual, informeO(bulkcaption::kRepresentanteAtual)};
        return std::nullopt;
    }
    if (!item.rows[0]) return std::nullopt;  // "Todos"
    return firstBlankRow(item, {0, 1}, entry.linha1, entry.linha2);
}

// Which rows must be filled depends on the item: the sector item needs both of its rows, the PPP
// range needs the new sector and then its two ends, and any other item needs only the new sector.
std::optional<MissingInput> missingInput(const CurrentSectorEntry& entry) {
    const BulkFilterItem& item = filterItem(BulkTab::SetorAtual, entry.filtro);
    switch (entry.filtro) {
    case 0: return firstBlankRow(item, {0, 1}, entry.linha1, entry.linha2, entry.linha3);
    case 1: return firstBlankRow(item, {2, 1, 0}, entry.linha1, entry.linha2, entry.linha3);
    default: return firstBlankRow(item, {2}, entry.linha1, entry.linha2, entry.linha3);
    }
}

// Only the function and the start date are checked here; lists with no choice are rejected later
// by chosen() inside Exposicoes.
std::optional<MissingInput> missingInput(const ExposureEntry& entry) {
    if (blank(entry.funcao)) return MissingInput{BulkField::Funcao, kInformeA_Funcao};
    if (blankDate(entry.inicio)) return MissingInput{BulkField::InicioExposicao, informeO(bulkcaption::kInicioExposicao)};
    return std::nullopt;
}

// E.g. name "N", NIT "12" and a null CPF give "Nome: N | NIT: 12".
QString representanteItem(const QVariant& nome, const QVariant& nit, const QVariant& cpf) {
    const QString item = QStringLiteral("Nome: ") + nome.toString() + QStringLiteral(" | NIT: ") + nit.toString();
    // PPPs written before the CPF was kept have none: their item reads as it always did.
    return cpf.toString().isEmpty() ? item : item + QStringLiteral(" | CPF: ") + cpf.toString();
}

// Takes the trimmed text between the first ':' and the next '|', or up to the end when there is no
// bar; e.g. "Nome: N | NIT: 12" gives "N".
QString PegaNomeRepres(const QString& item) {
    const qsizetype colon = item.indexOf(u':');
    if (colon < 0) return {};
    const qsizetype bar = item.indexOf(u'|', colon);
    return item.mid(colon + 1, bar < 0 ? -1 : bar - colon - 1).trimmed();
}

QString PegaNITRepres(const QString& item) {
    static const QString marker = QStringLiteral("NIT: ");
    const qsizetype at = item.indexOf(marker);
    if (at < 0) return {};
    // Reads at most 11 characters after the marker and cuts at a bar within them; e.g. "NIT: 12 |
    // CPF: 3" gives "12", and an empty NIT gives an empty text.
    return item.mid(at + marker.size(), 11).section(u'|', 0, 0).trimmed();
}

QString PegaCPFRepres(const QString& item) {
    static const QString marker = QStringLiteral("| CPF: ");
    // Searched from the end, so the last marker is the one used; an item without one, as for a PPP
    // with no CPF, gives an empty text, which the coalesce in Representantes' filter matches.
    const qsizetype at = item.lastIndexOf(marker);
    if (at < 0) return {};
    return item.mid(at + marker.size()).trimmed();
}

BulkEntry::BulkEntry(TfrmDM& dm, Prompts& prompts) : dm_(dm), prompts_(prompts) {}

QStringList BulkEntry::representantesAtuais() {
    // No status test here, so representatives of finalized PPPs are listed too; distinct over the
    // three columns gives one item for each name, NIT and CPF combination.
    fb::Statement query(dm_.IBTransaction1(),
                        QStringLiteral("select distinct responsavel, responsavel_nit, responsavel_cpf from MOV"));
    query.execute();
    QStringList items;
    while (query.fetch()) items << representanteItem(query.value(0), query.value(1), query.value(2));
    return items;
}

QString BulkEntry::doneMessage(const BulkResult& result) {
    // Lines are separated by carriage returns; the finalized count appears only when the worker
    // set one, as Exposicoes does.
    QString text = kProcessoTerminado + QStringLiteral("\rPPPs alterados: %1").arg(result.ppps);
    if (result.finalizados) text += QStringLiteral("\rFinalizados, não alterados: %1").arg(*result.finalizados);
    return text;
}

template <class Work>
std::optional<BulkResult> BulkEntry::asOneUnit(Work&& work) {
    fb::Transaction& transaction = dm_.IBTransaction1();
    try {
        const BulkResult result = work(transaction);
        transaction.commitRetaining();
        // When there are notes, they go into the message's detail text, one per line.
        if (result.notes.isEmpty())
            prompts_.message(MessageKind::Plain, doneMessage(result));
        else
            prompts_.detailedMessage(MessageKind::Plain, doneMessage(result), result.notes.join(u'\r'));
        return result;
    } catch (const std::exception& e) {
        // Whatever the worker wrote before the failure goes with it.
        transaction.rollbackRetaining();
        prompts_.message(MessageKind::Error, QString::fromUtf8(e.what()) + u'\r' + kNadaGravado);
        return std::nullopt;
    }
}

std::optional<BulkResult> BulkEntry::Medicos(const ProfessionalEntry& entry) {
    return asOneUnit([&](fb::Transaction& t) { return professionals(t, Professional::Medico, entry); });
}

std::optional<BulkResult> BulkEntry::Responsaveis(const ProfessionalEntry& entry) {
    return asOneUnit([&](fb::Transaction& t) { return professionals(t, Professional::Responsavel, entry); });
}

// For each selected open PPP in the doctor or responsible detail table, closes the current period
// and starts the new person's. Both dates and the new code are read first, so a bad entry throws
// before anything is written.
BulkResult BulkEntry::professionals(fb::Transaction& transaction, Professional who, const ProfessionalEntry& entry) {
    const bool medico = who == Professional::Medico;
    const QString table = medico ? QStringLiteral("mov_medico") : QStringLiteral("mov_responsavel");
    const QString person = medico ? QStringLiteral("cod_medico") : QStringLiteral("cod_responsavel");
    const QDate fimAtual = dateOf(entry.dataFinalAtual);
    const QDate inicioNovo = dateOf(entry.dataInicialNovo);
    // The new person's code is in row 2 for the person item and in row 3 otherwise, the same rows
    // missingInput checks.
    const QVariant novo = requiredCodeOf(entry.filtro == 0 ? entry.linha2 : entry.linha3);

    // By person the PPPs are those where the current person appears; the
    // other filters choose PPPs by their own columns.
    Filter filter;
    std::optional<qlonglong> atual;
    switch (entry.filtro) {
    case 0:
        // An empty current-person row leaves atual unset, and then the erase below drops every
        // PPP.
        if (const QVariant code = codeOf(entry.linha1); !code.isNull()) atual = code.toLongLong();
        break;
    case 1: filter = sectorRange(entry.linha1, entry.linha2); break;
    case 2: filter = pppRange(entry.linha1, entry.linha2); break;
    case 3: break;
    default: throw std::out_of_range("no such filter item");
    }

    // The detail tables have no index on COD_MOV: asking for each PPP's
    // latest row, or joining the PPPs to their rows, would read the table
    // once for every PPP. So the rows of the open PPPs are read once and the
    // choice is made here.
    struct Row {
        qlonglong codigo;
        std::optional<qlonglong> pessoa;
        QDate inicio, fim;
        bool empty;  // holds nothing (isEmptySectionRow): no period of anyone's
        bool complete() const { return inicio.isValid() && pessoa && fim.isValid(); }
    };
    std::map<qlonglong, std::vector<Row>> rowsByPpp;  // in code order, each PPP's rows in code order
    // Except by person, the PPPs are listed first, so a selected PPP with no detail row still gets
    // an entry and, later, an inserted row.
    if (entry.filtro != 0) {
        fb::Statement ppps(
            transaction,
            QStringLiteral("select o.codigo from mov o where %1(o.status = :status)").arg(filter.prefix()));
        filter.bind(ppps);
        ppps.execute();
        while (ppps.fetch()) rowsByPpp[ppps.value(0).toLongLong()];
    }
    {
        fb::Statement rows(transaction,
                           QStringLiteral("select e.codigo, e.cod_mov, e.%1 as pessoa, e.dt_inicial, e.dt_final,\n"
                                          "iif(%4, 1, 0) as vazia\n"
                                          "from %2 e inner join mov o on o.codigo = e.cod_mov\n"
                                          "where %3(o.status = :status)\norder by e.codigo")
                               .arg(person, table, filter.prefix(), emptySectionRowSql(table, QStringLiteral("e"))));
        filter.bind(rows);
        rows.execute();
        // Rows arrive ordered by their own code, and a null person becomes nullopt.
        while (rows.fetch()) {
            const QVariant pessoa = rows.value(2);
            rowsByPpp[rows.value(1).toLongLong()].push_back(
                {rows.value(0).toLongLong(), pessoa.isNull() ? std::nullopt : std::optional(pessoa.toLongLong()),
                 rows.value(3).toDate(), rows.value(4).toDate(), rows.value(5).toInt() == 1});
        }
    }
    // By person, PPPs come only from their detail rows and are kept when at least one row names
    // the current person; e.g. a PPP whose rows name persons 7 and 9 stays when atual is 7.
    if (entry.filtro == 0)
        std::erase_if(rowsByPpp, [&](const auto& ppp) {
            return std::none_of(ppp.second.begin(), ppp.second.end(),
                                [&](const Row& r) { return atual && r.pessoa == atual; });
        });
    // The rows that count as periods: never empty ones, and by person only the current person's.
    const auto isLine = [&](const Row& r) { return !r.empty && (entry.filtro != 0 || r.pessoa == atual); };

    fb::Statement close(transaction,
                        QStringLiteral("update %1 set dt_final = :dt_final where codigo = :codigo").arg(table));
    // The three writes for phase 2 are prepared once; which one runs is chosen for each PPP below.
    fb::Statement insert(
        transaction, QStringLiteral("insert into %1 (cod_mov, %2, dt_inicial) values (:cod_mov, :pessoa, :dt_inicial)")
                         .arg(table, person));
    fb::Statement complete(transaction,
                           QStringLiteral("update %1 set %2 = :pessoa, dt_inicial = :dt_inicial where codigo = :codigo")
                               .arg(table, person));
    // An empty row is filled as a new one would be: an end date a closing
    // once wrote into it is no end of the new person's period.
    fb::Statement fill(transaction, QStringLiteral("update %1 set %2 = :pessoa, dt_inicial = :dt_inicial, "
                                                   "dt_final = null where codigo = :codigo")
                                        .arg(table, person));
    for (auto& [codMov, rows] : rowsByPpp) {
        // Phase 1: the PPP's latest row, while it is still open, ends at the
        // given date (by person, only when it is the current person's).
        QDate latest;
        // The latest start date among the PPP's rows; rows without a valid start do not count.
        for (const Row& r : rows)
            if (r.inicio.isValid() && (!latest.isValid() || r.inicio > latest)) latest = r.inicio;
        for (Row& r : rows) {
            // Only open rows starting on that latest date are closed; e.g. with rows starting in
            // 2020 (already ended) and 2022 (open), only the 2022 row is closed.
            if (!latest.isValid() || r.inicio != latest || r.fim.isValid() || !isLine(r)) continue;
            close.setParameter(QStringLiteral("dt_final"), fimAtual);
            close.setParameter(QStringLiteral("codigo"), r.codigo);
            close.execute();
            // Updated in memory too, so the completeness test in phase 2 sees this row as closed.
            r.fim = fimAtual;
        }
        // Phase 2: the new person, once per PPP. A row still incomplete is
        // completed and keeps its end; else the PPP's empty row (the one the
        // import gives a new PPP) is filled; a PPP with neither gets a new
        // row. Once: a PPP with a history of several rows must not get the
        // new person several times over.
        const auto incomplete =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return isLine(r) && !r.complete(); });
        const auto empty = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.empty; });
        // Priority order: an incomplete period row, then an empty row, then an insert. E.g. a PPP
        // whose only row is empty gets that row filled, with its end cleared.
        fb::Statement& write = incomplete != rows.end() ? complete : empty != rows.end() ? fill : insert;
        // complete and fill address a detail row by :codigo, while insert needs the PPP's
        // :cod_mov.
        if (incomplete != rows.end())
            write.setParameter(QStringLiteral("codigo"), incomplete->codigo);
        else if (empty != rows.end())
            write.setParameter(QStringLiteral("codigo"), empty->codigo);
        else
            write.setParameter(QStringLiteral("cod_mov"), codMov);
        write.setParameter(QStringLiteral("pessoa"), novo);
        write.setParameter(QStringLiteral("dt_inicial"), inicioNovo);
        write.execute();
    }
    // Counts every PPP visited, including those that only received an inserted row.
    return {int(rowsByPpp.size()), std::nullopt};
}

std::optional<BulkResult> BulkEntry::Representantes(const RepresentativeEntry& entry) {
    // Every selected open PPP gets the new name, NIT and cleaned CPF in one update; a blank NIT is
    // stored as null, while the name is stored as typed.
    return asOneUnit([&](fb::Transaction& t) {
        Filter filter;
        switch (entry.filtro) {
        case 0:
            // A NIT or CPF that is null in the PPPs reads as an empty text
            // in the list: the item names those PPPs too.
            filter = {QStringLiteral("((o.responsavel = :nome) and (coalesce(o.responsavel_nit, '') = :nit) and "
                                     "(coalesce(o.responsavel_cpf, '') = :cpf))"),
                      {{QStringLiteral("nome"), PegaNomeRepres(entry.represAtual)},
                       {QStringLiteral("nit"), PegaNITRepres(entry.represAtual)},
                       {QStringLiteral("cpf"), PegaCPFRepres(entry.represAtual)}}};
            break;
        case 1: filter = sectorRange(entry.linha1, entry.linha2); break;
        case 2: filter = pppRange(entry.linha1, entry.linha2); break;
        case 3: break;
        default: throw std::out_of_range("no such filter item");
        }
        const int n = updateOpenPpps(
            t, QStringLiteral("responsavel = :novo_nome, responsavel_nit = :novo_nit, responsavel_cpf = :novo_cpf"),
            {{QStringLiteral("novo_nome"), entry.novoRepresentante},
             {QStringLiteral("novo_nit"), blank(entry.novoNit) ? QVariant() : QVariant(entry.novoNit)},
             {QStringLiteral("novo_cpf"), cleanDocumentText(entry.novoCpf, DocumentKind::Cpf)}},
            filter);
        return BulkResult{n, std::nullopt};
    });
}

std::optional<BulkResult> BulkEntry::SetorAtual(const CurrentSectorEntry& entry) {
    return asOneUnit([&](fb::Transaction& t) {
        Filter filter;
        QVariant novo;
        switch (entry.filtro) {
        case 0:
            filter = {QStringLiteral("(o.setor_atual = :set1)"), {{QStringLiteral("set1"), codeOf(entry.linha1)}}};
            novo = requiredCodeOf(entry.linha2);
            break;
        case 1:
            filter = pppRange(entry.linha1, entry.linha2);
            novo = requiredCodeOf(entry.linha3);
            break;
        case 2: novo = requiredCodeOf(entry.linha3); break;
        default: throw std::out_of_range("no such filter item");
        }
        // The professional history (MOV_DESC) is not touched.
        const int n = updateOpenPpps(t, QStringLiteral("setor_atual = :novo_setor"),
                                     {{QStringLiteral("novo_setor"), novo}}, filter);
        return BulkResult{n, std::nullopt};
    });
}

// Planning errors are caught here, outside asOneUnit, because the plan has to be known before the
// user can be asked to confirm.
std::optional<BulkResult> BulkEntry::Exposicoes(const ExposureEntry& entry) {
    // Column names for items 15.9 A to E, in the same order as entry.requisitos.
    static const char* const kRequisitos[] = {"C15_9_A", "C15_9_B", "C15_9_C", "C15_9_D", "C15_9_E"};
    QVariant funcao;
    QVariantMap values;
    ExposurePlan plan;
    try {
        funcao = requiredCodeOf(entry.funcao);
        values = {{QStringLiteral("TIPO"), chosen(entry.tipo, QStringLiteral("15.2-Tipo"))},
                  {QStringLiteral("FATOR_RISCO"), textOrNull(entry.fatorRisco)},
                  {QStringLiteral("INTESID_CONCENT"), textOrNull(entry.intensidade)},
                  {QStringLiteral("TECNICA_UTILIZADA"), textOrNull(entry.tecnica)},
                  {QStringLiteral("EPC_EFICAZ"), chosen(entry.epcEficaz, QStringLiteral("15.6-EPC Eficaz"))},
                  {QStringLiteral("EPI_EFICAZ"), chosen(entry.epiEficaz, QStringLiteral("15.7-EPI Eficaz"))},
                  {QStringLiteral("CA_EPI"), textOrNull(entry.caEpi)}};
        for (size_t i = 0; i < entry.requisitos.size(); ++i)
            values.insert(QString::fromLatin1(kRequisitos[i]), textOrNull(entry.requisitos[i].trimmed().toUpper()));
        // Every eSocial column is set; a column missing from entry.esocial gets a null QVariant
        // from value().
        for (const QString& c : esocial::exposureColumns()) values.insert(c, entry.esocial.value(c));
        // The plan is built on the shared transaction before anything is written.
        plan = planExposures(dm_.IBTransaction1(), funcao, dateOf(entry.inicio), values);
    } catch (const std::exception& e) {
        dm_.IBTransaction1().rollbackRetaining();
        prompts_.message(MessageKind::Error, QString::fromUtf8(e.what()) + u'\r' + kNadaGravado);
        return std::nullopt;
    }
    const int finalizados = int(plan.finalizados.size());
    // With nothing to change, the counts and notes are shown as information and a result with zero
    // PPPs is returned, not nullopt.
    if (plan.targets.empty()) {
        const BulkResult nothing{0, finalizados, exposurePlanNotes(plan)};
        prompts_.detailedMessage(MessageKind::Information, doneMessage(nothing) + u'\r' + kNadaGravado,
                                 nothing.notes.join(u'\r'));
        return nothing;
    }
    // Declining returns nullopt before writeExposures runs.
    if (!prompts_.question(kConfirmaExposicoes.arg(plan.targets.size()).arg(finalizados), {}, DefaultAnswer::No))
        return std::nullopt;
    // The plan and values built above are written as one unit; the result counts the planned
    // targets, not rows reported by the database.
    return asOneUnit([&](fb::Transaction& t) {
        writeExposures(t, plan, values);
        return BulkResult{int(plan.targets.size()), finalizados, exposurePlanNotes(plan)};
    });
}
