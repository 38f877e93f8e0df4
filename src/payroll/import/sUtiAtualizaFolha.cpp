/*
 * A dialog that reads the payroll synchronisation's proposals, shows them grouped by kind in a
 * tree with check boxes, and writes the ticked ones. The constructor builds the widgets and reads
 * at once. Le runs sync_.read, restores the ticks remembered for this company during the run, and
 * showProposals fills the tree; itemChanged carries each tick back into the proposal and the
 * remembered choices. Aplica re-reads if the options on screen changed, then starts run_, which
 * calls sync_.advance in time slices and showProgress between them; endApply lists the results and
 * reads again. filling_ stops itemChanged from reacting while the code itself sets check states.
 */
#include "payroll/import/sUtiAtualizaFolha.h"

#include "controls/date_edit.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "payroll/import/import_step.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

using payroll::Proposal;
using payroll::ProposalKind;

namespace {

// Fits a 1024 x 768 screen with its title bar.
constexpr QSize kAtualizaFolhaSize{1000, 680};
// Holds the proposal's position in sync_.proposals(), valid only until the next reading rebuilds
// the tree.
constexpr int kProposalRole = Qt::UserRole;     // the proposal's index in the sync's list
// Used on group, listing and value lines, which have no proposal index; showDetails falls back to
// it.
constexpr int kDetailsRole = Qt::UserRole + 1;  // the whole text of a line that is no proposal

const QString kCaption = QStringLiteral("Atualizar da Folha");

// What the user ticked and unticked, by worker (or sector, function) and
// kind of proposal, kept while the program runs: a reading after "Aplicar"
// or on the next opening offers a refused move unticked, not ticked again.
using Choices = std::map<std::pair<int, ProposalKind>, bool>;
// The static map lives as long as the program and is keyed by database name, so each company keeps
// its own choices.
Choices& choicesWhileRunning(const TfrmDM& dm) {
    static std::map<QString, Choices> byCompany;
    return byCompany[dm.databaseName()];
}

// Keyed by code and kind rather than by index, so a choice survives a reading that reorders or
// drops proposals.
std::pair<int, ProposalKind> choiceKey(const Proposal& p) { return {p.code, p.kind}; }

QSize sizeOnScreen(QSize designed) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Room for the title bar and the window's frame.
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        return designed.boundedTo(room);
    }
    return designed;
}

}  // namespace

// run_ receives the work of one slice, the progress callback and the end callback.
// setApplying(false) sets the buttons before the first reading.
TfrmUtiAtualizaFolha::TfrmUtiAtualizaFolha(TfrmDM& dm, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      sync_(dm, dm.prompts()),
      run_([this](std::chrono::milliseconds slice) { return sync_.advance(slice); }, [this] { showProgress(); },
           [this] { endApply(); }) {
    setObjectName(QStringLiteral("frmUtiAtualizaFolha"));
    setWindowTitle(kCaption);
    resize(sizeOnScreen(kAtualizaFolhaSize));
    buildWidgets();

    dm_.ConfiguraComponentesFormulario(this);
    setApplying(false);
    // What changed is the first thing the user wants to see.
    Le();
}

TfrmUtiAtualizaFolha::~TfrmUtiAtualizaFolha() = default;

void TfrmUtiAtualizaFolha::buildWidgets() {
    auto* layout = new QVBoxLayout(this);

    // The buttons below do not become default when focused, so Enter in the date field does not
    // click them.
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
    summary_->setWordWrap(true);
    proposals_ = new QTreeWidget(this);
    proposals_->setObjectName(QStringLiteral("trPropostas"));
    proposals_->setColumnCount(3);
    proposals_->setHeaderLabels({QStringLiteral("Proposta"), QStringLiteral("Antes"), QStringLiteral("Depois")});
    proposals_->setAlternatingRowColors(true);
    proposals_->setUniformRowHeights(true);
    proposals_->header()->setStretchLastSection(true);
    proposals_->setMinimumHeight(120);
    summary_->setBuddy(proposals_);
    layout->addWidget(summary_);
    // Stretch factors 4 and 1 give the proposals tree four times the spare height given to the
    // results list.
    layout->addWidget(proposals_, 4);

    // The selected line whole: a reason or a value longer than its column.
    auto* detailsCaption = new QLabel(QStringLiteral("&Detalhes"), this);
    details_ = new QPlainTextEdit(this);
    details_->setObjectName(QStringLiteral("txtDetalhes"));
    details_->setReadOnly(true);
    details_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    details_->setTabChangesFocus(true);
    // Four text lines plus margin; longer text scrolls.
    details_->setFixedHeight(details_->fontMetrics().lineSpacing() * 4 + 12);
    detailsCaption->setBuddy(details_);
    layout->addWidget(detailsCaption);
    layout->addWidget(details_);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("pbProgresso"));
    progressBar_->setFormat(QStringLiteral("%v de %m"));
    progressBar_->setAlignment(Qt::AlignCenter);
    // Keeping its size while hidden stops the layout from jumping when applying starts and ends.
    QSizePolicy keep = progressBar_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    progressBar_->setSizePolicy(keep);
    layout->addWidget(progressBar_);

    auto* resultsCaption = new QLabel(QStringLiteral("&Resultado"), this);
    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("lstResultado"));
    results_->setAlternatingRowColors(true);
    results_->setIconSize(QSize(16, 16));
    results_->setMinimumHeight(60);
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
    connect(cIncluirDemitidos_, &QCheckBox::toggled, this, &TfrmUtiAtualizaFolha::optionsChanged);
    // Leaving the date field re-reads only if the options really changed; see optionsChanged.
    connect(edtDataMudanca_, &QLineEdit::editingFinished, this, &TfrmUtiAtualizaFolha::optionsChanged);
    connect(proposals_, &QTreeWidget::itemChanged, this, &TfrmUtiAtualizaFolha::itemChanged);
    connect(proposals_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { showDetails(current); });
}

