/*
 * Dialog for bulk entries across many PPPs: five tabs, each a BulkFilterPage with fields of its
 * own, plus Confirm and Close buttons. Construction builds the tabs in BulkTab order, applies the
 * first item of each filter list, fills the list of current representatives and lets the data
 * module configure the widgets. Confirma runs only the first armed tab. That tab's Lanca method
 * gathers its fields into an entry, asks missingInput what is lacking and either hands the entry
 * to bulk_ or goes to refuse. refuse shows the message, switches to the tab and focuses the field
 * that fieldOf maps. The exposure fields edit an in-memory dataset row that is read and never
 * saved.
 */
#include "ppp/bulk_entry/sMovLancAutom.h"

#include "controls/TEDbComboBox.h"
#include "controls/TEdPesquisa.h"
#include "controls/db_line_edit.h"
#include "controls/date_edit.h"
#include "controls/TDBCheckDocEdit.h"
#include "controls/cpf_field.h"
#include "controls/nit_field.h"
#include "data/code_lists.h"
#include "data/dataset/dataset.h"
#include "data/esocial_data.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "ppp/bulk_entry/bulk_filter_page.h"
#include "registries/esocial_exposure_group.h"
#include "registries/exposure_fields.h"
#include "utilities/screen_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TfrmMovLancAutom::kCaption = QStringLiteral("Efetua o lançamento de vários PPPs");
// The \r in the text is the message's line break.
const QString TfrmMovLancAutom::kNenhumMarcado =
    QStringLiteral("Nenhum lançamento foi marcado.\rMarque a caixa de uma das abas antes de confirmar.");

namespace {

// Only the size the dialog opens at; the user can still resize it.
constexpr QSize kDesignedSize{640, 420};

}  // namespace

TfrmMovLancAutom::TfrmMovLancAutom(TfrmDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), bulk_(dm, dm.prompts()), pages_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("frmMovLancAutom"));
    setWindowTitle(kCaption);
    resize(kDesignedSize);
    pages_->setObjectName(QStringLiteral("PageControl1"));

    // The DateEdits come back through reference parameters, so fieldOf and the Lanca methods can
    // later reach the right tab's dates.
    buildProfessionalPage(BulkTab::Medico, eDtMedico1_, bulkcaption::kPeriodoFinalMedico, "eDtMedico1", eDtMedico2_,
                          bulkcaption::kPeriodoInicialMedico, "eDtMedico2");
    buildProfessionalPage(BulkTab::Responsavel, eDtResp1_, bulkcaption::kPeriodoFinalResponsavel, "eDtResp1", eDtResp2_,
                          bulkcaption::kPeriodoInicialResponsavel, "eDtResp2");
    buildRepresentativePage();
    addPage(BulkTab::SetorAtual, QStringLiteral("Setor Atual"),
            QStringLiteral("Executar lançamentos de atualização para setor atual do funcionário"),
            QStringLiteral("SetorAtual"));
    buildExposurePage();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    QHBoxLayout* buttons = addButtonRow(layout);
    eBitBtn1_ = addButton(buttons, QStringLiteral("&Confirma"), "eBitBtn1", QStyle::SP_DialogApplyButton);
    eBitBtn2_ = addButton(buttons, QStringLiteral("&Fechar"), "eBitBtn2", QStyle::SP_DialogCloseButton);
    connect(eBitBtn1_, &QPushButton::clicked, this, &TfrmMovLancAutom::Confirma);
    connect(eBitBtn2_, &QPushButton::clicked, this, &QDialog::close);

    // Item 0 is applied here because the combo's activated signal never fires for the initial
    // selection; without it every row would keep an empty caption and no query.
    for (BulkFilterPage* p : pageList_)
        if (p->filtro()) p->applyFilter(0);
    // Runs after the filters are applied, so the combo's visibility already follows the
    // representative tab's first item.
    PreencheComboRepresentante();
    dm_.ConfiguraComponentesFormulario(this);
    // The first thing to do is to arm a tab.
    page(BulkTab::Medico)->check()->setFocus(Qt::OtherFocusReason);
}

TfrmMovLancAutom::~TfrmMovLancAutom() = default;

BulkFilterPage* TfrmMovLancAutom::addPage(BulkTab tab, const QString& title, const QString& checkCaption,
                                          const QString& name) {
    auto* p = new BulkFilterPage(dm_, tab, checkCaption, name, pages_);
    pages_->addTab(p, title);
    pageList_.push_back(p);
    return p;
}

