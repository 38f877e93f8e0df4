/*
 * Opens a payroll DBF table from its folder, matching the file name without regard to case and
 * refusing files over 1 GiB, and keeps every record's bytes in memory. The code page comes from
 * the header, or from the text itself when the header names none it translates. Records never
 * move: order_ lists record numbers, sorted by setOrder or openIndexes, and pos_ is a cursor into
 * that list. A process-wide flag hides deleted records from the cursor, the counts, locate and the
 * row numbering, which then counts only visible positions through a cached list. Values are read
 * from the current record by field type, each type with its own rule for blank.
 */
#include "payroll/dbf_table.h"

#include "payroll/index_keys.h"
#include "payroll/payroll_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <numeric>

namespace payroll {
namespace {

// Read at every use, so a change takes effect at once in every table, including open ones.
std::atomic<bool> gHideDeleted{false};

// Payroll tables hold thousands of records; anything near this is not one.
constexpr qint64 kMaxTableBytes = qint64(1) << 30;

bool isNumberType(char type) { return type == 'N' || type == 'F'; }

// NUL counts as padding as well as space, so NUL-filled fields read as blank.
bool isPadding(char c) { return c == ' ' || c == '\0'; }

QByteArray trimmedRight(QByteArray raw) {
    qsizetype n = raw.size();
    while (n > 0 && isPadding(raw.at(n - 1)))
        --n;
    raw.truncate(n);
    return raw;
}

QByteArray trimmedBoth(const QByteArray& raw) {
    QByteArray right = trimmedRight(raw);
    qsizetype start = 0;
    while (start < right.size() && isPadding(right.at(start)))
        ++start;
    return right.mid(start);
}

// Both all-blank and "00000000" count as no date.
bool isBlankDate(const QByteArray& trimmed) { return trimmed.isEmpty() || trimmed == "00000000"; }

// shapelib writes an empty number as a field full of '*' (and an empty
// logical as '?', as dBase does) and reads it back as null; xBase programs
// leave it blank. Both read as blank here.
bool isBlankNumber(const QByteArray& trimmed) {
    return trimmed.isEmpty() || std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c == '*'; });
}

// The trimmed bytes of a field, empty when the field is blank by its type's rule.
QByteArray valueBytes(char type, const QByteArray& raw) {
    // " 12.50 " in an N field gives "12.50"; "00000000" in a D field and "?" in an L field give
    // empty.
    QByteArray trimmed = trimmedBoth(raw);
    if ((type == 'D' && isBlankDate(trimmed)) || (isNumberType(type) && isBlankNumber(trimmed))
        || (type == 'L' && trimmed == "?"))
        return {};
    return trimmed;
}

// "YYYYMMDD" as a date; null for anything else.
QDate parseDate(const QByteArray& trimmed) {
    if (trimmed.size() != 8)
        return {};
    for (char c : trimmed) {
        if (c < '0' || c > '9')
            return {};
    }
    // Eight digits naming no real day, such as month 13, give an invalid QDate, which date()
    // reports and textOf shows raw.
    return QDate(trimmed.left(4).toInt(), trimmed.mid(4, 2).toInt(), trimmed.mid(6, 2).toInt());
}

