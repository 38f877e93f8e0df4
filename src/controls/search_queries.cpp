/*
 * Builds each lookup statement by appending a filter and an order clause to a screen's query, and
 * returns the typed text only as bound parameters. The only names spliced into the SQL are column
 * names. One is taken from the query itself by firstColumnName. The other must be in the query's
 * column list and passes through sqlIdentifier. hasWhere decides whether an added filter opens
 * with "where" or joins with "and". searchValue wraps every text parameter in the same
 * fixed-length cast.
 */
#include "controls/search_queries.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

QString searchValue(QLatin1StringView parameter) {
    // For example, "TEXTO" gives "cast(:TEXTO as varchar(1000))", so the parameter's type no
    // longer follows the column it is compared with.
    return QStringLiteral("cast(:%1 as varchar(%2))").arg(parameter).arg(kSearchValueLength);
}

}  // namespace

SearchQuery buildCodeLookup(const QString& eSQL, const QString& code) {
    return {eSQL + QStringLiteral("\nWhere Codigo=:CODIGO"), {{QStringLiteral("CODIGO"), code}}};
}

SearchQuery buildDbeditSearch(const QString& eSQL, const QString& text, SearchOrder order, SearchMatch match) {
    // Orders by column position: 1 is the query's first selected column and 2 its second.
    const QString orderBy = order == SearchOrder::Codigo ? QStringLiteral("Order by 1 ") : QStringLiteral("Order by 2");
    // Without text there is no filter, so every row comes back in the chosen order.
    if (text.isEmpty()) return {eSQL + u'\n' + orderBy, {}};
    // Only this branch trims the typed text; the Between branch binds it exactly as typed.
    if (match == SearchMatch::CodigoOuNomeSemAcento) {
        // The names are Latin-1 text; the server's Unicode collation that
        // ignores case and accents is reached through a cast.
        return {eSQL + QStringLiteral("\nWhere (Codigo starting with %1) or (cast(Nome as varchar(%2) character set "
                                      "UTF8) collate UNICODE_CI_AI containing %1) ")
                           .arg(searchValue(QLatin1StringView("TEXTO")))
                           .arg(kSearchValueLength) +
                    orderBy,
                {{QStringLiteral("TEXTO"), text.trimmed()}}};
    }
    // The literal version glued the order to the closing quote; a parameter
    // name needs the blank.
    return {eSQL + QStringLiteral("\nWhere Nome Between %1 and %2 ")
                       .arg(searchValue(QLatin1StringView("TEXTO")), searchValue(QLatin1StringView("TEXTO_FIM"))) +
                orderBy,
            {{QStringLiteral("TEXTO"), text}, {QStringLiteral("TEXTO_FIM"), text + QStringLiteral("ZZZ")}}};
}

// A case-insensitive substring test over the whole statement text.
bool hasWhere(const QString& sql) { return sql.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive); }

QString firstColumnName(const QString& sql) {
    const qsizetype select = sql.indexOf(QStringLiteral("SELECT"), 0, Qt::CaseInsensitive);
    if (select < 0) return {};
    // 6 is the length of "SELECT", so the column text starts right after the keyword.
    const qsizetype start = select + 6;
    // In "select F.CODIGO, F.NOME from FUNCAO F", the comma ends the span, and simplified() then
    // turns " F.CODIGO" into "F.CODIGO".
    qsizetype end = sql.indexOf(u',', start);
    if (end < 0) {
        // Word boundaries keep a FROM inside a longer identifier from ending the span; with no
        // FROM at all, the span runs to the end of the text.
        static const QRegularExpression from(QStringLiteral("\\bFROM\\b"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = from.match(sql, start);
        end = m.hasMatch() ? m.capturedStart() : sql.size();
    }
    // simplified() trims both ends and collapses any inner run of whitespace to one blank.
    return sql.mid(start, end - start).simplified();
}

SearchQuery buildEdPesquisaLookup(const QString& sql, const QString& text) {
    const QString column = firstColumnName(sql);
    const QString filter = hasWhere(sql) ? QStringLiteral("\nand (%1 = :CODIGO)").arg(column)
                                         : QStringLiteral("\nwhere %1 = :CODIGO").arg(column);
    return {sql + filter, {{QStringLiteral("CODIGO"), text}}};
}

QString sqlIdentifier(const QString& name) {
    // A name such as NOME is left bare; "Data Nasc" becomes "\"Data Nasc\"", and an embedded quote
    // is doubled, so a"b becomes "a""b".
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (plain.match(name).hasMatch()) return name;
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

SearchQuery buildEdunitSearch(const QString& sql, const QStringList& queryColumns, const QString& column,
                              const QString& text, const QString& ordemIni) {
    // Only a column of the query itself can become SQL text.
    if (!queryColumns.contains(column))
        throw std::invalid_argument("search column is not a column of the query: " + column.toStdString());
    const QString c = sqlIdentifier(column);
    if (text.isEmpty()) {
        // A blank ordemIni falls back to the search column, already quoted if it needs to be.
        const QString order = ordemIni.trimmed().isEmpty() ? c : ordemIni;
        return {sql + QStringLiteral("\n Order by ") + order, {}};
    }
    const QString value = searchValue(QLatin1StringView("TEXTO"));
    const QString filter = hasWhere(sql) ? QStringLiteral("\nand (upper(%1) like %2)").arg(c, value)
                                         : QStringLiteral("\nWhere upper(%1) like %2").arg(c, value);
    return {sql + filter + QStringLiteral(" Order by ") + c,
            {{QStringLiteral("TEXTO"), (text + u'%').toUpper()}}};
}
