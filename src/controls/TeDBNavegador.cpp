/*
 * Builds the navigator bar's fourteen buttons and turns their clicks into moves on one dataset,
 * keeping which buttons are enabled in step with it. Most actions first check that the dataset is
 * open and, for most, not editing; then they act. After that ChecaStatusNavegador recomputes the
 * buttons, run by a Rechecks guard or directly, and also on every stateChanged, scrolled or
 * rowsReset signal of the dataset. Insert and edit disable the grid and show the Cadastro page; a
 * completed save or a cancel enables it again. Entering the bar from another widget applies the
 * code mask and, while a record is edited, sends focus to Gravar.
 */
#include "controls/TeDBNavegador.h"

#include "controls/field_link.h"
#include "controls/next_code.h"
#include "data/dataset/dataset.h"
#include "data/prompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QFont>
#include <QToolButton>

// Texts shown to the user: remove falls back to the first, canClose asks the second under the
// third, and the searches and page tabs use the rest.
const QString TeDBNavegador::kConfirmaExclusao = QStringLiteral("Confirma a exclusão deste registro");
const QString TeDBNavegador::kSairSemGravar = QStringLiteral("Deseja sair, sem gravar as informações");
const QString TeDBNavegador::kTituloConfirmacao = QStringLiteral("Confirmação");
const QString TeDBNavegador::kPesquisaCodigoTitulo = QStringLiteral("Pesquisa por código");
const QString TeDBNavegador::kPesquisaCodigoPrompt = QStringLiteral("Digite o código a pesquisar:");
const QString TeDBNavegador::kPesquisaNomeTitulo = QStringLiteral("Pesquisa por nome");
const QString TeDBNavegador::kPesquisaNomePrompt = QStringLiteral("Digite o nome a pesquisar:");
const QString TeDBNavegador::kCaptionCadastro = QStringLiteral("Ca&dastro");
const QString TeDBNavegador::kCaptionConsulta = QStringLiteral("Consu&lta");

