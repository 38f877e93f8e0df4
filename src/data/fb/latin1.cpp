/*
 * Converts between the program's text and ISO8859_1 bytes, refusing any character the server's
 * single-byte set cannot hold before it is sent.
 */
#include "data/fb/latin1.h"

#include "data/fb/db_error.h"

namespace fb {

QByteArray toLatin1Checked(const QString& text, const QString& fieldName) {
    for (const QChar c : text) {
        // Each UTF-16 unit is checked: é (U+00E9) passes, € (U+20AC) throws; the message quotes at
        // most 60 characters of the text.
        if (c.unicode() > 0xFF) {
            const QString message =
                QStringLiteral("O texto \"%1\" do campo %2 contém o caractere \"%3\" (U+%4), que o banco de dados "
                               "(ISO8859_1) não aceita. Troque-o por outro caractere.")
                    .arg(text.left(60), fieldName, QString(c),
                         QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
            throw EncodingError(message.toStdString());
        }
    }
    return text.toLatin1();
}

QString fromLatin1(const char* data, int length) { return QString::fromLatin1(data, length); }

}  // namespace fb
