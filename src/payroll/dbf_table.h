#pragma once

#include "payroll/dbf_code_pages.h"
#include "payroll/dbf_reader.h"
#include "payroll/payroll_error.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace payroll {

// Process-wide, as in the xBase engines the payroll tables were made for:
// once on, records marked deleted are skipped by every DbfTable, already open
// or not, in navigation, counts and locate. Off at start.
void setHideDeletedRecords(bool hide);
bool hideDeletedRecords();

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // the value is a prefix of the field's text
};

// A payroll DBF table opened read-only. The whole table is read at open and
// the file is closed at once, so the payroll program is never kept from its
// own files and a table never changes under a reader.
//
// Values, by field name in any letter case, of the current record:
//  - text(): the stored bytes in the code page the table's header names
//    (see DbfCodePage; when it names none, the page its text reads in:
//    CodePageEvidence); trailing blanks trimmed; number and logical fields trimmed on both sides; a date field
//    reads "dd/MM/yyyy". A blank field reads as an empty text.
//  - integer(): a number field (or a text holding one) as its integer, a
//    value with decimals rounded to the nearest; blank reads 0 (isBlank()
//    tells a blank from a real 0). A number field of all '*' is shapelib's
//    null and reads blank too. Anything else that is not a number, or does
//    not fit in an int, is a PayrollTableError.
//  - date(): "YYYYMMDD"; blank or "00000000" is a null QDate; anything else
//    that is not a real date is a PayrollTableError.
// With no current record (an empty table, or past the end) every field reads
// blank, as an xBase table does.
class DbfTable {
public:
    // Opens `tableName` ("FUNCIONA", "Funciona", "FUNCAO.DBF") in `folder`.
    // The folder may use "\" or "/" and end with a separator or not; folder
    // components and the file name are matched without regard to letter
    // case. The reading order is record order, on the first record.
    // Throws PayrollTableError for a missing folder or file, a file that
    // cannot be read and a damaged file.
    DbfTable(const QString& folder, const QString& tableName);

    // The same from bytes already in memory; `filePath` names them in errors.
    static DbfTable fromBytes(const QByteArray& bytes, const QString& filePath);

    QString filePath() const { return filePath_; }
    QString fileName() const { return fileName_; }  // as on disk, e.g. "FUNCIONA.DBF"

    const std::vector<DbfField>& fields() const { return contents_.fields; }
    const DbfCodePage& codePage() const { return codePage_; }
    bool hasField(const QString& name) const { return findField(name) >= 0; }
    // Throws PayrollTableError "Campo X não existe na tabela Y".
    int fieldIndex(const QString& name) const;

    // Reading order. Each key is a field name or "DTOS(field)"; numbers sort
    // numerically, dates chronologically (blank first), text on its raw bytes;
    // equal keys keep record order. An empty list is record order. Moves to
    // the first record.
    void setOrder(const QStringList& keys);
    // The payroll's index files by name (see indexKeyExpression): the first
    // sets the order, as when an xBase table opens its index list. An index
    // we do not know, or whose key field the table lacks, is refused.
    void openIndexes(const QStringList& indexNames);

    void first();
    void next();
    bool eof() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    int recNo() const;  // 1-based record number in the file; 0 with no current record
    bool isDeleted() const;

    // Moves to the first record, in the reading order, whose field text
    // (as text() gives it) equals `value`, or starts with it for a partial
    // key. Returns false and stays put when none does.
    bool locate(const QString& field, const QString& value, LocateOptions options = {});

    QString text(const QString& field) const { return text(fieldIndex(field)); }
    QString text(int field) const { return textOf(current(), checkedField(field)); }
    int integer(const QString& field) const { return integer(fieldIndex(field)); }
    int integer(int field) const;
    QDate date(const QString& field) const { return date(fieldIndex(field)); }
    QDate date(int field) const;
    bool isBlank(const QString& field) const { return isBlank(fieldIndex(field)); }
    bool isBlank(int field) const;
    // The field's bytes as stored, trailing blanks dropped: a text read in
    // another code page than the table's (DbfCodePage::candidates()).
    QByteArray storedBytes(const QString& field) const;

    // Row access for a grid: rows are the visible records in reading order.
    int row() const;              // -1 with no current record
    void setRow(int row);         // a row out of range leaves no current record
    QString textAt(int row, int field) const;

private:
    DbfTable(DbfContents contents, const QString& filePath);

    int findField(const QString& name) const;
    int checkedField(int field) const;
    int keyField(const QString& expression) const;
    const std::vector<int>& visiblePositions() const;
    int current() const;  // record index, -1 with none
    bool hidden(int record) const;
    void skipHidden();
    int recordAtRow(int row) const;
    QByteArray rawValue(int record, int field) const;
    QString textOf(int record, int field) const;
    PayrollTableError valueError(int field, const QByteArray& raw, const char* what) const;

    DbfContents contents_;
    DbfCodePage codePage_;
    QString filePath_;
    QString fileName_;
    int deletedCount_ = 0;
    std::vector<int> order_;  // record indices in reading order
    size_t pos_ = 0;          // into order_; order_.size() is past the end
    // Positions in order_ of the records not deleted; built on first use
    // while deleted records are hidden, dropped when the order changes.
    mutable std::vector<int> visible_;
    mutable bool visibleValid_ = false;
};

}  // namespace payroll
