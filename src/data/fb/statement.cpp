/*
 * Wraps one prepared statement. The constructor rewrites named parameters to placeholders,
 * prepares the text and records the output columns; setParameter stores one value per distinct
 * name. execute builds input metadata from those values' types, fills the input message, and then
 * either opens a cursor or runs the statement, after which fetch and value read rows from the
 * output buffer. The Transaction passed in is used by every execute and every blob read or
 * written, so it must outlive the Statement.
 */
#include "data/fb/statement.h"

#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/fb_api.h"
#include "data/fb/interruption.h"
#include "data/fb/latin1.h"
#include "data/fb/named_parameters.h"
#include "data/fb/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <cstring>
#include <vector>

using namespace Firebird;

namespace fb {

namespace {

constexpr unsigned kCharsetIso8859_1 = 21;

// Integer types with a nonzero scale count as Decimal, so an INT64 with scale -2 is a Decimal.
// Blob subtype 1 is text, and any other subtype is binary.
ColumnKind kindOf(unsigned type, int scale, int subType) {
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale == 0 ? ColumnKind::Integer : ColumnKind::Decimal;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnKind::Decimal;
    case SQL_TEXT:
    case SQL_VARYING:
        return ColumnKind::Text;
    case SQL_TYPE_DATE:
        return ColumnKind::Date;
    case SQL_TYPE_TIME:
        return ColumnKind::Time;
    case SQL_TIMESTAMP:
        return ColumnKind::Timestamp;
    case SQL_BLOB:
        return subType == 1 ? ColumnKind::TextBlob : ColumnKind::BinaryBlob;
    case SQL_BOOLEAN:
        return ColumnKind::Boolean;
    default:
        return ColumnKind::Other;
    }
}

// Holds one input's wire type, length and charset. Comparing whole vectors of these lets
// prepareBinding keep the last metadata when nothing has changed.
struct ParamSlot {
    unsigned type = 0;
    unsigned length = 0;
    unsigned charset = 0;
    bool operator==(const ParamSlot&) const = default;
};

// Nulls the pointer, so a later release of the same field does nothing.
void releaseMeta(IMessageMetadata*& m) {
    if (m) m->release();
    m = nullptr;
}

}  // namespace

struct Statement::Impl {
    Transaction* transaction = nullptr;
    IStatement* statement = nullptr;
    IResultSet* cursor = nullptr;

    PositionalSql positional;
    // Holds each name once, in order of first appearance. values is indexed the same way, so a
    // repeated name sends one value to all of its placeholders.
    QStringList distinctNames;
    std::vector<QVariant> values;  // per distinct name

    IMessageMetadata* declaredIn = nullptr;  // what the server expects
    IMessageMetadata* boundIn = nullptr;     // what we send (types of our values)
    std::vector<ParamSlot> boundSlots;
    std::vector<unsigned char> inBuffer;

    IMessageMetadata* out = nullptr;
    std::vector<unsigned char> outBuffer;
    std::vector<ColumnInfo> columns;
    unsigned type = 0;
    // True while outBuffer holds a row that value may read: after a fetch that got one, or after a
    // non-select execute with output columns.
    bool rowAvailable = false;
    // Asked of the server only when wanted: over a network each question is
    // a round trip, as long as the statement's own.
    bool affectedKnown = true;
    int affected = 0;

    // The cursor is closed before the statement is freed. Failures are only quieted, and a failed
    // close or free falls back to release.
    ~Impl() {
        closeCursor();
        releaseMeta(declaredIn);
        releaseMeta(boundIn);
        releaseMeta(out);
        if (statement) {
            detail::QuietStatus st;
            statement->free(&st);
            if (st.failed()) statement->release();
        }
    }

    // rowAvailable is cleared first, so values cannot be read from a closed cursor's last row.
    void closeCursor() {
        rowAvailable = false;
        if (!cursor) return;
        detail::QuietStatus st;
        cursor->close(&st);
        if (st.failed()) cursor->release();
        cursor = nullptr;
    }

    int distinctIndex(const QString& upperName) const { return distinctNames.indexOf(upperName); }

    void prepareBinding(ThrowStatusWrapper* st);
    void fillBuffer(ThrowStatusWrapper* st);
    QVariant readColumn(int i) const;
    QString readBlob(const ISC_QUAD& id, bool text) const;
};

