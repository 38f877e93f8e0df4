/*
 * A dialog that generates S-2240 and S-2220 events for one PPP, a range of sectors or every PPP.
 * Gera checks the typed selection, builds a GenerationRequest, saves the schema folder and
 * environment, and starts generation_. run_ is built with advance, showProgress and endRun.
 * advance steps generation_ in time slices and returns to the event loop between them.
 * generation_.onResult hands each finished PPP to showResult, which adds its rows to the tree.
 * Cancela, reject and the destructor each cancel a run still going. setRunning disables the inputs
 * in fields_ while a run lasts.
 */
#include "esocial/sEsocialGera.h"

#include "controls/path_field.h"
#include "data/form_setup.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "esocial/display_text.h"
#include "esocial/esocial_settings.h"
#include "esocial/event_signing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The texts of the "Gerar para" items. The order in which gerarPara_ receives them must follow
// Selecao, because selecao() casts the index.
const QString kIndividual = QStringLiteral("Individual");
const QString kPorSetor = QStringLiteral("Por Setor");
const QString kTodos = QStringLiteral("Todos os PPPs");
const QString kCodigoPPP = QStringLiteral("Código do PPP");
const QString kSetorInicial = QStringLiteral("Setor inicial");

// For example (2, "gerado", "gerados") gives "2 gerados". fromUtf8 keeps the accent of "já"
// intact.
QString countText(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// "2 gerados, 1 já gerado" for a PPP's line.
QString pppSummary(const esocial::PppResult& ppp) {
    // A PPP refused as a whole shows only "recusado", and its events are not counted.
    if (!ppp.recusas.isEmpty()) return QStringLiteral("recusado");
    int gerados = 0, jaGerados = 0, recusados = 0;
    for (const esocial::EventResult& e : ppp.eventos) {
        switch (e.outcome) {
        case esocial::EventOutcome::Gerado:
        // A rectification counts as generated.
        case esocial::EventOutcome::Retificacao: ++gerados; break;
        case esocial::EventOutcome::JaGerado: ++jaGerados; break;
        case esocial::EventOutcome::Recusado: ++recusados; break;
        }
    }
    QStringList parts;
    if (gerados) parts << countText(gerados, "gerado", "gerados");
    if (jaGerados) parts << countText(jaGerados, "já gerado", "já gerados");
    if (recusados) parts << countText(recusados, "recusado", "recusados");
    // A PPP with no events reads "nenhum evento".
    return parts.isEmpty() ? QStringLiteral("nenhum evento") : parts.join(QStringLiteral(", "));
}

}  // namespace

const QString TfrmEsocialGera::kCaption = QStringLiteral("Gerar Eventos SST");

