/*
 * Proposes the next record code from the last one and puts typed search text into the form the
 * code column keeps. The numeric kinds read the last code either straight from an integer variant
 * or by parsing its trimmed text through codeAsInteger, which throws on non-numbers. The zero- and
 * blank-padded kinds then right-align the successor. Dates are parsed as dd/MM/yyyy unless they
 * already arrive as date values.
 */
#include "controls/next_code.h"

#include <QDate>
#include <QDateTime>
#include <stdexcept>

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Right-aligned in `width` characters; a wider value is kept whole.
QString padded(qint64 value, int width, QChar fill) {
    // A negative width would left-align in QString::arg, so it is clamped to 0. padded(7, 4, '0')
    // gives "0007"; padded(12345, 3, '0') gives "12345".
    return QStringLiteral("%1").arg(value, qMax(width, 0), 10, fill);
}

bool isBlank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

bool isIntegerValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Text codes hold digits; integer columns come as numbers.
qint64 lastCodeValue(const QVariant& lastCode) {
    // Integer variants are read directly; anything else, strings included, goes through
    // codeAsInteger.
    if (isIntegerValue(lastCode)) return lastCode.toLongLong();
    return codeAsInteger(lastCode.toString());
}

QString paddedSuccessor(const QVariant& lastCode, int width, QChar fill) {
    // For example, last code "0041" with width 4 and fill '0': 41 + 1 gives "0042". A blank last
    // code gives "0001".
    const qint64 next = isBlank(lastCode) ? 1 : lastCodeValue(lastCode) + 1;
    return padded(next, width, fill);
}

QDate asDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString text = v.toString().trimmed();
    const QDate date = QDate::fromString(text, kDateFormat);
    if (!date.isValid())
        throw std::runtime_error(QStringLiteral("'%1' não é uma data válida").arg(text).toStdString());
    return date;
}

}  // namespace

qint64 codeAsInteger(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(text).toStdString());
    return value;
}

QString nextCode(TeDBTipoCampo tipo, const QVariant& lastCode, int width) {
    switch (tipo) {
    case nDbInteger: {
        if (isBlank(lastCode)) return QStringLiteral("1");
        return QString::number(lastCodeValue(lastCode) + 1);
    }
    case nDbStrzero:
        return paddedSuccessor(lastCode, width, u'0');
    case nDbLivre:
        // A null last code gives an empty proposal; otherwise its text is returned as it stands.
        return lastCode.isNull() ? QString() : lastCode.toString();
    case nDbData:
        if (isBlank(lastCode)) return {};
        return asDate(lastCode).addDays(1).toString(kDateFormat);
    case nDbStrBranco:
        return paddedSuccessor(lastCode, width, u' ');
    }
    throw std::logic_error("unknown code type");
}

QString searchCodeText(TeDBTipoCampo tipo, const QString& typed, int width) {
    // Typed "42" with width 6 gives "000042", the form the column keeps.
    if (tipo == nDbStrzero) return padded(codeAsInteger(typed), width, u'0');
    return typed;
}
