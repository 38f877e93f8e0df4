#include "ppp/bulk_entry/sMovLancAutom.h"

#include "controls/TEdPesquisa.h"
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
#include "utilities/screen_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TfrmMovLancAutom::kCaption = QStringLiteral("Efetua o lançamento de vários PPPs");
const QString TfrmMovLancAutom::kNenhumMarcado =
    QStringLiteral("Nenhum lançamento foi marcado.\rMarque a caixa de uma das abas antes de confirmar.");

namespace {

constexpr QSize kDesignedSize{640, 420};

}  // namespace

TfrmMovLancAutom::TfrmMovLancAutom(TfrmDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), bulk_(dm, dm.prompts()), pages_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("frmMovLancAutom"));
    setWindowTitle(kCaption);
    resize(kDesignedSize);
    pages_->setObjectName(QStringLiteral("PageControl1"));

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

    for (BulkFilterPage* p : pageList_)
        if (p->filtro()) p->applyFilter(0);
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
    p->onFilterApplied = [this](const BulkFilterItem& item) {
        represAtualLabel_->setVisible(item.representanteAtual);
        ComboRepresAtual_->setVisible(item.representanteAtual);
    };
}

QComboBox* TfrmMovLancAutom::codeListCombo(const CodeList& list, const char* name) {
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    for (qsizetype i = 0; i < list.items.size(); ++i) combo->addItem(list.items[i], list.values[i]);
    combo->setCurrentIndex(-1);
    return combo;
}

void TfrmMovLancAutom::buildExposurePage() {
    BulkFilterPage* p = addPage(BulkTab::Exposicoes, QStringLiteral("Exposições"),
                                QStringLiteral("Executar lançamentos de exposições para uma função do funcionário"),
                                QStringLiteral("Exposicoes"));
    funcao_ = p->addLookupRow(QStringLiteral("EdPesqExposicao"), {bulkcaption::kFuncao, BulkLookup::Funcoes}).code;
    const auto text = [](const char* name, int maxLength) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(maxLength);
        return edit;
    };
    tipo_ = codeListCombo(exposureTypeList(), "ComboTipo");
    p->addRow(QStringLiteral("15.2-Tipo"), tipo_);
    fatorRisco_ = text("EditFatorRisco", 40);
    p->addRow(QStringLiteral("15.3-Fator de Risco"), fatorRisco_, true);
    intensidade_ = text("EditIntensidade", 15);
    p->addRow(QStringLiteral("15.4-Intensidade/Concentração"), intensidade_, true);
    tecnica_ = text("EditTecnica", 40);
    p->addRow(QStringLiteral("15.5-Técnica Utilizada"), tecnica_, true);
    epcEficaz_ = codeListCombo(effectivenessList(), "ComboEPC");
    p->addRow(QStringLiteral("15.6-EPC Eficaz"), epcEficaz_);
    epiEficaz_ = codeListCombo(effectivenessList(), "ComboEPI");
    p->addRow(QStringLiteral("15.7-EPI Eficaz"), epiEficaz_);
    caEpi_ = text("EditCAEPI", 5);
    caEpi_->setFixedWidth(caEpi_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    p->addRow(QStringLiteral("15.8-CA EPI"), caEpi_);

    // The group is the one of the exposure dialogs, bound to a row that only
    // holds what is typed: a select that finds nothing gives the columns
    // their types and lengths, and the row is appended and never written.
    esocialRow_ = new Dataset(this);
    esocialRow_->setStatements({QStringLiteral("select TECNICA_UTILIZADA, %1 from MOV_EXPOSICAO where 1 = 0")
                                    .arg(esocial::exposureColumns().join(QStringLiteral(", ")))});
    esocialRow_->setTransaction(&dm_.IBTransaction1());
    esocialRow_->open();
    esocialRow_->append();
    // "Técnica de medição" starts with 15.5 as typed here.
    connect(tecnica_, &QLineEdit::textChanged, esocialRow_,
            [this](const QString& text) { esocialRow_->setValue(QStringLiteral("TECNICA_UTILIZADA"), text); });
    esocial_ = new EsocialExposureGroup(esocialRow_, dm_.prompts());
    p->addWideRow(esocial_);
}

void TfrmMovLancAutom::PreencheComboRepresentante() {
    ComboRepresAtual_->clear();
    ComboRepresAtual_->addItems(bulk_.representantesAtuais());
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
    return {p->filtro()->currentIndex(), p->linha(0).code->text(), p->linha(1).code->text(),
            p->linha(2).code->text(),    fimAtual->text(),         inicioNovo->text()};
}

void TfrmMovLancAutom::LancaMedico() {
    const ProfessionalEntry entry = professionalEntry(BulkTab::Medico, eDtMedico1_, eDtMedico2_);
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
    const auto stored = [](const QComboBox* combo) -> std::optional<QString> {
        if (combo->currentIndex() < 0) return std::nullopt;
        return combo->currentData().toString();
    };
    ExposureEntry entry{funcao_->text(),     stored(tipo_),        stored(epcEficaz_), stored(epiEficaz_),
                        fatorRisco_->text(), intensidade_->text(), tecnica_->text(),   caEpi_->text()};
    // What is typed in a field of the group reaches its row when the field
    // is left; Confirma may come before that.
    Q_EMIT esocialRow_->updateRecordRequested();
    for (const QString& column : esocial::exposureColumns()) entry.esocial.insert(column, esocialRow_->value(column));
    if (const auto missing = missingInput(entry)) return refuse(BulkTab::Exposicoes, *missing);
    bulk_.Exposicoes(entry);
}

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
    }
    return nullptr;
}

void TfrmMovLancAutom::refuse(BulkTab tab, const MissingInput& missing) {
    dm_.prompts().message(MessageKind::Information, missing.message);
    pages_->setCurrentWidget(page(tab));
    if (QWidget* field = fieldOf(tab, missing.field)) field->setFocus(Qt::OtherFocusReason);
}
