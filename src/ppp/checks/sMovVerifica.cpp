/*
 * Shows check results in a dialog: setResults keeps the results and builds a tree with one bold
 * heading for each PPP that has findings and one child row for each finding. chosen maps an
 * activated child back to its result and finding through indices stored on the row. The full text
 * of the current row appears in a label below the list, and the totals appear beside the Fechar
 * button. setModel only sets the caption and the model that callers read back.
 */
#include "ppp/checks/sMovVerifica.h"

#include "data/sDM.h"
#include "ppp/checks/ppp_checker.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

const QString TfrmMovVerifica::kCaption = QStringLiteral("Verificar PPP");
const QString TfrmMovVerifica::kNenhumProblema = QStringLiteral("Nenhum problema encontrado.");

namespace {

enum Column { kItemColumn, kLevelColumn, kTextColumn };

// Where a finding's row keeps its place in the results.
constexpr int kPppRole = Qt::UserRole;
// These are indices into results_ and into that result's findings. They hold only until setResults
// replaces results_ and rebuilds the list.
constexpr int kFindingRole = Qt::UserRole + 1;

// Example: "PPP 12 - Ana   (2 erros, 1 aviso)"; an empty name shows as "sem nome".
QString pppHeading(const PppCheckResult& r) {
    const int erros = r.count(FindingLevel::Erro), avisos = r.count(FindingLevel::Aviso);
    return QStringLiteral("PPP %1 - %2   (%3 %4, %5 %6)")
        .arg(r.codigo)
        .arg(r.nome.isEmpty() ? QStringLiteral("sem nome") : r.nome)
        .arg(erros)
        .arg(erros == 1 ? QStringLiteral("erro") : QStringLiteral("erros"))
        .arg(avisos)
        .arg(avisos == 1 ? QStringLiteral("aviso") : QStringLiteral("avisos"));
}

}  // namespace

TfrmMovVerifica::TfrmMovVerifica(TfrmDM& dm, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)), detail_(new QLabel(this)), totals_(new QLabel(this)),
      fechar_(new QPushButton(QStringLiteral("&Fechar"), this)) {
    setObjectName(QStringLiteral("frmMovVerifica"));
    setWindowTitle(kCaption);
    resize(760, 420);

    list_->setColumnCount(3);
    list_->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Nível"), QStringLiteral("Descrição")});
    list_->setRootIsDecorated(true);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->setToolTip(QStringLiteral("Duplo clique ou Enter leva à seção do PPP aberto no cadastro"));
    list_->header()->setStretchLastSection(true);
    // itemActivated fires on double click or Enter; chosen ignores every row that is not a
    // finding.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { chosen(item); });

    // A sentence that names its values can be longer than the list is wide:
    // the current one is shown whole below it.
    detail_->setWordWrap(true);
    detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detail_->setFrameShape(QFrame::StyledPanel);
    detail_->setMinimumHeight(detail_->fontMetrics().lineSpacing() * 2 + 8);
    detail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Headings and the "nenhum problema" row have no parent, so making them current clears the
    // label.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        detail_->setText(item && item->parent() ? item->text(kTextColumn) : QString());
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(totals_, 1);
    buttons->addWidget(fechar_);
    // Enter belongs to the list (it chooses a finding), never to "Fechar".
    fechar_->setAutoDefault(false);
    connect(fechar_, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(detail_);
    layout->addLayout(buttons);

    dm.ConfiguraComponentesFormulario(this);
}

void TfrmMovVerifica::setModel(PppFormModel model) {
    model_ = model;
    setWindowTitle(QStringLiteral("%1 - %2").arg(kCaption, formModelName(model)));
}

void TfrmMovVerifica::setResults(std::vector<PppCheckResult> results) {
    results_ = std::move(results);
    list_->clear();
    const QIcon erro = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon aviso = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (size_t p = 0; p < results_.size(); ++p) {
        const PppCheckResult& r = results_[p];
        // A PPP without findings gets no heading, but it still counts in the totals below.
        if (r.findings.empty()) continue;
        auto* heading = new QTreeWidgetItem(list_, {pppHeading(r)});
        heading->setFirstColumnSpanned(true);
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
        for (size_t f = 0; f < r.findings.size(); ++f) {
            const PppFinding& finding = r.findings[f];
            auto* row = new QTreeWidgetItem(heading, {finding.item, levelName(finding.level), finding.text});
            row->setIcon(kLevelColumn, finding.level == FindingLevel::Erro ? erro : aviso);
            row->setToolTip(kTextColumn, finding.text);
            // Positions p and f in results_ let chosen reach the finding directly, without
            // searching.
            row->setData(kItemColumn, kPppRole, int(p));
            row->setData(kItemColumn, kFindingRole, int(f));
        }
    }
    // When no PPP had a finding, one spanning row says so. The list is then never empty, and
    // topLevelItem(0) below always exists.
    if (list_->topLevelItemCount() == 0) {
        auto* none = new QTreeWidgetItem(list_, {kNenhumProblema});
        none->setFirstColumnSpanned(true);
    }
    list_->expandAll();
    list_->resizeColumnToContents(kItemColumn);
    list_->resizeColumnToContents(kLevelColumn);
    // The first finding is current: Enter takes the user straight to it.
    QTreeWidgetItem* first = list_->topLevelItem(0);
    // Every heading has at least one child here; only the "nenhum problema" row has none, and then
    // that row is made current.
    list_->setCurrentItem(first->childCount() > 0 ? first->child(0) : first);
    totals_->setText(totalsText(totals(results_)));
}

void TfrmMovVerifica::chosen(QTreeWidgetItem* item) {
    // Headings, the empty-result row and a dialog with no handler do nothing.
    if (!item || !item->parent() || !onFindingChosen) return;
    const PppCheckResult& r = results_[size_t(item->data(kItemColumn, kPppRole).toInt())];
    onFindingChosen(r.codigo, r.findings[size_t(item->data(kItemColumn, kFindingRole).toInt())]);
}
