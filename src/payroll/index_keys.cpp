/*
 * Maps the four payroll index names to their key expressions by a case-insensitive table lookup,
 * after stripping an optional .CDX suffix.
 */
#include "payroll/index_keys.h"

#include <array>
#include <utility>

namespace payroll {

QString indexKeyExpression(const QString& indexName) {
    static const std::array<std::pair<const char*, const char*>, 4> kKnown = {{
        {"FOCODSEC", "CODIGO_SEC"},
        {"FOCODFUN", "CODIGO_FUN"},
        {"FONOMFUN", "NOME_FUN"},
        {"FODATFUN", "DTOS(DT_ADM_FUN)"},
    }};
    // Blanks around the name are ignored too: " focodfun.cdx " gives "CODIGO_FUN".
    QString name = indexName.trimmed();
    if (name.endsWith(QLatin1String(".CDX"), Qt::CaseInsensitive))
        name.chop(4);
    for (const auto& [index, key] : kKnown) {
        if (name.compare(QLatin1String(index), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(key);
    }
    return {};
}

}  // namespace payroll
