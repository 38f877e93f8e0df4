#include "ppp/bulk_entry/bulk_entry.h"

#include "controls/control_messages.h"
#include "controls/cpf_cnpj.h"
#include "data/date_entry.h"
#include "data/esocial_data.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "ppp/bulk_entry/bulk_entry_layout.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

const QString BulkEntry::kProcessoTerminado = QStringLiteral("Processo terminado");
const QString BulkEntry::kNadaGravado = QStringLiteral("Nenhuma alteração foi gravada.");

namespace {

// Finalized PPPs ("B") are left alone by every entry but the exposures.
const QString kAberto = QStringLiteral("L");
const QString kFinalizado = QStringLiteral("B");

const QString kInformeA_Funcao = QStringLiteral("Informe a função");

QString informeO(const QString& caption) { return QStringLiteral("Informe o campo: ") + caption; }

bool blank(const QString& text) { return text.trimmed().isEmpty(); }
bool blankDate(const QString& text) { return readDateEntry(text).kind == DateEntry::Blank; }

const BulkFilterItem& filterItem(BulkTab tab, int filtro) {
    const std::vector<BulkFilterItem>& items = bulkFilterItems(tab);
    if (filtro < 0 || filtro >= int(items.size())) throw std::out_of_range("no such filter item");
    return items[size_t(filtro)];
}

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
    for (int index : rows) {
        if (!blank(linhaText(index, l1, l2, l3))) continue;
        const auto& row = item.rows[size_t(index)];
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
    if (!ok) throw std::runtime_error(QStringLiteral("Código inválido: %1").arg(text).toStdString());
    return code;
}

QVariant requiredCodeOf(const QString& typed) {
    const QVariant code = codeOf(typed);
    if (code.isNull()) throw std::runtime_error("Código não informado");
    return code;
}

QDate dateOf(const QString& typed) {
    const DateEntry entry = readDateEntry(typed);
    if (entry.kind == DateEntry::Blank) throw std::runtime_error("Data não informada");
    if (entry.kind == DateEntry::Invalid) throw std::runtime_error(controlmsg::dataInvalida(typed).toStdString());
    return entry.date;
}

QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QVariant chosen(const std::optional<QString>& value, const QString& caption) {
    if (!value) throw std::runtime_error(QStringLiteral("Nenhuma opção escolhida em: %1").arg(caption).toStdString());
    return *value;
}

// A condition on the PPPs with its values: "(cond) and " ready to stand in
// front of the status condition, or nothing when every PPP is meant.
struct Filter {
    QString condition;
    QVariantMap values;

    QString prefix() const { return condition.isEmpty() ? QString() : condition + QStringLiteral(" and "); }
    void bind(fb::Statement& statement) const {
        for (auto it = values.cbegin(); it != values.cend(); ++it) statement.setParameter(it.key(), it.value());
        statement.setParameter(QStringLiteral("status"), kAberto);
    }
};

Filter sectorRange(const QString& first, const QString& last) {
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
    fb::Statement update(
        transaction,
        QStringLiteral("update mov o set %1\nwhere %2(o.status = :status)").arg(assignments, filter.prefix()));
    filter.bind(update);
    for (auto it = newValues.cbegin(); it != newValues.cend(); ++it) update.setParameter(it.key(), it.value());
    update.execute();
    return update.affectedRows();
}

}  // namespace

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
    if (!hasValidCheckDigits(cleanDocumentText(entry.novoCpf, DocumentKind::Cpf), DocumentKind::Cpf))
        return MissingInput{BulkField::NovoCpf, controlmsg::kCpfInvalido};
    const BulkFilterItem& item = filterItem(BulkTab::Representante, entry.filtro);
    if (item.representanteAtual) {
        if (blank(entry.represAtual))
            return MissingInput{BulkField::RepresAtual, informeO(bulkcaption::kRepresentanteAtual)};
        return std::nullopt;
    }
    if (!item.rows[0]) return std::nullopt;  // "Todos"
    return firstBlankRow(item, {0, 1}, entry.linha1, entry.linha2);
}

std::optional<MissingInput> missingInput(const CurrentSectorEntry& entry) {
    const BulkFilterItem& item = filterItem(BulkTab::SetorAtual, entry.filtro);
    switch (entry.filtro) {
    case 0: return firstBlankRow(item, {0, 1}, entry.linha1, entry.linha2, entry.linha3);
    case 1: return firstBlankRow(item, {2, 1, 0}, entry.linha1, entry.linha2, entry.linha3);
    default: return firstBlankRow(item, {2}, entry.linha1, entry.linha2, entry.linha3);
    }
}

std::optional<MissingInput> missingInput(const ExposureEntry& entry) {
    if (blank(entry.funcao)) return MissingInput{BulkField::Funcao, kInformeA_Funcao};
    return std::nullopt;
}

