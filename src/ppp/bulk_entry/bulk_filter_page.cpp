/*
 * Builds one tab of the bulk entry and keeps its lookup rows in step with the tab's filter list.
 * The constructor lays out the arming check box above a group that starts disabled. For tabs that
 * have filter items it adds a combo and two or three lookup rows made by newLookupRow, and addRow
 * and addWideRow append further fields below them in the same grid. applyFilter reads the chosen
 * BulkFilterItem to clear, show, hide and relabel the rows and to point them at a new query. It
 * then calls onFilterApplied so the owner can adjust fields the page does not hold.
 */
#include "ppp/bulk_entry/bulk_filter_page.h"

#include "controls/TEdPesquisa.h"
#include "data/form_setup.h"
#include "data/sDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

void BulkLookupWidgets::setVisible(bool visible) const {
    label->setVisible(visible);
    // Code and name share one container widget, so hiding it hides both together.
    code->parentWidget()->setVisible(visible);
}

// isHidden, unlike isVisible, ignores whether the tab itself is on screen, so a row on a
// background tab still counts as shown.
bool BulkLookupWidgets::isShown() const { return !label->isHidden() && !code->parentWidget()->isHidden(); }

void BulkLookupWidgets::setLookup(const BulkLookupRow& row) const {
    // Labels changed after the screen was prepared keep its colon.
    label->setText(preparedLabelCaption(row.caption));
    // From here on the code is checked and searched with this row's query.
    code->Conexao.SQL = bulkLookupQuery(row.lookup);
}

void BulkLookupWidgets::clear() const {
    code->clear();
    nome->clear();
}

BulkFilterPage::BulkFilterPage(TfrmDM& dm, BulkTab tab, const QString& checkCaption, const QString& name,
                               QWidget* parent)
    : QWidget(parent),
      dm_(dm),
      tab_(tab),
      check_(new QCheckBox(checkCaption, this)),
      group_(new QGroupBox(this)),
      grid_(new QGridLayout(group_)) {
    setObjectName(QStringLiteral("tab") + name);
    check_->setObjectName(tab == BulkTab::Exposicoes ? QStringLiteral("CheckBoxExposicoes")
                                                     : QStringLiteral("Check") + name);
    group_->setObjectName(QStringLiteral("Group") + name);
    grid_->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(check_);
    layout->addWidget(group_);
    layout->addStretch(1);

    // Only the check box enables the group; unchecking it disables the fields again, while what
    // they hold is kept.
    group_->setEnabled(false);
    connect(check_, &QCheckBox::toggled, group_, &QWidget::setEnabled);

    const std::vector<BulkFilterItem>& items = bulkFilterItems(tab);
    // For "Exposições" the constructor stops here: filtro_ stays nullptr and all three rows keep a
    // null code.
    if (items.empty()) return;
    // The sector tab's list and rows go by the shorter name.
    const QString shortName = tab == BulkTab::SetorAtual ? QStringLiteral("Setor") : name;
    filtro_ = new QComboBox(group_);
    filtro_->setObjectName(QStringLiteral("Combo") + shortName);
    filtro_->addItems(bulkFilterTexts(tab));
    addRow(QStringLiteral("Tipo do filtro"), filtro_);
    // The representative tab has two rows; the third is never shown there.
    const int rowCount = tab == BulkTab::Representante ? 2 : 3;
    for (int i = 0; i < rowCount; ++i)
        rows_[size_t(i)] = newLookupRow(QStringLiteral("EdPesq%1%2").arg(shortName).arg(i + 1));
    // activated fires only on the user's choice, not on setCurrentIndex, so the first item must be
    // applied by the page's owner.
    connect(filtro_, &QComboBox::activated, this, &BulkFilterPage::applyFilter);
}

void BulkFilterPage::addWideRow(QWidget* widget) {
    widget->setParent(group_);
    // The widget takes the next free grid row and spans all three columns.
    grid_->addWidget(widget, grid_->rowCount(), 0, 1, 3);
}

QLabel* BulkFilterPage::addRow(const QString& caption, QWidget* field, bool stretch) {
    const int row = grid_->rowCount();
    auto* label = new QLabel(caption, group_);
    label->setBuddy(field);
    field->setParent(group_);
    grid_->addWidget(label, row, 0);
    // Stretched fields span columns 1 and 2 and grow with column 2; the others keep their own
    // width at the left of column 1.
    if (stretch)
        grid_->addWidget(field, row, 1, 1, 2);
    else
        grid_->addWidget(field, row, 1, Qt::AlignLeft);
    return label;
}

BulkLookupWidgets BulkFilterPage::newLookupRow(const QString& name) {
    BulkLookupWidgets w;
    w.code = new TEdPesquisa(dm_.prompts(), group_);
    w.code->setObjectName(name);
    w.code->Conexao.BaseDados = &dm_.IBDatabase1();
    w.code->Conexao.Transacao = &dm_.IBTransaction1();
    w.code->VerifExist = true;
    // Every code here is a number; nothing else can reach the lookup's query.
    w.code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), w.code));
    // The width fits nine digits plus a fixed margin.
    w.code->setFixedWidth(w.code->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 36);
    w.nome = new QLineEdit(group_);
    w.nome->setObjectName(name + QStringLiteral("Nome"));
    // Grey and out of the way, but readable: the name is what tells the
    // user the code is the right one.
    w.nome->setReadOnly(true);
    w.nome->setFocusPolicy(Qt::NoFocus);
    QPalette grey = w.nome->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    w.nome->setPalette(grey);
    w.code->setEDit(1, w.nome);
    // A code taken away takes its name with it.
    connect(w.code, &QLineEdit::textChanged, w.nome, [nome = w.nome](const QString& text) {
        if (text.trimmed().isEmpty()) nome->clear();
    });

    // The name right beside its code, whatever the width of the fields below.
    auto* pair = new QWidget(group_);
    auto* pairLayout = new QHBoxLayout(pair);
    pairLayout->setContentsMargins(0, 0, 0, 0);
    pairLayout->addWidget(w.code);
    pairLayout->addWidget(w.nome, 1);
    // The caption stays empty until setLookup or applyFilter sets it, and the buddy is moved from
    // the container to the code so the label's mnemonic focuses the code.
    w.label = addRow(QString(), pair, true);
    w.label->setBuddy(w.code);
    return w;
}

BulkLookupWidgets BulkFilterPage::addLookupRow(const QString& name, const BulkLookupRow& row) {
    BulkLookupWidgets w = newLookupRow(name);
    w.setLookup(row);
    return w;
}

void BulkFilterPage::applyFilter(int index) {
    const std::vector<BulkFilterItem>& items = bulkFilterItems(tab_);
    // Any index out of range is ignored, including -1 from an empty combo.
    if (index < 0 || index >= int(items.size())) return;
    const BulkFilterItem& item = items[size_t(index)];
    // Lets a call made from code move the combo too; after a user's choice the index already
    // matches.
    if (filtro_->currentIndex() != index) filtro_->setCurrentIndex(index);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const BulkLookupWidgets& w = rows_[i];
        if (!w.code) continue;
        // Rows 1 and 2 are cleared before they are relabelled, so codes typed for the previous
        // registry cannot be taken for the new one; row 3 keeps its code.
        if (item.clearsRanges && i < 2) w.clear();
        w.setVisible(item.rows[i].has_value());
        if (item.rows[i]) w.setLookup(*item.rows[i]);
    }
    // Called after the rows are updated, so the callback sees the final layout.
    if (onFilterApplied) onFilterApplied(item);
}
