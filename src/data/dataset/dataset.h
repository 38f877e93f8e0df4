#pragma once

#include "data/fb/statement.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace fb {
class Transaction;
}

// The statements an editable dataset runs. Parameters are named after the
// fields (":NOME"); ":OLD_NOME" is the field's value before the edit. An
// insert without RETURNING gets "returning <key field>" appended, so the row
// ends up holding the code the table's trigger gave it, not a predicted one.
// Read-only datasets give only `select`; the others may stay out of an
// initializer.
struct DatasetStatements {
    QString select;
    QString insert{};
    QString update{};
    QString remove{};
    QString refresh{};  // re-reads one row by ":<key field>"; optional
    // In place of `update`: the table whose row the edit writes, only the
    // fields changed since edit(), by the key field. What others wrote into
    // the row's other fields meanwhile stays.
    QString updateTable{};
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // the value is a prefix of the field's text
};

// Rows of one select, kept in memory with a current row, edited through the
// states browse, edit and insert. Every change to data goes through here, and
// every change is announced, so grids and fields stay in step.
//
// The rules of a screen hang on the callbacks: a callback that throws stops
// the operation (a before-post check, for instance). A failed post leaves the
// row in edit or insert with the user's values; a failed delete leaves the
// row. The error callbacks run before the error goes on to the caller.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    void setStatements(DatasetStatements statements);
    const DatasetStatements& statements() const { return statements_; }
    void setTransaction(fb::Transaction* transaction);
    fb::Transaction* transaction() const { return transaction_; }
    void setKeyField(const QString& field) { keyField_ = field.toUpper(); }
    const QString& keyField() const { return keyField_; }

    // Parameters of the select (":codigo" of a detail, for instance).
    void setParameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const;

    // Re-opens this dataset whenever the master's current row changes, with
    // `parameter` taken from the master's `masterField`.
    void setMaster(Dataset* master, const QString& masterField, const QString& parameter);

    void open();
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    // Re-reads every row, keeping the current row by its key when it is still there.
    void refresh();

    // Navigation. Rows are counted from 0; with no rows, row() is -1.
    int recordCount() const { return int(rows_.size()); }
    int row() const { return current_; }
    bool isEmpty() const { return rows_.empty(); }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int row);
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});

    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }
    void append();
    void edit();
    void post();
    void cancel();
    void remove();

    QStringList fieldNames() const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    const fb::ColumnInfo& fieldInfo(const QString& name) const;
    QVariant value(const QString& field) const;
    QVariant valueAt(int row, const QString& field) const;
    QVariant valueAt(int row, int fieldIndex) const;
    QString text(const QString& field) const { return value(field).toString(); }
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QVariant oldValue(const QString& field) const;
    // The fields changed since edit(): the value differs from the old value.
    QStringList changedFields() const;
    // While editing: the row as stored now (every field by name) becomes the
    // old values, and the fields not changed since edit() take it, so what
    // was typed stays and everything else is what is stored.
    void rebase(const QVariantMap& stored);
    // Only while editing or inserting; an empty text is stored as null.
    void setValue(const QString& field, const QVariant& value);
    int fieldIndex(const QString& name) const;

    // Rules of the screen.
    std::function<void(Dataset&)> onNewRecord;
    std::function<void(Dataset&)> beforeEdit;
    std::function<void(Dataset&)> afterEdit;
    std::function<void(Dataset&)> beforePost;
    std::function<void(Dataset&)> afterPost;
    std::function<void(Dataset&, const std::exception&)> onPostError;
    std::function<void(Dataset&)> beforeDelete;
    std::function<void(Dataset&)> afterDelete;
    std::function<void(Dataset&, const std::exception&)> onDeleteError;
    std::function<void(Dataset&)> beforeCancel;
    std::function<void(Dataset&)> afterCancel;

Q_SIGNALS:
    void stateChanged(Dataset::State state);
    void scrolled(int row);                     // the current row changed ("after scroll")
    void rowsReset();                           // opened, closed or re-read
    // A row comes or goes in two steps, so that a grid hears of it before
    // the rows change and can count them again after.
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);                   // values of this row changed
    void fieldChanged(const QString& field);    // a value of the current row changed
    // Emitted first thing in post(): controls hand over what the user typed
    // and has not yet reached the record.
    void updateRecordRequested();

private:
    using Row = std::vector<QVariant>;

    void requireOpen() const;
    void requireBrowse(const char* operation) const;
    void setState(State s);
    void setCurrent(int row, bool announce = true);
    void readRows();
    void bindRow(fb::Statement& statement, const Row& values, const Row& old) const;
    void runInsert();
    void runUpdate();
    void reReadRow(int row);
    void masterMoved();

    DatasetStatements statements_;
    fb::Transaction* transaction_ = nullptr;
    QString keyField_ = QStringLiteral("CODIGO");
    QStringList parameterNames_;
    std::vector<QVariant> parameterValues_;

    std::unique_ptr<fb::Statement> select_;
    std::vector<fb::ColumnInfo> fields_;
    std::vector<Row> rows_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    State state_ = State::Inactive;
    Row editBuffer_;    // the old values while editing
    int insertedAt_ = -1;
    int rowBeforeInsert_ = -1;

    Dataset* master_ = nullptr;
    QString masterField_;
    QString masterParameter_;
};
