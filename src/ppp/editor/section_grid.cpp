/*
 * Sets up the editor's section grids. Each is a read-only table over a DatasetModel. Row commands
 * come from a pop-up menu, a double click and three keys, and each becomes commandRequested for
 * the editor to act on. The grid also writes and re-reads its dataset when the focus really leaves
 * it.
 */
#include "ppp/editor/section_grid.h"

#include "controls/cell_tip_delegate.h"
#include "controls/field_exit.h"
#include "ppp/editor/grid_follow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <optional>

using Op = PppEditorData::Operation;

const QString SectionGrid::kHint = QStringLiteral(
    "Para Inserir, Apagar ou Editar basta clicar com o botão direito do mouse ou teclar Insert, Delete ou Enter");

void setUpReadOnlyGrid(QTableView* grid) {
    // Cell tips come from CellTipDelegate; no cell can be edited in place, and one whole row is
    // selected at a time.
    grid->setItemDelegate(new CellTipDelegate(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setTabKeyNavigation(false);  // Tab leaves the grid
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
}

SectionGrid::SectionGrid(Section section, Dataset& dataset, std::vector<DatasetColumn> columns, QWidget* parent)
    : QTableView(parent),
      section_(section),
      dataset_(dataset),
      model_(new DatasetModel(&dataset, std::move(columns), this)),
      menu_(new QMenu(this)) {
    setModel(model_);
    setUpReadOnlyGrid(this);
    setToolTip(kHint);
    followCurrentRow(this, &dataset_);

    incluir_ = menu_->addAction(QStringLiteral("Incluir"));
    alterar_ = menu_->addAction(QStringLiteral("Alterar"));
    deletar_ = menu_->addAction(QStringLiteral("Deletar"));
    // Menu commands pass fromKeyboard as false, so they do not depend on keysActive.
    connect(incluir_, &QAction::triggered, this, [this] { Q_EMIT commandRequested(Op::Include, false); });
    connect(alterar_, &QAction::triggered, this, [this] { Q_EMIT commandRequested(Op::Alter, false); });
    connect(deletar_, &QAction::triggered, this, [this] { Q_EMIT commandRequested(Op::Delete, false); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(viewport()->mapToGlobal(at)); });
}

void SectionGrid::keyPressEvent(QKeyEvent* event) {
    // KeypadModifier is allowed so that the keypad Enter counts like Return; any other modifier
    // leaves the key to the table.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        std::optional<Op> op;
        switch (event->key()) {
        case Qt::Key_Insert: op = Op::Include; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: op = Op::Alter; break;
        case Qt::Key_Delete: op = Op::Delete; break;
        default: break;
        }
        if (op) {
            // The key is consumed even when keysActive is unset or returns false, so the table's
            // own handling of these keys never runs.
            event->accept();
            if (keysActive && keysActive()) Q_EMIT commandRequested(*op, true);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void SectionGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click anywhere, including the empty area below the rows, asks for Alter; the
    // table's own double-click handling is skipped.
    event->accept();
    Q_EMIT commandRequested(Op::Alter, false);
}

void SectionGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // The pop-up menu and the section dialog take the focus for a moment;
    // only really leaving the grid counts. Above all, the dialog that edits
    // this section's row must not find it written and re-read under it.
    if (!isFieldExit(this, event) || !dataset_.isOpen()) return;
    // A pending edit is posted before the refresh re-reads the section.
    if (dataset_.isEditing()) dataset_.post();
    dataset_.refresh();
}
