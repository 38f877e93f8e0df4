/*
 * Pads a typed code with zeros; a minus sign stays in front of the padding, so "-7" at width 3
 * gives "-007".
 */
#include "controls/code_padding.h"

QString padCode(const QString& text, int width, bool* wasInvalid) {
    const QString trimmed = text.trimmed();
    bool ok = true;
    const qlonglong code = trimmed.isEmpty() ? 0 : trimmed.toLongLong(&ok);
    if (wasInvalid) *wasInvalid = !ok;
    if (trimmed.isEmpty() || !ok) return {};
    if (code < 0) return QStringLiteral("-") + QString::number(-code).rightJustified(width, u'0');
    return QString::number(code).rightJustified(width, u'0');
}
