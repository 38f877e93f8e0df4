/*
 * Builds the function report: a select on funcao, optionally limited to rows whose CBO is null,
 * ordered by name or by code. It has no parameters and no refusal. The analytic type only makes
 * the requirements band visible.
 */
#include "printing/listings/funcao_listing.h"

#include "printing/listings/listing_texts.h"
#include "printing/listings/sImpFuncao1.h"

ListingStatement FuncaoListing::statement() const {
    QString sql = QStringLiteral("select * ");
    sql += options_.cboVazio ? QStringLiteral("from funcao where cbo is null ") : QStringLiteral("from funcao ");
    sql += options_.ordem == ListingOrder::Alfabetica ? QStringLiteral("order by nome")
                                                      : QStringLiteral("order by codigo");
    return {sql, {}};
}

QString FuncaoListing::fileName() const {
    return options_.cboVazio ? listingtext::kArquivoFuncoesSemCbo : listingtext::kArquivoFuncoes;
}

report::Report FuncaoListing::build(fb::Transaction& transaction, const QString& empresa) {
    TfrmImpFuncao1 listing(readRows(transaction, statement()), empresa);
    // The rows read are the same for both types; only the band's visibility differs.
    listing.requisitos().visible = options_.tipo == ListingType::Analitico;
    return listing.take();
}
