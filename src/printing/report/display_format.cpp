/*
 * Builds the display formats a text control can apply to its field value: closures that capture
 * their mask or digit count by value, plus the default field text.
 */
#include "printing/report/display_format.h"

#include "data/dataset/dataset_model.h"

namespace report {

DisplayFormat editMask(const QString& mask) {
    return [mask](const QVariant& value) {
        QString characters;
        for (QChar c : fieldText(value))
            if (c.isLetterOrNumber()) characters += c;
        if (characters.isEmpty()) return QString();
        QString written;
        qsizetype next = 0;
        for (QChar m : mask) {
            if (m != u'9') {
                written += m;
            } else {
                // Once the value's characters run out, each remaining 9 writes a blank; characters
                // beyond the mask's 9s are dropped.
                written += next < characters.size() ? characters[next] : QChar(u' ');
                ++next;
            }
        }
        return written;
    };
}

DisplayFormat zeroPadded(int digits) {
    return [digits](const QVariant& value) {
        const QString text = fieldText(value);
        if (text.isEmpty()) return text;
        // Pads only: a text longer than digits stays whole.
        return text.rightJustified(digits, u'0');
    };
}

QString fieldText(const QVariant& value) { return displayText(value); }

}  // namespace report
