/*
 * Keeps the rows of one select in memory with a current row and moves them through browse, edit
 * and insert, writing changes back with the configured statements on the set transaction. open and
 * refresh fill the rows through readRows, and navigation goes through setCurrent, which keeps bof
 * and eof in step. append and edit keep the old values in editBuffer_; post writes them with an
 * insert or update and re-reads the row, and cancel restores them. A detail follows its master
 * through masterMoved, re-reading with the master's key as its parameter. Row changes are
 * announced as about-to/done pairs and whole reads as rowsReset, the order a Qt model needs.
 */
#include "data/dataset/dataset.h"

#include "data/fb/db_error.h"
#include "data/fb/transaction.h"

#include <QDate>
#include <QRegularExpression>
#include <stdexcept>

namespace {

// Both null match, and one null never matches. Values that convert to integers, where neither is a
// string, compare as integers. A date on either side compares as dates, and the rest compare as
// text. For example, a string "05" against an int 5 falls through to text, "05" against "5", and
// does not match.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const bool numbers = a.canConvert<qlonglong>() && b.canConvert<qlonglong>() &&
                         a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString;
    if (numbers) return a.toLongLong() == b.toLongLong();
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate) return a.toDate() == b.toDate();
    return a.toString() == b.toString();
}

}  // namespace

Dataset::Dataset(QObject* parent) : QObject(parent) {}

Dataset::~Dataset() = default;

// Dropping the prepared select makes the next readRows prepare the new text; the open check keeps
// rows_ and fields_ from belonging to a select that is no longer set.
void Dataset::setStatements(DatasetStatements statements) {
    if (isOpen()) throw std::logic_error("statements changed on an open dataset");
    statements_ = std::move(statements);
    select_.reset();
}

// The select is prepared on *transaction_, so it is dropped here and re-prepared on the new
// transaction at the next read.
void Dataset::setTransaction(fb::Transaction* transaction) {
    if (isOpen()) throw std::logic_error("transaction changed on an open dataset");
    transaction_ = transaction;
    select_.reset();
}

// Names are stored upper-case, so ":codigo" and ":CODIGO" share one slot. Names and values sit at
// the same index in two parallel lists; a known name is overwritten and a new one is appended.
void Dataset::setParameter(const QString& name, const QVariant& value) {
    const QString upper = name.toUpper();
    const qsizetype i = parameterNames_.indexOf(upper);
    if (i >= 0) {
        parameterValues_[size_t(i)] = value;
    } else {
        parameterNames_ << upper;
        parameterValues_.push_back(value);
    }
}

// An unknown name gives a null QVariant, which readRows then binds to the select as null.
QVariant Dataset::parameter(const QString& name) const {
    const qsizetype i = parameterNames_.indexOf(name.toUpper());
    return i >= 0 ? parameterValues_[size_t(i)] : QVariant();
}

// The connections use this dataset as context, so they end when it is destroyed. rowChanged only
// counts when it is the master's current row, for instance when its key field is edited.
void Dataset::setMaster(Dataset* master, const QString& masterField, const QString& parameter) {
    master_ = master;
    masterField_ = masterField;
    masterParameter_ = parameter;
    connect(master, &Dataset::scrolled, this, [this] { masterMoved(); });
    connect(master, &Dataset::rowsReset, this, [this] { masterMoved(); });
    connect(master, &Dataset::rowChanged, this, [this](int row) {
        if (row == master_->row()) masterMoved();
    });
}

// A closed master closes the detail. Otherwise the key is the master's field on its current row,
// or null when the master has no row. An open detail already read with that key is left alone, so
// the repeated scrolled and rowChanged signals do not re-read it. While the detail edits, the move
// is ignored and the old parameter stays.
void Dataset::masterMoved() {
    if (!master_->isOpen()) {
        close();
        return;
    }
    const QVariant key = master_->row() >= 0 ? master_->value(masterField_) : QVariant();
    if (isOpen() && sameValue(parameter(masterParameter_), key)) return;
    if (isEditing()) return;  // never lose a pending detail edit to a master move
    setParameter(masterParameter_, key);
    if (isOpen()) {
        refresh();
    } else {
        open();
    }
}