// Searches linearly by tab and returns nullptr for a tab with no page; the callers here
// dereference the result directly, because the constructor adds a page for each of the five tabs.
BulkFilterPage* TfrmMovLancAutom::page(BulkTab tab) const {
    for (BulkFilterPage* p : pageList_)
        if (p->tab() == tab) return p;
    return nullptr;
}

TEdPesquisa* TfrmMovLancAutom::EdPesqExposicao() const { return funcao_; }

void TfrmMovLancAutom::buildProfessionalPage(BulkTab tab, DateEdit*& fimAtual, const QString& fimCaption,
                                             const char* fimName, DateEdit*& inicioNovo, const QString& inicioCaption,
                                             const char* inicioName) {
    const bool medico = tab == BulkTab::Medico;
    // Only Medico and Responsavel come here; any tab other than Medico gets the Responsável
    // captions.
    BulkFilterPage* p =
        medico
            ? addPage(tab, QStringLiteral("Médico"),
                      QStringLiteral("Executar lançamentos de atualização para responsáveis pela monitoração biológica"),
                      QStringLiteral("Medico"))
            : addPage(tab, QStringLiteral("Responsável"),
                      QStringLiteral("Executar lançamentos de atualização para responsáveis pelos registros ambientais"),
                      QStringLiteral("Responsavel"));
    fimAtual = new DateEdit(dm_.prompts());
    fimAtual->setObjectName(QLatin1String(fimName));
    p->addRow(fimCaption, fimAtual);
    inicioNovo = new DateEdit(dm_.prompts());
    inicioNovo->setObjectName(QLatin1String(inicioName));
    p->addRow(inicioCaption, inicioNovo);
}

void TfrmMovLancAutom::buildRepresentativePage() {
    BulkFilterPage* p =
        addPage(BulkTab::Representante, QStringLiteral("Representante"),
                QStringLiteral("Executar lançamentos de atualização do representante legal da empresa"),
                QStringLiteral("Representante"));
    // Created without a parent; addRow reparents it into the tab's group.
    ComboRepresAtual_ = new QComboBox;
    ComboRepresAtual_->setObjectName(QStringLiteral("ComboRepresAtual"));
    ComboRepresAtual_->setMinimumContentsLength(40);
    represAtualLabel_ = p->addRow(bulkcaption::kRepresentanteAtual, ComboRepresAtual_, true);
    EditNovoRepres_ = new QLineEdit;
    EditNovoRepres_->setObjectName(QStringLiteral("EditNovoRepres"));
    EditNovoRepres_->setMaxLength(50);  // MOV.RESPONSAVEL
    p->addRow(bulkcaption::kNovoRepresentante, EditNovoRepres_, true);
    // Item 18.1 of the form in force; checked as it is left, for it goes
    // into many PPPs at once.
    EditNovoCPF_ = newCpfField(dm_.prompts());
    EditNovoCPF_->setObjectName(QStringLiteral("EditNovoCPF"));
    EditNovoCPF_->setFixedWidth(EditNovoCPF_->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000-000")) + 16);
    p->addRow(bulkcaption::kCpf, EditNovoCPF_);
    EditNovoNIT_ = new QLineEdit;
    EditNovoNIT_->setObjectName(QStringLiteral("EditNovoNIT"));
    EditNovoNIT_->setMaxLength(11);  // MOV.RESPONSAVEL_NIT
    EditNovoNIT_->setFixedWidth(EditNovoNIT_->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) + 16);
    p->addRow(bulkcaption::kNit, EditNovoNIT_);
    // It goes into many PPPs at once: a mistyped digit is caught here.
    nitfield::checkOnExit(EditNovoNIT_, dm_.prompts());
    // Shows the current-representative label and combo only for the filter items that ask for
    // them.
    p->onFilterApplied = [this](const BulkFilterItem& item) {
        represAtualLabel_->setVisible(item.representanteAtual);
        ComboRepresAtual_->setVisible(item.representanteAtual);
    };
}

