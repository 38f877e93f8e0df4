/*
 * Builds the main window and routes its ribbon actions. The constructor writes missing ini
 * defaults, installs the ribbon, the emblem and a five-panel status line, and binds actions to the
 * screens they open. It also fills bEmpresa1_'s creation scripts and starts a one-second clock.
 * Each action calls runAction with its object name, which looks the name up in handlers_.
 * setActionHandler fills handlers_ and enables the action, so an action without a handler stays
 * disabled. The launcher and company checks wait for the first activation, queued from
 * changeEvent. markEnding is shared by all three ways out and acts only once.
 */
#include "app/sPrincipal.h"

#include "app/AbreTela.h"
#include "app/company_first_start.h"
#include "app/emblem_widget.h"
#include "app/main_actions.h"
#include "app/mov_ppp_check.h"
#include "app/program_formats.h"
#include "app/ribbon.h"
#include "app/sUtiCalendario.h"
#include "app/sUtiSobre.h"
#include "app/status_panels.h"
#include "data/built_in_secrets.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/prompts.h"
#include "data/schema_scripts.h"
#include "data/sDM.h"
#include "payroll/import/sUtiAtualizaFolha.h"
#include "esocial/sEsocialEventos.h"
#include "esocial/sEsocialGera.h"
#include "payroll/import/sUtiImportacao.h"
#include "ppp/finalization/sMovFinaliza.h"
#include "ppp/bulk_entry/sMovLancAutom.h"
#include "ppp/editor/sMovPPP1.h"
#include "printing/listings/sImpExamesVencto.h"
#include "printing/listings/sImpFunc.h"
#include "printing/listings/sImpFuncao.h"
#include "printing/ppp_form/sImpPPPNova.h"
#include "printing/listings/sImpSetor.h"
#include "registries/sCadCBO.h"
#include "registries/sCadFuncao.h"
#include "registries/sCadMedico.h"
#include "registries/sCadProcedimento.h"
#include "registries/sCadResponsavel.h"
#include "registries/sCadSetor.h"
#include "utilities/sConsAgenteNocivo.h"
#include "utilities/sUtiBackup.h"
#include "utilities/sUtiDadosEmpresa.h"
#include "utilities/sUtiRestore.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTime>

namespace {

// Describes one status panel: its key in panels_, its object name and its fixed width in pixels.
struct PanelLayout {
    TfrmPrincipal::StatusPanel panel;
    const char* name;
    int width;
};

// The array order is the left-to-right order of the panels on the status bar. The widths add up to
// 780 pixels.
constexpr PanelLayout kPanels[] = {
    {TfrmPrincipal::StatusPanel::Caption, "pnlTitulo", 220},
    {TfrmPrincipal::StatusPanel::Version, "pnlVersao", 150},
    {TfrmPrincipal::StatusPanel::Time, "pnlHora", 150},
    {TfrmPrincipal::StatusPanel::Date, "pnlData", 140},
    {TfrmPrincipal::StatusPanel::Company, "pnlFirma", 120},
};

}  // namespace

TfrmPrincipal::TfrmPrincipal(TfrmDM& dm, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), dm_(dm), arguments_(std::move(arguments)), bEmpresa1_(dm, arguments_) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(mainWindowCaption());
    resize(800, 600);

    // While the window is being built, before its own creation steps: the
    // settings every later step reads must be in VxPPP.ini.
    writeIniDefaults();

    // The ribbon must exist before bindBuiltInActions asks it for actions and before
    // setCurrentIndex.
    ribbon_ = new Ribbon(this);
    setMenuWidget(ribbon_);
    setCentralWidget(new EmblemWidget(this));
    // statusPanel reads panels_ with at(), which throws for a missing key. The labels must
    // therefore exist before the date and version texts are set.
    buildStatusLine();
    bindBuiltInActions();

    // Creation steps. The creation script is completed here because only
    // the data module knows the database user and password.
    bEmpresa1_.Script1 = withCredentialsLine(creationScriptTemplate(), dm_.vgbusuarioBD, dm_.vgbSenhaBD);
    bEmpresa1_.Script2 = seedScript();
    ribbon_->setCurrentIndex(0);  // "Cadastro"
    notYetActivated_ = true;
    // The maximised flag is added to the current state rather than replacing it.
    setWindowState(windowState() | Qt::WindowMaximized);
    applyProgramFormats();
    statusPanel(StatusPanel::Date)->setText(datePanelText(QDate::currentDate()));
    statusPanel(StatusPanel::Version)->setText(versionPanelText());

    // The time is filled once right away, so the panel is not empty during the timer's first
    // second.
    refreshClock();
    connect(&clock_, &QTimer::timeout, this, &TfrmPrincipal::refreshClock);
    clock_.start(1000);
}

TfrmPrincipal::~TfrmPrincipal() = default;