// The first row is set without announcing because rowsReset and scrolled follow once the state is
// Browse, so listeners see an open dataset.
void Dataset::open() {
    if (isOpen()) return;
    if (!transaction_) throw std::logic_error("dataset without a transaction");
    if (master_ && master_->isOpen() && master_->row() >= 0)
        setParameter(masterParameter_, master_->value(masterField_));
    readRows();
    setCurrent(rows_.empty() ? -1 : 0, false);
    setState(State::Browse);
    Q_EMIT rowsReset();
    Q_EMIT scrolled(current_);
}

// Rows and any pending edit are dropped even mid-edit. Only the cursor is closed, so select_ stays
// prepared for the next open.
void Dataset::close() {
    if (!isOpen()) return;
    rows_.clear();
    editBuffer_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    if (select_) select_->closeCursor();
    setState(State::Inactive);
    Q_EMIT rowsReset();
    Q_EMIT scrolled(current_);
}

// The select is prepared once and reused. Each of its parameters is bound from the dataset's own
// parameters, and unknown ones bind as null. fields_ is rebuilt on every read, and each row holds
// exactly columnCount values.
void Dataset::readRows() {
    if (!select_) select_ = std::make_unique<fb::Statement>(*transaction_, statements_.select);
    for (const QString& name : select_->parameterNames()) select_->setParameter(name, parameter(name));
    select_->execute();
    fields_.clear();
    for (int i = 0; i < select_->columnCount(); ++i) fields_.push_back(select_->column(i));
    rows_.clear();
    const int n = select_->columnCount();
    while (select_->fetch()) {
        Row row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row[size_t(i)] = select_->value(i);
        rows_.push_back(std::move(row));
    }
}

// The current row is kept by key, falling back to the same index clamped into the new rows; a
// later matching row overrides an earlier one. For example, at row 7 of 10 with key 42, a re-read
// of 5 rows without 42 lands on row 4, and with 42 at row 2 it lands on row 2. Without the key
// field, only the clamp applies.
void Dataset::refresh() {
    requireBrowse("refresh");
    const int keyIndex = fieldIndex(keyField_);
    const QVariant key = current_ >= 0 && keyIndex >= 0 ? rows_[size_t(current_)][size_t(keyIndex)] : QVariant();
    const int previous = current_;
    readRows();
    int target = rows_.empty() ? -1 : qBound(0, previous, int(rows_.size()) - 1);
    if (!key.isNull())
        for (size_t r = 0; r < rows_.size(); ++r)
            if (sameValue(rows_[r][size_t(keyIndex)], key)) target = int(r);
    setCurrent(target, false);
    Q_EMIT rowsReset();
    Q_EMIT scrolled(current_);
}

void Dataset::requireOpen() const {
    if (!isOpen()) throw std::logic_error("the dataset is closed");
}

// Navigation and row changes are refused while editing, so current_ stays on the row that post and
// cancel write back to.
void Dataset::requireBrowse(const char* operation) const {
    requireOpen();
    if (isEditing())
        throw std::logic_error(std::string(operation) + " while a record is being edited");
}

// Only a real change is announced.
void Dataset::setState(State s) {
    if (state_ == s) return;
    state_ = s;
    Q_EMIT stateChanged(s);
}

// bof holds on row 0 and on -1, and eof holds on the last row and on -1. With 3 rows, row 2 gives
// eof and not bof; with one row, both hold. Passing announce as false lets open, refresh and
// cancel emit their own signals in order.
void Dataset::setCurrent(int row, bool announce) {
    current_ = row;
    bof_ = row <= 0;
    eof_ = row < 0 || row >= int(rows_.size()) - 1;
    if (announce) Q_EMIT scrolled(current_);
}

void Dataset::first() {
    requireBrowse("first");
    setCurrent(rows_.empty() ? -1 : 0);
}

// At row 0, or with no row, nothing moves and nothing is emitted; next behaves the same at the
// last row.
void Dataset::prior() {
    requireBrowse("prior");
    if (current_ > 0) setCurrent(current_ - 1);
}

void Dataset::next() {
    requireBrowse("next");
    if (current_ + 1 < int(rows_.size())) setCurrent(current_ + 1);
}

// On an empty dataset this moves to -1.
void Dataset::last() {
    requireBrowse("last");
    setCurrent(int(rows_.size()) - 1);
}

