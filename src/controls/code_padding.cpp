#include "controls/code_padding.h"

QString padCode(const QString& text, int width, bool* wasInvalid) {
    const QString trimmed = text.trimmed();
    bool ok = true;
    qlonglong code = 1;
    if (!trimmed.isEmpty()) {
        code = trimmed.toLongLong(&ok);
        if (!ok) code = 1;
    }
    if (wasInvalid) *wasInvalid = !ok;
    if (code < 0) return QStringLiteral("-") + QString::number(-code).rightJustified(width, u'0');
    return QString::number(code).rightJustified(width, u'0');
}
