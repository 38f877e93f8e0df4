#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

// Writes DBF tables for the tests through shapelib, the way the payroll
// program's files look: text left-aligned, numbers right-aligned, blanks as
// spaces, dates "YYYYMMDD", and the 0x1A end-of-file mark shapelib adds.
namespace dbf_fixture {

struct Field {
    const char* name;
    char type;  // 'C', 'N', 'D', 'L'
    int width;
    int decimals = 0;
};

// One value per field, as it is stored (a number is its digits); nullptr
// asks shapelib for its own null, which is '*' filling a number field.
using Row = std::vector<const char*>;

// Writes `rows` to `path` (any file name, any case) and marks the records
// whose 0-based indices are in `deleted` as deleted.
void writeTable(const QString& path, const std::vector<Field>& fields, const std::vector<Row>& rows,
                const std::vector<int>& deleted = {});

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace dbf_fixture