QString representanteItem(const QVariant& nome, const QVariant& nit, const QVariant& cpf) {
    const QString item = QStringLiteral("Nome: ") + nome.toString() + QStringLiteral(" | NIT: ") + nit.toString();
    // PPPs written before the CPF was kept have none: their item reads as it always did.
    return cpf.toString().isEmpty() ? item : item + QStringLiteral(" | CPF: ") + cpf.toString();
}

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
    return item.mid(at + marker.size(), 11).section(u'|', 0, 0).trimmed();
}

QString PegaCPFRepres(const QString& item) {
    static const QString marker = QStringLiteral("| CPF: ");
    const qsizetype at = item.lastIndexOf(marker);
    if (at < 0) return {};
    return item.mid(at + marker.size()).trimmed();
}

BulkEntry::BulkEntry(TfrmDM& dm, Prompts& prompts) : dm_(dm), prompts_(prompts) {}

QStringList BulkEntry::representantesAtuais() {
    fb::Statement query(dm_.IBTransaction1(),
                        QStringLiteral("select distinct responsavel, responsavel_nit, responsavel_cpf from MOV"));
    query.execute();
    QStringList items;
    while (query.fetch()) items << representanteItem(query.value(0), query.value(1), query.value(2));
    return items;
}

QString BulkEntry::doneMessage(const BulkResult& result) {
    QString text = kProcessoTerminado + QStringLiteral("\rPPPs alterados: %1").arg(result.ppps);
    if (result.finalizados) text += QStringLiteral(" (finalizados: %1)").arg(*result.finalizados);
    return text;
}

template <class Work>
std::optional<BulkResult> BulkEntry::asOneUnit(Work&& work) {
    fb::Transaction& transaction = dm_.IBTransaction1();
    try {
        const BulkResult result = work(transaction);
        transaction.commitRetaining();
        prompts_.message(MessageKind::Plain, doneMessage(result));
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

BulkResult BulkEntry::professionals(fb::Transaction& transaction, Professional who, const ProfessionalEntry& entry) {
    const bool medico = who == Professional::Medico;
    const QString table = medico ? QStringLiteral("mov_medico") : QStringLiteral("mov_responsavel");
    const QString person = medico ? QStringLiteral("cod_medico") : QStringLiteral("cod_responsavel");
    const QDate fimAtual = dateOf(entry.dataFinalAtual);
    const QDate inicioNovo = dateOf(entry.dataInicialNovo);
    const QVariant novo = requiredCodeOf(entry.filtro == 0 ? entry.linha2 : entry.linha3);

    // By person the PPPs are those where the current person appears; the
    // other filters choose PPPs by their own columns.
    Filter filter;
    std::optional<qlonglong> atual;
    switch (entry.filtro) {
    case 0:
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
        bool complete() const { return inicio.isValid() && pessoa && fim.isValid(); }
    };
    std::map<qlonglong, std::vector<Row>> rowsByPpp;  // in code order, each PPP's rows in code order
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
                           QStringLiteral("select e.codigo, e.cod_mov, e.%1 as pessoa, e.dt_inicial, e.dt_final\n"
                                          "from %2 e inner join mov o on o.codigo = e.cod_mov\n"
                                          "where %3(o.status = :status)\norder by e.codigo")
                               .arg(person, table, filter.prefix()));
        filter.bind(rows);
        rows.execute();
        while (rows.fetch()) {
            const QVariant pessoa = rows.value(2);
            rowsByPpp[rows.value(1).toLongLong()].push_back(
                {rows.value(0).toLongLong(), pessoa.isNull() ? std::nullopt : std::optional(pessoa.toLongLong()),
                 rows.value(3).toDate(), rows.value(4).toDate()});
        }
    }
    if (entry.filtro == 0)
        std::erase_if(rowsByPpp, [&](const auto& ppp) {
            return std::none_of(ppp.second.begin(), ppp.second.end(),
                                [&](const Row& r) { return atual && r.pessoa == atual; });
        });
    const auto isLine = [&](const Row& r) { return entry.filtro != 0 || r.pessoa == atual; };

    fb::Statement close(transaction,
                        QStringLiteral("update %1 set dt_final = :dt_final where codigo = :codigo").arg(table));
    fb::Statement insert(
        transaction, QStringLiteral("insert into %1 (cod_mov, %2, dt_inicial) values (:cod_mov, :pessoa, :dt_inicial)")
                         .arg(table, person));
    fb::Statement complete(transaction,
                           QStringLiteral("update %1 set %2 = :pessoa, dt_inicial = :dt_inicial where codigo = :codigo")
                               .arg(table, person));
    for (auto& [codMov, rows] : rowsByPpp) {
        // Phase 1: the PPP's latest row, while it is still open, ends at the
        // given date (by person, only when it is the current person's).
        QDate latest;
        for (const Row& r : rows)
            if (r.inicio.isValid() && (!latest.isValid() || r.inicio > latest)) latest = r.inicio;
        for (Row& r : rows) {
            if (!latest.isValid() || r.inicio != latest || r.fim.isValid() || !isLine(r)) continue;
            close.setParameter(QStringLiteral("dt_final"), fimAtual);
            close.setParameter(QStringLiteral("codigo"), r.codigo);
            close.execute();
            r.fim = fimAtual;
        }
        // Phase 2: the new person, once per PPP. A row still incomplete (the
        // blank row of a new PPP, for one) is completed and keeps its end; a
        // PPP whose rows are all complete, or that has none, gets a new row.
        // Once: a PPP with a history of several rows must not get the new
        // person several times over.
        const auto incomplete =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return isLine(r) && !r.complete(); });
        fb::Statement& write = incomplete != rows.end() ? complete : insert;
        if (incomplete != rows.end())
            write.setParameter(QStringLiteral("codigo"), incomplete->codigo);
        else
            write.setParameter(QStringLiteral("cod_mov"), codMov);
        write.setParameter(QStringLiteral("pessoa"), novo);
        write.setParameter(QStringLiteral("dt_inicial"), inicioNovo);
        write.execute();
    }
    return {int(rowsByPpp.size()), std::nullopt};
}

