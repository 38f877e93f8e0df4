/*
 * Builds the worker report. It checks the typed options, turns them into one select on mov with
 * named parameters, proposes a file name, and lays the rows out. build reads the PPPs first. When
 * placements are wanted, it reads all placements in one pass, keeps only those of the listed PPPs,
 * and groups them by PPP code. statement and fileName read the dismissal date the same way, so a
 * date that is not Valid adds neither a filter nor a date to the name.
 */
#include "printing/listings/func_listing.h"

#include "controls/control_messages.h"
#include "data/date_entry.h"
#include "data/fb/statement.h"
#include "printing/listings/listing_texts.h"
#include "printing/listings/sImpFunc1.h"
#include "printing/typed_code.h"

#include <QSet>

namespace {

// Every placement whose sector and function exist, PPP by PPP, in the order
// they were held, with the values it was recorded with.
const QString kLotacoes = QStringLiteral(
    "select d.cod_mov, coalesce(d.funcao_nome, f.nome) as func, coalesce(d.setor_nome, s.nome) as seto, "
    "coalesce(d.funcao_cargo, f.cargo) as cargo, coalesce(d.funcao_cbo, f.cbo) as cbo from mov_desc d "
    "inner join setor s on s.codigo = d.cod_setor inner join funcao f on f.codigo = d.cod_funcao "
    "order by d.cod_mov, d.dt_inicial, d.codigo");

// A range box counts as filled when it holds more than blanks.
bool filled(const QString& typed) { return !typed.trimmed().isEmpty(); }

// One pass over the placements of every PPP: a query per PPP would scan the
// placements once per worker, as nothing indexes them by PPP.
TfrmImpFunc1::Lotacoes readLotacoes(fb::Transaction& transaction, const report::Rows& ppps) {
    // Codes of the PPPs being listed, used to drop the placements of every other PPP.
    QSet<qint64> listed;
    for (int i = 0; i < ppps.count(); ++i) listed.insert(ppps.value(i, QStringLiteral("CODIGO")).toLongLong());
    fb::Statement select(transaction, kLotacoes);
    select.execute();
    const QStringList columns{QStringLiteral("FUNC"), QStringLiteral("SETO"), QStringLiteral("CARGO"),
                              QStringLiteral("CBO")};
    TfrmImpFunc1::Lotacoes lotacoes;
    while (select.fetch()) {
        // Column 0 is cod_mov; columns 1 to 4 are FUNC, SETO, CARGO and CBO, in the select's
        // order.
        const qint64 ppp = select.value(0).toLongLong();
        if (!listed.contains(ppp)) continue;
        // A PPP's first placement opens its rows with the four columns. The query's ordering keeps
        // each PPP's placements in date order.
        auto it = lotacoes.find(ppp);
        if (it == lotacoes.end()) it = lotacoes.insert(ppp, report::Rows(columns));
        it->append({select.value(1), select.value(2), select.value(3), select.value(4)});
    }
    return lotacoes;
}

}  // namespace

std::optional<ListingRefusal> FuncListing::refusal() const {
    // The dismissal date is checked only for the Demitidos selection, and only an entry read as
    // Invalid refuses.
    if (options_.selecao == FuncSelecao::Demitidos &&
        readDateEntry(options_.dataDemissao).kind == DateEntry::Invalid)
        return ListingRefusal{controlmsg::dataInvalida(options_.dataDemissao), ListingField::DataDemissao,
                              MessageKind::Warning};
    // Checks run in order: dismissal date, then the PPP range, then the sector range. The first
    // refusal is returned.
    if (auto refused = oneSidedRange(options_.pppInicial, options_.pppFinal,
                                     {listingtext::kInformePpps, ListingField::PppInicial}))
        return refused;
    return oneSidedRange(options_.setorInicial, options_.setorFinal,
                         {listingtext::kInformeSetores, ListingField::SetorInicial});
}

