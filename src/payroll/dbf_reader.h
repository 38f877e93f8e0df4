#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace payroll {

// One column of a DBF table as its header declares it.
struct DbfField {
    QString name;       // as stored, e.g. "CODIGO_FUN"
    char type = 'C';    // 'C' text, 'N'/'F' number, 'D' date (YYYYMMDD), 'L' logical, ...
    int width = 0;      // bytes in each record
    int decimals = 0;   // for 'N'/'F'
    int offset = 0;     // first byte in the record (byte 0 is the deletion flag)
};

// The whole table as read at open time: the layout and every record's bytes.
struct DbfContents {
    std::vector<DbfField> fields;
    int recordLength = 0;
    int recordCount = 0;
    unsigned char languageDriver = 0;  // header byte 29: the code page of the text, 0 when not given
    QByteArray records;          // recordCount * recordLength bytes, as stored
    std::vector<char> deleted;   // per record: marked deleted ('*')

    const char* record(int index) const { return records.constData() + qsizetype(index) * recordLength; }
};

// Decodes the bytes of a DBF file. The header is checked against the size of
// the bytes first, because shapelib believes whatever the header says: a
// truncated header, a field of width 0, field widths that do not add up to
// the record length or fewer bytes than header + records x record length
// are refused here with a PayrollTableError naming `filePath`. Extra bytes after the last record
// (the 0x1A end-of-file mark, or more) are accepted as xBase readers do.
// The records are then read through shapelib from the same bytes, so the
// file is read exactly once and a payroll program writing it meanwhile
// cannot make the checked header and the records disagree.
DbfContents readDbf(const QByteArray& bytes, const QString& filePath);

}  // namespace payroll
