#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace fb {
class Transaction;
}

namespace payroll {

struct StepReport;

// The widths of one target table's text columns. The payroll keeps some
// fields wider than the company database's columns (a work-card number of
// ten characters for NUM_CARTEIRA's eight); such a text is cut to fit and
// the cut is listed as a warning, as the company's first start cuts its
// texts, instead of the whole record being refused. The same for a
// character the database's ISO8859_1 cannot hold (a DOS table's "ı" or box
// drawing, a Windows table's "€"): an accented letter becomes its plain
// letter, anything else is left out, and the warning shows both texts.
class TextColumns {
public:
    // `table` is one of the program's own table names, never a typed text.
    TextColumns(fb::Transaction& transaction, const QString& table);

    // The value to write into `column`: fitted as above, and null when
    // empty, as the screens store an empty field. `record` names the record
    // in the warning ("Código:57 - JOSÉ DA SILVA"); without a report nothing
    // is listed (the synchronisation compares, and warns only when it writes).
    QVariant fit(const QString& column, const QString& value, StepReport* report, const QString& record) const;

    int width(const QString& column) const;  // 0 for a column that is not text

private:
    QHash<QString, int> widths_;  // upper-case column name -> characters
};

}  // namespace payroll