void TfrmMovLancAutom::buildExposurePage() {
    BulkFilterPage* p = addPage(BulkTab::Exposicoes, QStringLiteral("Exposições"),
                                QStringLiteral("Executar lançamentos de exposições para uma função do funcionário"),
                                QStringLiteral("Exposicoes"));
    // Only the code field is kept; its label and name box live in the page's grid.
    funcao_ = p->addLookupRow(QStringLiteral("EdPesqExposicao"), {bulkcaption::kFuncao, BulkLookup::Funcoes}).code;

    // The fields are those of the section 15 dialog, bound to a row that
    // only holds what is typed: a select that finds nothing gives the
    // columns their types and lengths, and the row is appended and never
    // written.
    exposureRow_ = new Dataset(this);
    // The condition 1 = 0 returns no rows, so opening the dataset only fetches the columns' types
    // and lengths.
    exposureRow_->setStatements({QStringLiteral("select TIPO, FATOR_RISCO, INTESID_CONCENT, TECNICA_UTILIZADA, "
                                                "EPC_EFICAZ, EPI_EFICAZ, CA_EPI, C15_9_A, C15_9_B, C15_9_C, C15_9_D, "
                                                "C15_9_E, %1 from MOV_EXPOSICAO where 1 = 0")
                                     .arg(esocial::exposureColumns().join(QStringLiteral(", ")))});
    exposureRow_->setTransaction(&dm_.IBTransaction1());
    exposureRow_->open();
    // One blank row to edit; nothing here saves it.
    exposureRow_->append();
    // The callback reads the company's NOME from the data module each time it is called, not once
    // at construction.
    exposureFields_ = new ExposureFields(exposureRow_, dm_.prompts(), [this] {
        return dm_.ibqEmpresa().value(QStringLiteral("NOME")).toString();
    });
    inicioExposicao_ = new DateEdit(dm_.prompts());
    inicioExposicao_->setObjectName(QStringLiteral("eDtInicioExposicao"));
    // Starts at today's date.
    inicioExposicao_->setDate(QDate::currentDate());
    inicioExposicao_->setToolTip(QStringLiteral("A exposição começa nesta data, ou no início da lotação do funcionário "
                                                "na função quando ele entrou nela depois"));
    // Index 0 puts the start date above all the exposure fields.
    exposureFields_->insertFieldRow(0, bulkcaption::kInicioExposicao, inicioExposicao_);
    p->addWideRow(exposureFields_);
}

QComboBox* TfrmMovLancAutom::tipo() const { return exposureFields_->tipo(); }
QLineEdit* TfrmMovLancAutom::fatorRisco() const { return exposureFields_->fatorRisco(); }
QLineEdit* TfrmMovLancAutom::intensidade() const { return exposureFields_->intensidade(); }
QLineEdit* TfrmMovLancAutom::tecnica() const { return exposureFields_->tecnica(); }
QComboBox* TfrmMovLancAutom::epcEficaz() const { return exposureFields_->epcEficaz(); }
QComboBox* TfrmMovLancAutom::epiEficaz() const { return exposureFields_->epiEficaz(); }
QLineEdit* TfrmMovLancAutom::caEpi() const { return exposureFields_->caEpi(); }
EsocialExposureGroup* TfrmMovLancAutom::esocialGroup() const { return exposureFields_->esocialGroup(); }

void TfrmMovLancAutom::PreencheComboRepresentante() {
    ComboRepresAtual_->clear();
    ComboRepresAtual_->addItems(bulk_.representantesAtuais());
    // Index -1 leaves no current representative selected, so the user has to pick one.
    ComboRepresAtual_->setCurrentIndex(-1);
}

void TfrmMovLancAutom::Confirma() {
    // Only the first armed tab runs; the others wait for another confirmation.
    if (page(BulkTab::Medico)->check()->isChecked())
        LancaMedico();
    else if (page(BulkTab::Responsavel)->check()->isChecked())
        LancaResponsavel();
    else if (page(BulkTab::Representante)->check()->isChecked())
        LancaRepresentante();
    else if (page(BulkTab::SetorAtual)->check()->isChecked())
        LancaSetorAtual();
    else if (page(BulkTab::Exposicoes)->check()->isChecked())
        LancaExposicoes();
    else
        dm_.prompts().message(MessageKind::Information, kNenhumMarcado);
}

ProfessionalEntry TfrmMovLancAutom::professionalEntry(BulkTab tab, const DateEdit* fimAtual,
                                                      const DateEdit* inicioNovo) const {
    const BulkFilterPage* p = page(tab);
    // The three row codes and the two dates are passed as typed text; validating them is left to
    // missingInput.
    return {p->filtro()->currentIndex(), p->linha(0).code->text(), p->linha(1).code->text(),
            p->linha(2).code->text(),    fimAtual->text(),         inicioNovo->text()};
}

void TfrmMovLancAutom::LancaMedico() {
    const ProfessionalEntry entry = professionalEntry(BulkTab::Medico, eDtMedico1_, eDtMedico2_);
    // On missing input nothing reaches bulk_; refuse only informs the user and points to the
    // field.
    if (const auto missing = missingInput(Professional::Medico, entry)) return refuse(BulkTab::Medico, *missing);
    bulk_.Medicos(entry);
}

void TfrmMovLancAutom::LancaResponsavel() {
    const ProfessionalEntry entry = professionalEntry(BulkTab::Responsavel, eDtResp1_, eDtResp2_);
    if (const auto missing = missingInput(Professional::Responsavel, entry))
        return refuse(BulkTab::Responsavel, *missing);
    bulk_.Responsaveis(entry);
}