void Statement::Impl::prepareBinding(ThrowStatusWrapper* st) {
    // Every value is sent in the type that holds it exactly; the server
    // converts to the column's type (and reports what does not fit).
    const unsigned count = declaredIn->getCount(st);
    std::vector<ParamSlot> paramSlots(count);
    std::vector<QByteArray> texts(count);
    for (unsigned i = 0; i < count; ++i) {
        // Placeholder i takes the value of its name, so ":A ... :A" reads the same value twice.
        const QVariant& v = values[distinctIndex(positional.names[int(i)])];
        ParamSlot s;
        s.type = declaredIn->getType(st, i);
        s.length = declaredIn->getLength(st, i);
        s.charset = declaredIn->getCharSet(st, i);
        // A null value or a blob input keeps the declared type, length and charset. A null is sent
        // through the null flag alone, and blobs are written in fillBuffer.
        if (!v.isNull() && s.type != SQL_BLOB) {
            switch (v.typeId()) {
            case QMetaType::QString: {
                // A string goes as VARYING of its byte length, at least 1 so that an empty string
                // still has a slot: "abc" gives length 3. Its charset is the declared one for a
                // text input and ISO8859_1 otherwise, so the server can convert it to a number or
                // a date.
                const QByteArray bytes = toLatin1Checked(v.toString(), positional.names[int(i)]);
                s.type = SQL_VARYING;
                s.length = unsigned(qMax<qsizetype>(bytes.size(), 1));
                if (kindOf(declaredIn->getType(st, i), 0, 0) != ColumnKind::Text) s.charset = kCharsetIso8859_1;
                break;
            }
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short:
                // Every integer type goes as INT64 with scale 0, so 1234 is sent as the whole
                // number 1234.
                s.type = SQL_INT64;
                s.length = sizeof(ISC_INT64);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                s.type = SQL_DOUBLE;
                s.length = sizeof(double);
                break;
            case QMetaType::QDate:
                s.type = SQL_TYPE_DATE;
                s.length = sizeof(ISC_DATE);
                break;
            case QMetaType::QDateTime:
                s.type = SQL_TIMESTAMP;
                s.length = sizeof(ISC_TIMESTAMP);
                break;
            case QMetaType::Bool:
                s.type = SQL_BOOLEAN;
                s.length = 1;
                break;
            default:
                throw UsageError("unsupported parameter value type for " + positional.names[int(i)].toStdString());
            }
        }
        paramSlots[i] = s;
    }
    // Rebinding is skipped when every slot matches the last execute. Strings "ab" then "xy" reuse
    // the metadata, while "ab" then "xyz" rebuild it because the length changed.
    if (boundIn && paramSlots == boundSlots) return;

    // The builder starts from the declared metadata and each slot is overwritten. Scale 0 is set
    // for INT64 and DOUBLE so that the declared scale does not rescale the raw value.
    IMetadataBuilder* builder = declaredIn->getBuilder(st);
    for (unsigned i = 0; i < count; ++i) {
        builder->setType(st, i, paramSlots[i].type | 1);  // | 1: nullable
        if (paramSlots[i].type == SQL_INT64 || paramSlots[i].type == SQL_DOUBLE) builder->setScale(st, i, 0);
        if (paramSlots[i].type == SQL_VARYING || paramSlots[i].type == SQL_TEXT) builder->setCharSet(st, i, paramSlots[i].charset);
        builder->setLength(st, i, paramSlots[i].length);
    }
    IMessageMetadata* meta = builder->getMetadata(st);
    builder->release();
    releaseMeta(boundIn);
    boundIn = meta;
    boundSlots = std::move(paramSlots);
    // Allocates a fresh, zeroed buffer of the new message length; fillBuffer writes into it at the
    // offsets of boundIn.
    inBuffer.assign(boundIn->getMessageLength(st), 0);
}

