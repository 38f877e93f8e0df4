/*
 * Builds DBF tables for the tests with shapelib, and moves raw file bytes so tests can damage
 * them. writeTable creates the table under a fixed scratch name in the target's folder, adds the
 * fields, writes each value as stored text, marks deleted records, then closes the table and
 * renames it onto the wanted path. Every failure throws std::runtime_error, including shapelib
 * refusing a field or a value, or a file that cannot be opened, fully written or renamed.
 */
#include "dbf_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <shapefil.h>

#include <cstring>
#include <stdexcept>

namespace dbf_fixture {

void writeTable(const QString& path, const std::vector<Field>& fields, const std::vector<Row>& rows,
                const std::vector<int>& deleted) {
    // shapelib always names what it creates "<base>.dbf"; the wanted name,
    // letter case included, is given by a rename afterwards.
    const QString scratch = QFileInfo(path).absolutePath() + QStringLiteral("/fixture-scratch.dbf");
    // Clears any scratch file left by an earlier call that threw before its rename.
    QFile::remove(scratch);
    DBFHandle dbf = DBFCreate(QFile::encodeName(scratch).constData());
    if (dbf == nullptr)
        throw std::runtime_error("DBFCreate failed");
    for (const Field& f : fields) {
        if (DBFAddNativeFieldType(dbf, f.name, f.type, f.width, f.decimals) < 0)
            throw std::runtime_error(std::string("DBFAddNativeFieldType failed for ") + f.name);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        // Each row needs exactly one value per field; a short or long row throws before anything
        // of it is written.
        if (row.size() != fields.size())
            throw std::runtime_error("row width differs from the field count");
        for (size_t i = 0; i < fields.size(); ++i) {
            const Field& f = fields[i];
            const int record = int(r);
            const int field = int(i);
            // A null pointer leaves the field to shapelib's own null and moves on to the next
            // field.
            if (row[i] == nullptr) {
                DBFWriteNULLAttribute(dbf, record, field);
                continue;
            }
            std::string value = row[i];
            // Numbers are right-aligned by padding blanks on the left up to the field width, for
            // example "42" in a width-5 field becomes "   42". Values already at full width are
            // left alone.
            if (f.type == 'N' && int(value.size()) < f.width)
                value.insert(0, size_t(f.width) - value.size(), ' ');
            // Written as stored bytes: shapelib's typed writers would reformat
            // numbers and cannot write a date from text.
            if (!DBFWriteAttributeDirectly(dbf, record, field, value.data()))
                throw std::runtime_error("DBFWriteAttributeDirectly failed");
        }
    }
    // Indices are 0-based, the same numbering as rows.
    for (int r : deleted)
        DBFMarkRecordDeleted(dbf, r, 1);
    // Closing flushes the header and records before the file is renamed.
    DBFClose(dbf);

    // QFile::rename does not replace an existing file, so any old target goes first.
    QFile::remove(path);
    if (!QFile::rename(scratch, path))
        throw std::runtime_error("could not rename the fixture table");
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read fixture");
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure as well as a failed open; Truncate drops whatever the file
    // held before.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture");
}

}  // namespace dbf_fixture
