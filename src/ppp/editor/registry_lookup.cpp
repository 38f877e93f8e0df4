/*
 * Keeps a code-to-texts cache of one registry dataset. The constructor ties rebuild to the
 * dataset's rowsReset and fills the cache once. rebuild reads every record and then emits
 * reloaded, and text answers from the cache alone, never from the dataset.
 */
#include "ppp/editor/registry_lookup.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataset_model.h"

RegistryLookup::RegistryLookup(Dataset& registry, QStringList fields, QObject* parent)
    : QObject(parent), registry_(registry), fields_(std::move(fields)) {
    connect(&registry_, &Dataset::rowsReset, this, &RegistryLookup::rebuild);
    rebuild();
}

void RegistryLookup::rebuild() {
    rows_.clear();
    // A closed registry leaves the cache empty, but reloaded is still emitted so that views
    // repaint to blank texts.
    if (registry_.isOpen()) {
        const int key = registry_.fieldIndex(QStringLiteral("CODIGO"));
        std::vector<int> columns;
        // A requested field the registry lacks gets index -1, and its slot then holds an empty
        // string in every row, so each value list keeps one entry per entry of fields_.
        for (const QString& f : fields_) columns.push_back(registry_.fieldIndex(f));
        for (int r = 0; r < registry_.recordCount(); ++r) {
            QStringList values;
            for (int c : columns) values << (c >= 0 ? displayText(registry_.valueAt(r, c)) : QString());
            // Codes become 64-bit keys. If two records share a code, insert replaces the earlier
            // entry, so the later record wins.
            rows_.insert(registry_.valueAt(r, key).toLongLong(), values);
        }
    }
    Q_EMIT reloaded();
}

QString RegistryLookup::text(const QVariant& code, const QString& field) const {
    if (code.isNull()) return {};
    bool ok = false;
    // The code is read through its text, so " 12 " and 12 both find key 12, while a non-numeric
    // code finds nothing.
    const qint64 key = code.toString().trimmed().toLongLong(&ok);
    if (!ok) return {};
    const auto it = rows_.constFind(key);
    // The requested field is upper-cased before it is matched, so text(12, "nome") finds "NOME".
    // This only works because fields_ is given in upper case.
    const qsizetype column = fields_.indexOf(field.toUpper());
    return it == rows_.cend() || column < 0 ? QString() : it->value(column);
}