void Statement::Impl::fillBuffer(ThrowStatusWrapper* st) {
    const unsigned count = boundIn->getCount(st);
    IUtil* util = detail::util();
    for (unsigned i = 0; i < count; ++i) {
        const QString& name = positional.names[int(i)];
        const QVariant& v = values[distinctIndex(name)];
        unsigned char* data = inBuffer.data() + boundIn->getOffset(st, i);
        auto* nullFlag = reinterpret_cast<short*>(inBuffer.data() + boundIn->getNullOffset(st, i));
        *nullFlag = v.isNull() ? -1 : 0;
        if (v.isNull()) continue;
        switch (boundSlots[i].type) {
        case SQL_VARYING: {
            // The text is converted again from the same value as in prepareBinding, so its size
            // matches the length bound there. The data is a two-byte length followed by the bytes.
            const QByteArray bytes = toLatin1Checked(v.toString(), name);
            const auto len = static_cast<ISC_USHORT>(bytes.size());
            std::memcpy(data, &len, sizeof len);
            std::memcpy(data + sizeof len, bytes.constData(), size_t(bytes.size()));
            break;
        }
        case SQL_INT64: {
            const ISC_INT64 n = v.toLongLong();
            std::memcpy(data, &n, sizeof n);
            break;
        }
        case SQL_DOUBLE: {
            const double d = v.toDouble();
            std::memcpy(data, &d, sizeof d);
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate d = v.toDate();
            const ISC_DATE encoded = util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
            std::memcpy(data, &encoded, sizeof encoded);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = util->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()),
                                                 unsigned(dt.date().day()));
            // Fractions are in tenths of a millisecond: 123 ms is sent as 1230, and readColumn
            // divides by 10 again.
            ts.timestamp_time = util->encodeTime(unsigned(dt.time().hour()), unsigned(dt.time().minute()),
                                                 unsigned(dt.time().second()), unsigned(dt.time().msec() * 10));
            std::memcpy(data, &ts, sizeof ts);
            break;
        }
        case SQL_BOOLEAN:
            *data = v.toBool() ? 1 : 0;
            break;
        case SQL_BLOB: {
            // A QByteArray goes as raw bytes, and anything else as checked ISO8859_1 text, into a
            // new blob in the statement's transaction.
            const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                                          : toLatin1Checked(v.toString(), name);
            ISC_QUAD id;
            IBlob* blob = transaction->connection().handle()->createBlob(st, transaction->handle(), &id, 0, nullptr);
            try {
                // Written in segments of at most 32768 bytes: 70000 bytes go as 32768, 32768 and
                // 4464. An empty value makes an empty blob.
                for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
                    const auto chunk = unsigned(qMin<qsizetype>(32768, bytes.size() - pos));
                    blob->putSegment(st, chunk, bytes.constData() + pos);
                }
                blob->close(st);
            } catch (...) {
                detail::QuietStatus quiet;
                blob->cancel(&quiet);
                throw;
            }
            // The message carries only the blob's id.
            std::memcpy(data, &id, sizeof id);
            break;
        }
        default:
            throw UsageError("unsupported parameter type for " + name.toStdString());
        }
    }
}

QString Statement::Impl::readBlob(const ISC_QUAD& id, bool text) const {
    return detail::guarded([&](ThrowStatusWrapper* st) {
        // openBlob takes a non-const id, hence the copy.
        ISC_QUAD copy = id;
        IBlob* blob = transaction->connection().handle()->openBlob(st, transaction->handle(), &copy, 0, nullptr);
        QByteArray bytes;
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(st, sizeof chunk, chunk, &got);
            if (rc == IStatus::RESULT_NO_DATA) break;
            bytes.append(chunk, got);
        }
        blob->close(st);
        // Binary blobs come back as lowercase hex text: the bytes 0x01 0xAB give "01ab".
        return text ? fromLatin1(bytes.constData(), int(bytes.size())) : QString::fromLatin1(bytes.toHex());
    });
}