namespace {

// Object name of the validator applyCodeMask installs, so later calls find and reuse it instead of
// taking it for the control's own.
constexpr char kMaskValidatorName[] = "vxCodeMask";

// Only direct children are searched; a null control or one without a link gives null, which
// codeField and nameField turn into an empty column name.
FieldLink* linkOf(const QWidget* control) {
    return control ? control->findChild<FieldLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// An edit mask of digits ("99999") as a pattern a line edit can check while
// the user types: each digit position may be filled or left out, anything
// else in the mask stands for itself. What follows a ';' only configured how
// the mask was stored and shown, so it plays no part.
QString maskPattern(const QString& mask) {
    // For "99999;0;_" only "99999" is used, giving ^\d?\d?\d?\d?\d?$, which accepts "", "7" or
    // "00042" but not "123456"; a mask "999-99" gives ^\d?\d?\d?\-?\d?\d?$.
    QString pattern = QStringLiteral("^");
    for (const QChar c : mask.section(u';', 0, 0)) {
        if (c == u'9' || c == u'0' || c == u'#')
            pattern += QStringLiteral("\\d?");
        else
            pattern += QRegularExpression::escape(QString(c)) + u'?';
    }
    return pattern + u'$';
}

// Runs on scope exit, also when the action throws: the buttons must show the
// state the dataset was left in, failed save included.
class Rechecks {
public:
    explicit Rechecks(TeDBNavegador* bar) : bar_(bar) {}
    ~Rechecks() { bar_->ChecaStatusNavegador(); }
    // Copying is deleted so no copy of a guard can run the check a second time.
    Rechecks(const Rechecks&) = delete;
    Rechecks& operator=(const Rechecks&) = delete;

private:
    TeDBNavegador* bar_;
};

}  // namespace

TeDBNavegador::TeDBNavegador(Prompts& prompts, QWidget* parent) : QWidget(parent), prompts_(prompts) {
    // Fixed height with expanding width: the buttons sit at fixed x positions, so the bar only
    // grows sideways.
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Buttons are created in the order the nb* accessors index them (Incluir 0, Alterar 1, Gravar
    // 2, Excluir 3 ... Fechar 13), 45 pixels apart from x = 3; reordering these calls changes what
    // those accessors return.
    connect(addButton(QStringLiteral("&Incluir"), QStringLiteral("Inclui um novo registro"), 3,
                      QStyle::SP_FileDialogNewFolder),
            &QToolButton::clicked, this, &TeDBNavegador::include);
    connect(addButton(QStringLiteral("&Alterar"), QStringLiteral("Altera o registro"), 48,
                      QStyle::SP_FileDialogDetailedView),
            &QToolButton::clicked, this, &TeDBNavegador::alter);
    connect(addButton(QStringLiteral("&Gravar"), QStringLiteral("Grava o registro "), 93, QStyle::SP_DialogSaveButton),
            &QToolButton::clicked, this, &TeDBNavegador::save);
    connect(addButton(QStringLiteral("&Excluir"), QStringLiteral("Exclui o registro"), 138, QStyle::SP_TrashIcon),
            &QToolButton::clicked, this, &TeDBNavegador::remove);
    connect(addButton(QStringLiteral("&Cancelar"), QStringLiteral("Cancela a Inclusão ou Alteração do registro"), 183,
                      QStyle::SP_DialogCancelButton),
            &QToolButton::clicked, this, &TeDBNavegador::cancel);
    connect(addButton(QStringLiteral("P&rimeiro"), QStringLiteral("Avança para o primeiro registro"), 230,
                      QStyle::SP_MediaSkipBackward),
            &QToolButton::clicked, this, &TeDBNavegador::first);
    connect(addButton(QStringLiteral("Anteri&or"), QStringLiteral("Avança para o registro anterior"), 275,
                      QStyle::SP_ArrowLeft),
            &QToolButton::clicked, this, &TeDBNavegador::prior);
    connect(addButton(QStringLiteral("&Próximo"), QStringLiteral("Avança para o próximo registro"), 320,
                      QStyle::SP_ArrowRight),
            &QToolButton::clicked, this, &TeDBNavegador::next);
    connect(addButton(QStringLiteral("Últi&mo"), QStringLiteral("Avança para o último registro"), 365,
                      QStyle::SP_MediaSkipForward),
            &QToolButton::clicked, this, &TeDBNavegador::last);
    connect(addButton(QStringLiteral("A&tualizar"), QStringLiteral("Atualiza os registros"), 410,
                      QStyle::SP_BrowserReload),
            &QToolButton::clicked, this, &TeDBNavegador::refresh);
    connect(addButton(QStringLiteral("Código"), QStringLiteral("Permite fazer uma pesquisa por código"), 455,
                      QStyle::SP_FileDialogInfoView),
            &QToolButton::clicked, this, &TeDBNavegador::searchByCode);
    connect(addButton(QStringLiteral("Nome"), QStringLiteral("Permite fazer uma pesquisa por nome"), 500,
                      QStyle::SP_FileDialogListView),
            &QToolButton::clicked, this, &TeDBNavegador::searchByName);
    connect(addButton(QStringLiteral("Genérica"), QStringLiteral("Permite fazer uma pesquisa genérica"), 545,
                      QStyle::SP_FileDialogContentsView),
            &QToolButton::clicked, this, &TeDBNavegador::genericSearch);
    connect(addButton(QStringLiteral("&Fechar"), QStringLiteral("Fecha o formulário"), 590,
                      QStyle::SP_DialogCloseButton),
            &QToolButton::clicked, this, &TeDBNavegador::closeScreen);

    // Tab walks the buttons left to right, in their order in buttons_.
    for (size_t i = 1; i < buttons_.size(); ++i) setTabOrder(buttons_[i - 1], buttons_[i]);
    // The minimum width ends just past the last button: Fechar at 590, 44 wide, has right() 633,
    // so the bar needs 637 pixels.
    setMinimumWidth(buttons_.back()->geometry().right() + 4);

    // Gravar and Cancelar start disabled; the check below settles the others.
    nbGravar()->setEnabled(false);
    nbCancelar()->setEnabled(false);

    // The application-wide focus signal is watched, not the buttons' own focus events, so entering
    // the bar from any widget is seen; focusChanged filters by ancestry.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &TeDBNavegador::focusChanged);
    ChecaStatusNavegador();
}

TeDBNavegador::~TeDBNavegador() {
    // The buttons are deleted after this body and move the focus as they
    // go; nothing of the bar may answer that any more.
    disconnect(focusConnection_);
    for (const auto& c : dataConnections_) disconnect(c);
}

QToolButton* TeDBNavegador::addButton(const QString& caption, const QString& hint, int left, int pixmap) {
    QToolButton* button = makeButton(caption, hint, pixmap, this);
    // Vertically centred: (48 - 44) / 2 = 2 pixels from the top.
    button->setGeometry(left, (kHeight - kButtonSize) / 2, kButtonSize, kButtonSize);
    buttons_.push_back(button);
    return button;
}

QToolButton* TeDBNavegador::makeButton(const QString& caption, const QString& hint, int pixmap, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);  // the '&' makes Alt+letter press it
    button->setToolTip(hint);
    // pixmap is taken as an int and cast back to QStyle::StandardPixmap; the icon comes from the
    // parent's style.
    button->setIcon(parent->style()->standardIcon(QStyle::StandardPixmap(pixmap)));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // The captions must be readable whole in a 44-pixel button: a smaller
    // type than the screen's keeps "Cancelar" and "Atualizar" from being cut.
    QFont small = button->font();
    // For example, a 9-point font becomes 6.75 points.
    small.setPointSizeF(small.pointSizeF() * 0.75);
    button->setFont(small);
    // Buttons take the focus like push buttons do, so leaving a field for
    // the bar is a real focus change (the bar's entry rule depends on it).
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFixedSize(kButtonSize, kButtonSize);
    return button;
}

// --- settings ---

void TeDBNavegador::setDataSource(Dataset* dataset) {
    // Old connections are cut first, so a dataset that is no longer the bar's cannot recheck its
    // buttons; a null dataset gets no connections, and the recheck disables every record button.
    for (const auto& c : dataConnections_) disconnect(c);
    dataConnections_.clear();
    dataSource_ = dataset;
    connectDataSource();
    ChecaStatusNavegador();
}

void TeDBNavegador::connectDataSource() {
    if (!dataSource_) return;
    // Buttons follow the dataset whoever moves it: the grid, a search, the
    // screen's own code, or a post that fails and leaves the record editing.
    dataConnections_.push_back(
        connect(dataSource_, &Dataset::stateChanged, this, &TeDBNavegador::ChecaStatusNavegador));
    dataConnections_.push_back(
        connect(dataSource_, &Dataset::scrolled, this, &TeDBNavegador::ChecaStatusNavegador));
    dataConnections_.push_back(
        connect(dataSource_, &Dataset::rowsReset, this, &TeDBNavegador::ChecaStatusNavegador));
}

// Each access setter rechecks at once, so a right changed while the screen is open updates its
// button immediately; the actions test the same flags again before acting.
void TeDBNavegador::setNAcessoIncluir(bool on) {
    nAcessoIncluir_ = on;
    ChecaStatusNavegador();
}

void TeDBNavegador::setNAcessoAlterar(bool on) {
    nAcessoAlterar_ = on;
    ChecaStatusNavegador();
}

void TeDBNavegador::setNAcessoExcluir(bool on) {
    nAcessoExcluir_ = on;
    ChecaStatusNavegador();
}

void TeDBNavegador::setNAcessoConsulta(bool on) {
    nAcessoConsulta_ = on;
    ChecaStatusNavegador();
}

void TeDBNavegador::setNAcessoPesquisa(bool on) {
    nAcessoPesquisa_ = on;
    ChecaStatusNavegador();
}

// The code and name controls matter only when an action uses them, so nothing is rechecked here.
void TeDBNavegador::setNDbEditCodigo(QWidget* control) { nDbEditCodigo_ = control; }

void TeDBNavegador::setNDbEditNome(QWidget* control) { nDbEditNome_ = control; }

void TeDBNavegador::setNDbGridConsulta(QAbstractItemView* grid) {
    nDbGridConsulta_ = grid;
    // The grid is made read-only: records change only through the bar's actions.
    if (grid) grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ChecaStatusNavegador();
}

void TeDBNavegador::setNTabSheetCadastro(QWidget* page) {
    nTabSheetCadastro_ = page;
    setCaptions();
}

void TeDBNavegador::setNTabSheetConsulta(QWidget* page) {
    nTabSheetConsulta_ = page;
    setCaptions();
}

QAbstractItemView* TeDBNavegador::nDbGridConsulta() const { return nDbGridConsulta_; }

QTabWidget* TeDBNavegador::nPageControl() const { return nPageControl_; }

void TeDBNavegador::setNPageControl(QTabWidget* pages) {
    nPageControl_ = pages;
    setCaptions();
}

// Run by each of the three setters, so the page control and its pages may be set in any order; a
// page missing from the control (indexOf -1) is skipped.
void TeDBNavegador::setCaptions() {
    if (!nPageControl_) return;
    if (nTabSheetCadastro_) {
        const int i = nPageControl_->indexOf(nTabSheetCadastro_);
        if (i >= 0) nPageControl_->setTabText(i, kCaptionCadastro);
    }
    if (nTabSheetConsulta_) {
        const int i = nPageControl_->indexOf(nTabSheetConsulta_);
        if (i >= 0) nPageControl_->setTabText(i, kCaptionConsulta);
    }
}

QString TeDBNavegador::codeField() const {
    const FieldLink* link = linkOf(nDbEditCodigo_);
    return link ? link->field() : QString();
}

QString TeDBNavegador::nameField() const {
    const FieldLink* link = linkOf(nDbEditNome_);
    return link ? link->field() : QString();
}

// --- state ---

void TeDBNavegador::ChecaStatusNavegador() {
    if (nTabSheetCadastro_) nTabSheetCadastro_->setEnabled(true);

    nbPesquisa()->setEnabled(nAcessoPesquisa_);
    if (nDbGridConsulta_ && !nAcessoConsulta_) nDbGridConsulta_->hide();

    // Código, Nome and Fechar are not in this list, and Genérica follows only nAcessoPesquisa, so
    // a closed dataset disables none of them.
    QToolButton* const recordButtons[] = {nbIncluir(),  nbAlterar(),  nbCancelar(), nbExcluir(),  nbGravar(),
                                          nbPrimeiro(), nbUltimo(),   nbProximo(),  nbAnterior(), nbAtualiza()};
    // A closed dataset offers nothing to drive, as no dataset does.
    if (!dataSource_ || !dataSource_->isOpen()) {
        for (QToolButton* b : recordButtons) b->setEnabled(false);
        return;
    }

    const bool editing = dataSource_->isEditing();
    const bool empty = dataSource_->isEmpty();
    // While editing, only Gravar and Cancelar are usable; Alterar and Excluir also need a record;
    // at bof Primeiro and Anterior go off, at eof Último and Próximo.
    nbIncluir()->setEnabled(nAcessoIncluir_ && !editing);
    nbAlterar()->setEnabled(nAcessoAlterar_ && !editing && !empty);
    nbExcluir()->setEnabled(nAcessoExcluir_ && !editing && !empty);
    nbGravar()->setEnabled(editing);
    nbCancelar()->setEnabled(editing);
    nbAtualiza()->setEnabled(!editing);
    nbPrimeiro()->setEnabled(!editing && !dataSource_->bof());
    nbAnterior()->setEnabled(!editing && !dataSource_->bof());
    nbUltimo()->setEnabled(!editing && !dataSource_->eof());
    nbProximo()->setEnabled(!editing && !dataSource_->eof());
}

void TeDBNavegador::showCadastro() {
    if (nPageControl_ && nTabSheetCadastro_) nPageControl_->setCurrentWidget(nTabSheetCadastro_);
}

void TeDBNavegador::setGridEnabled(bool on) {
    if (nDbGridConsulta_) nDbGridConsulta_->setEnabled(on);
}

void TeDBNavegador::applyCodeMask() {
    // Only a QLineEdit can take the pattern; data() is null when the control was never set or is
    // gone.
    auto* edit = qobject_cast<QLineEdit*>(nDbEditCodigo_.data());
    if (!edit || nDbCodigoMascara_.isEmpty()) return;
    // A control that brings a mask or validator of its own (the zero-padded
    // code field) keeps it.
    auto* ours = edit->findChild<QRegularExpressionValidator*>(QLatin1String(kMaskValidatorName),
                                                               Qt::FindDirectChildrenOnly);
    if (!edit->inputMask().isEmpty() || (edit->validator() && edit->validator() != ours)) return;
    const QRegularExpression pattern(maskPattern(nDbCodigoMascara_));
    // Our validator is created once, parented to the edit and found by name afterwards, so
    // repeated calls only reset its pattern.
    if (!ours) {
        ours = new QRegularExpressionValidator(edit);
        ours->setObjectName(QLatin1String(kMaskValidatorName));
    }
    ours->setRegularExpression(pattern);
    edit->setValidator(ours);
}

// Converts the proposed code to the column's kind: blank text writes null, an integer column gets
// codeAsInteger of the text, and a date column gets the text read as dd/MM/yyyy (an invalid QDate
// if it does not match). Any other kind gets the text as is, so "00042" stays a string.
void TeDBNavegador::writeCode(const QString& code) {
    const QString field = codeField();
    const fb::ColumnInfo& info = dataSource_->fieldInfo(field);
    QVariant value = code;
    if (code.trimmed().isEmpty())
        value = QVariant();
    else if (info.kind == fb::ColumnKind::Integer)
        value = codeAsInteger(code);
    else if (info.kind == fb::ColumnKind::Date)
        value = QDate::fromString(code, QStringLiteral("dd/MM/yyyy"));
    dataSource_->setValue(field, value);
}

// --- actions ---

namespace {

// A field the bar sends the user to is entered as by Tab, its text selected:
// typing replaces the proposed code instead of being refused at its end.
void enterField(QWidget* field) {
    field->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

}  // namespace

// Insert must be allowed, the dataset open and not editing, and the code control linked to a
// column; otherwise nothing happens and nothing is rechecked.
void TeDBNavegador::include() {
    if (!nAcessoIncluir_ || !dataSource_ || !dataSource_->isOpen() || dataSource_->isEditing()) return;
    if (codeField().isEmpty()) return;
    Rechecks recheck(this);
    setGridEnabled(false);
    showCadastro();
    try {
        // The queries are ordered by code, so the last row holds the highest one.
        dataSource_->last();
        // An empty dataset has no current row (row() < 0), so nextCode gets a null last code.
        const QVariant lastCode = dataSource_->row() >= 0 ? dataSource_->value(codeField()) : QVariant();
        // The code's kind and width come from the bar's settings, nDbStrzero and 5 unless changed.
        const QString code = nextCode(nDbCodigoTipo_, lastCode, nDbCodigoTamanho_);
        // The last code has to be read before append moves the dataset to the new record.
        dataSource_->append();
        writeCode(code);
    } catch (...) {
        // A failure after append cancels the half-built record and gives back the grid before
        // rethrowing; Rechecks still updates the buttons.
        if (dataSource_->isEditing()) dataSource_->cancel();
        setGridEnabled(true);
        throw;
    }
    // The mask is on the code field before the user starts typing in it.
    applyCodeMask();
    ChecaStatusNavegador();

    // Without both controls the record stays inserted, but no field gets the focus.
    if (!nDbEditCodigo_ || !nDbEditNome_) return;
    // nDbCodigoEdita decides whether the proposed code may be changed; if not, the code field is
    // disabled and typing starts at the name.
    if (nDbCodigoEdita_) {
        nDbEditCodigo_->setEnabled(true);
        enterField(nDbEditCodigo_);
    } else {
        nDbEditCodigo_->setEnabled(false);
        enterField(nDbEditNome_);
    }
}

void TeDBNavegador::alter() {
    if (!nAcessoAlterar_ || !dataSource_ || !dataSource_->isOpen() || dataSource_->isEditing()) return;
    if (dataSource_->isEmpty()) return;
    Rechecks recheck(this);
    setGridEnabled(false);
    showCadastro();
    // An existing record's code is never edited through the bar: its field is disabled before edit
    // begins.
    if (nDbEditCodigo_) nDbEditCodigo_->setEnabled(false);
    dataSource_->edit();
    ChecaStatusNavegador();
    if (nDbEditNome_) enterField(nDbEditNome_);
}

void TeDBNavegador::save() {
    if (!dataSource_ || !dataSource_->isOpen()) return;
    Rechecks recheck(this);
    // A post may leave the record editing without failing (an after-post
    // rule that starts another edit); the record is saved when browse is back.
    while (dataSource_->isEditing()) dataSource_->post();
    ChecaStatusNavegador();
    // Incluir gets the focus only when the record really reached browse and inserting is allowed.
    if (nAcessoIncluir_ && dataSource_->state() == Dataset::State::Browse)
        nbIncluir()->setFocus(Qt::OtherFocusReason);
    // Reached only when every post succeeded; a throwing post leaves the grid disabled and the
    // record editing, and Rechecks shows that state.
    setGridEnabled(true);
}

void TeDBNavegador::cancel() {
    if (!dataSource_ || !dataSource_->isOpen()) return;
    Rechecks recheck(this);
    // The grid is enabled before cancelling, so even a throwing cancelEdit leaves it usable.
    setGridEnabled(true);
    // A screen's cancelEdit replaces the dataset's cancel entirely; the bar does not end the edit
    // itself then.
    if (cancelEdit)
        cancelEdit();
    else
        dataSource_->cancel();
}

void TeDBNavegador::remove() {
    if (!nAcessoExcluir_ || !dataSource_ || !dataSource_->isOpen() || dataSource_->isEditing()) return;
    if (dataSource_->isEmpty()) return;
    Rechecks recheck(this);
    showCadastro();
    // Yes deletes: a hasty Enter must keep the record.
    const QString question = deleteQuestion ? deleteQuestion() : QString();
    // No callback, or an empty answer from it, falls back to the standard text; no title is
    // passed.
    if (prompts_.question(question.isEmpty() ? kConfirmaExclusao : question, {}, DefaultAnswer::No))
        dataSource_->remove();
}

void TeDBNavegador::first() {
    if (!dataSource_ || !dataSource_->isOpen() || dataSource_->isEditing()) return;
    dataSource_->first();
    ChecaStatusNavegador();
    // If the dataset then reports bof, the check has disabled Primeiro and Anterior, so focus goes
    // to Próximo instead of a disabled button.
    nbProximo()->setFocus(Qt::OtherFocusReason);
}

void TeDBNavegador::prior() {
    if (!dataSource_ || !dataSource_->isOpen() || dataSource_->isEditing()) return;
    dataSource_->prior();
    ChecaStatusNavegador();
}

void TeDBNavegador::next() {
    if (!dataSource_ || !dataSource_->isOpen() || dataSource_->isEditing()) return;
    dataSource_->next();
    ChecaStatusNavegador();
}

void TeDBNavegador::last() {
    if (!dataSource_ || !dataSource_->isOpen() || dataSource_->isEditing()) return;
    dataSource_->last();
    ChecaStatusNavegador();
    // Same as in first: at eof Último and Próximo are off, so focus goes to Anterior.
    nbAnterior()->setFocus(Qt::OtherFocusReason);
}

void TeDBNavegador::refresh() {
    if (!dataSource_ || !dataSource_->isOpen() || dataSource_->isEditing()) return;
    Rechecks recheck(this);
    // Rechecks covers a refresh that throws as well.
    dataSource_->refresh();
}

// The searches move the current record, which a pending edit must not lose:
// while editing they do nothing.
void TeDBNavegador::searchByCode() {
    // A screen's own search replaces this one wholly, the editing check included: the callback
    // runs even while a record is edited.
    if (OnePesquisaCodigo) {
        OnePesquisaCodigo();
        return;
    }
    if (!dataSource_ || !dataSource_->isOpen() || dataSource_->isEditing() || codeField().isEmpty()) return;
    // A cancelled prompt gives no value; the dataset is left untouched and no recheck runs.
    const auto typed = prompts_.inputText(kPesquisaCodigoTitulo, kPesquisaCodigoPrompt);
    if (!typed) return;
    Rechecks recheck(this);
    // The typed text goes through searchCodeText with the bar's code kind and width, the settings
    // nextCode uses in include, before locate.
    dataSource_->locate(codeField(), searchCodeText(nDbCodigoTipo_, *typed, nDbCodigoTamanho_));
}

void TeDBNavegador::searchByName() {
    if (OnePesquisaNome) {
        OnePesquisaNome();
        return;
    }
    if (!dataSource_ || !dataSource_->isOpen() || dataSource_->isEditing() || nameField().isEmpty()) return;
    const auto typed = prompts_.inputText(kPesquisaNomeTitulo, kPesquisaNomePrompt);
    if (!typed) return;
    Rechecks recheck(this);
    // Names are matched ignoring case and as a partial key, unlike codes, which take locate's
    // default options.
    dataSource_->locate(nameField(), *typed, {.caseInsensitive = true, .partialKey = true});
}

void TeDBNavegador::genericSearch() {
    // Without a callback the Genérica button does nothing.
    if (OnePesquisaGenerica) OnePesquisaGenerica();
}

void TeDBNavegador::closeScreen() { window()->close(); }

bool TeDBNavegador::canClose() {
    // With no open dataset or no edit there is nothing to lose, so closing is allowed without
    // asking.
    if (!dataSource_ || !dataSource_->isOpen() || !dataSource_->isEditing()) return true;
    // Yes throws the typing away: a hasty Enter must keep it.
    if (!prompts_.question(kSairSemGravar, kTituloConfirmacao, DefaultAnswer::No)) return false;
    // cancel() uses cancelEdit when the screen set one, so leaving undoes the same as the Cancelar
    // button.
    cancel();
    return true;
}

// --- focus ---

void TeDBNavegador::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus starts on Incluir only once the bar has a dataset.
    if (dataSource_) nbIncluir()->setFocus(Qt::OtherFocusReason);
}

void TeDBNavegador::focusChanged(QWidget* old, QWidget* now) {
    // Only focus arriving inside the bar counts; a null target or focus going elsewhere is
    // ignored.
    if (!now || !isAncestorOf(now)) return;
    if (old && isAncestorOf(old)) return;  // moving within the bar is not entering it
    // Each entry reapplies the code mask, so a mask or code control set later is picked up.
    applyCodeMask();
    // Whoever leaves a record for the bar most likely wants to save it.
    if (dataSource_ && dataSource_->isOpen() && dataSource_->isEditing() && now != nbGravar())
        nbGravar()->setFocus(Qt::OtherFocusReason);
}