// Digits with an optional sign and an optional decimal part: what an xBase
// number field holds. No exponents, no "inf", no thousands separators.
bool looksNumeric(const QByteArray& trimmed) {
    // "-12.5" and "12." pass; "1e3", "." and "+" do not, the last two for having no digit.
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed.at(i) == '-' || trimmed.at(i) == '+'))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < trimmed.size(); ++i) {
        const char c = trimmed.at(i);
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

// The sort value of a number field; blank (and anything unreadable) sorts as 0,
// where an xBase index puts it.
double sortNumber(const QByteArray& raw) {
    const QByteArray trimmed = trimmedBoth(raw);
    // " -3" sorts as -3; "***" and "abc" sort as 0.
    return looksNumeric(trimmed) ? trimmed.toDouble() : 0.0;
}

QString withoutTrailingSeparator(const QString& path) {
    QString result = path;
    // A lone "/" is kept, so the root folder stays a path.
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The file in `folder` whose name is `wanted` without regard to case; empty
// when none. The exact spelling wins, then the first in name order.
QString findFileIgnoringCase(const QString& folder, const QString& wanted) {
    // The exact name is tried first, which needs no directory listing.
    if (QFileInfo(joinPath(folder, wanted)).isFile())
        return wanted;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

bool isLatin1(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
}

// QString compares ignoring case by folding each character; over Latin-1
// text that folding is this table.
const std::array<char16_t, 256>& latin1CaseFolding() {
    // Built once, by thread-safe static initialisation, on first use.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> folding{};
        for (int c = 0; c < 256; ++c) folding[size_t(c)] = QChar(c).toCaseFolded().unicode();
        return folding;
    }();
    return table;
}

// Whether a text field's stored bytes, trailing blanks dropped, equal
// `value` (or begin with it, for a partial key), with the options of locate.
bool storedTextMatches(const char* stored, int width, const QByteArray& value, LocateOptions options) {
    qsizetype length = width;
    while (length > 0 && isPadding(stored[length - 1]))
        --length;
    // Stored "ANA   " of width 6 has length 3: value "AN" matches as a partial key, but as a full
    // key only a 3-byte value can match.
    if (options.partialKey ? value.size() > length : value.size() != length)
        return false;
    if (!options.caseInsensitive)
        return std::memcmp(stored, value.constData(), size_t(value.size())) == 0;
    const std::array<char16_t, 256>& fold = latin1CaseFolding();
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Folding byte values as Latin-1 code points gives what text() would compare, since this
        // runs only when the page does not translate.
        if (fold[uchar(stored[i])] != fold[uchar(value[i])])
            return false;
    }
    return true;
}

// The page of a table whose header names none (or one we do not know),
// from its text fields.
DbfCodePage codePageFromText(const DbfContents& contents) {
    CodePageEvidence evidence;
    // Every text field of every record counts, deleted ones included.
    for (int r = 0; r < contents.recordCount; ++r) {
        const char* record = contents.record(r);
        for (const DbfField& f : contents.fields)
            if (f.type == 'C') evidence.add(record + f.offset, f.width);
    }
    return evidence.decide();
}

PayrollTableError notFound(const QString& path, const QString& detail = {}) {
    // Kind::NotFound lets callers tell a missing table from one that cannot be read.
    return PayrollTableError(QStringLiteral("Tabela da folha não encontrada: %1%2").arg(path, detail),
                             PayrollTableError::Kind::NotFound);
}

}  // namespace

// Affects every table at once; see gHideDeleted.
void setHideDeletedRecords(bool hide) { gHideDeleted.store(hide); }
bool hideDeletedRecords() { return gHideDeleted.load(); }

DbfTable::DbfTable(const QString& folder, const QString& tableName) {
    QString fileName = tableName.trimmed();
    // "folha" becomes "folha.DBF"; "FOLHA.dbf" is kept as given.
    if (!fileName.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive))
        fileName += QLatin1String(".DBF");
    // folderText names the folder in messages; resolvedFolder is where the file is looked for.
    const QString folderText = withoutTrailingSeparator(payrollPath(folder));
    const QString requestedPath = joinPath(folderText, fileName);

    const QString resolvedFolder = resolveFolder(folder);
    if (resolvedFolder.isEmpty())
        throw notFound(requestedPath, QStringLiteral(" (a pasta %1 não existe)").arg(folderText));
    const QString actualName = findFileIgnoringCase(resolvedFolder, fileName);
    // A blank table name still searches for ".DBF", which this check refuses.
    if (actualName.isEmpty() || tableName.trimmed().isEmpty())
        throw notFound(requestedPath);

    const QString path = joinPath(resolvedFolder, actualName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PayrollTableError(QStringLiteral("Tabela da folha não pôde ser lida: %1 (%2)").arg(path, file.errorString()));
    // Size is checked before readAll, so an oversized file is never loaded.
    if (file.size() > kMaxTableBytes)
        throw PayrollTableError(
            QStringLiteral("Tabela da folha grande demais para ser lida: %1 (%2 bytes)").arg(path).arg(file.size()));
    const QByteArray bytes = file.readAll();
    // readAll does not throw; a short read shows only in error().
    if (file.error() != QFileDevice::NoError)
        throw PayrollTableError(QStringLiteral("Tabela da folha não pôde ser lida: %1 (%2)").arg(path, file.errorString()));

    *this = DbfTable(readDbf(bytes, path), path);
}