QVariant Statement::Impl::readColumn(int i) const {
    if (!rowAvailable) throw UsageError("no current row");
    const ColumnInfo& info = columns[size_t(i)];
    return detail::guarded([&](ThrowStatusWrapper* st) -> QVariant {
        const unsigned idx = unsigned(i);
        const unsigned char* data = outBuffer.data() + out->getOffset(st, idx);
        const auto* nullFlag = reinterpret_cast<const short*>(outBuffer.data() + out->getNullOffset(st, idx));
        // Any nonzero null flag gives an invalid QVariant, which isNull reports as null.
        if (*nullFlag) return QVariant();
        const unsigned type = out->getType(st, idx);
        IUtil* util = detail::util();
        switch (type) {
        case SQL_TEXT:
            // CHAR values keep their padding, because the full declared byte length is read.
            return fromLatin1(reinterpret_cast<const char*>(data), int(out->getLength(st, idx)));
        case SQL_VARYING: {
            ISC_USHORT len;
            std::memcpy(&len, data, sizeof len);
            return fromLatin1(reinterpret_cast<const char*>(data + sizeof len), len);
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            qint64 n = 0;
            if (type == SQL_SHORT) { ISC_SHORT s; std::memcpy(&s, data, sizeof s); n = s; }
            else if (type == SQL_LONG) { ISC_LONG l; std::memcpy(&l, data, sizeof l); n = l; }
            else { ISC_INT64 l; std::memcpy(&l, data, sizeof l); n = l; }
            // A scaled integer becomes a double: 12345 with scale -2 gives 123.45.
            if (info.scale == 0) return QVariant::fromValue<qlonglong>(n);
            return double(n) * std::pow(10.0, info.scale);
        }
        case SQL_FLOAT: { float f; std::memcpy(&f, data, sizeof f); return double(f); }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: { double d; std::memcpy(&d, data, sizeof d); return d; }
        case SQL_TYPE_DATE: {
            ISC_DATE d; std::memcpy(&d, data, sizeof d);
            unsigned y, m, dd;
            util->decodeDate(d, &y, &m, &dd);
            return QDate(int(y), int(m), int(dd));
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t; std::memcpy(&t, data, sizeof t);
            unsigned h, m, s, f;
            util->decodeTime(t, &h, &m, &s, &f);
            return QTime(int(h), int(m), int(s), int(f / 10));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts; std::memcpy(&ts, data, sizeof ts);
            unsigned y, mo, d, h, mi, s, f;
            util->decodeDate(ts.timestamp_date, &y, &mo, &d);
            util->decodeTime(ts.timestamp_time, &h, &mi, &s, &f);
            return QDateTime(QDate(int(y), int(mo), int(d)), QTime(int(h), int(mi), int(s), int(f / 10)));
        }
        case SQL_BOOLEAN:
            return bool(*data);
        case SQL_BLOB: {
            ISC_QUAD id; std::memcpy(&id, data, sizeof id);
            // Blob contents are read now, inside this call, in the statement's transaction.
            return readBlob(id, info.kind == ColumnKind::TextBlob);
        }
        default:
            throw UsageError("unsupported column type in " + info.name.toStdString());
        }
    });
}

Statement::Statement(Transaction& transaction, const QString& sql) : impl_(std::make_unique<Impl>()), sql_(sql) {
    throwIfInterrupted();
    Impl& d = *impl_;
    d.transaction = &transaction;
    d.positional = toPositional(sql);
    for (const QString& n : d.positional.names)
        if (!d.distinctNames.contains(n)) d.distinctNames << n;
    d.values.resize(size_t(d.distinctNames.size()));
    // The rewritten text is checked for ISO8859_1 before it is sent, so a stray character in the
    // SQL throws EncodingError naming the SQL command.
    const QByteArray text = toLatin1Checked(d.positional.sql, QStringLiteral("comando SQL"));
    detail::guarded([&](ThrowStatusWrapper* st) {
        d.statement = transaction.connection().handle()->prepare(st, transaction.handle(), 0, text.constData(), 3,
                                                                  IStatement::PREPARE_PREFETCH_METADATA);
        d.type = d.statement->getType(st);
        d.declaredIn = d.statement->getInputMetadata(st);
        d.out = d.statement->getOutputMetadata(st);
        // The output buffer is sized once here and reused for every row and every execute.
        d.outBuffer.assign(d.out->getMessageLength(st), 0);
        const unsigned n = d.out->getCount(st);
        for (unsigned i = 0; i < n; ++i) {
            ColumnInfo c;
            // Aliases and relation names are trimmed of surrounding spaces.
            c.name = QString::fromLatin1(d.out->getAlias(st, i)).trimmed();
            c.relation = QString::fromLatin1(d.out->getRelation(st, i)).trimmed();
            c.scale = d.out->getScale(st, i);
            c.kind = kindOf(d.out->getType(st, i), c.scale, d.out->getSubType(st, i));
            c.length = int(d.out->getLength(st, i));
            if (d.out->getType(st, i) == SQL_VARYING || d.out->getType(st, i) == SQL_TEXT) {
                // Lengths come in bytes; the program's character sets are single-byte,
                // except the system tables', which report three bytes a character.
                const unsigned cs = d.out->getCharSet(st, i);
                if (cs == 3 || cs == 4) c.length /= (cs == 4 ? 4 : 3);
            }
            c.nullable = d.out->isNullable(st, i);
            d.columns.push_back(c);
        }
        // Every placeholder must come from a named parameter. A "?" written directly in the SQL
        // makes the server count one more input than there are names, and the statement is
        // refused.
        if (d.declaredIn->getCount(st) != unsigned(d.positional.names.size()))
            throw UsageError("parameter count mismatch in: " + sql.toStdString());
    });
}

