#pragma once

#include "controls/search_queries.h"

#include <QVariantList>
#include <optional>

namespace fb {
class Transaction;
}

// Runs a lookup and gives the values of its first row, or nothing when the
// query finds no row.
std::optional<QVariantList> firstRow(fb::Transaction& transaction, const SearchQuery& query);
