#pragma once

#include "ppp/bulk_entry/bulk_entry_layout.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class TEdPesquisa;
class TfrmDM;

// A free lookup row: label, code (checked against its query when left, F8
// or "..." to search) and the grey box with the looked-up name.
struct BulkLookupWidgets {
    QLabel* label = nullptr;
    TEdPesquisa* code = nullptr;
    QLineEdit* nome = nullptr;

    void setVisible(bool visible) const;
    bool isShown() const;  // not hidden by the filter item
    void setLookup(const BulkLookupRow& row) const;
    void clear() const;
};

// One tab of the bulk entry: the check box that arms it and enables its
// group, and a grid of labelled fields in the group. Tabs with a filter list
// also have three lookup rows that the chosen filter item shows, hides,
// relabels and points at its registry.
class BulkFilterPage : public QWidget {
    Q_OBJECT
public:
    // `tab` without a filter list ("Exposições") gets no list and no rows.
    BulkFilterPage(TfrmDM& dm, BulkTab tab, const QString& checkCaption, const QString& name,
                   QWidget* parent = nullptr);

    BulkTab tab() const { return tab_; }
    QCheckBox* check() const { return check_; }
    QGroupBox* group() const { return group_; }
    QComboBox* filtro() const { return filtro_; }  // nullptr without a filter list
    const BulkLookupWidgets& linha(int index) const { return rows_.at(size_t(index)); }

    // Adds a labelled field under what the page has.
    QLabel* addRow(const QString& caption, QWidget* field, bool stretch = false);
    // Adds a widget of its own captions (a group box) across the whole width.
    void addWideRow(QWidget* widget);
    // A lookup row of its own (the exposures' function), named `name`.
    BulkLookupWidgets addLookupRow(const QString& name, const BulkLookupRow& row);

    // Runs after a filter item has been applied, for the fields the page
    // does not know of.
    std::function<void(const BulkFilterItem&)> onFilterApplied;
    void applyFilter(int index);

private:
    BulkLookupWidgets newLookupRow(const QString& name);

    TfrmDM& dm_;
    BulkTab tab_;
    QCheckBox* check_;
    QGroupBox* group_;
    QGridLayout* grid_;
    QComboBox* filtro_ = nullptr;
    std::array<BulkLookupWidgets, 3> rows_{};
};