Statement::~Statement() = default;

const QStringList& Statement::parameterNames() const { return impl_->distinctNames; }

// Names match without regard to case, because the stored names are upper case.
bool Statement::hasParameter(const QString& name) const { return impl_->distinctIndex(name.toUpper()) >= 0; }

void Statement::setParameter(const QString& name, const QVariant& value) {
    const int i = impl_->distinctIndex(name.toUpper());
    if (i < 0) throw UsageError("unknown parameter " + name.toStdString() + " in: " + sql_.toStdString());
    // The value stays until it is changed or cleared, and every later execute sends it.
    impl_->values[size_t(i)] = value;
}

void Statement::clearParameters() {
    // Every value becomes null, which is sent as SQL NULL on the next execute.
    for (auto& v : impl_->values) v = QVariant();
}

// Only these two types open a cursor in execute; any other statement runs directly.
bool Statement::isSelect() const {
    return impl_->type == isc_info_sql_stmt_select || impl_->type == isc_info_sql_stmt_select_for_upd;
}

void Statement::execute() {
    throwIfInterrupted();
    Impl& d = *impl_;
    // A cursor left open by the previous execute is closed first, and the affected-row count is
    // reset.
    d.closeCursor();
    d.affected = 0;
    d.affectedKnown = true;
    detail::guarded([&](ThrowStatusWrapper* st) {
        d.prepareBinding(st);
        d.fillBuffer(st);
        ITransaction* tra = d.transaction->handle();
        if (isSelect()) {
            d.cursor = d.statement->openCursor(st, tra, d.boundIn, d.inBuffer.data(), d.out, 0);
        } else {
            // A non-select with output columns gets its single row straight into outBuffer, where
            // it can be read without fetch.
            const bool returns = d.out->getCount(st) > 0;
            d.statement->execute(st, tra, d.boundIn, d.inBuffer.data(), returns ? d.out : nullptr,
                                 returns ? d.outBuffer.data() : nullptr);
            d.rowAvailable = returns;
            // The affected-row count is asked for only later, by affectedRows.
            d.affectedKnown = false;
        }
    });
}

bool Statement::fetch() {
    Impl& d = *impl_;
    // With no cursor, as after a non-select or after the last row, fetch answers false without
    // asking the server.
    if (!d.cursor) return false;
    throwIfInterrupted();
    const bool got = detail::guarded([&](ThrowStatusWrapper* st) {
        return d.cursor->fetchNext(st, d.outBuffer.data()) == IStatus::RESULT_OK;
    });
    d.rowAvailable = got;
    // Reaching the end closes the cursor at once, so later fetches return false.
    if (!got) d.closeCursor();
    return got;
}

void Statement::closeCursor() { impl_->closeCursor(); }

int Statement::columnCount() const { return int(impl_->columns.size()); }

const ColumnInfo& Statement::column(int index) const { return impl_->columns.at(size_t(index)); }

int Statement::columnIndex(const QString& name) const {
    // The match ignores case; when two columns share an alias, the first one wins.
    for (size_t i = 0; i < impl_->columns.size(); ++i)
        if (impl_->columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QVariant Statement::value(int index) const {
    if (index < 0 || index >= columnCount()) throw UsageError("column index out of range");
    return impl_->readColumn(index);
}

QVariant Statement::value(const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0) throw UsageError("unknown column " + name.toStdString() + " in: " + sql_.toStdString());
    return impl_->readColumn(i);
}

// Reads the whole value, a blob included, to tell whether it is null.
bool Statement::isNull(const QString& name) const { return value(name).isNull(); }

int Statement::affectedRows() const {
    Impl& d = *impl_;
    // The server is asked at most once per execute; after a select the count stays 0 without a
    // question.
    if (!d.affectedKnown) {
        d.affected = detail::guarded([&](ThrowStatusWrapper* st) { return int(d.statement->getAffectedRecords(st)); });
        d.affectedKnown = true;
    }
    return d.affected;
}

}  // namespace fb