// An incomplete or invalid date stops the caller, after a message and with focus back in the
// field.
std::optional<payroll::SyncOptions> TfrmUtiAtualizaFolha::screenOptions() {
    const DateEntry date = edtDataMudanca_->entry();
    if (date.kind != DateEntry::Valid) {
        dm_.prompts().message(MessageKind::Information, QStringLiteral("Informe a data da mudança de setor ou função."));
        edtDataMudanca_->setFocus();
        return std::nullopt;
    }
    return payroll::SyncOptions{cIncluirDemitidos_->isChecked(), date.date};
}

void TfrmUtiAtualizaFolha::optionsChanged() {
    // Compared with the options of the last reading, so a toggle back to the same state reads
    // nothing.
    if (isApplying() || !sync_.canRead()) return;
    // Left with something that is not a date, the field has said so itself.
    if (edtDataMudanca_->entry().kind != DateEntry::Valid) return;
    const payroll::SyncOptions onScreen{cIncluirDemitidos_->isChecked(), edtDataMudanca_->entry().date};
    if (onScreen != sync_.options()) Le();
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
    const std::optional<payroll::SyncOptions> options = screenOptions();
    if (!options) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, the error return and a throw included.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    try {
        sync_.read(*options);
    } catch (const std::exception& e) {
        // A payroll table that cannot be read, or a refusal of the database:
        // said, and the window stays for another try once it is mended.
        sync_.proposals().clear();
        showProposals();
        summary_->setText(QStringLiteral("&Propostas: a folha não pôde ser lida."));
        dm_.prompts().message(MessageKind::Error, displayText(payroll::errorText(e, QStringLiteral("read"))));
        return;
    }
    // The user's choices of this run of the program come back.
    const Choices& choices = choicesWhileRunning(dm_);
    // Only applicable proposals take a remembered choice; a refused one keeps the tick the reading
    // gave it.
    for (Proposal& p : sync_.proposals()) {
        const auto chosen = choices.find(choiceKey(p));
        if (chosen != choices.end() && p.applicable()) p.ticked = chosen->second;
    }
    showProposals();
}

