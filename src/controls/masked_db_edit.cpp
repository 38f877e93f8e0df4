/*
 * Parses the screens' edit masks into fill and literal positions, turns them into QLineEdit masks,
 * and converts between the stored column value and the masked text. MaskedDbEdit ties this to a
 * FieldLink: the link's show callback puts a stored value into the edit through shown, and each
 * user edit or flush writes stored(displayText()) back.
 */
#include "controls/masked_db_edit.h"

#include "controls/field_link.h"

namespace {

// Characters with a meaning in QLineEdit's mask syntax, escaped when they
// are literals of ours.
const QString kQtMaskMeta = QStringLiteral("AaNnXx9D0d#HhBb><!{}[]\\");

}  // namespace

// For "99999-999;1;_" this gives nine positions, with the '-' a literal and the rest to fill,
// saveLiterals true and blank '_'. A backslash makes the next character a literal; a trailing
// backslash is kept as a literal itself.
EditMask::EditMask(const QString& text) {
    const QStringList parts = text.split(u';');
    const QString mask = parts.value(0);
    saveLiterals = parts.value(1) == QLatin1String("1");
    if (parts.size() > 2 && !parts[2].isEmpty()) blank = parts[2].at(0);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'\\' && i + 1 < mask.size())
            positions.push_back({mask[++i]});
        else if (c == u'9' || c == u'0')
            positions.push_back({QChar()});
        else
            positions.push_back({c});
    }
}

// Every fill position becomes '0'. The example gives "00000-000;_", because '-' has no meaning to
// Qt and is not escaped.
QString EditMask::qtMask() const {
    QString out;
    for (const Position& p : positions) {
        if (p.literal.isNull())
            out += u'0';  // a digit that may stay blank
        else if (kQtMaskMeta.contains(p.literal))
            out += u'\\' + QString(p.literal);
        else
            out += p.literal;
    }
    return out + u';' + blank;
}

// With stored "12345-678" and literals saved, the value's '-' is skipped past, giving "12345-678".
// With "12345678" nothing is skipped, and the result is the same.
QString EditMask::shown(const QString& stored) const {
    QString out;
    qsizetype next = 0;
    for (const Position& p : positions) {
        if (!p.literal.isNull()) {
            out += p.literal;
            if (saveLiterals && next < stored.size() && stored[next] == p.literal) ++next;
            continue;
        }
        out += next < stored.size() && stored[next] != u' ' ? stored[next] : QChar(u' ');
        ++next;
    }
    return out;
}

QString EditMask::stored(const QString& shown) const {
    QString out;
    bool typed = false;
    for (size_t i = 0; i < positions.size(); ++i) {
        const QChar c = qsizetype(i) < shown.size() ? shown[qsizetype(i)] : QChar(u' ');
        if (!positions[i].literal.isNull()) {
            if (saveLiterals) out += positions[i].literal;
            continue;
        }
        if (c == blank || c == u' ') {
            out += u' ';
            continue;
        }
        out += c;
        typed = true;
    }
    // Inner blanks stay as spaces and only the ends are trimmed. A text with no typed character,
    // literals included, gives an empty string rather than spaces.
    return typed ? out.trimmed() : QString();
}

MaskedDbEdit::MaskedDbEdit(Dataset* dataset, const QString& field, const QString& editMask, QWidget* parent)
    : MaskedLineEdit(parent), link_(new FieldLink(this, dataset, field)), mask_(editMask) {
    setInputMask(mask_.qtMask());
    link_->show = [this](const QVariant& v) { showValue(v); };
    link_->setReadOnly = [this](bool readOnly) { setReadOnly(readOnly); };
    link_->flush = [this] { link_->write(mask_.stored(displayText())); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!showing_) link_->write(mask_.stored(displayText()));
    });
    link_->refresh();
}

void MaskedDbEdit::showValue(const QVariant& value) {
    showing_ = true;
    const QString stored = value.toString();
    // A blank stored value leaves the edit empty instead of showing bare literals.
    setText(stored.trimmed().isEmpty() ? QString() : mask_.shown(stored));
    showing_ = false;
}