ListingStatement FuncListing::statement() const {
    ListingStatement s;
    QStringList conditions;
    switch (options_.selecao) {
    case FuncSelecao::Todos: break;
    // Admitted means no dismissal date is recorded.
    case FuncSelecao::Admitidos: conditions << QStringLiteral("(m.dt_demissao is null)"); break;
    case FuncSelecao::Demitidos: {
        conditions << QStringLiteral("(m.dt_demissao is not null)");
        const DateEntry demissao = readDateEntry(options_.dataDemissao);
        // A date that is not Valid adds no filter, so every dismissed worker is listed.
        if (demissao.kind == DateEntry::Valid) {
            conditions << QStringLiteral("(m.dt_demissao = :dt)");
            s.parameters.insert(QStringLiteral("dt"), demissao.date);
        }
        break;
    }
    // The PPP a dismissed worker needs is the one issued at the dismissal
    // or after it: one printed before does not count.
    case FuncSelecao::DemitidosSemEmissao:
        conditions << QStringLiteral(
            "(m.dt_demissao is not null) and ((m.dt_emissao is null) or (m.dt_emissao < m.dt_demissao))");
        break;
    case FuncSelecao::DemitidosComEmissao:
        conditions << QStringLiteral("(m.dt_demissao is not null) and (m.dt_emissao >= m.dt_demissao)");
        break;
    }
    // Only the first box is tested, because refusal() has already required both ends filled or
    // both empty.
    if (filled(options_.pppInicial)) {
        conditions << QStringLiteral("(m.codigo between :cod1 and :cod2)");
        // typedCode throws when the text is not a number; the label names the box in its message.
        s.parameters.insert(QStringLiteral("cod1"), typedCode(options_.pppInicial, QStringLiteral("O PPP inicial")));
        s.parameters.insert(QStringLiteral("cod2"), typedCode(options_.pppFinal, QStringLiteral("O PPP final")));
    }
    if (filled(options_.setorInicial)) {
        conditions << QStringLiteral("(m.setor_atual between :cod3 and :cod4)");
        s.parameters.insert(QStringLiteral("cod3"),
                            typedCode(options_.setorInicial, QStringLiteral("O setor inicial")));
        s.parameters.insert(QStringLiteral("cod4"), typedCode(options_.setorFinal, QStringLiteral("O setor final")));
    }
    s.sql = QStringLiteral(" select distinct m.* from mov m ");
    // For example, Admitidos with a PPP range gives "where (m.dt_demissao is null) and (m.codigo
    // between :cod1 and :cod2)".
    for (qsizetype i = 0; i < conditions.size(); ++i)
        s.sql += (i == 0 ? QStringLiteral("where ") : QStringLiteral(" and ")) + conditions[i];
    s.sql += options_.ordem == ListingOrder::Alfabetica ? QStringLiteral(" order by m.nome")
                                                        : QStringLiteral(" order by m.codigo");
    return s;
}

QString FuncListing::fileName() const {
    using namespace listingtext;
    QString name = kArquivoFuncionarios;
    switch (options_.selecao) {
    case FuncSelecao::Todos: break;
    case FuncSelecao::Admitidos: name = kArquivoAdmitidos; break;
    case FuncSelecao::Demitidos: {
        const DateEntry demissao = readDateEntry(options_.dataDemissao);
        // A valid date puts the day into the name in the file-name date format; any other entry
        // gives the plain dismissed name.
        name = demissao.kind == DateEntry::Valid ? kArquivoDemitidosEm.arg(demissao.date.toString(kDataArquivo))
                                                 : kArquivoDemitidos;
        break;
    }
    case FuncSelecao::DemitidosSemEmissao: name = kArquivoSemEmissao; break;
    case FuncSelecao::DemitidosComEmissao: name = kArquivoComEmissao; break;
    }
    // Range words are added only when both boxes of a range are filled: one code when the ends
    // match, both codes when they differ.
    return name + rangeWords(kArquivoUmPpp, kArquivoPpps, options_.pppInicial, options_.pppFinal) +
           rangeWords(kArquivoUmSetor, kArquivoFaixaSetores, options_.setorInicial, options_.setorFinal);
}

report::Report FuncListing::build(fb::Transaction& transaction, const QString& empresa) {
    report::Rows ppps = readRows(transaction, statement());
    TfrmImpFunc1::Lotacoes lotacoes;
    // Placements are read only when the check box asks for them; otherwise the map stays empty.
    if (options_.lotacao) lotacoes = readLotacoes(transaction, ppps);
    QString scope;
    // Only the two emission selections give the layout a scope text.
    if (options_.selecao == FuncSelecao::DemitidosSemEmissao) scope = listingtext::kAbrangenciaSemEmissao;
    if (options_.selecao == FuncSelecao::DemitidosComEmissao) scope = listingtext::kAbrangenciaComEmissao;
    return TfrmImpFunc1(std::move(ppps), empresa, options_.tipo, options_.lotacao, std::move(lotacoes), scope).take();
}
