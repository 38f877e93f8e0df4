#pragma once

#include "printing/report/page.h"
#include "qt_printers.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <ostream>
#include <vector>

// Looking things up on laid-out pages.
namespace pages {

// The text items of a page whose text equals `text`.
inline std::vector<const report::PageItem*> find(const report::Page& page, const QString& text) {
    std::vector<const report::PageItem*> found;
    for (const report::PageItem& item : page.items)
        if (item.kind == report::PageItem::Kind::Text && item.text() == text) found.push_back(&item);
    return found;
}

inline const report::PageItem* first(const report::Page& page, const QString& text) {
    const auto found = find(page, text);
    return found.empty() ? nullptr : found.front();
}

// The number (from 1) of the first page showing `text`; 0 when none does.
inline int pageOf(const std::vector<report::Page>& all, const QString& text) {
    for (const report::Page& page : all)
        if (!find(page, text).empty()) return page.number;
    return 0;
}

// How many times `text` shows on all the pages together.
inline int count(const std::vector<report::Page>& all, const QString& text) {
    int n = 0;
    for (const report::Page& page : all) n += int(find(page, text).size());
    return n;
}

// Every text of a page, top to bottom and left to right, one per item.
inline QStringList texts(const report::Page& page) {
    std::vector<const report::PageItem*> items;
    for (const report::PageItem& item : page.items)
        if (item.kind == report::PageItem::Kind::Text) items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const auto* a, const auto* b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.01) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const auto* item : items) out << item->text();
    return out;
}

inline QStringList texts(const std::vector<report::Page>& all) {
    QStringList out;
    for (const report::Page& page : all) out << texts(page);
    return out;
}

}  // namespace pages
