/*
 * Runs a listing command from refusal to output, and holds the range helpers and the row reader
 * that the listings share.
 */
#include "printing/listings/listing.h"

#include "data/fb/statement.h"
#include "data/sDM.h"
#include "printing/statement_rows.h"

ListingResult runListing(TfrmDM& dm, Prompts& prompts, Listing& listing, const ListingOutput& output) {
    // The refusal is checked before anything is read, and its focus goes back to the caller.
    if (const std::optional<ListingRefusal> refused = listing.refusal()) {
        prompts.message(refused->kind, refused->message);
        return {ListingResult::Status::Refused, refused->focus};
    }
    const QString empresa = dm.ibqEmpresa().value(QStringLiteral("NOME")).toString();
    report::Report report = listing.build(dm.IBTransaction1(), empresa);
    report.fileName = listing.fileName();
    // nullopt means the output was cancelled. Otherwise the result carries the report's master row
    // count and the number of pages.
    const std::optional<int> pages = output(report);
    if (!pages) return {ListingResult::Status::Cancelled};
    return {ListingResult::Status::Done, ListingField::None, report.master.count(), *pages};
}

QString rangeWords(const QString& one, const QString& many, const QString& from, const QString& to) {
    // For example, " 2 " and "2" give one.arg("2"), while "1" and "3" give many.arg("1", "3").
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty()) return {};
    if (from.trimmed() == to.trimmed()) return u' ' + one.arg(from.trimmed());
    return u' ' + many.arg(from.trimmed(), to.trimmed());
}

std::optional<ListingRefusal> oneSidedRange(const QString& from, const QString& to, const ListingRefusal& refusal) {
    // Refuses only when exactly one end is blank.
    if (from.trimmed().isEmpty() == to.trimmed().isEmpty()) return std::nullopt;
    return refusal;
}

report::Rows readRows(fb::Transaction& transaction, const ListingStatement& statement) {
    fb::Statement select(transaction, statement.sql);
    // Each map key binds the parameter of that name.
    for (auto it = statement.parameters.begin(); it != statement.parameters.end(); ++it)
        select.setParameter(it.key(), it.value());
    return readRows(select);
}
