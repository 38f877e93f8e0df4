/*
 * Handles the finalized PPPs of a form's print run. printFinalizedAsIssued first counts the
 * finalized rows that have an issued document. For a one-row run it attaches that document's PDF
 * and a notice. When anything was issued, it installs a storedPages callback that, at print time,
 * unarchives each finalized row's stored pages. Finalized rows without a document are named in the
 * notice and print from their data. emissionRefusal checks an emission date against today and
 * against the admissions of the rows not yet finalized.
 */
#include "printing/ppp_form/issued_print.h"

#include "data/issued_documents.h"
#include "printing/ppp_form/ppp_print_texts.h"
#include "printing/report/page_archive.h"
#include "printing/report/report.h"

namespace {

const QString kFinalizado = QStringLiteral("B");

bool finalized(const report::Rows& master, int row) {
    // STATUS is trimmed before comparing, so a padded value still counts as finalized.
    return master.value(row, QStringLiteral("STATUS")).toString().trimmed() == kFinalizado;
}

QString pppName(const report::Rows& master, int row) {
    // The code is zero-padded to six digits and the name's whitespace collapsed: code 42 and "ANA
    // LIMA " give "000042 ANA LIMA".
    return QStringLiteral("%1 %2")
        .arg(master.value(row, QStringLiteral("CODIGO")).toInt(), 6, 10, QChar(u'0'))
        .arg(master.value(row, QStringLiteral("NOME")).toString().simplified());
}

QString date(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

void printFinalizedAsIssued(report::Report& form, const report::Rows& master, fb::Transaction& transaction) {
    QStringList fromData;
    int issued = 0;
    for (int row = 0; row < master.count(); ++row) {
        if (!finalized(master, row)) continue;
        const int code = master.value(row, QStringLiteral("CODIGO")).toInt();
        // Only a one-row run attaches the PDF and the dated notice. The continue keeps an issued
        // PPP out of fromData, the list of those printed from data.
        if (master.count() == 1) {
            if (const std::optional<IssuedDocument> document = latestIssuedDocument(transaction, code)) {
                form.issuedPdf = document->pdf;
                form.notice = pppprint::kFinalizadoEmitido.arg(date(document->finalizacao.date()),
                                                              date(document->emissao), document->sha256);
                ++issued;
                continue;
            }
        } else if (latestIssuedDocument(transaction, code, false)) {
            ++issued;
            continue;
        }
        fromData << pppName(master, row);
    }
    if (issued > 0)
        form.storedPages = [&transaction](const report::RowView& row) -> std::optional<std::vector<report::Page>> {
            if (row.value(QStringLiteral("STATUS")).toString().trimmed() != kFinalizado) return std::nullopt;
            const std::optional<IssuedDocument> document =
                latestIssuedDocument(transaction, row.value(QStringLiteral("CODIGO")).toInt(), false);
            if (!document) return std::nullopt;
            return report::unarchivePages(document->pages);
        };
    // For several PPPs the notice is just the count of issued ones.
    if (master.count() > 1 && issued > 0) form.notice = pppprint::kFinalizadosEmitidos.arg(issued);
    if (!fromData.isEmpty())
        form.notice = (form.notice.isEmpty() ? QString() : form.notice + u' ') +
                      pppprint::kFinalizadoSemDocumento.arg(fromData.join(QStringLiteral(", ")));
}

QString emissionRefusal(const QDate& emissao, const QDate& today, const report::Rows& master) {
    // A future date is refused outright, before any admission is looked at.
    if (emissao > today) return pppprint::kEmissaoFutura.arg(date(emissao));
    QStringList before;
    for (int row = 0; row < master.count(); ++row) {
        const QDate admissao = master.value(row, QStringLiteral("DT_ADM")).toDate();
        // Finalized rows, rows without a valid admission, and admissions on or before the emission
        // date raise nothing; an admission on the emission day itself is allowed.
        if (finalized(master, row) || !admissao.isValid() || admissao <= emissao) continue;
        // After five names, a sixth offending row adds "…" in place of its own name and ends the
        // scan.
        if (before.size() == 5) {
            before << QStringLiteral("…");
            break;
        }
        before << QStringLiteral("%1 (admissão em %2)").arg(pppName(master, row), date(admissao));
    }
    if (before.isEmpty()) return {};
    // The names are joined with carriage returns, one per line in the message.
    return pppprint::kEmissaoAntesDaAdmissao.arg(date(emissao), before.join(u'\r'));
}
