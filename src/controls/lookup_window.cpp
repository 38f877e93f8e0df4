/*
 * Builds the shared lookup dialog around a LookupRows source. A table model shows the source's
 * rows in the grid, and an IncrementalSearch over the same source drives the F2 button. Search
 * state changes rename that button, and a running scan lets events through, so F2, F3 or F4
 * pressed mid-scan re-enter the window and only ask the scan to stop. The grid's current row and
 * the source's current row follow each other both ways, and confirming is left to the subclass's
 * confirmCurrent.
 */
#include "controls/lookup_window.h"

#include "controls/grid_columns.h"
#include "controls/lookup_keys.h"
#include "controls/search_grid.h"
#include "data/prompts.h"
#include "data/sDM.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The rows as the grid shows them: every column headed by its caption, each
// row painted by its record number.
class LookupRowsModel : public QAbstractTableModel {
public:
    // Holds the rows by reference and asks them for each cell as the view paints it; only the
    // headings are copied.
    LookupRowsModel(LookupRows& rows, QStringList headings, QObject* parent)
        : QAbstractTableModel(parent), rows_(rows), headings_(std::move(headings)) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_.rowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_.columnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return rows_.text(index.row(), index.column());
        // Striping follows the record number, not the grid position: record 1 passes 0 and record
        // 2 passes 1, so a row keeps its colour wherever it appears.
        if (role == Qt::BackgroundRole) return stripedRowColour(rows_.recordNumber(index.row()) - 1);
        if (role == Qt::TextAlignmentRole && rows_.isNumber(index.column()))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return headings_.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    LookupRows& rows_;
    QStringList headings_;
};

}  // namespace

// search_ is built from *rows_, so rows_ must stay declared before search_; likewise focusOnShow_
// takes edit1_, which is declared earlier.
LookupWindow::LookupWindow(TfrmDM& dm, std::unique_ptr<LookupRows> rows, const QString& caption,
                           const QStringList& searchFields, const Captions& captions, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      rows_(std::move(rows)),
      search_(*rows_),
      comboCampo_(new QComboBox(this)),
      edit1_(new QLineEdit(this)),
      btnLocalizar_(new QPushButton(IncrementalSearch::caption(IncrementalSearch::State::Locate), this)),
      btnFechar_(new QPushButton(lookupkeys::kConfirmaCaption, this)),
      btnCancelar_(new QPushButton(lookupkeys::kCancelaCaption, this)),
      indicator_(new QProgressBar(this)),
      dbGrid1_(new QTableView(this)),
      focusOnShow_(edit1_) {
    setWindowTitle(caption);
    resize(800, 500);
    comboCampo_->setObjectName(QStringLiteral("ComboCampo"));
    edit1_->setObjectName(QStringLiteral("Edit1"));
    btnLocalizar_->setObjectName(QStringLiteral("BtnLocalizar"));
    btnFechar_->setObjectName(QStringLiteral("BtnFechar"));
    btnCancelar_->setObjectName(QStringLiteral("BtnCancelar"));
    dbGrid1_->setObjectName(QStringLiteral("DBGrid1"));

    // Each item shows the field's caption and carries the field's name as data, which searchField
    // and setSearchField go by.
    for (const QString& field : searchFields) comboCampo_->addItem(captions(field), field);
    comboCampo_->setCurrentIndex(0);
    // The longest caption, "F2 - Próximo...", must not resize the button.
    btnLocalizar_->setMinimumWidth(btnLocalizar_->fontMetrics().horizontalAdvance(
                                       IncrementalSearch::caption(IncrementalSearch::State::Next)) +
                                   32);
    // No default button: Enter presses the button that has the focus, moves
    // on from a text and confirms in the grid.
    for (QPushButton* button : {btnLocalizar_, btnFechar_, btnCancelar_}) button->setAutoDefault(false);

    // QProgressBar treats a 0..0 range as indeterminate, so no progress value ever has to be set.
    indicator_->setRange(0, 0);  // busy: it moves while the scan lets input through
    indicator_->setTextVisible(false);
    indicator_->setFixedWidth(120);
    indicator_->setToolTip(QStringLiteral("Pesquisando..."));
    indicator_->hide();

    QStringList headings;
    for (int c = 0; c < rows_->columnCount(); ++c) headings << captions(rows_->columnName(c));
    dbGrid1_->setModel(new LookupRowsModel(*rows_, headings, dbGrid1_));
    dbGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGrid1_->setTabKeyNavigation(false);
    dbGrid1_->setWordWrap(false);
    dbGrid1_->verticalHeader()->hide();
    dbGrid1_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dbGrid1_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // A column whose caption came back empty is hidden; its data stays in the model.
    for (int c = 0; c < headings.size(); ++c) dbGrid1_->setColumnHidden(c, headings[c].isEmpty());
    fitColumnsToText(dbGrid1_);
    // A lookup of two columns fills the window all the same.
    dbGrid1_->horizontalHeader()->setStretchLastSection(true);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Campo da Pesquisa"), this));
    searchRow->addWidget(comboCampo_);
    searchRow->addSpacing(12);
    searchRow->addWidget(new QLabel(QStringLiteral("Texto a Localizar"), this));
    searchRow->addWidget(edit1_, 1);
    searchRow->addWidget(btnLocalizar_);
    searchRow->addWidget(indicator_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(btnFechar_);
    buttonRow->addWidget(btnCancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(dbGrid1_, 1);
    layout->addLayout(buttonRow);

    connect(btnLocalizar_, &QPushButton::clicked, this, &LookupWindow::BtnLocalizarClick);
    connect(btnFechar_, &QPushButton::clicked, this, &LookupWindow::BtnFecharClick);
    connect(btnCancelar_, &QPushButton::clicked, this, &LookupWindow::BtnCancelarClick);
    connect(dbGrid1_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) BtnFecharClick();
    });
    // Clicks and arrow keys in the grid make the source's current row follow, so the row confirmed
    // is the one highlighted.
    connect(dbGrid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A click while a scan runs must not move where the scan left off.
                if (current.isValid() && !search_.running()) rows_->setCurrentRow(current.row());
            });
    // Another field or another text is another search, not the next match
    // of the last one.
    connect(edit1_, &QLineEdit::textEdited, this, [this] { search_.restart(); });
    connect(comboCampo_, &QComboBox::currentIndexChanged, this, [this] { search_.restart(); });

    // Each change of search state renames the F2 button, for example to the caption of
    // State::Next, which is why the button's minimum width is set from that caption.
    search_.stateChanged = [this](IncrementalSearch::State state) {
        btnLocalizar_->setText(IncrementalSearch::caption(state));
    };
    search_.letInputThrough = [this] {
        // Before the window is shown (the search a lookup opens with) there
        // is nothing of it to click, and input belongs to the window behind.
        if (isVisible()) QCoreApplication::processEvents();
    };

    // Only the children that exist at this point get the filter; a control a subclass adds later
    // is not filtered.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    dm_.ConfiguraComponentesFormulario(this);
    showCurrentRow();
}

