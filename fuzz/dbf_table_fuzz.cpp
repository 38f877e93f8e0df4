// libFuzzer target: any bytes handed to the payroll table layer either are
// refused with a PayrollTableError or give a table that every caller can
// walk, sort, search and read without a crash, a sanitizer report or a
// broken cursor.
#include "payroll/dbf_table.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Enough records to reach every code path without making one input slow.
constexpr int kMaxRecordsRead = 64;

template <typename Action>
void tolerate(Action&& action) {
    try {
        action();
    } catch (const payroll::PayrollTableError&) {
        // A value that does not convert is a refusal, not a fault.
    }
}

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

void readCurrent(payroll::DbfTable& table) {
    for (int f = 0; f < int(table.fields().size()); ++f) {
        (void)table.text(f);
        (void)table.isBlank(f);
        tolerate([&] { (void)table.integer(f); });
        tolerate([&] { (void)table.date(f); });
    }
}

void exercise(payroll::DbfTable& table) {
    const int fieldCount = int(table.fields().size());

    int visited = 0;
    for (table.first(); !table.eof(); table.next()) {
        check(table.recNo() >= 1);
        check(!(payroll::hideDeletedRecords() && table.isDeleted()));
        if (visited < kMaxRecordsRead)
            readCurrent(table);
        ++visited;
    }
    check(visited == table.recordCount());
    check(table.isEmpty() == (visited == 0));
    readCurrent(table);  // past the end everything reads blank

    for (int f = 0; f < std::min(fieldCount, 8); ++f) {
        const QString name = table.fields()[size_t(f)].name;
        tolerate([&] { table.setOrder({name}); });
        tolerate([&] { table.setOrder({QStringLiteral("DTOS(%1)").arg(name), name}); });
        table.first();
        const QString value = table.text(f);
        tolerate([&] {
            const QString prefix = value.left(2);
            const bool found = table.locate(name, prefix, {.caseInsensitive = true, .partialKey = true});
            // The first record carries the prefix, so a search on its own field must find one.
            if (table.fieldIndex(name) == f && !table.isEmpty())
                check(found);
            if (found)
                check(table.text(table.fieldIndex(name)).startsWith(prefix, Qt::CaseInsensitive));
        });
        const int last = table.recordCount() - 1;
        (void)table.textAt(last, f);
        table.setRow(last);
        check(table.row() == (last >= 0 ? last : -1));
    }
    tolerate([&] { table.openIndexes({QStringLiteral("FODATFUN"), QStringLiteral("FOCODFUN")}); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        payroll::DbfTable table = payroll::DbfTable::fromBytes(bytes, QStringLiteral("/fuzz/FUNCIONA.DBF"));
        for (bool hide : {false, true}) {
            payroll::setHideDeletedRecords(hide);
            exercise(table);
        }
    } catch (const payroll::PayrollTableError&) {
        // A damaged file refused with its reason is the expected outcome.
    }
    payroll::setHideDeletedRecords(false);
    return 0;
}
