/*
 * Builds the main window's ribbon from a RibbonTab table: per tab a page, per group a group box,
 * per entry an action owned by the window and a tool button showing it. The actions and buttons
 * are indexed by the entry's name for action and button, and kept in build order for allActions.
 */
#include "app/ribbon.h"

#include "app/ribbon_icons.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

// Qt shows an action's caption as its tooltip when it has none; the actions
// without a hint show nothing, as they always have.
class NoToolTip : public QObject {
public:
    using QObject::QObject;

protected:
    // Consumes tooltip events only; every other event reaches the button.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

}  // namespace

Ribbon::Ribbon(QWidget* window, const std::vector<RibbonTab>& layout) : QTabWidget(window) {
    setObjectName(QStringLiteral("Ribbon"));
    setDocumentMode(true);
    // A fixed vertical policy keeps the ribbon at its own height when the window grows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    for (const RibbonTab& tab : layout) {
        auto* page = new QWidget(this);
        auto* pageLayout = new QHBoxLayout(page);
        pageLayout->setContentsMargins(6, 4, 6, 4);
        for (const RibbonGroup& group : tab.groups) {
            auto* box = new QGroupBox(group.caption, page);
            auto* boxLayout = new QHBoxLayout(box);
            boxLayout->setContentsMargins(4, 2, 4, 2);
            boxLayout->setSpacing(2);
            for (const MainAction& entry : group.actions) {
                // Parented to the window, not the ribbon, so the window owns the action.
                auto* action = new QAction(ribbonIcon(entry.icon), entry.caption, window);
                action->setObjectName(entry.name);
                // Set explicitly so the button keeps the "&": the access key
                // then works on the button of the tab that is showing.
                action->setIconText(entry.caption);
                if (!entry.hint.isEmpty()) {
                    action->setToolTip(entry.hint);
                    action->setStatusTip(entry.hint);
                }
                action->setData(entry.category);
                action->setProperty("category", entry.category);
                window->addAction(action);

                auto* button = new QToolButton(box);
                // CadSetor's button is named btnCadSetor.
                button->setObjectName(QStringLiteral("btn") + entry.name);
                button->setDefaultAction(action);
                button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                button->setIconSize(QSize(kIconSize, kIconSize));
                button->setAutoRaise(true);
                button->setMinimumWidth(72);
                button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
                // Installed only where no hint was set, so buttons with a hint still show it.
                if (entry.hint.isEmpty()) button->installEventFilter(new NoToolTip(button));
                boxLayout->addWidget(button);

                // A repeated name would replace the earlier entry in both maps, while ordered_
                // keeps both actions.
                actions_[entry.name] = action;
                buttons_[entry.name] = button;
                ordered_.push_back(action);
            }
            pageLayout->addWidget(box);
        }
        // The stretch after the last group keeps the groups packed to the left.
        pageLayout->addStretch();
        addTab(page, tab.caption);
    }
    setCurrentIndex(0);
}

QAction* Ribbon::action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QToolButton* Ribbon::button(const QString& name) const {
    const auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

// Returns a copy, in table order: tab by tab, group by group.
std::vector<QAction*> Ribbon::allActions() const { return ordered_; }