LookupWindow::~LookupWindow() = default;

QString LookupWindow::searchField() const { return comboCampo_->currentData().toString(); }

void LookupWindow::setSearchField(const QString& field) {
    const int i = comboCampo_->findData(field);
    if (i >= 0) comboCampo_->setCurrentIndex(i);
}

// Keeps the grid's current column when moving to the source's row. With no current index, column()
// is -1, and qMax turns it into 0.
void LookupWindow::showCurrentRow() {
    const int row = rows_->currentRow();
    if (row < 0) return;
    const QModelIndex index = dbGrid1_->model()->index(row, qMax(0, dbGrid1_->currentIndex().column()));
    dbGrid1_->setCurrentIndex(index);
    dbGrid1_->scrollTo(index);
}

// The indicator is shown before the press because the scan may run long and let events through. On
// any exception it is hidden again and the exception passes on.
void LookupWindow::BtnLocalizarClick() {
    indicator_->show();
    IncrementalSearch::Outcome outcome;
    try {
        outcome = search_.press(searchField(), edit1_->text());
    } catch (...) {
        indicator_->hide();
        throw;
    }
    // The scan this press stopped is still on its way out; it ends the search.
    if (outcome == IncrementalSearch::Outcome::StopRequested) return;
    indicator_->hide();
    showCurrentRow();
    if (outcome == IncrementalSearch::Outcome::Located) located();
    const QString message = IncrementalSearch::message(outcome);
    if (!message.isEmpty()) dm_.prompts().message(MessageKind::Plain, message);
}

// While a scan runs, F3, Enter or a double click only asks it to stop; confirming takes a further
// press once the scan has ended.
void LookupWindow::BtnFecharClick() {
    if (search_.running()) {
        search_.requestStop();
        return;
    }
    if (confirmCurrent()) accept();
}

void LookupWindow::BtnCancelarClick() { reject(); }

// Stops a running scan first, so Esc, F4 or the close box do not leave a scan going over the rows
// of a closed window.
void LookupWindow::reject() {
    search_.requestStop();
    QDialog::reject();
}

// An empty text only clears the edit; nothing is searched.
void LookupWindow::searchFor(const QString& text) {
    edit1_->setText(text);
    if (!text.isEmpty()) BtnLocalizarClick();
}

// Focus is set after the base show, once the widgets are visible and can take it.
void LookupWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    focusOnShow_->setFocus();
}

// Only plain presses count: Shift+F2 or Ctrl+F3 return false and go on to the control or the
// dialog.
bool LookupWindow::handleKey(QKeyEvent* event) {
    if (lookupkeys::isPlain(event, lookupkeys::kLocalizar)) {
        BtnLocalizarClick();
        return true;
    }
    if (lookupkeys::isPlain(event, lookupkeys::kConfirma)) {
        BtnFecharClick();
        return true;
    }
    if (lookupkeys::isPlain(event, lookupkeys::kCancela)) {
        BtnCancelarClick();
        return true;
    }
    return false;
}

void LookupWindow::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event)) QDialog::keyPressEvent(event);
}

// Runs for each filtered child before the child sees the key, so F2 to F4 work from any control.
// Enter confirms only in the grid; elsewhere it goes on to the control.
bool LookupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key)) return true;
        if (watched == dbGrid1_ && lookupkeys::isEnter(key)) {
            BtnFecharClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
