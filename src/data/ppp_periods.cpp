/*
 * Closes, or moves the end dates of, a PPP's period rows in the four kPeriodTables through
 * prepared update statements. Each kind of update keeps its own map from lowercased table name to
 * statement. statement() fills an entry on first use, and later calls reuse it within the same
 * transaction.
 */
#include "data/ppp_periods.h"

#include "data/empty_section_rows.h"
#include "data/fb/statement.h"

#include <algorithm>
#include <stdexcept>

OpenPeriodClosing::OpenPeriodClosing(fb::Transaction& transaction) : transaction_(transaction) {}

OpenPeriodClosing::~OpenPeriodClosing() = default;

fb::Statement& OpenPeriodClosing::statement(std::map<QString, std::unique_ptr<fb::Statement>>& kept,
                                            const QString& table, const QString& sql) {
    // The table name goes into the text, so it must be one of ours.
    const QString name = table.toLower();
    // This check runs before anything is prepared, so an unknown name throws without touching
    // either map.
    if (std::find(std::begin(kPeriodTables), std::end(kPeriodTables), name) == std::end(kPeriodTables))
        throw std::invalid_argument("not a period table");
    // The sql text is used only when the entry is empty. A later call for the same table reuses
    // the first statement whatever text it passes, so each map must serve a single kind of update.
    std::unique_ptr<fb::Statement>& s = kept[name];
    if (!s) s = std::make_unique<fb::Statement>(transaction_, sql.arg(name));
    return *s;
}

void OpenPeriodClosing::close(const QString& table, int mov, const QDate& date) {
    // A row with nothing in it has no period to close.
    fb::Statement& update = statement(
        updates_, table,
        QStringLiteral(" update %1 set dt_final = :dt where (dt_final is null) and (cod_mov = :mov) and not ") +
            emptySectionRowSql(table.toLower()));
    update.setParameter(QStringLiteral("dt"), date);
    update.setParameter(QStringLiteral("mov"), mov);
    update.execute();
}

void OpenPeriodClosing::closeAll(int mov, const QDate& date) {
    for (const QString& table : kPeriodTables) close(table, mov, date);
}

void OpenPeriodClosing::moveEndsAll(int mov, const QDate& from, const QDate& to) {
    for (const QString& table : kPeriodTables) {
        fb::Statement& update = statement(
            moves_, table, QStringLiteral("update %1 set dt_final = :novo where (dt_final = :antes) and (cod_mov = :mov)"));
        // An invalid `to` binds a null, which empties dt_final and reopens the period.
        update.setParameter(QStringLiteral("novo"), to.isValid() ? QVariant(to) : QVariant());
        update.setParameter(QStringLiteral("antes"), from);
        update.setParameter(QStringLiteral("mov"), mov);
        update.execute();
    }
}