// generation_ works through dm. run_ receives the slice step, the progress display and the end of
// the run as its three callables.
TfrmEsocialGera::TfrmEsocialGera(TfrmDM& dm, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      generation_(dm),
      run_([this](std::chrono::milliseconds slice) { return advance(slice); }, [this] { showProgress(); },
           [this] { endRun(); }) {
    setObjectName(QStringLiteral("frmEsocialGera"));
    setWindowTitle(kCaption);
    // Default hooks; a caller may replace how a lookup is shown and how the folder is opened.
    lookupRunner = [](LookupWindow& window) { window.exec(); };
    openFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    buildWidgets();

    // Set before any start, so every PPP's result reaches the tree.
    generation_.onResult = [this](const esocial::PppResult& ppp) { showResult(ppp); };

    const esocial::EsocialSettings settings = esocial::readEsocialSettings(dm_.pppIniPath());
    esquemas_->setText(settings.esquemas);
    // findData looks up the tpAmb stored in the ini. A value that is neither 2 nor 1 gives index
    // -1, which leaves no environment selected.
    ambiente_->setCurrentIndex(ambiente_->findData(settings.ambiente));

    resize(1060, 660);
    // Shows the fields of the initial mode, then sets the buttons for an idle window.
    modeChanged();
    setRunning(false);
    dm_.ConfiguraComponentesFormulario(this);
}

TfrmEsocialGera::~TfrmEsocialGera() {
    // A window closed by its owner in the middle of a run still ends it.
    if (generation_.isRunning()) generation_.cancel();
}

void TfrmEsocialGera::buildWidgets() {
    Prompts& prompts = dm_.prompts();
    // Every input goes into fields_, so setRunning can disable them all at once.
    fields_ = new QWidget(this);

    gerarPara_ = new QComboBox(fields_);
    gerarPara_->addItems({kIndividual, kPorSetor, kTodos});
    codigoLabel_ = new QLabel(kCodigoPPP, fields_);
    codigo_ = new QLineEdit(fields_);
    codigo_->setObjectName(QStringLiteral("edCodigo"));
    setorFinalLabel_ = new QLabel(QStringLiteral("Setor final"), fields_);
    setorFinal_ = new QLineEdit(fields_);
    setorFinal_->setObjectName(QStringLiteral("edSetorFinal"));
    codigoLookup_ = new QToolButton(fields_);
    setorFinalLookup_ = new QToolButton(fields_);
    // Both code fields take up to nine characters and send F8 to this window's filter.
    for (QLineEdit* code : {codigo_, setorFinal_}) {
        code->setMaxLength(9);
        code->setMaximumWidth(110);
        code->installEventFilter(this);
    }
    for (QToolButton* button : {codigoLookup_, setorFinalLookup_}) {
        button->setText(QStringLiteral("..."));
        button->setToolTip(QStringLiteral("Pesquisa (F8)"));
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(codigoLookup_, &QToolButton::clicked, this, [this] { lookUp(codigo_); });
    connect(setorFinalLookup_, &QToolButton::clicked, this, [this] { lookUp(setorFinal_); });
    connect(gerarPara_, &QComboBox::currentIndexChanged, this, &TfrmEsocialGera::modeChanged);

    s2240_ = new QCheckBox(QStringLiteral("S-2240 - Condições ambientais do trabalho - agentes nocivos"), fields_);
    s2220_ = new QCheckBox(QStringLiteral("S-2220 - Monitoramento da saúde do trabalhador"), fields_);
    s2240_->setChecked(true);
    s2220_->setChecked(true);

    pasta_ = new PathField(PathField::Kind::Folder, prompts, fields_);
    pasta_->setObjectName(QStringLiteral("edPasta"));
    pasta_->pickerTitle = QStringLiteral("Pasta dos eventos");
    // Created in the order they stand, which is the order Tab follows.
    lotes_ = new QCheckBox(QStringLiteral("Gravar também em lotes (até 50 eventos por arquivo)"), fields_);
    certificado_ = new PathField(PathField::Kind::OpenFile, prompts, fields_);
    certificado_->setObjectName(QStringLiteral("edCertificado"));
    certificado_->pickerTitle = QStringLiteral("Certificado A1 do empregador");
    certificado_->filter = QStringLiteral("Certificados A1 (*.pfx *.p12)");
    certificado_->setPlaceholderText(QStringLiteral("sem certificado: eventos sem assinatura"));
    senha_ = new QLineEdit(fields_);
    senha_->setObjectName(QStringLiteral("edSenha"));
    senha_->setEchoMode(QLineEdit::Password);
    senha_->setMaximumWidth(220);
    esquemas_ = new PathField(PathField::Kind::Folder, prompts, fields_);
    esquemas_->setObjectName(QStringLiteral("edEsquemas"));
    esquemas_->pickerTitle = QStringLiteral("Pasta dos esquemas do eSocial");
    esquemas_->setPlaceholderText(QStringLiteral("sem esquemas: eventos gerados sem validação"));
    ambiente_ = new QComboBox(fields_);
    // Item data is the tpAmb number, with 2 listed first; the text comes from ambienteText.
    for (int ambiente : {2, 1}) ambiente_->addItem(esocial::ambienteText(ambiente), ambiente);

    auto* selecao = new QFormLayout;
    selecao->addRow(new QLabel(QStringLiteral("Gerar para"), fields_), gerarPara_);
    auto codeLine = [this](QLineEdit* field, QToolButton* lookup) {
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        line->addWidget(field);
        line->addWidget(lookup);
        line->addStretch(1);
        return line;
    };
    selecao->addRow(codigoLabel_, codeLine(codigo_, codigoLookup_));
    selecao->addRow(setorFinalLabel_, codeLine(setorFinal_, setorFinalLookup_));
    auto* tipos = new QVBoxLayout;
    tipos->addWidget(s2240_);
    tipos->addWidget(s2220_);
    selecao->addRow(new QLabel(QStringLiteral("Eventos"), fields_), tipos);

    auto* arquivos = new QFormLayout;
    arquivos->addRow(new QLabel(QStringLiteral("Pasta"), fields_), pasta_);
    arquivos->addRow(QString(), lotes_);
    arquivos->addRow(new QLabel(QStringLiteral("Certificado A1"), fields_), certificado_);
    arquivos->addRow(new QLabel(QStringLiteral("Senha"), fields_), senha_);
    arquivos->addRow(new QLabel(QStringLiteral("Esquemas"), fields_), esquemas_);
    arquivos->addRow(new QLabel(QStringLiteral("Ambiente"), fields_), ambiente_);
    // Makes each label the buddy of its field. Rows whose field is a layout (the code lines and
    // the type boxes) yield no widget and are skipped.
    for (QFormLayout* form : {selecao, arquivos})
        for (int row = 0; row < form->rowCount(); ++row)
            if (auto* item = form->itemAt(row, QFormLayout::LabelRole))
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    if (QWidget* field = form->itemAt(row, QFormLayout::FieldRole)->widget()) label->setBuddy(field);

    auto* selecaoBox = new QGroupBox(QStringLiteral("Seleção"), fields_);
    selecaoBox->setLayout(selecao);
    auto* arquivosBox = new QGroupBox(QStringLiteral("Arquivos e assinatura"), fields_);
    arquivosBox->setLayout(arquivos);
    auto* fieldsLayout = new QHBoxLayout(fields_);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addWidget(selecaoBox, 2);
    fieldsLayout->addWidget(arquivosBox, 3);

    progresso_ = new QProgressBar(this);
    progresso_->setFormat(QStringLiteral("%v de %m"));
    // A range of 0..1 with the text hidden until a run sets the real total.
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    progresso_->setTextVisible(false);

    resultado_ = new QTreeWidget(this);
    resultado_->setObjectName(QStringLiteral("tvResultado"));
    resultado_->setHeaderLabels({QStringLiteral("PPP"), QStringLiteral("Evento"), QStringLiteral("Data"),
                                 QStringLiteral("Situação"), QStringLiteral("Id"), QStringLiteral("Detalhes")});
    resultado_->setAlternatingRowColors(true);
    resultado_->setUniformRowHeights(true);
    resultado_->header()->setStretchLastSection(true);
    resultado_->setColumnWidth(ColPpp, 190);
    resultado_->setColumnWidth(ColEvento, 60);
    resultado_->setColumnWidth(ColData, 80);
    resultado_->setColumnWidth(ColSituacao, 170);
    resultado_->setColumnWidth(ColId, 300);
    // A run with batches has a note per batch: a few lines show, the rest
    // scroll, and the list keeps its room.
    resumo_ = new QPlainTextEdit(this);
    resumo_->setObjectName(QStringLiteral("mmResumo"));
    resumo_->setReadOnly(true);
    resumo_->setFocusPolicy(Qt::ClickFocus);
    // About five lines tall; longer notes scroll.
    resumo_->setMaximumHeight(resumo_->fontMetrics().lineSpacing() * 5 + 12);

    gerar_ = new QPushButton(QStringLiteral("&Gerar"), this);
    cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    abrirPasta_ = new QPushButton(QStringLiteral("&Abrir Pasta"), this);
    fechar_ = new QPushButton(QStringLiteral("&Fechar"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(abrirPasta_);
    buttons->addStretch(1);
    // With autoDefault off, Enter in a field presses no button.
    for (QPushButton* button : {gerar_, cancelar_, abrirPasta_, fechar_}) button->setAutoDefault(false);
    for (QPushButton* button : {gerar_, cancelar_, fechar_}) buttons->addWidget(button);
    connect(gerar_, &QPushButton::clicked, this, &TfrmEsocialGera::Gera);
    connect(cancelar_, &QPushButton::clicked, this, &TfrmEsocialGera::Cancela);
    // Opens the trimmed folder text through the openFolder hook.
    connect(abrirPasta_, &QPushButton::clicked, this, [this] { openFolder(pasta_->text().trimmed()); });
    connect(fechar_, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields_);
    layout->addWidget(progresso_);
    layout->addWidget(resultado_, 1);
    layout->addWidget(resumo_);
    layout->addLayout(buttons);
    // Stays off until a run has left results in an existing folder.
    abrirPasta_->setEnabled(false);
}

// Casts the combo index, so Selecao must keep the order of the items.
TfrmEsocialGera::Selecao TfrmEsocialGera::selecao() const { return Selecao(gerarPara_->currentIndex()); }

void TfrmEsocialGera::modeChanged() {
    const Selecao mode = selecao();
    // In "Por Setor" the same field holds the initial sector.
    codigoLabel_->setText(preparedLabelCaption(mode == Selecao::PorSetor ? kSetorInicial : kCodigoPPP));
    for (QWidget* w : std::initializer_list<QWidget*>{codigoLabel_, codigo_, codigoLookup_})
        w->setVisible(mode != Selecao::Todos);
    for (QWidget* w : std::initializer_list<QWidget*>{setorFinalLabel_, setorFinal_, setorFinalLookup_})
        w->setVisible(mode == Selecao::PorSetor);
}

bool TfrmEsocialGera::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == codigo_ || watched == setorFinal_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F8) {
        lookUp(static_cast<QLineEdit*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only codigo_ in Individual mode looks up PPPs. codigo_ in "Por Setor" and setorFinal_ both look
// up sectors.
void TfrmEsocialGera::lookUp(QLineEdit* field) {
    if (field == codigo_ && selecao() == Selecao::Individual)
        consultaPPP(dm_, field, lookupRunner);
    else
        consultaSetor(dm_, field, lookupRunner);
}

std::optional<PppSelection> TfrmEsocialGera::typedSelection() {
    Prompts& prompts = dm_.prompts();
    // Accepts non-negative integers only. An empty field asks for the value ("Informe o setor
    // final."). Any other text, including a negative number, capitalises the first letter: "O
    // setor final deve ser um número: x." In both cases the focus goes back to the field.
    const auto code = [&](QLineEdit* field, const QString& what) -> std::optional<int> {
        bool ok = false;
        const int value = field->text().trimmed().toInt(&ok);
        if (ok && value >= 0) return value;
        prompts.message(MessageKind::Warning, field->text().trimmed().isEmpty()
                                                  ? QStringLiteral("Informe %1.").arg(what)
                                                  : QStringLiteral("%1 deve ser um número: %2.")
                                                        .arg(what.mid(0, 1).toUpper() + what.mid(1),
                                                             field->text().trimmed()));
        field->setFocus();
        return std::nullopt;
    };
    switch (selecao()) {
    case Selecao::Individual:
        if (const std::optional<int> c = code(codigo_, QStringLiteral("o código do PPP")))
            return PppSelection::porCodigo(*c);
        return std::nullopt;
    case Selecao::PorSetor: {
        // The initial sector is checked first, and the first bad field stops the check.
        const std::optional<int> inicial = code(codigo_, QStringLiteral("o setor inicial"));
        if (!inicial) return std::nullopt;
        const std::optional<int> final = code(setorFinal_, QStringLiteral("o setor final"));
        if (!final) return std::nullopt;
        return PppSelection::porSetores(*inicial, *final);
    }
    case Selecao::Todos: return PppSelection::todos();
    }
    // Reached only for an index outside Selecao.
    return std::nullopt;
}

void TfrmEsocialGera::saveSettings() {
    esocial::saveSchemaFolder(dm_.pppIniPath(), esquemas_->text().trimmed());
    esocial::saveAmbiente(dm_.pppIniPath(), ambiente_->currentData().toInt());
}

void TfrmEsocialGera::Gera() {
    // A second press while running does nothing.
    if (generation_.isRunning()) return;
    const std::optional<PppSelection> selection = typedSelection();
    if (!selection) return;

    esocial::GenerationRequest request;
    request.selection = *selection;
    request.tipos = {s2240_->isChecked(), s2220_->isChecked()};
    request.pasta = pasta_->text().trimmed();
    request.certificado = certificado_->text().trimmed();
    // The password bytes are copied into the request before the field is cleared.
    request.senha = senha_->text().toUtf8();
    request.lotes = lotes_->isChecked();
    // The password lives no longer than the opening of the certificate.
    senha_->clear();
    // The run reads the schema folder and the environment from the ini.
    saveSettings();

    // Cleared before start, so a refused start leaves an empty list and summary.
    resultado_->clear();
    resumo_->clear();
    try {
        generation_.start(std::move(request));
    } catch (const esocial::CertificateRefusal& refusal) {
        dm_.prompts().message(MessageKind::Warning, QString::fromStdString(refusal.what()));
        (certificado_->text().trimmed().isEmpty() ? static_cast<QWidget*>(certificado_) : senha_)->setFocus();
        return;
    } catch (const esocial::GenerationRefusal& refusal) {
        dm_.prompts().message(MessageKind::Warning, QString::fromStdString(refusal.what()));
        // The focus goes to the type boxes when none is checked, else to the folder when it is
        // blank; otherwise it stays where it was.
        if (!s2240_->isChecked() && !s2220_->isChecked())
            s2240_->setFocus();
        else if (pasta_->text().trimmed().isEmpty())
            pasta_->setFocus();
        return;
    }
    // With max(1, total), an empty selection still gets a valid range.
    progresso_->setRange(0, std::max(1, generation_.total()));
    progresso_->setValue(0);
    progresso_->setTextVisible(true);
    setRunning(true);
    run_.start();
}

bool TfrmEsocialGera::advance(std::chrono::milliseconds slice) {
    // A slice of PPPs at a time, then back to the event loop: the window
    // repaints and "Cancelar" is heard between PPPs.
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        // The do-while takes at least one step per slice, even when the slice has already run out.
        // A false step ends the run and returns false.
        do {
            if (!generation_.step()) return false;
        } while (elapsed.elapsed() < slice.count());
    } catch (...) {
        // The PPP being done was rolled back; what was done before stays.
        generation_.cancel();
        endRun();
        throw;
    }
    return true;
}

void TfrmEsocialGera::showProgress() {
    // The same max(1, total) as at start, since the total may change while the run goes on.
    progresso_->setMaximum(std::max(1, generation_.total()));
    progresso_->setValue(generation_.done());
}

void TfrmEsocialGera::Cancela() {
    if (!generation_.isRunning()) return;
    generation_.cancel();
    endRun();
}

// Esc or closing while running cancels the run and leaves the window open; once the run has
// stopped, Esc closes it.
void TfrmEsocialGera::reject() {
    if (generation_.isRunning()) {
        Cancela();
        return;
    }
    QDialog::reject();
}

void TfrmEsocialGera::setRunning(bool running) {
    fields_->setEnabled(!running);
    gerar_->setEnabled(!running);
    cancelar_->setEnabled(running);
    // Needs an idle window, an existing folder and at least one result.
    abrirPasta_->setEnabled(!running && !pasta_->text().trimmed().isEmpty() &&
                            QDir(pasta_->text().trimmed()).exists() && resultado_->topLevelItemCount() > 0);
    // The focus goes to Cancelar, the only button still enabled.
    if (running) cancelar_->setFocus();
}

void TfrmEsocialGera::showResult(const esocial::PppResult& ppp) {
    auto* top = new QTreeWidgetItem(resultado_);
    // The line reads "code - name", with the name trimmed.
    top->setText(ColPpp, QStringLiteral("%1 - %2").arg(ppp.codigo).arg(ppp.nome.trimmed()));
    top->setText(ColSituacao, pppSummary(ppp));
    const QBrush refusedInk(QColor(0xb0, 0x1c, 0x1c));
    const auto child = [&](const QString& evento, const QString& data, const QString& situacao, const QString& id,
                           const QString& detalhes, bool refused) {
        auto* item = new QTreeWidgetItem(top);
        item->setText(ColEvento, evento);
        item->setText(ColData, data);
        item->setText(ColSituacao, situacao);
        item->setText(ColId, id);
        item->setText(ColDetalhes, detalhes);
        item->setToolTip(ColDetalhes, detalhes);
        // A refused child is painted in every column up to ColDetalhes.
        if (refused)
            for (int c = 0; c <= ColDetalhes; ++c) item->setForeground(c, refusedInk);
    };
    // Children follow a fixed order: the PPP's own refusals, then its events, then its warnings.
    for (const QString& reason : ppp.recusas) child(QStringLiteral("PPP"), {}, QStringLiteral("recusado"), {}, reason, true);
    for (const esocial::EventResult& e : ppp.eventos)
        child(esocial::tipoText(e.tipo), esocial::dayText(e.referencia), esocial::outcomeText(e.outcome), e.id,
              e.detalhes.join(QStringLiteral("; ")), e.outcome == esocial::EventOutcome::Recusado);
    for (const QString& warning : ppp.avisos) child(QStringLiteral("aviso"), {}, {}, {}, warning, false);
    if (ppp.recusado()) {
        top->setForeground(ColPpp, refusedInk);
        top->setForeground(ColSituacao, refusedInk);
    }
    // What needs the user's eye is open; the rest stays one line per PPP.
    top->setExpanded(ppp.recusado() || !ppp.avisos.isEmpty());
}

void TfrmEsocialGera::endRun() {
    // Stops run_ first, so no further slice runs.
    run_.stop();
    showProgress();
    // The totals come first, then the generation's notes.
    QStringList lines{esocial::totalsText(generation_.totals())};
    lines << generation_.notes();
    resumo_->setPlainText(lines.join(u'\n'));
    setRunning(false);
    // The focus goes to the first result if there is one, else back to Gerar.
    if (resultado_->topLevelItemCount() > 0) {
        resultado_->setCurrentItem(resultado_->topLevelItem(0));
        resultado_->setFocus();
    } else {
        gerar_->setFocus();
    }
}
