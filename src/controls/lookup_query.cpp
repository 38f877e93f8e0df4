/*
 * Prepares the lookup's SQL, binds each named parameter, executes it and copies the first fetched
 * row's column values into a list. Later rows are never fetched.
 */
#include "controls/lookup_query.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

std::optional<QVariantList> firstRow(fb::Transaction& transaction, const SearchQuery& query) {
    fb::Statement statement(transaction, query.sql);
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it) statement.setParameter(it.key(), it.value());
    statement.execute();
    if (!statement.fetch()) return std::nullopt;
    QVariantList row;
    for (int i = 0; i < statement.columnCount(); ++i) row << statement.value(i);
    statement.closeCursor();
    return row;
}