// Out-of-range rows and the current row are ignored without a signal.
void Dataset::moveTo(int row) {
    requireBrowse("move");
    if (row < 0 || row >= int(rows_.size())) return;
    if (row != current_) setCurrent(row);
}

// The first matching row wins. With partialKey, the field's text must start with the value's text,
// in the chosen case, so "AB" finds "ABC". With caseInsensitive alone, the whole text must match.
// Otherwise sameValue decides. Nulls never match in the two text modes.
bool Dataset::locate(const QString& field, const QVariant& value, LocateOptions options) {
    requireBrowse("locate");
    const int f = fieldIndex(field);
    if (f < 0) throw std::logic_error("unknown field " + field.toStdString());
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString wanted = value.toString();
    for (size_t r = 0; r < rows_.size(); ++r) {
        const QVariant& v = rows_[r][size_t(f)];
        bool match;
        if (options.partialKey)
            match = !v.isNull() && v.toString().startsWith(wanted, cs);
        else if (options.caseInsensitive)
            match = !v.isNull() && v.toString().compare(wanted, cs) == 0;
        else
            match = sameValue(v, value);
        if (match) {
            if (int(r) != current_) setCurrent(int(r));
            return true;
        }
    }
    return false;
}

QStringList Dataset::fieldNames() const {
    QStringList names;
    for (const auto& f : fields_) names << f.name;
    return names;
}

// The search ignores case and is linear; with duplicate column names, the first one wins.
int Dataset::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// The reference points into fields_ and is only good until the next read rebuilds it.
const fb::ColumnInfo& Dataset::fieldInfo(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) throw std::logic_error("unknown field " + name.toStdString());
    return fields_[size_t(i)];
}

// An out-of-range row or field gives null instead of throwing, so value() on an empty dataset (row
// -1) and the model's reads are null.
QVariant Dataset::valueAt(int row, int field) const {
    if (row < 0 || row >= int(rows_.size()) || field < 0 || field >= int(fields_.size())) return {};
    return rows_[size_t(row)][size_t(field)];
}

QVariant Dataset::valueAt(int row, const QString& field) const {
    const int f = fieldIndex(field);
    if (f < 0) throw std::logic_error("unknown field " + field.toStdString());
    return valueAt(row, f);
}

QVariant Dataset::value(const QString& field) const { return valueAt(current_, field); }

// While editing, this is the copy taken at edit or append; otherwise it is simply the current
// value.
QVariant Dataset::oldValue(const QString& field) const {
    const int f = fieldIndex(field);
    if (f < 0) throw std::logic_error("unknown field " + field.toStdString());
    if (isEditing()) return editBuffer_[size_t(f)];
    return valueAt(current_, f);
}

// The new value goes straight into the row in rows_, while editBuffer_ keeps the old one. An empty
// string and an invalid date both become null. A value equal in both content and type emits
// nothing, so a change of type alone is still announced.
void Dataset::setValue(const QString& field, const QVariant& value) {
    if (!isEditing()) throw std::logic_error("field " + field.toStdString() + " written outside edit");
    const int f = fieldIndex(field);
    if (f < 0) throw std::logic_error("unknown field " + field.toStdString());
    QVariant stored = value;
    if (stored.typeId() == QMetaType::QString && stored.toString().isEmpty()) stored = QVariant();
    if (stored.typeId() == QMetaType::QDate && !stored.toDate().isValid()) stored = QVariant();
    QVariant& slot = rows_[size_t(current_)][size_t(f)];
    if (slot == stored && slot.typeId() == stored.typeId()) return;
    slot = stored;
    Q_EMIT fieldChanged(fields_[size_t(f)].name);
    Q_EMIT rowChanged(current_);
}

// The row to return to on cancel is remembered. The empty row is added at the end between the
// insert signals. Because its buffer copy is all nulls, every field that onNewRecord fills counts
// as changed. If onNewRecord throws, cancel removes the row before the error goes on.
void Dataset::append() {
    requireBrowse("append");
    rowBeforeInsert_ = current_;
    Q_EMIT rowAboutToBeInserted(int(rows_.size()));
    rows_.push_back(Row(fields_.size()));
    insertedAt_ = int(rows_.size()) - 1;
    editBuffer_ = rows_.back();
    Q_EMIT rowInserted(insertedAt_);
    // The state first: whoever follows the move sees a row being inserted.
    setState(State::Insert);
    setCurrent(insertedAt_);
    if (onNewRecord) {
        try {
            onNewRecord(*this);
        } catch (...) {
            cancel();
            throw;
        }
    }
}