void TfrmUtiAtualizaFolha::showProposals() {
    // Every setCheckState below would otherwise reach itemChanged and overwrite the remembered
    // choices.
    filling_ = true;
    proposals_->clear();
    details_->clear();
    const std::vector<Proposal>& all = sync_.proposals();
    QStringList counts;
    int applicable = 0;
    // Groups follow the order of kProposalKinds; kinds without proposals get no group.
    for (const ProposalKind kind : payroll::kProposalKinds) {
        const int count = sync_.count(kind);
        if (count == 0) continue;
        counts << payroll::kindCount(kind, count);
        auto* group = new QTreeWidgetItem(proposals_, {QStringLiteral("%1 (%2)").arg(payroll::kindTitle(kind)).arg(count)});
        group->setData(0, kDetailsRole, payroll::kindCount(kind, count));
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        group->setFlags(group->flags() & ~Qt::ItemIsUserCheckable);
        bool anyCheckable = false;
        for (size_t i = 0; i < all.size(); ++i) {
            const Proposal& p = all[i];
            if (p.kind != kind) continue;
            auto* item = new QTreeWidgetItem(group);
            item->setData(0, kProposalRole, int(i));
            // A refused proposal shows its reason after the title.
            item->setText(0, p.notApplied.isEmpty() ? p.title() : p.title() + QStringLiteral(" — ") + p.notApplied);
            item->setToolTip(0, displayText(p.details()));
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
            if (!p.caution.isEmpty()) item->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
            // One value on the proposal's own line; more, one line each below
            // it, shown at once but for a new PPP's (its admission, sector
            // and function), which would make a long list of new hires.
            const auto before = [](const payroll::ValueChange& c) {
                return c.before.isEmpty() ? QStringLiteral("—") : c.before;
            };
            const auto after = [](const payroll::ValueChange& c) {
                // An empty value with a column means the column is written empty and shows "(em
                // branco)"; an informative line stays empty.
                return c.after.isEmpty() && !c.column.isEmpty() ? QStringLiteral("(em branco)") : c.after;
            };
            // A single change fills columns 1 and 2 as "label: before" and "after"; more changes
            // go one line each below.
            if (p.changes.size() == 1) {
                item->setText(1, p.changes.front().label + QStringLiteral(": ") + before(p.changes.front()));
                item->setText(2, after(p.changes.front()));
            } else {
                for (const payroll::ValueChange& c : p.changes) {
                    auto* value = new QTreeWidgetItem(item, {c.label, before(c), after(c)});
                    value->setFlags(value->flags() & ~Qt::ItemIsUserCheckable);
                    value->setData(0, kDetailsRole, QStringLiteral("%1: %2 → %3").arg(c.label, before(c), after(c)));
                }
                item->setExpanded(kind != ProposalKind::Admissao && kind != ProposalKind::DemitidoSemPpp);
            }
        }
        // The group's box ticks and unticks the proposals that can be written,
        // and shows whether they are: a proposal listed only does not take it away.
        if (anyCheckable) {
            group->setFlags(group->flags() | Qt::ItemIsUserCheckable);
            setGroupCheckState(group);
        }
        group->setExpanded(true);
    }
    // Notices and refused records are added after the proposal groups and have no check box.
    addListingGroup(QStringLiteral("Avisos"), sync_.notices(), QStyle::SP_MessageBoxInformation);
    addListingGroup(QStringLiteral("Registros da folha recusados"), sync_.problems(), QStyle::SP_MessageBoxCritical);
    if (!sync_.notices().isEmpty())
        counts << payroll::counted(int(sync_.notices().size()), "aviso", "avisos");
    if (!sync_.problems().isEmpty())
        counts << payroll::counted(int(sync_.problems().size()), "registro recusado", "registros recusados");

    // The "nothing to update" text appears only when there are no proposals, notices or problems.
    if (all.empty() && counts.isEmpty()) {
        summary_->setText(QStringLiteral("&Propostas: nada a atualizar; a folha e os PPPs conferem."));
    } else {
        summary_->setText(QStringLiteral("&Propostas (%1): %2.").arg(all.size()).arg(counts.join(QStringLiteral(", "))));
    }
    // The names and values whole, as far as the window allows; the details
    // pane has the rest.
    const int room = std::max(proposals_->viewport()->width(), width() - 60);
    for (const int column : {0, 1}) {
        proposals_->resizeColumnToContents(column);
        proposals_->setColumnWidth(column, std::min(proposals_->columnWidth(column), room / (column == 0 ? 2 : 4)));
    }
    filling_ = false;
    btnAplicar_->setEnabled(applicable > 0);
    // Selecting the first line fires currentItemChanged, which fills the details pane.
    if (proposals_->topLevelItemCount() > 0) proposals_->setCurrentItem(proposals_->topLevelItem(0));
}

void TfrmUtiAtualizaFolha::addListingGroup(const QString& title, const QStringList& texts, QStyle::StandardPixmap icon) {
    if (texts.isEmpty()) return;
    auto* group = new QTreeWidgetItem(proposals_, {QStringLiteral("%1 (%2)").arg(title).arg(texts.size())});
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    group->setIcon(0, style()->standardIcon(icon));
    group->setData(0, kDetailsRole, title);
    for (const QString& text : texts) {
        // The line shows the text with its newlines turned into spaces; the details pane and the
        // tooltip keep it whole.
        auto* line = new QTreeWidgetItem(group, {displayText(text).replace(u'\n', u' ')});
        line->setData(0, kDetailsRole, text);
        line->setToolTip(0, displayText(text));
    }
    group->setExpanded(true);
}

// Only checkable children count, so 3 ticked out of 5 checkable gives partially checked, whatever
// the listed-only lines are. filling_ is set for the group's own change and then restored, so a
// call from within showProposals leaves it set.
void TfrmUtiAtualizaFolha::setGroupCheckState(QTreeWidgetItem* group) {
    int checked = 0;
    int checkable = 0;
    for (int i = 0; i < group->childCount(); ++i) {
        const QTreeWidgetItem* child = group->child(i);
        if (!(child->flags() & Qt::ItemIsUserCheckable)) continue;
        ++checkable;
        checked += child->checkState(0) == Qt::Checked;
    }
    const bool wasFilling = filling_;
    filling_ = true;
    group->setCheckState(0, checked == 0 ? Qt::Unchecked : checked == checkable ? Qt::Checked : Qt::PartiallyChecked);
    filling_ = wasFilling;
}

