#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>

class Dataset;

// The names a section row shows for its codes (the sector's name, the
// function's CBO, the doctor's NIT), taken from one of the editor's
// registry datasets. Kept as a code-to-values map, rebuilt whenever the
// registry is re-read, so that painting a grid never runs a query.
class RegistryLookup : public QObject {
    Q_OBJECT
public:
    RegistryLookup(Dataset& registry, QStringList fields, QObject* parent = nullptr);

    // The text of `field` in the registry row with code `code`; empty when
    // there is no such row.
    QString text(const QVariant& code, const QString& field) const;

Q_SIGNALS:
    void reloaded();

private:
    void rebuild();

    Dataset& registry_;
    QStringList fields_;
    QHash<qint64, QStringList> rows_;
};
