/*
 * Finds where a quoted or comment token ends, so the SQL scanners can skip it whole.
 */
#include "data/fb/sql_lexing.h"

namespace fb::detail {

qsizetype endOfOpaqueToken(const QString& sql, qsizetype i) {
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            // 'it''s' at position 0 ends at 7: a doubled quote is stepped over as part of the
            // text.
            if (sql[j] == c) {
                if (j + 1 < n && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
        return j < 0 ? n : j + 2;
    }
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        // A line comment ends before its newline, which stays in the text.
        const qsizetype j = sql.indexOf(u'\n', i);
        return j < 0 ? n : j;
    }
    return i;
}

}  // namespace fb::detail