// A throwing beforeEdit refuses the edit before any buffer is taken.
void Dataset::edit() {
    requireBrowse("edit");
    if (current_ < 0) throw std::logic_error("edit without a current record");
    if (beforeEdit) beforeEdit(*this);
    editBuffer_ = rows_[size_t(current_)];
    setState(State::Edit);
    if (afterEdit) afterEdit(*this);
}

// Each statement parameter is resolved in turn. OLD_X takes field X from `old`, and X takes it
// from `values`. Failing a field, a dataset parameter of that name is used, such as a detail's
// master key. Anything else throws. A field wins over a dataset parameter with the same name.
void Dataset::bindRow(fb::Statement& statement, const Row& values, const Row& old) const {
    for (const QString& name : statement.parameterNames()) {
        const bool isOld = name.startsWith(QLatin1String("OLD_"));
        const int f = fieldIndex(isOld ? name.mid(4) : name);
        if (f >= 0) {
            statement.setParameter(name, (isOld ? old : values)[size_t(f)]);
        } else if (parameterNames_.contains(name)) {
            statement.setParameter(name, parameter(name));
        } else {
            throw std::logic_error("statement parameter " + name.toStdString() + " matches no field");
        }
    }
}

// The returning clause is only added when the key field exists and the text has no whole word
// "returning". Returned columns are copied into the row by name, so the key the server assigned
// replaces the null. OLD_ parameters bind to the all-null buffer.
void Dataset::runInsert() {
    QString sql = statements_.insert;
    static const QRegularExpression returning(QStringLiteral("\\breturning\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    const bool addReturning = !keyField_.isEmpty() && hasField(keyField_) && !returning.match(sql).hasMatch();
    if (addReturning) sql += QStringLiteral(" returning ") + keyField_;
    fb::Statement insert(*transaction_, sql);
    bindRow(insert, rows_[size_t(current_)], editBuffer_);
    insert.execute();
    Row& row = rows_[size_t(current_)];
    for (int i = 0; i < insert.columnCount(); ++i) {
        const int f = fieldIndex(insert.column(i).name);
        if (f >= 0) row[size_t(f)] = insert.value(i);
    }
}

// Each field of the row is compared with editBuffer_ through sameValue; outside edit, the list is
// empty.
QStringList Dataset::changedFields() const {
    QStringList changed;
    if (!isEditing()) return changed;
    const Row& row = rows_[size_t(current_)];
    for (size_t f = 0; f < fields_.size(); ++f)
        if (!sameValue(row[f], editBuffer_[f])) changed << fields_[f].name;
    return changed;
}

// A field the user left alone (the row still equals the buffer) takes the stored value and is
// announced. A typed field keeps its text. The buffer always takes the stored value. With buffer
// NOME "A", typed "B" and stored "C", the row stays "B" and NOME still counts as changed; with
// nothing typed, the row becomes "C" and NOME no longer counts.
void Dataset::rebase(const QVariantMap& stored) {
    if (!isEditing()) throw std::logic_error("rebase outside edit");
    Row& row = rows_[size_t(current_)];
    QStringList shown;
    for (size_t f = 0; f < fields_.size(); ++f) {
        const auto value = stored.constFind(fields_[f].name);
        if (value == stored.cend()) continue;
        if (sameValue(row[f], editBuffer_[f]) && !sameValue(row[f], *value)) {
            row[f] = *value;
            shown << fields_[f].name;
        }
        editBuffer_[f] = *value;
    }
    for (const QString& field : shown) Q_EMIT fieldChanged(field);
    Q_EMIT rowChanged(current_);
}

// For changed NOME and FONE, table CLIENTE and key CODIGO, this builds "update CLIENTE set NOME =
// :NOME, FONE = :FONE where CODIGO = :OLD_CODIGO". When nothing changed, no statement runs. Zero
// affected rows means the key no longer exists, which throws.
void Dataset::runUpdate() {
    QString sql = statements_.update;
    if (!statements_.updateTable.isEmpty()) {
        const QStringList changed = changedFields();
        if (changed.isEmpty()) return;  // nothing to write
        QStringList assignments;
        for (const QString& field : changed) assignments << QStringLiteral("%1 = :%1").arg(field);
        // Field names come from the select's own columns, never from a user.
        sql = QStringLiteral("update %1 set %2 where %3 = :OLD_%3")
                  .arg(statements_.updateTable, assignments.join(QStringLiteral(", ")), keyField_);
    }
    fb::Statement update(*transaction_, sql);
    bindRow(update, rows_[size_t(current_)], editBuffer_);
    update.execute();
    if (update.affectedRows() == 0)
        throw std::runtime_error(
            "O registro não foi gravado: ele não existe mais no banco de dados (pode ter sido excluído "
            "em outra estação). Cancele a alteração e atualize os registros.");
}

// Both the plain and the OLD_ parameters bind to the row's current values. Columns of the first
// fetched row are copied back by name, and with no row the values stay as they are.
void Dataset::reReadRow(int row) {
    if (statements_.refresh.isEmpty()) return;
    fb::Statement refresh(*transaction_, statements_.refresh);
    bindRow(refresh, rows_[size_t(row)], rows_[size_t(row)]);
    refresh.execute();
    if (refresh.fetch()) {
        for (int i = 0; i < refresh.columnCount(); ++i) {
            const int f = fieldIndex(refresh.column(i).name);
            if (f >= 0) rows_[size_t(row)][size_t(f)] = refresh.value(i);
        }
        refresh.closeCursor();
    }
}

// updateRecordRequested goes first so controls push their text into the row before beforePost
// checks it. A throwing beforePost, or a std::exception from the write or the re-read, leaves the
// state and the buffer as they were, so the user's values stay for another try. On success, the
// row signals come after Browse is set.
void Dataset::post() {
    requireOpen();
    if (!isEditing()) throw std::logic_error("post without an edit");
    Q_EMIT updateRecordRequested();
    if (beforePost) beforePost(*this);
    try {
        if (state_ == State::Insert)
            runInsert();
        else
            runUpdate();
        reReadRow(current_);
    } catch (const std::exception& e) {
        if (onPostError) onPostError(*this, e);
        throw;
    }
    editBuffer_.clear();
    insertedAt_ = -1;
    setState(State::Browse);
    Q_EMIT rowChanged(current_);
    Q_EMIT scrolled(current_);
    if (afterPost) afterPost(*this);
}

// A throwing beforeCancel keeps the edit. For an insert, the appended row is removed and the row
// before the append comes back, clamped to the rows left. For an edit, the buffer is copied back
// over the row. Browse is set before the move, so listeners see it.
void Dataset::cancel() {
    requireOpen();
    if (!isEditing()) return;
    if (beforeCancel) beforeCancel(*this);
    if (state_ == State::Insert) {
        Q_EMIT rowAboutToBeRemoved(insertedAt_);
        rows_.erase(rows_.begin() + insertedAt_);
        Q_EMIT rowRemoved(insertedAt_);
        insertedAt_ = -1;
        setState(State::Browse);
        setCurrent(rows_.empty() ? -1 : qBound(0, rowBeforeInsert_, int(rows_.size()) - 1));
    } else {
        rows_[size_t(current_)] = editBuffer_;
        setState(State::Browse);
        Q_EMIT rowChanged(current_);
        Q_EMIT scrolled(current_);
    }
    editBuffer_.clear();
    if (afterCancel) afterCancel(*this);
}

// The delete binds the current row for both plain and OLD_ parameters. On success the next row
// takes the removed one's place, or the new last row does. Removing row 2 of 3 lands on row 1, and
// removing the only row gives -1.
void Dataset::remove() {
    requireBrowse("delete");
    if (current_ < 0) throw std::logic_error("delete without a current record");
    if (beforeDelete) beforeDelete(*this);
    try {
        fb::Statement del(*transaction_, statements_.remove);
        bindRow(del, rows_[size_t(current_)], rows_[size_t(current_)]);
        del.execute();
    } catch (const std::exception& e) {
        if (onDeleteError) onDeleteError(*this, e);
        throw;
    }
    const int removed = current_;
    Q_EMIT rowAboutToBeRemoved(removed);
    rows_.erase(rows_.begin() + removed);
    Q_EMIT rowRemoved(removed);
    setCurrent(rows_.empty() ? -1 : qMin(removed, int(rows_.size()) - 1));
    if (afterDelete) afterDelete(*this);
}
