/*
 * Binds a line edit to a decimal column through a FieldLink, converting between the stored number
 * and comma text. textOf formats each shown value, and valueOf parses the text on every edit and
 * on the flush the dataset asks for before a post.
 */
#include "controls/db_decimal_edit.h"

#include "controls/field_link.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

DbDecimalEdit::DbDecimalEdit(Dataset* dataset, const QString& field, int integers, int decimals, QWidget* parent)
    : QLineEdit(parent), link_(new FieldLink(this, dataset, field)), decimals_(decimals) {
    // The pattern allows partial input while typing and a point as well as a comma; with integers
    // 3 and decimals 2 it takes "123,45" and "123," but not "1234".
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}([,.]\\d{0,%2})?").arg(integers).arg(decimals)), this));
    setAlignment(Qt::AlignRight);
    link_->show = [this](const QVariant& v) { setText(textOf(v, decimals_)); };
    link_->setReadOnly = [this](bool readOnly) { setReadOnly(readOnly); };
    link_->flush = [this] { link_->write(valueOf(text())); };
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { link_->write(valueOf(t)); });
    link_->refresh();
}

QString DbDecimalEdit::textOf(const QVariant& value, int decimals) {
    if (value.isNull()) return {};
    QString text = QString::number(value.toDouble(), 'f', decimals);
    // 85,5000 reads as 85,5; 90,0000 as 90.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text.replace(u'.', u',');
}

QVariant DbDecimalEdit::valueOf(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    // A lone separator, which the validator lets through, means null rather than zero.
    if (t.isEmpty() || t == u".") return {};
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}
