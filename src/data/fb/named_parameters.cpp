/*
 * Rewrites ":NAME" parameters into "?" placeholders for the server in one pass over the text,
 * copying quoted text and comments whole through endOfOpaqueToken. endOfParameterZone first finds
 * where rewriting must stop, and toPositional copies everything from there on untouched, so an
 * EXECUTE BLOCK body keeps its own ":NAME" references.
 */
#include "data/fb/named_parameters.h"

#include "data/fb/sql_lexing.h"

namespace fb {

namespace {
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Where the body of an EXECUTE BLOCK starts: the first AS outside the
// parentheses of its parameter lists. The whole text for any other statement.
qsizetype endOfParameterZone(const QString& sql) {
    const qsizetype n = sql.size();
    int depth = 0;
    int word = 0;  // words seen outside quotes and comments
    bool block = false;
    for (qsizetype i = 0; i < n;) {
        if (const qsizetype end = detail::endOfOpaqueToken(sql, i); end > i) {
            i = end;
            continue;
        }
        const QChar c = sql[i];
        if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && isNameChar(sql[j])) ++j;
            const QString name = sql.mid(i, j - i);
            // Only a statement whose first word is EXECUTE and whose second is BLOCK has a zone;
            // any other first or second word returns the whole length. Parentheses are counted so
            // that an AS inside the parameter lists is passed over.
            if (word == 0 && name.compare(QLatin1String("EXECUTE"), Qt::CaseInsensitive) != 0) return n;
            if (word == 1) {
                if (name.compare(QLatin1String("BLOCK"), Qt::CaseInsensitive) != 0) return n;
                block = true;
            }
            if (block && depth == 0 && name.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) return j;
            ++word;
            i = j;
            continue;
        }
        if (c == u'(') ++depth;
        else if (c == u')') --depth;
        ++i;
    }
    return n;
}
}  // namespace

PositionalSql toPositional(const QString& sql) {
    PositionalSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    const qsizetype zone = endOfParameterZone(sql);
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (i >= zone) {
            out.sql += sql.mid(i);
            break;
        }
        if (const qsizetype end = detail::endOfOpaqueToken(sql, i); end > i) {
            out.sql += sql.mid(i, end - i);
            i = end;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j])) ++j;
            // Names are upper-cased and repeats kept: "A = :id AND B = :Id" becomes "A = ? AND B =
            // ?" with names ID, ID. A colon not followed by a letter or underscore is copied as it
            // is.
            out.names << sql.mid(i + 1, j - i - 1).toUpper();
            out.sql += u'?';
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

}  // namespace fb
