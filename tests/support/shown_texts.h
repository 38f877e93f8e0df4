#pragma once

#include <QAbstractItemModel>
#include <QListWidget>
#include <QRegularExpression>
#include <QStringList>
#include <QTableView>

// What the user must never read where a caption belongs: a column's name as
// the database or the payroll spells it ("COSELHO_CLASSE", "NOME_FUN",
// "CODIGO"). Acronyms that are captions in their own right pass.
inline bool isColumnName(const QString& text) {
    static const QStringList acronyms{"CBO", "NIT", "CEP", "UF", "CNAE", "PPP", "CAT", "EPI", "EPC"};
    if (text.contains(u'_')) return true;
    static const QRegularExpression oneUpperWord(QStringLiteral("^[A-Z0-9]+$"));
    return oneUpperWord.match(text).hasMatch() && !acronyms.contains(text);
}

// The headings a grid shows, hidden columns left out.
inline QStringList shownHeadings(const QTableView* grid) {
    QStringList headings;
    const QAbstractItemModel* model = grid->model();
    for (int c = 0; model && c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) headings << model->headerData(c, Qt::Horizontal).toString();
    return headings;
}

inline QStringList listedTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// The texts of `texts` that are column names.
inline QStringList columnNamesAmong(const QStringList& texts) {
    QStringList names;
    for (const QString& t : texts)
        if (isColumnName(t)) names << t;
    return names;
}