void TfrmUtiAtualizaFolha::itemChanged(QTreeWidgetItem* item, int column) {
    if (filling_ || column != 0 || !(item->flags() & Qt::ItemIsUserCheckable)) return;
    const QVariant index = item->data(0, kProposalRole);
    if (!index.isValid()) {
        // A group: all its proposals that can be written follow it.
        const Qt::CheckState state = item->checkState(0) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem* child = item->child(i);
            if (child->flags() & Qt::ItemIsUserCheckable) child->setCheckState(0, state);
        }
        setGroupCheckState(item);
        return;
    }
    // The index comes from the tree built from the current proposals, so it stays in range until
    // the next reading.
    Proposal& p = sync_.proposals().at(size_t(index.toInt()));
    p.ticked = item->checkState(0) == Qt::Checked;
    choicesWhileRunning(dm_)[choiceKey(p)] = p.ticked;
    if (QTreeWidgetItem* group = item->parent()) setGroupCheckState(group);
    // Refreshes the details so the "Desmarcada" line follows the tick.
    if (item == proposals_->currentItem()) showDetails(item);
}

void TfrmUtiAtualizaFolha::showDetails(QTreeWidgetItem* item) {
    if (!item) {
        details_->clear();
        return;
    }
    const QVariant index = item->data(0, kProposalRole);
    if (index.isValid()) {
        const Proposal& p = sync_.proposals().at(size_t(index.toInt()));
        QString text = p.details();
        if (p.applicable() && !p.ticked) text += QStringLiteral("\r(Desmarcada: não será aplicada.)");
        details_->setPlainText(displayText(text));
    } else {
        details_->setPlainText(displayText(item->data(0, kDetailsRole).toString()));
    }
}

// Called after sync_.startApplying(), so the ticks it leaves on proposals with a caution are the
// ones remembered; the other proposals were recorded as they were clicked.
void TfrmUtiAtualizaFolha::rememberChoices() {
    // The answer to the question before applying is a choice too.
    Choices& choices = choicesWhileRunning(dm_);
    for (const Proposal& p : sync_.proposals())
        if (!p.caution.isEmpty() && p.applicable()) choices[choiceKey(p)] = p.ticked;
}

// Cancel is enabled only while applying, and the options, the list and Close only while not. Apply
// also needs at least one applicable proposal.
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
    // What is written is what the options on screen propose.
    const std::optional<payroll::SyncOptions> options = screenOptions();
    if (!options) return;
    // When the options differ, the list is read again. If anything remains to apply, the new list
    // is then applied straight away with its remembered choices.
    if (*options != sync_.options()) {
        Le();
        if (!btnAplicar_->isEnabled()) return;
    }
    results_->clear();
    // The choices are remembered after startApplying and before the run starts.
    sync_.startApplying();
    rememberChoices();
    setApplying(true);
    showProgress();
    run_.start();
}

void TfrmUtiAtualizaFolha::Cancela() {
    if (!isApplying()) return;
    // The run stops first so no further slice starts, then the sync cancels, and endApply shows
    // what was written so far.
    run_.stop();
    sync_.cancel();
    endApply();
}

// Escape or closing the window while applying cancels instead of closing.
void TfrmUtiAtualizaFolha::reject() {
    if (isApplying()) {
        Cancela();
        return;
    }
    QDialog::reject();
}

void TfrmUtiAtualizaFolha::showProgress() {
    // A maximum of at least 1 keeps the bar from showing Qt's busy indicator when there are no
    // units.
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
    for (const payroll::SyncResult& r : sync_.results()) {
        // Written lines get the apply icon, skipped ones a warning and any other outcome the
        // critical icon.
        const QStyle::StandardPixmap icon = r.outcome == payroll::SyncResult::Outcome::Written ? QStyle::SP_DialogApplyButton
                                            : r.outcome == payroll::SyncResult::Outcome::Skipped
                                                ? QStyle::SP_MessageBoxWarning
                                                : QStyle::SP_MessageBoxCritical;
        auto* line = new QListWidgetItem(style->standardIcon(icon), displayText(r.text).replace(u'\n', u' '));
        line->setToolTip(displayText(r.text));
        results_->addItem(line);
    }
    dm_.prompts().message(MessageKind::Information,
                          QStringLiteral("Atualização terminada: %1.").arg(sync_.resultSummary()));
    // What is left to do, read again: a failure is proposed again, what was
    // written is gone from the list.
    proposals_->clear();
    btnAplicar_->setEnabled(false);
    Le();
}
