/*
 * Builds the payroll import dialog and drives a PayrollImport through it. Confirma turns the
 * ticked boxes into an ImportChoice and starts the import. SlicedRun then calls advance in slices
 * from the event loop and refreshes the step label and bar after each slice. endRun is passed to
 * SlicedRun as its last callback and is also called directly by Cancela; it restores the controls,
 * lists the step reports, shows the closing message, unticks the optional steps and only then
 * rethrows any error the import kept. setRunning and FormActivate decide which controls are live
 * in each phase.
 */
#include "payroll/import/sUtiImportacao.h"

#include "data/prompts.h"
#include "data/sDM.h"
#include "payroll/import/import_texts.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using payroll::ImportEntry;
using payroll::StepOutcome;

namespace {

constexpr QSize kDesignedSize{620, 460};

// Running and NothingToDo have no icon of their own and fall through to the information icon, as
// would a value outside the switch.
QIcon outcomeIcon(const QStyle* style, StepOutcome outcome) {
    switch (outcome) {
    case StepOutcome::Completed: return style->standardIcon(QStyle::SP_DialogApplyButton);
    case StepOutcome::Failed: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case StepOutcome::Cancelled:
    case StepOutcome::Declined: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case StepOutcome::Running:
    case StepOutcome::NothingToDo: break;
    }
    return style->standardIcon(QStyle::SP_MessageBoxInformation);
}

}  // namespace

