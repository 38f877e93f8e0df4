/*
 * Implements the sector report on the Listing interface. refusal() checks the code range before
 * anything runs. statement() builds the select with an optional code range and the chosen order.
 * fileName() names the output from the range. build() reads the rows through statement() and hands
 * them to TfrmImpSetor1, which lays out the report.
 */
#include "printing/listings/setor_listing.h"

#include "printing/listings/listing_texts.h"
#include "printing/listings/sImpSetor1.h"
#include "printing/typed_code.h"

// The range check is left to oneSidedRange; any refusal carries kInformeSetores and points at the
// initial-sector field.
std::optional<ListingRefusal> SetorListing::refusal() const {
    return oneSidedRange(options_.setorInicial, options_.setorFinal,
                         {listingtext::kInformeSetores, ListingField::SetorInicial});
}

ListingStatement SetorListing::statement() const {
    ListingStatement s{QStringLiteral("select * from setor "), {}};
    // Only the initial sector decides whether the range applies, and a blank or whitespace-only
    // entry counts as empty.
    if (!options_.setorInicial.trimmed().isEmpty()) {
        s.sql += QStringLiteral("where codigo between :cod1 and :cod2");
        // typedCode converts each end to a number and throws with the given noun when it is not
        // one. For example, "5" and "9" give "select * from setor where codigo between :cod1 and
        // :cod2 order by codigo" with cod1 = 5 and cod2 = 9.
        s.parameters = {{QStringLiteral("cod1"), typedCode(options_.setorInicial, QStringLiteral("O setor inicial"))},
                        {QStringLiteral("cod2"), typedCode(options_.setorFinal, QStringLiteral("O setor final"))}};
    }
    s.sql += options_.ordem == ListingOrder::Alfabetica ? QStringLiteral(" order by nome")
                                                        : QStringLiteral(" order by codigo");
    return s;
}

QString SetorListing::fileName() const {
    const QString range = rangeWords(listingtext::kArquivoSetor, listingtext::kArquivoFaixaSetor,
                                     options_.setorInicial, options_.setorFinal);
    // An empty rangeWords result means no range was given, and the file takes the plural name.
    return range.isEmpty() ? listingtext::kArquivoSetores : range.trimmed();
}

report::Report SetorListing::build(fb::Transaction& transaction, const QString& empresa) {
    // A bad code makes statement() throw before any row is read, and build passes that on.
    return TfrmImpSetor1(readRows(transaction, statement()), empresa).take();
}