std::optional<BulkResult> BulkEntry::Representantes(const RepresentativeEntry& entry) {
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

std::optional<BulkResult> BulkEntry::Exposicoes(const ExposureEntry& entry) {
    return asOneUnit([&](fb::Transaction& t) {
        const QVariant funcao = requiredCodeOf(entry.funcao);
        const QVariant tipo = chosen(entry.tipo, QStringLiteral("15.2-Tipo"));
        const QVariant epc = chosen(entry.epcEficaz, QStringLiteral("15.6-EPC Eficaz"));
        const QVariant epi = chosen(entry.epiEficaz, QStringLiteral("15.7-EPI Eficaz"));

        // Every period in which a PPP, open or finalized, held the function.
        struct Period {
            qlonglong codMov;
            bool finalizado;
            QVariant inicio, fim;
        };
        std::vector<Period> periods;
        {
            fb::Statement held(t, QStringLiteral("select o.codigo, o.status, d.dt_inicial, d.dt_final\n"
                                                 "from MOV o inner join mov_desc d on (d.cod_mov = o.codigo)\n"
                                                 "where (d.cod_funcao = :func)"));
            held.setParameter(QStringLiteral("func"), funcao);
            held.execute();
            while (held.fetch())
                periods.push_back({held.value(0).toLongLong(), held.value(1).toString() == kFinalizado, held.value(2),
                                   held.value(3)});
        }
        const QStringList& esocialColumns = esocial::exposureColumns();
        QStringList esocialParameters;
        for (const QString& c : esocialColumns) esocialParameters << u':' + c;
        fb::Statement insert(t, QStringLiteral("insert into mov_exposicao (cod_mov, dt_inicial, dt_final, tipo, "
                                               "fator_risco, intesid_concent, tecnica_utilizada, epc_eficaz, "
                                               "epi_eficaz, ca_epi, %1)\nvalues (:cod_mov, :dt_inicial, :dt_final, "
                                               ":tipo, :fator_risco, :intesid_concent, :tecnica_utilizada, "
                                               ":epc_eficaz, :epi_eficaz, :ca_epi, %2)")
                                    .arg(esocialColumns.join(QStringLiteral(", ")),
                                         esocialParameters.join(QStringLiteral(", "))));
        std::set<qlonglong> changed, finalizados;
        for (const Period& p : periods) {
            insert.setParameter(QStringLiteral("cod_mov"), p.codMov);
            insert.setParameter(QStringLiteral("dt_inicial"), p.inicio);
            insert.setParameter(QStringLiteral("dt_final"), p.fim);
            insert.setParameter(QStringLiteral("tipo"), tipo);
            insert.setParameter(QStringLiteral("fator_risco"), textOrNull(entry.fatorRisco));
            insert.setParameter(QStringLiteral("intesid_concent"), textOrNull(entry.intensidade));
            insert.setParameter(QStringLiteral("tecnica_utilizada"), textOrNull(entry.tecnica));
            insert.setParameter(QStringLiteral("epc_eficaz"), epc);
            insert.setParameter(QStringLiteral("epi_eficaz"), epi);
            insert.setParameter(QStringLiteral("ca_epi"), textOrNull(entry.caEpi));
            for (const QString& c : esocialColumns) insert.setParameter(c, entry.esocial.value(c));
            insert.execute();
            changed.insert(p.codMov);
            if (p.finalizado) finalizados.insert(p.codMov);
        }
        return BulkResult{int(changed.size()), int(finalizados.size())};
    });
}
