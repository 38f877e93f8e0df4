/*
 * Parses the trimmed text as an int; a failure throws, quoting `what` and the untrimmed text.
 */
#include "printing/typed_code.h"

#include <stdexcept>

int typedCode(const QString& typed, const QString& what) {
    bool ok = false;
    const int code = typed.trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("%1 deve ser um número: \"%2\"").arg(what, typed).toStdString());
    return code;
}
