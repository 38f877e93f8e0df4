#include "payroll/import/sUtiAtualizaFolha.h"

#include "controls/date_edit.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "payroll/import/import_step.h"
#include "payroll/payroll_error.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using payroll::Proposal;
using payroll::ProposalKind;

namespace {

constexpr QSize kAtualizaFolhaSize{1100, 700};
constexpr int kProposalRole = Qt::UserRole;  // the proposal's index in the sync's list

const QString kCaption = QStringLiteral("Atualizar da Folha");

}  // namespace

TfrmUtiAtualizaFolha::TfrmUtiAtualizaFolha(TfrmDM& dm, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      sync_(dm, dm.prompts()),
      run_([this](std::chrono::milliseconds slice) { return sync_.advance(slice); }, [this] { showProgress(); },
           [this] { endApply(); }) {
    setObjectName(QStringLiteral("frmUtiAtualizaFolha"));
    setWindowTitle(kCaption);
    resize(kAtualizaFolhaSize);
    buildWidgets();

    dm_.ConfiguraComponentesFormulario(this);
    setApplying(false);
    // What changed is the first thing the user wants to see.
    Le();
}

TfrmUtiAtualizaFolha::~TfrmUtiAtualizaFolha() = default;

void TfrmUtiAtualizaFolha::buildWidgets() {
    auto* layout = new QVBoxLayout(this);

    auto* options = new QGroupBox(QStringLiteral("Opções"), this);
    options_ = options;
    auto* optionsRow = new QHBoxLayout(options);
    cIncluirDemitidos_ = new QCheckBox(QStringLiteral("&Incluir demitidos sem PPP"), options);
    cIncluirDemitidos_->setObjectName(QStringLiteral("cIncluirDemitidos"));
    auto* dateCaption = new QLabel(QStringLiteral("Data da &mudança de setor ou função:"), options);
    edtDataMudanca_ = new DateEdit(dm_.prompts(), options);
    edtDataMudanca_->setObjectName(QStringLiteral("edtDataMudanca"));
    edtDataMudanca_->setDate(QDate::currentDate());
    edtDataMudanca_->setMaximumWidth(110);
    dateCaption->setBuddy(edtDataMudanca_);
    btnLer_ = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("&Ler a folha"), options);
    btnLer_->setObjectName(QStringLiteral("btnLer"));
    btnLer_->setAutoDefault(false);
    optionsRow->addWidget(cIncluirDemitidos_);
    optionsRow->addSpacing(16);
    optionsRow->addWidget(dateCaption);
    optionsRow->addWidget(edtDataMudanca_);
    optionsRow->addStretch();
    optionsRow->addWidget(btnLer_);
    layout->addWidget(options);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblPropostas"));
    proposals_ = new QTreeWidget(this);
    proposals_->setObjectName(QStringLiteral("trPropostas"));
    proposals_->setColumnCount(3);
    proposals_->setHeaderLabels({QStringLiteral("Proposta"), QStringLiteral("Antes"), QStringLiteral("Depois")});
    proposals_->setAlternatingRowColors(true);
    proposals_->setUniformRowHeights(true);
    proposals_->header()->setStretchLastSection(true);
    proposals_->header()->resizeSection(0, 420);
    proposals_->header()->resizeSection(1, 200);
    summary_->setBuddy(proposals_);
    layout->addWidget(summary_);
    layout->addWidget(proposals_, 3);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("pbProgresso"));
    progressBar_->setFormat(QStringLiteral("%v de %m"));
    progressBar_->setAlignment(Qt::AlignCenter);
    QSizePolicy keep = progressBar_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    progressBar_->setSizePolicy(keep);
    layout->addWidget(progressBar_);

    auto* resultsCaption = new QLabel(QStringLiteral("&Resultado"), this);
    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("lstResultado"));
    results_->setAlternatingRowColors(true);
    results_->setIconSize(QSize(16, 16));
    resultsCaption->setBuddy(results_);
    layout->addWidget(resultsCaption);
    layout->addWidget(results_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [&](const char* name, const QString& caption, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnAplicar_ = button("btnAplicar", QStringLiteral("&Aplicar"), QStyle::SP_DialogApplyButton);
    btnCancelar_ = button("btnCancelar", QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton);
    btnFechar_ = button("btnFechar", QStringLiteral("&Fechar"), QStyle::SP_DialogCloseButton);
    layout->addLayout(buttons);

    connect(btnLer_, &QPushButton::clicked, this, &TfrmUtiAtualizaFolha::Le);
    connect(btnAplicar_, &QPushButton::clicked, this, &TfrmUtiAtualizaFolha::Aplica);
    connect(btnCancelar_, &QPushButton::clicked, this, &TfrmUtiAtualizaFolha::Cancela);
    connect(btnFechar_, &QPushButton::clicked, this, &QDialog::close);
    connect(proposals_, &QTreeWidget::itemChanged, this, &TfrmUtiAtualizaFolha::itemChanged);
}

void TfrmUtiAtualizaFolha::Le() {
    if (isApplying()) return;
    if (!sync_.canRead()) {
        // The opening has said why (not integrated, no payroll folder).
        summary_->setText(QStringLiteral("&Propostas: a empresa não tem a Folha de pagamento configurada em "
                                         "\"Dados da empresa\"."));
        btnAplicar_->setEnabled(false);
        return;
    }
    payroll::SyncOptions options;
    options.incluirDemitidos = cIncluirDemitidos_->isChecked();
    const DateEntry date = edtDataMudanca_->entry();
    if (date.kind != DateEntry::Valid) {
        dm_.prompts().message(MessageKind::Information,
                              QStringLiteral("Informe a data da mudança de setor ou função."));
        edtDataMudanca_->setFocus();
        return;
    }
    options.dataMudanca = date.date;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    try {
        sync_.read(options);
    } catch (const std::exception& e) {
        // A payroll table that cannot be read, or a refusal of the database:
        // said, and the window stays for another try once it is mended.
        sync_.proposals().clear();
        showProposals();
        summary_->setText(QStringLiteral("&Propostas: a folha não pôde ser lida."));
        dm_.prompts().message(MessageKind::Error, displayText(payroll::errorText(e, QStringLiteral("read"))));
        return;
    }
    showProposals();
}

void TfrmUtiAtualizaFolha::showProposals() {
    filling_ = true;
    proposals_->clear();
    const std::vector<Proposal>& all = sync_.proposals();
    QStringList counts;
    int applicable = 0;
    for (const ProposalKind kind : payroll::kProposalKinds) {
        const int count = sync_.count(kind);
        if (count == 0) continue;
        counts << QStringLiteral("%1 %2").arg(payroll::kindTitle(kind).toLower()).arg(count);
        auto* group = new QTreeWidgetItem(proposals_, {QStringLiteral("%1 (%2)").arg(payroll::kindTitle(kind)).arg(count)});
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        group->setFirstColumnSpanned(false);
        bool anyCheckable = false;
        for (size_t i = 0; i < all.size(); ++i) {
            const Proposal& p = all[i];
            if (p.kind != kind) continue;
            auto* item = new QTreeWidgetItem(group);
            item->setData(0, kProposalRole, int(i));
            item->setText(0, p.notApplied.isEmpty() ? p.title() : p.title() + QStringLiteral(" — ") + p.notApplied);
            if (p.applicable()) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, p.ticked ? Qt::Checked : Qt::Unchecked);
                anyCheckable = true;
                ++applicable;
            } else {
                // Listed only: nothing to tick.
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
                item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
            }
            // One value on the proposal's own line; more, one line each below
            // it, shown at once but for a new PPP's (its admission, sector
            // and function), which would make a long list of new hires.
            const auto before = [](const payroll::ValueChange& c) {
                return c.before.isEmpty() ? QStringLiteral("—") : c.before;
            };
            if (p.changes.size() == 1) {
                item->setText(1, p.changes.front().label + QStringLiteral(": ") + before(p.changes.front()));
                item->setText(2, p.changes.front().after);
            } else {
                for (const payroll::ValueChange& c : p.changes) {
                    auto* value = new QTreeWidgetItem(item, {c.label, before(c), c.after});
                    value->setFlags(value->flags() & ~Qt::ItemIsUserCheckable);
                }
                item->setExpanded(kind != ProposalKind::Admissao && kind != ProposalKind::DemitidoSemPpp);
            }
        }
        group->setFlags(group->flags() & ~Qt::ItemIsUserCheckable);
        if (anyCheckable) {
            group->setFlags(group->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
            // The group's box follows its proposals (auto tristate).
            group->setCheckState(0, group->child(0)->checkState(0));
        }
        group->setExpanded(true);
    }
    if (counts.isEmpty()) {
        summary_->setText(QStringLiteral("&Propostas: nada a atualizar; a folha e os PPPs conferem."));
    } else {
        summary_->setText(QStringLiteral("&Propostas (%1): %2").arg(all.size()).arg(counts.join(QStringLiteral(", "))));
    }
    // The names and values whole, as far as the window allows.
    // (Read first in the constructor, before the layout gave the list its width.)
    const int room = std::max(proposals_->viewport()->width(), kAtualizaFolhaSize.width() - 60);
    for (const int column : {0, 1}) {
        proposals_->resizeColumnToContents(column);
        proposals_->setColumnWidth(column, std::min(proposals_->columnWidth(column), room * (column == 0 ? 3 : 2) / 5));
    }
    filling_ = false;
    btnAplicar_->setEnabled(applicable > 0);
    if (proposals_->topLevelItemCount() > 0) proposals_->setCurrentItem(proposals_->topLevelItem(0));
}