void TfrmMovLancAutom::LancaRepresentante() {
    const BulkFilterPage* p = page(BulkTab::Representante);
    // Only rows 1 and 2 are read, because the representative tab has no third lookup row.
    const RepresentativeEntry entry{p->filtro()->currentIndex(), ComboRepresAtual_->currentText(),
                                    p->linha(0).code->text(),    p->linha(1).code->text(),
                                    EditNovoRepres_->text(),     EditNovoNIT_->text(),
                                    EditNovoCPF_->storedText()};
    if (const auto missing = missingInput(entry)) return refuse(BulkTab::Representante, *missing);
    bulk_.Representantes(entry);
}

void TfrmMovLancAutom::LancaSetorAtual() {
    const BulkFilterPage* p = page(BulkTab::SetorAtual);
    const CurrentSectorEntry entry{p->filtro()->currentIndex(), p->linha(0).code->text(), p->linha(1).code->text(),
                                   p->linha(2).code->text()};
    if (const auto missing = missingInput(entry)) return refuse(BulkTab::SetorAtual, *missing);
    bulk_.SetorAtual(entry);
}

void TfrmMovLancAutom::LancaExposicoes() {
    // What is typed in a field reaches its row when the field is left;
    // Confirma may come before that.
    Q_EMIT exposureRow_->updateRecordRequested();
    // A null value becomes nullopt, which keeps "never chosen" apart from an empty choice for the
    // three combo columns.
    const auto stored = [this](const char* column) -> std::optional<QString> {
        const QVariant value = exposureRow_->value(QLatin1String(column));
        if (value.isNull()) return std::nullopt;
        return value.toString().trimmed();
    };
    const auto text = [this](const char* column) { return exposureRow_->text(QLatin1String(column)); };
    ExposureEntry entry{funcao_->text(), stored("TIPO"),        stored("EPC_EFICAZ"), stored("EPI_EFICAZ"),
                        text("FATOR_RISCO"), text("INTESID_CONCENT"), text("TECNICA_UTILIZADA"), text("CA_EPI")};
    // The eSocial columns are passed on as QVariants, without trimming or conversion.
    for (const QString& column : esocial::exposureColumns()) entry.esocial.insert(column, exposureRow_->value(column));
    entry.inicio = inicioExposicao_->text();
    const char* const requisitos[] = {"C15_9_A", "C15_9_B", "C15_9_C", "C15_9_D", "C15_9_E"};
    // Requirements C15_9_A to C15_9_E fill entry.requisitos in that order.
    for (size_t i = 0; i < entry.requisitos.size(); ++i) entry.requisitos[i] = text(requisitos[i]);
    if (const auto missing = missingInput(entry)) return refuse(BulkTab::Exposicoes, *missing);
    bulk_.Exposicoes(entry);
}

// Maps the field that missingInput names to its widget on the given tab; both dates pick the
// Médico fields only for the Médico tab and the Responsável ones otherwise.
QWidget* TfrmMovLancAutom::fieldOf(BulkTab tab, BulkField field) const {
    const BulkFilterPage* p = page(tab);
    switch (field) {
    case BulkField::Linha1: return p->linha(0).code;
    case BulkField::Linha2: return p->linha(1).code;
    case BulkField::Linha3: return p->linha(2).code;
    case BulkField::DataFinalAtual: return tab == BulkTab::Medico ? eDtMedico1_ : eDtResp1_;
    case BulkField::DataInicialNovo: return tab == BulkTab::Medico ? eDtMedico2_ : eDtResp2_;
    case BulkField::RepresAtual: return ComboRepresAtual_;
    case BulkField::NovoRepres: return EditNovoRepres_;
    case BulkField::NovoNit: return EditNovoNIT_;
    case BulkField::NovoCpf: return EditNovoCPF_;
    case BulkField::Funcao: return funcao_;
    case BulkField::InicioExposicao: return inicioExposicao_;
    }
    // A value outside the cases yields nullptr, so refuse shows its message and switches to the
    // tab without moving the focus.
    return nullptr;
}

void TfrmMovLancAutom::refuse(BulkTab tab, const MissingInput& missing) {
    dm_.prompts().message(MessageKind::Information, missing.message);
    pages_->setCurrentWidget(page(tab));
    // Switching the tab before setFocus makes the field visible first, so the focus change is not
    // lost on a hidden page.
    if (QWidget* field = fieldOf(tab, missing.field)) field->setFocus(Qt::OtherFocusReason);
}