DbfTable DbfTable::fromBytes(const QByteArray& bytes, const QString& filePath) {
    return DbfTable(readDbf(bytes, filePath), filePath);
}

DbfTable::DbfTable(DbfContents contents, const QString& filePath)
    : contents_(std::move(contents)), codePage_(contents_.languageDriver), filePath_(filePath), fileName_(QFileInfo(filePath).fileName()) {
    // A header page that does not translate leaves the choice to the text.
    if (!codePage_.translates()) codePage_ = codePageFromText(contents_);
    // readDbf marks deleted records with 1 and others with 0.
    deletedCount_ = int(std::count(contents_.deleted.begin(), contents_.deleted.end(), 1));
    order_.resize(size_t(contents_.recordCount));
    // Until an order is set, records follow their physical order.
    std::iota(order_.begin(), order_.end(), 0);
    // first() places the cursor on the first visible record.
    first();
}

int DbfTable::findField(const QString& name) const {
    // Field names are trimmed and matched without regard to case; the first match wins, -1 when
    // none.
    const QString wanted = name.trimmed();
    for (size_t i = 0; i < contents_.fields.size(); ++i) {
        if (contents_.fields[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int DbfTable::fieldIndex(const QString& name) const {
    const int index = findField(name);
    if (index < 0)
        throw PayrollTableError(QStringLiteral("Campo %1 não existe na tabela %2").arg(name, fileName_));
    return index;
}

int DbfTable::checkedField(int field) const {
    if (field < 0 || field >= int(contents_.fields.size()))
        throw PayrollTableError(QStringLiteral("Campo número %1 não existe na tabela %2").arg(field + 1).arg(fileName_));
    return field;
}

int DbfTable::keyField(const QString& expression) const {
    // The payroll's keys are single fields, the date one written DTOS(field).
    static const QRegularExpression dtos(QStringLiteral("^DTOS\\s*\\(\\s*(\\w+)\\s*\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = expression.trimmed();
    const QRegularExpressionMatch match = dtos.match(trimmed);
    // "DTOS( DATA_ADM )" orders by DATA_ADM; any other expression must be a field name, or
    // fieldIndex throws.
    return fieldIndex(match.hasMatch() ? match.captured(1) : trimmed);
}

void DbfTable::setOrder(const QStringList& keys) {
    struct Key {
        int field;
        bool numeric;
        std::vector<double> numbers;  // per record, for numeric keys
    };
    std::vector<Key> sortKeys;
    for (const QString& expression : keys) {
        const int field = keyField(expression);
        Key key{field, isNumberType(contents_.fields[size_t(field)].type), {}};
        if (key.numeric) {
            // Numbers are parsed once per record here, not at each comparison.
            key.numbers.reserve(size_t(contents_.recordCount));
            for (int r = 0; r < contents_.recordCount; ++r)
                key.numbers.push_back(sortNumber(rawValue(r, field)));
        }
        sortKeys.push_back(std::move(key));
    }

    std::iota(order_.begin(), order_.end(), 0);
    if (!sortKeys.empty()) {
        // Dates are stored "YYYYMMDD" and text as bytes, so both compare by
        // their raw bytes, blank (spaces) before any digit or letter.
        std::sort(order_.begin(), order_.end(), [&](int a, int b) {
            for (const Key& key : sortKeys) {
                if (key.numeric) {
                    const double x = key.numbers[size_t(a)];
                    const double y = key.numbers[size_t(b)];
                    if (x != y)
                        return x < y;
                } else {
                    const DbfField& f = contents_.fields[size_t(key.field)];
                    const int c = std::memcmp(contents_.record(a) + f.offset, contents_.record(b) + f.offset, size_t(f.width));
                    if (c != 0)
                        return c < 0;
                }
            }
            // Records equal on every key keep their physical order, so the result does not depend
            // on the sort.
            return a < b;
        });
    }
    // Rows are positions in order_, so the cached visible list must be rebuilt.
    visibleValid_ = false;
    first();
}

void DbfTable::openIndexes(const QStringList& indexNames) {
    QStringList keys;
    for (const QString& name : indexNames) {
        const QString key = indexKeyExpression(name);
        // An empty key expression means the index name is not known.
        if (key.isEmpty())
            throw PayrollTableError(QStringLiteral("Índice %1 desconhecido para a tabela %2").arg(name, fileName_));
        keys << key;
    }
    if (keys.isEmpty())
        return;
    // Every index must fit the table, though only the first orders it.
    for (const QString& key : keys)
        keyField(key);
    setOrder({keys.first()});
}

// Deleted records count as hidden only while the flag is set.
bool DbfTable::hidden(int record) const { return gHideDeleted.load() && contents_.deleted[size_t(record)]; }

void DbfTable::skipHidden() {
    while (pos_ < order_.size() && hidden(order_[pos_]))
        ++pos_;
}

void DbfTable::first() {
    pos_ = 0;
    skipHidden();
}

void DbfTable::next() {
    if (pos_ < order_.size()) {
        // At the end next() does nothing, so eof stays true.
        ++pos_;
        skipHidden();
    }
}

bool DbfTable::eof() const { return pos_ >= order_.size(); }

int DbfTable::recordCount() const { return contents_.recordCount - (gHideDeleted.load() ? deletedCount_ : 0); }

int DbfTable::current() const { return eof() ? -1 : order_[pos_]; }

// 1-based physical record number; 0 at eof.
int DbfTable::recNo() const { return current() + 1; }

// Reports the mark whether or not deleted records are hidden.
bool DbfTable::isDeleted() const { return current() >= 0 && contents_.deleted[size_t(current())]; }

bool DbfTable::locate(const QString& field, const QString& value, LocateOptions options) {
    const int index = fieldIndex(field);
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const DbfField& f = contents_.fields[size_t(index)];
    // A text field is compared on its stored bytes, as text() would give
    // them: the lookup windows locate over tables of tens of thousands of
    // employees, and a text built per record costs more than the comparison.
    const bool onBytes = f.type == 'C' && !codePage_.translates() && isLatin1(value);
    const QByteArray bytes = onBytes ? value.toLatin1() : QByteArray();
    // The search always starts from the first record in the current order; with no match pos_ is
    // left where it was.
    for (size_t p = 0; p < order_.size(); ++p) {
        const int record = order_[p];
        if (hidden(record))
            continue;
        bool match;
        if (onBytes) {
            match = storedTextMatches(contents_.record(record) + f.offset, f.width, bytes, options);
        } else {
            const QString text = textOf(record, index);
            match = options.partialKey ? text.startsWith(value, cs) : text.compare(value, cs) == 0;
        }
        if (match) {
            pos_ = p;
            return true;
        }
    }
    return false;
}

QByteArray DbfTable::rawValue(int record, int field) const {
    if (record < 0)
        return {};
    const DbfField& f = contents_.fields[size_t(field)];
    return QByteArray(contents_.record(record) + f.offset, f.width);
}

QString DbfTable::textOf(int record, int field) const {
    const QByteArray raw = rawValue(record, field);
    switch (contents_.fields[size_t(field)].type) {
    case 'C':
    case 'M':
        // Only trailing padding is dropped; leading blanks stay part of the text.
        return codePage_.decode(trimmedRight(raw));
    case 'D': {
        const QByteArray trimmed = valueBytes('D', raw);
        const QDate date = parseDate(trimmed);
        // A date that does not parse is shown as stored rather than as an error.
        return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString::fromLatin1(trimmed);
    }
    case 'N':
    case 'F':
    case 'L':
        return QString::fromLatin1(valueBytes(contents_.fields[size_t(field)].type, raw));
    default:
        return QString::fromLatin1(trimmedRight(raw));
    }
}

PayrollTableError DbfTable::valueError(int field, const QByteArray& raw, const char* what) const {
    return PayrollTableError(QStringLiteral("Valor \"%1\" do campo %2 na tabela %3 não é %4")
                                 .arg(QString::fromLatin1(raw), contents_.fields[size_t(field)].name, fileName_,
                                      QString::fromUtf8(what)));
}

int DbfTable::integer(int field) const {
    checkedField(field);
    const QByteArray trimmed = valueBytes(contents_.fields[size_t(field)].type, rawValue(current(), field));
    if (trimmed.isEmpty())
        return 0;
    if (!looksNumeric(trimmed))
        throw valueError(field, trimmed, "um número inteiro");
    // std::round rounds halves away from zero: "12.5" gives 13, "-12.5" gives -13.
    const double value = std::round(trimmed.toDouble());
    if (value < double(INT_MIN) || value > double(INT_MAX))
        throw valueError(field, trimmed, "um número inteiro que caiba em 32 bits");
    return int(value);
}

QDate DbfTable::date(int field) const {
    checkedField(field);
    const QByteArray trimmed = valueBytes('D', rawValue(current(), field));
    // A blank date is an invalid QDate; only text that fails to parse throws.
    if (trimmed.isEmpty())
        return {};
    const QDate date = parseDate(trimmed);
    if (!date.isValid())
        throw valueError(field, trimmed, "uma data");
    return date;
}

bool DbfTable::isBlank(int field) const {
    checkedField(field);
    return valueBytes(contents_.fields[size_t(field)].type, rawValue(current(), field)).isEmpty();
}

int DbfTable::recordAtRow(int row) const {
    if (row < 0 || row >= recordCount())
        return -1;
    // With nothing hidden, rows are simply positions in order_.
    if (!gHideDeleted.load() || deletedCount_ == 0)
        return order_[size_t(row)];
    return order_[size_t(visiblePositions()[size_t(row)])];
}

const std::vector<int>& DbfTable::visiblePositions() const {
    if (!visibleValid_) {
        // Built over deleted marks whatever the flag, so switching the flag needs no rebuild; only
        // setOrder invalidates it.
        visible_.clear();
        for (size_t p = 0; p < order_.size(); ++p) {
            if (!contents_.deleted[size_t(order_[p])])
                visible_.push_back(int(p));
        }
        visibleValid_ = true;
    }
    return visible_;
}

int DbfTable::row() const {
    if (eof())
        return -1;
    if (!gHideDeleted.load() || deletedCount_ == 0)
        return int(pos_);
    const std::vector<int>& visible = visiblePositions();
    // visible holds ascending positions: with visible [0, 2, 3] and pos_ 3 the row is 2.
    return int(std::lower_bound(visible.begin(), visible.end(), int(pos_)) - visible.begin());
}

void DbfTable::setRow(int row) {
    const int record = recordAtRow(row);
    if (record < 0) {
        // A row out of range moves the cursor to eof.
        pos_ = order_.size();
        return;
    }
    if (!gHideDeleted.load() || deletedCount_ == 0)
        pos_ = size_t(row);
    else
        pos_ = size_t(visiblePositions()[size_t(row)]);
}

QByteArray DbfTable::storedBytes(const QString& field) const {
    const int index = fieldIndex(field);
    // The bytes are undecoded, whatever the table's code page.
    return trimmedRight(rawValue(current(), index));
}

// An out-of-range row gives record -1 and so an empty text; a bad field number throws.
QString DbfTable::textAt(int row, int field) const { return textOf(recordAtRow(row), checkedField(field)); }

}  // namespace payroll
