#include "data/ppp_periods.h"

#include "data/empty_section_rows.h"
#include "data/fb/statement.h"

#include <algorithm>
#include <stdexcept>

OpenPeriodClosing::OpenPeriodClosing(fb::Transaction& transaction) : transaction_(transaction) {}

OpenPeriodClosing::~OpenPeriodClosing() = default;

void OpenPeriodClosing::close(const QString& table, int mov, const QDate& date) {
    // The table name goes into the text, so it must be one of ours.
    const QString name = table.toLower();
    if (std::find(std::begin(kPeriodTables), std::end(kPeriodTables), name) == std::end(kPeriodTables))
        throw std::invalid_argument("not a period table");
    std::unique_ptr<fb::Statement>& update = updates_[name];
    // A row with nothing in it has no period to close.
    if (!update)
        update = std::make_unique<fb::Statement>(
            transaction_, QStringLiteral(" update ") + name +
                              QStringLiteral(" set dt_final = :dt where (dt_final is null) and (cod_mov = :mov) and not ") +
                              emptySectionRowSql(name));
    update->setParameter(QStringLiteral("dt"), date);
    update->setParameter(QStringLiteral("mov"), mov);
    update->execute();
}

void OpenPeriodClosing::closeAll(int mov, const QDate& date) {
    for (const QString& table : kPeriodTables) close(table, mov, date);
}