void TfrmUtiAtualizaFolha::itemChanged(QTreeWidgetItem* item, int column) {
    if (filling_ || column != 0) return;
    const QVariant index = item->data(0, kProposalRole);
    if (!index.isValid()) return;  // a group: its proposals change one by one
    sync_.proposals().at(size_t(index.toInt())).ticked = item->checkState(0) == Qt::Checked;
}

void TfrmUtiAtualizaFolha::setApplying(bool applying) {
    options_->setEnabled(!applying);
    proposals_->setEnabled(!applying);
    btnFechar_->setEnabled(!applying);
    btnCancelar_->setEnabled(applying);
    btnAplicar_->setEnabled(!applying && std::any_of(sync_.proposals().begin(), sync_.proposals().end(),
                                                     [](const Proposal& p) { return p.applicable(); }));
    progressBar_->setVisible(applying);
    if (applying) btnCancelar_->setFocus();
}

void TfrmUtiAtualizaFolha::Aplica() {
    if (isApplying()) return;
    results_->clear();
    sync_.startApplying();
    setApplying(true);
    showProgress();
    run_.start();
}

void TfrmUtiAtualizaFolha::Cancela() {
    if (!isApplying()) return;
    run_.stop();
    sync_.cancel();
    endApply();
}

void TfrmUtiAtualizaFolha::reject() {
    if (isApplying()) {
        Cancela();
        return;
    }
    QDialog::reject();
}

void TfrmUtiAtualizaFolha::showProgress() {
    progressBar_->setMaximum(std::max(sync_.unitsTotal(), 1));
    progressBar_->setValue(sync_.unitsDone());
}

void TfrmUtiAtualizaFolha::endApply() {
    setApplying(false);
    results_->clear();
    const QStyle* style = this->style();
    auto* summary = new QListWidgetItem(style->standardIcon(sync_.failures() ? QStyle::SP_MessageBoxWarning
                                                                             : QStyle::SP_DialogApplyButton),
                                        sync_.resultSummary());
    QFont bold = summary->font();
    bold.setBold(true);
    summary->setFont(bold);
    results_->addItem(summary);
    for (const payroll::SyncResult& r : sync_.results())
        results_->addItem(new QListWidgetItem(
            style->standardIcon(r.ok ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical), displayText(r.text)));
    dm_.prompts().message(MessageKind::Information,
                          QStringLiteral("Atualização terminada: %1.").arg(sync_.resultSummary()));
    // What is left to do, read again: a failure is proposed again, what was
    // written is gone from the list.
    proposals_->clear();
    btnAplicar_->setEnabled(false);
    Le();
}
