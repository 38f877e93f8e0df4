#pragma once

#include <QDate>
#include <QString>
#include <map>
#include <memory>

namespace fb {
class Statement;
class Transaction;
}

// The PPP's sections whose rows are periods and close when the worker
// leaves: the professional history (item 13), the exposures (15), the
// biological monitoring's doctors (18) and the environmental records'
// responsibles (16), in the order the dismissal closes them.
inline const QString kPeriodTables[] = {QStringLiteral("mov_desc"), QStringLiteral("mov_exposicao"),
                                        QStringLiteral("mov_medico"), QStringLiteral("mov_responsavel")};

// Closes a PPP's periods still open in one of kPeriodTables: those whose
// final date is empty end on the date given; a row with nothing in it
// (isEmptySectionRow) is no period and stays as it is. The editor's dismissal question
// and the payroll synchronisation (a dismissal, and a move that closes the
// old placement the day before) close periods with these statements, each
// prepared once per table and reused. Must not outlive its transaction.
class OpenPeriodClosing {
public:
    explicit OpenPeriodClosing(fb::Transaction& transaction);
    ~OpenPeriodClosing();
    OpenPeriodClosing(const OpenPeriodClosing&) = delete;
    OpenPeriodClosing& operator=(const OpenPeriodClosing&) = delete;

    // `table` in any letter case; throws std::invalid_argument for another
    // table and what the server refuses.
    void close(const QString& table, int mov, const QDate& date);
    // The four tables in their order.
    void closeAll(int mov, const QDate& date);

    // A dismissal corrected or undone: the periods that ended on `from` (the
    // ones the earlier dismissal closed) end on `to` instead, or open again
    // when `to` is null. In the four tables.
    void moveEndsAll(int mov, const QDate& from, const QDate& to);

private:
    fb::Statement& statement(std::map<QString, std::unique_ptr<fb::Statement>>& kept, const QString& table,
                             const QString& sql);

    fb::Transaction& transaction_;
    std::map<QString, std::unique_ptr<fb::Statement>> updates_;
    std::map<QString, std::unique_ptr<fb::Statement>> moves_;
};
