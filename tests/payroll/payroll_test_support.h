#pragma once

#include "payroll/dbf_table.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

// The hiding of deleted records is process-wide; each test that touches it
// sets it through this guard so the next test starts from the default.
class HideDeleted {
public:
    explicit HideDeleted(bool hide) : previous_(payroll::hideDeletedRecords()) { payroll::setHideDeletedRecords(hide); }
    ~HideDeleted() { payroll::setHideDeletedRecords(previous_); }
    HideDeleted(const HideDeleted&) = delete;
    HideDeleted& operator=(const HideDeleted&) = delete;

private:
    bool previous_;
};

// The record numbers the table visits from first() to eof().
inline std::vector<int> visitedRecords(payroll::DbfTable& table) {
    std::vector<int> recNos;
    for (table.first(); !table.eof(); table.next())
        recNos.push_back(table.recNo());
    return recNos;
}

// Runs `action`, expecting a PayrollTableError; returns its message.
template <typename Action>
QString errorOf(Action&& action) {
    try {
        action();
    } catch (const payroll::PayrollTableError& e) {
        return e.message();
    }
    ADD_FAILURE() << "no PayrollTableError";
    return {};
}
