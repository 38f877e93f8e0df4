#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The statements the lookup fields and their search dialogs run. The query a
// screen gives them is the program's own text; what the user types is never
// pasted into it but travels as a bound parameter in `params`.
struct SearchQuery {
    QString sql;
    QVariantMap params;  // parameter name (upper case, without ":") -> value
};

enum class SearchOrder { Codigo, Nome };

// How a lookup field's search dialog matches the typed text: the names
// between it and it followed by "ZZZ" (the registries' search), or every
// code that begins with it and every name that holds it anywhere, ignoring
// case and accents (a published table looked up by its official names,
// "ruido" finding "Ruído").
enum class SearchMatch { NomeEntre, CodigoOuNomeSemAcento };

// The longest value a search compares with: the search box takes this less
// the three characters of "ZZZ". The value is cast to a text this long, as a
// parameter would otherwise take the type (and the length) of the column it
// is compared with, and a longer text would be refused by the server
// ("string right truncation") where it can only find nothing.
inline constexpr int kSearchValueLength = 1000;
inline constexpr int kSearchTextMaxLength = kSearchValueLength - 3;

// The name of a code field's companion box:
// "<eSQL>\nWhere Codigo=:CODIGO" with the code as typed (zero-padded).
SearchQuery buildCodeLookup(const QString& eSQL, const QString& code);

// The rows of TefrmDbeditPesquisa. With a text t:
// "<eSQL>\nWhere Nome Between <TEXTO> and <TEXTO_FIM> Order by 2", TEXTO = t
// and TEXTO_FIM = t + "ZZZ", each cast as kSearchValueLength says; without a
// text only the order line. Order by code is "Order by 1 ".
SearchQuery buildDbeditSearch(const QString& eSQL, const QString& text, SearchOrder order,
                              SearchMatch match = SearchMatch::NomeEntre);

// Whether a query already filters: the plain test for "WHERE" in any case
// that decides between appending "where ..." and "and (...)".
bool hasWhere(const QString& sql);

// The first column of a select as written in it: the text between "SELECT"
// (any case) and the first comma, trimmed ("F.CODIGO" for
// "select F.CODIGO, F.NOME from FUNCAO F"). Without a comma, up to FROM.
QString firstColumnName(const QString& sql);

// TEdPesquisa's check of a typed code against its query's first column:
// "<sql>\nwhere <col> = :CODIGO", or "<sql>\nand (<col> = :CODIGO)" when the
// query has a WHERE.
SearchQuery buildEdPesquisaLookup(const QString& sql, const QString& text);

// The rows of TfrmEdunitPesquisa for the chosen column, which must be one of
// `queryColumns` (the query's own columns; std::invalid_argument otherwise).
// With a text t: "<sql>\nWhere upper(c) like <TEXTO> Order by c" (or
// "\nand (upper(c) like <TEXTO>) Order by c" when the query has a WHERE),
// TEXTO = upper(t + "%") cast as kSearchValueLength says; without one
// "<sql>\n Order by " and `ordemIni`, or c when `ordemIni` is blank.
SearchQuery buildEdunitSearch(const QString& sql, const QStringList& queryColumns, const QString& column,
                              const QString& text, const QString& ordemIni);

// A column name as SQL text: plain names as they are, anything else quoted.
QString sqlIdentifier(const QString& name);
