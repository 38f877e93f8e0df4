#pragma once

#include <QByteArray>
#include <QString>

namespace fb {

// The company databases speak ISO8859_1; these are the only conversions
// between the program's Unicode text and the bytes the server sees.
// Throws EncodingError naming `fieldName` and the character when `text`
// holds something ISO8859_1 cannot represent.
QByteArray toLatin1Checked(const QString& text, const QString& fieldName);
QString fromLatin1(const char* data, int length);

}  // namespace fb