void TfrmPrincipal::writeIniDefaults() {
    IniFile ini(dm_.pppIniPath());
    // The file is written back only when writeMissingDefaults returns true.
    if (writeMissingDefaults(ini, platformDefaults())) ini.save();
}

void TfrmPrincipal::buildStatusLine() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("Linha_Status"));
    bar->setSizeGripEnabled(false);
    for (const PanelLayout& entry : kPanels) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString::fromLatin1(entry.name));
        label->setFixedWidth(entry.width);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        bar->addWidget(label);
        // Each label is parented to the bar, which owns it. panels_ only keeps a pointer to it,
        // keyed by the enum.
        panels_[entry.panel] = label;
    }
    panels_[StatusPanel::Caption]->setText(QStringLiteral("PPP - Perfil Profissiográfico"));
}

void TfrmPrincipal::bindBuiltInActions() {
    for (QAction* action : ribbon_->allActions()) {
        // Every ribbon action starts disabled, and only setActionHandler enables one. The name is
        // captured by value so each lambda routes its own action through runAction.
        action->setEnabled(false);
        const QString name = action->objectName();
        connect(action, &QAction::triggered, this, [this, name] { runAction(name); });
    }
    action(QStringLiteral("UtiSair"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    setActionHandler(QStringLiteral("UtiCalendario"), [this] { AbreTela<TfrmUtiCalendario>(dm_, this); });
    setActionHandler(QStringLiteral("UtiSobre"), [this] { AbreTela<TfrmUtiSobre>(dm_, this); });
    setActionHandler(QStringLiteral("ConfImpressora"), [this] { ConfImpressoraExecute(); });
    setActionHandler(QStringLiteral("UtiSair"), [this] { endProgram(); });
    setActionHandler(QStringLiteral("MovPPP"), [this] { AbreTela<TfrmMovPPP1>(dm_, this); });
    setActionHandler(QStringLiteral("MovLancAutom"), [this] { AbreTela<TfrmMovLancAutom>(dm_, this); });
    setActionHandler(QStringLiteral("MovFinaliza"), [this] { AbreTela<TfrmMovFinaliza>(dm_, this, {}, pppFormIssuer(dm_)); });
    setActionHandler(QStringLiteral("CadSetor"), [this] { AbreTela<TfrmCadSetor>(dm_, this); });
    setActionHandler(QStringLiteral("CadCBO"), [this] { AbreTela<TfrmCadCBO>(dm_, this); });
    setActionHandler(QStringLiteral("CadFuncao"), [this] { AbreTela<TfrmCadFuncao>(dm_, this); });
    setActionHandler(QStringLiteral("CadMedico"), [this] { AbreTela<TfrmCadMedico>(dm_, this); });
    setActionHandler(QStringLiteral("CadResponsavel"), [this] { AbreTela<TfrmCadResponsavel>(dm_, this); });
    setActionHandler(QStringLiteral("CadProcedimento"), [this] { AbreTela<TfrmCadProcedimento>(dm_, this); });
    setActionHandler(QStringLiteral("ConsAgenteNocivo"), [this] { AbreTela<TfrmConsAgenteNocivo>(dm_, this); });
    setActionHandler(QStringLiteral("UtiDadosEmpresa"), [this] {
        AbreTela<TfrmUtiDadosEmpresa>(dm_, this, {}, bEmpresa1_.MostraEmpresa(), bEmpresa1_.MostraCPFCNPJ());
    });
    setActionHandler(QStringLiteral("UtiBackup"), [this] { AbreTela<TfrmUtiBackup>(dm_, this); });
    setActionHandler(QStringLiteral("UtiRestore"), [this] { AbreTela<TfrmUtiRestore>(dm_, this); });
    setActionHandler(QStringLiteral("UtiImportacao"), [this] { AbreTela<TfrmUtiImportacao>(dm_, this); });
    setActionHandler(QStringLiteral("UtiAtualizaFolha"), [this] { AbreTela<TfrmUtiAtualizaFolha>(dm_, this); });
    setActionHandler(QStringLiteral("ImpPPP"), [this] { AbreTela<TfrmImpPPPNova>(dm_, this); });
    for (const PrintVariant& variant : printVariants())
        setActionHandler(variant.actionName, [this, variant] {
            AbreTelaPPPemPartes<TfrmImpPPPNova>(dm_, this, variant.caption, variant.part);
        });
    setActionHandler(QStringLiteral("ImpFunc"), [this] { AbreTela<TfrmImpFunc>(dm_, this); });
    setActionHandler(QStringLiteral("ImpFuncao"), [this] { AbreTela<TfrmImpFuncao>(dm_, this); });
    setActionHandler(QStringLiteral("ImpSetor"), [this] { AbreTela<TfrmImpSetor>(dm_, this); });
    setActionHandler(QStringLiteral("actEventos"), [this] { AbreTela<TfrmImpExamesVencto>(dm_, this); });
    setActionHandler(QStringLiteral("EsocialGera"), [this] { AbreTela<TfrmEsocialGera>(dm_, this); });
    setActionHandler(QStringLiteral("EsocialEventos"), [this] { AbreTela<TfrmEsocialEventos>(dm_, this); });

    // The other actions stay visible and disabled until their screens exist.
}

void TfrmPrincipal::setActionHandler(const QString& actionName, std::function<void()> handler) {
    QAction* target = action(actionName);
    // A name the ribbon lacks throws std::invalid_argument. During construction, the exception
    // leaves the constructor.
    if (!target) throw std::invalid_argument("no main-window action " + actionName.toStdString());
    // Registering a name again replaces its earlier handler.
    handlers_[actionName] = std::move(handler);
    target->setEnabled(true);
}

void TfrmPrincipal::runAction(const QString& actionName) {
    if (actionName == u"MovPPP") {
        dm_.reattachWhenLost();  // the check reads the company row before the screen opens
        // When the check fails, MovPPP's handler does not run.
        if (!companyRowExistsForPPP(dm_)) return;
    }
    const auto it = handlers_.find(actionName);
    // A name with no handler does nothing.
    if (it != handlers_.end()) it->second();
}

QAction* TfrmPrincipal::action(const QString& name) const { return ribbon_->action(name); }

QStatusBar* TfrmPrincipal::Linha_Status() const { return statusBar(); }

QLabel* TfrmPrincipal::statusPanel(StatusPanel panel) const { return panels_.at(panel); }

QString TfrmPrincipal::argument(int position) const {
    // Positions are 1-based, so argument(1) is the first element. A position past the end gives an
    // empty string: with two arguments, argument(3) is empty.
    return position - 1 < arguments_.size() ? arguments_[position - 1] : QString();
}

void TfrmPrincipal::refreshClock() { statusPanel(StatusPanel::Time)->setText(timePanelText(QTime::currentTime())); }

void TfrmPrincipal::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Run after the activation has been handled, from the event loop, so a
    // message box or an error of the first steps finds the window in place.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && notYetActivated_)
        QMetaObject::invokeMethod(this, &TfrmPrincipal::runFirstActivation, Qt::QueuedConnection);
}

void TfrmPrincipal::runFirstActivation() {
    if (!notYetActivated_) return;
    // The flag is cleared before the steps run, so a message box or dialog that changes activation
    // cannot queue the steps again.
    notYetActivated_ = false;

    const BuiltInSecrets secrets = builtInSecrets();
    // The user is checked first, then the password. Each failure shows its message, ends the
    // program and stops the remaining steps.
    if (argument(1) != secrets.launcherUser) {
        dm_.prompts().message(MessageKind::Information, QStringLiteral("Usuário Inválido!"));
        endProgram();
        return;
    }
    if (argument(2) != secrets.launcherPassword) {
        dm_.prompts().message(MessageKind::Information, QStringLiteral("Senha Inválida!"));
        endProgram();
        return;
    }
    if (!bEmpresa1_.MostraTela()) {  // it has told the user why
        endProgram();
        return;
    }
    // The title and the company panel change only after MostraTela succeeds. The company row is
    // added last.
    setWindowTitle(mainWindowCaption(bEmpresa1_.MostraEmpresa()));
    statusPanel(StatusPanel::Company)->setText(companyPanelText(bEmpresa1_.MostraFirma()));
    addCompanyRowWhenMissing(dm_, bEmpresa1_.MostraFirma(), bEmpresa1_.MostraCPFCNPJ(), bEmpresa1_.MostraEmpresa());
}

void TfrmPrincipal::ConfImpressoraExecute() {
    // The printer is created on first use and kept for the window's life, so the same QPrinter
    // object is reused each time the dialog opens.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle(QStringLiteral("Configura impressora"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.exec();
}

void TfrmPrincipal::markEnding() {
    // The flag makes this run once. endProgram calls close(), which reaches closeEvent and calls
    // markEnding again.
    if (ending_) return;
    ending_ = true;
    clock_.stop();
    emit programEnding();
}

void TfrmPrincipal::endProgram() {
    markEnding();
    close();
    // quit() makes the event loop return 0, which matches the unchanged exitStatus_.
    QCoreApplication::quit();
}

void TfrmPrincipal::endProgramOnSignal(int signal) {
    markEnding();
    // For example, SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    exitStatus_ = 128 + signal;
    // Leaves every event loop, an open screen's and message box's too,
    // without the questions closing a window asks: the screen is destroyed
    // as its opening returns, which undoes what it did not save, and the
    // data module then rolls back and detaches as the program ends.
    QCoreApplication::exit(exitStatus_);
}

void TfrmPrincipal::closeEvent(QCloseEvent* event) {
    // No question: screens are modal, so nothing is open that could be lost.
    markEnding();
    // Accepting lets the window close.
    event->accept();
}
