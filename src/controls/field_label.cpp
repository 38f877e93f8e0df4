/*
 * Finds a column's caption on a screen by walking every FieldLink under it. It keeps those whose
 * field and dataset relation match, and returns the cleaned text of the first label whose buddy is
 * that link's control or one of its ancestors.
 */
#include "controls/field_label.h"

#include "controls/field_link.h"
#include "data/dataset/dataset.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace {

bool showsColumn(const FieldLink& link, const QString& table, const QString& column) {
    if (link.field().compare(column, Qt::CaseInsensitive) != 0) return false;
    const Dataset* d = link.dataset();
    if (!d->isOpen() || !d->hasField(column)) return false;
    const QString relation = d->fieldInfo(column).relation;
    // A field whose relation is empty matches any table.
    return relation.isEmpty() || relation.compare(table, Qt::CaseInsensitive) == 0;
}

QString caption(const QLabel& label) {
    QString text = label.text();
    // Removes each ampersand not followed by another, so "&Nome:" becomes "Nome:" and "A&&B"
    // becomes "A&B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text = text.trimmed();
    while (!text.isEmpty() && (text.back() == u':' || text.back() == u'.')) text.chop(1);
    return text.trimmed();
}

}  // namespace

QString fieldLabel(const QWidget* screen, const QString& table, const QString& column) {
    if (!screen) return {};
    const QList<QLabel*> labels = screen->findChildren<QLabel*>();
    for (const FieldLink* link : screen->findChildren<FieldLink*>()) {
        if (!showsColumn(*link, table, column)) continue;
        const auto* control = qobject_cast<const QWidget*>(link->parent());
        for (const QLabel* label : labels) {
            const QWidget* buddy = label->buddy();
            // Labels are tried in the order findChildren returns them; the first whose buddy is or
            // holds the control wins.
            if (buddy && control && (buddy == control || buddy->isAncestorOf(control))) return caption(*label);
        }
    }
    return {};
}
