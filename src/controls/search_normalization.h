#pragma once

#include <QString>
#include <QStringView>

// The form in which the lookup windows compare a searched text with a field:
// ASCII letters upper-cased, then the accented vowels and cedillas of
// Portuguese folded to their plain capital (à á â ã -> A, ç -> C, é ê -> E,
// í -> I, ó ô õ -> O, ú -> U, upper or lower case). Nothing else changes:
// È, Ü, ü, ñ and every other character stay as they are, because the payroll
// program never writes them and folding them would find what it did not mean.
QString normalizeForSearch(QStringView text);

// Whether `normalizedText`, already normalised, occurs anywhere in `text`
// once normalised. The same answer as normalising both, without building
// the normalised copy of `text`: a scan asks this of every row.
bool containsNormalized(QStringView text, QStringView normalizedText);