// run_ gets three callbacks: one slice of work bounded by the given time, the progress refresh,
// and endRun. The widgets are built before setRunning(false), which touches every control.
TfrmUtiImportacao::TfrmUtiImportacao(TfrmDM& dm, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      import_(dm, dm.prompts()),
      run_([this](std::chrono::milliseconds slice) { return import_.advance(slice); }, [this] { showProgress(); },
           [this] { endRun(); }) {
    setObjectName(QStringLiteral("frmUtiImportacao"));
    setWindowTitle(payroll::import_texts::kCaption);
    resize(kDesignedSize);
    buildWidgets();

    dm_.ConfiguraComponentesFormulario(this);
    setRunning(false);
}

TfrmUtiImportacao::~TfrmUtiImportacao() = default;

void TfrmUtiImportacao::buildWidgets() {
    auto* layout = new QVBoxLayout(this);

    auto* group = new QGroupBox(QStringLiteral("Selecione os Arquivos p/ Importação:"), this);
    group_ = group;
    auto* boxes = new QHBoxLayout(group);
    const auto box = [&](const char* name, const QString& caption) {
        auto* check = new QCheckBox(caption, group);
        check->setObjectName(QLatin1String(name));
        boxes->addWidget(check);
        return check;
    };
    cEmpresa_ = box("cEmpresa", QStringLiteral("&Empresa"));
    cSetor_ = box("cSetor", QStringLiteral("&Setor"));
    cFuncao_ = box("cFuncao", QStringLiteral("F&unção"));
    cFuncionario_ = box("cFuncionario", QStringLiteral("Funcio&nário"));
    cIncluirDemitidos_ = box("cIncluirDemitidos", QStringLiteral("Incluir &demitidos"));
    cIncluirDemitidos_->setToolTip(QStringLiteral("Também os funcionários demitidos recebem PPP, encerrado na data "
                                                  "da demissão."));
    // It belongs to the employee step.
    cIncluirDemitidos_->setEnabled(false);
    // Incluir demitidos follows the employee box: ticking Funcionário enables it and unticking
    // disables it, though its tick is kept; Importa ignores that tick unless Funcionário is
    // ticked.
    connect(cFuncionario_, &QCheckBox::toggled, cIncluirDemitidos_, &QCheckBox::setEnabled);
    boxes->addStretch();
    // The company step runs at every confirmation.
    cEmpresa_->setChecked(true);
    cEmpresa_->setEnabled(false);
    layout->addWidget(group);

    // The step's name and "n de N" take the place of a busy animation.
    stepLabel_ = new QLabel(this);
    stepLabel_->setObjectName(QStringLiteral("lblEtapa"));
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("pbProgresso"));
    progressBar_->setFormat(QStringLiteral("%v de %m"));
    progressBar_->setAlignment(Qt::AlignCenter);
    // Hidden between runs, the label and bar keep their space, so the results list does not change
    // height when a run starts or ends.
    for (QWidget* w : {static_cast<QWidget*>(stepLabel_), static_cast<QWidget*>(progressBar_)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(stepLabel_);
    progressRow->addWidget(progressBar_, 1);
    layout->addLayout(progressRow);

    auto* resultsCaption = new QLabel(QStringLiteral("Resultado da importação"), this);
    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("lstResultado"));
    results_->setAlternatingRowColors(true);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    resultsCaption->setBuddy(results_);
    layout->addWidget(resultsCaption);
    layout->addWidget(results_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [&](const char* name, const QString& caption, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), caption, this);
        b->setObjectName(QLatin1String(name));
        // Not auto-default, so Enter does not press whichever of these buttons has focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnConfirma_ = button("btnConfirma", QStringLiteral("&Confirma"), QStyle::SP_DialogApplyButton);
    btnCancelar_ = button("btnCancelar", QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton);
    btnFechar_ = button("btnFechar", QStringLiteral("&Fechar"), QStyle::SP_DialogCloseButton);
    layout->addLayout(buttons);

    connect(btnConfirma_, &QPushButton::clicked, this, &TfrmUtiImportacao::Importa);
    connect(btnCancelar_, &QPushButton::clicked, this, &TfrmUtiImportacao::Cancela);
    connect(btnFechar_, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmUtiImportacao::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Also after a message box of the import closes, as the window becomes
    // active again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// isEnabledTo(group_) ignores the group's own state, which setRunning disables during a run, so
// only the boxes' own enabled state counts; a running import keeps Confirma off regardless.
void TfrmUtiImportacao::FormActivate() {
    const bool stepLeft =
        cSetor_->isEnabledTo(group_) || cFuncao_->isEnabledTo(group_) || cFuncionario_->isEnabledTo(group_);
    btnConfirma_->setEnabled(stepLeft && !isImporting());
}

// Also called with false from the constructor, so the progress row starts hidden and Cancelar
// disabled; during a run the keyboard focus is put on Cancelar.
void TfrmUtiImportacao::setRunning(bool running) {
    group_->setEnabled(!running);
    btnFechar_->setEnabled(!running);
    btnCancelar_->setEnabled(running);
    stepLabel_->setVisible(running);
    progressBar_->setVisible(running);
    FormActivate();
    if (running) btnCancelar_->setFocus();
}

void TfrmUtiImportacao::Importa() {
    // A second Confirma while running is ignored; the results of the last run are cleared only
    // when a new one starts.
    if (isImporting()) return;
    results_->clear();
    payroll::ImportChoice choice;
    choice.setor = cSetor_->isChecked();
    choice.funcao = cFuncao_->isChecked();
    choice.funcionario = cFuncionario_->isChecked();
    // Example: Funcionário unticked with Incluir demitidos still ticked gives incluirDemitidos
    // false.
    choice.incluirDemitidos = choice.funcionario && cIncluirDemitidos_->isChecked();
    import_.start(choice);
    setRunning(true);
    // The label and bar are filled from the import's starting progress before any slice runs.
    showProgress();
    run_.start();
}

void TfrmUtiImportacao::Cancela() {
    if (!isImporting()) return;
    // The slices stop before the import is cancelled, so no further advance call reaches a
    // cancelled import; endRun is then called here directly.
    run_.stop();
    import_.cancel();
    endRun();
}

void TfrmUtiImportacao::reject() {
    if (isImporting()) {
        Cancela();
        return;
    }
    QDialog::reject();
}

void TfrmUtiImportacao::showProgress() {
    const auto progress = import_.progress();
    if (!progress) return;
    stepLabel_->setText(payroll::stepName(progress->step));
    // A step with total 0 would give a 0..0 bar, which QProgressBar draws as a busy indicator; the
    // floor of 1 shows "0 de 1" instead.
    progressBar_->setMaximum(std::max(progress->total, 1));
    progressBar_->setValue(progress->done);
}

void TfrmUtiImportacao::endRun() {
    // Every step stays on offer: after mending the payroll the user runs
    // again without closing the window (the employee step asks again before
    // it replaces the PPPs).
    setRunning(false);
    showResults();

    // The message comes after the results are listed, so they are already visible behind it.
    dm_.prompts().message(MessageKind::Information, payroll::import_texts::kProcessoTerminado);
    // Only the optional steps are unticked; Empresa stays ticked.
    for (QCheckBox* box : {cSetor_, cFuncao_, cFuncionario_}) box->setChecked(false);
    FormActivate();
    // The error that stopped a step goes on to the program's error display.
    if (const std::exception_ptr error = import_.error()) std::rethrow_exception(error);
}

void TfrmUtiImportacao::showResults() {
    results_->clear();
    const QStyle* style = this->style();
    // Each report gives a bold summary row with its outcome's icon, followed by its entries:
    // failures with the critical icon, every other kind with the warning icon.
    for (const payroll::StepReport& report : import_.reports()) {
        auto* summary = new QListWidgetItem(outcomeIcon(style, report.outcome), displayText(summaryText(report)));
        QFont bold = summary->font();
        bold.setBold(true);
        summary->setFont(bold);
        results_->addItem(summary);
        for (const ImportEntry& entry : report.entries) {
            const auto icon = entry.kind == ImportEntry::Kind::Failure ? QStyle::SP_MessageBoxCritical
                                                                        : QStyle::SP_MessageBoxWarning;
            results_->addItem(new QListWidgetItem(style->standardIcon(icon), displayText(entry.text)));
        }
    }
}
