#pragma once

#include "app/main_actions.h"

#include <QTabWidget>
#include <map>

class QAction;
class QToolButton;

// The main window's ribbon: a tab per area, groups of large buttons, each
// button bound to one of the window's actions. The actions belong to the
// window (so their shortcuts work from any tab); the ribbon only shows them.
class Ribbon : public QTabWidget {
public:
    Ribbon(QWidget* window, const std::vector<RibbonTab>& layout = ribbonLayout());

    // The action with that object name (CadSetor, UtiSair, ...); null when none.
    QAction* action(const QString& name) const;
    QToolButton* button(const QString& name) const;
    std::vector<QAction*> allActions() const;

    static constexpr int kIconSize = 40;

private:
    std::map<QString, QAction*> actions_;
    std::map<QString, QToolButton*> buttons_;
    std::vector<QAction*> ordered_;
};
