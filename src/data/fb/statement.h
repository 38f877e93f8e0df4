#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace fb {

class Connection;
class Transaction;

// Column type families, as the program needs to tell them apart.
enum class ColumnKind { Integer, Decimal, Text, Date, Time, Timestamp, TextBlob, BinaryBlob, Boolean, Other };

struct ColumnInfo {
    QString name;   // the column's alias or field name, upper case as the server reports it
    QString relation;
    ColumnKind kind = ColumnKind::Other;
    int length = 0; // characters, for text
    int scale = 0;
    bool nullable = true;
};

// A prepared statement with named parameters (":CODIGO", ":OLD_CODIGO").
// Values are QVariant: null (invalid QVariant), integer, text (QString),
// QDate, QDateTime; text blobs are read and written as QString.
// Prepared once, executed many times. Must not outlive its Transaction.
class Statement final {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QStringList& parameterNames() const;  // distinct, upper case, in order
    bool hasParameter(const QString& name) const;
    void setParameter(const QString& name, const QVariant& value);  // case-insensitive
    void clearParameters();

    // Runs the statement. For a select, rows are then read with fetch().
    // For INSERT ... RETURNING the returned values are current at once.
    void execute();
    bool fetch();   // next row; false after the last one (the cursor is then closed)
    void closeCursor();

    bool isSelect() const;
    int columnCount() const;
    const ColumnInfo& column(int index) const;
    int columnIndex(const QString& name) const;  // case-insensitive; -1 when absent
    QVariant value(int index) const;
    QVariant value(const QString& name) const;   // throws UsageError on an unknown column
    bool isNull(const QString& name) const;

    int affectedRows() const;
    const QString& sql() const { return sql_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    QString sql_;
};

}  // namespace fb
