#include "printing/typed_code.h"

#include <stdexcept>

qint64 typedCode(const QString& typed, const QString& what) {
    bool ok = false;
    const qint64 code = typed.trimmed().toLongLong(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("%1 deve ser um número: \"%2\"").arg(what, typed).toStdString());
    return code;
}
