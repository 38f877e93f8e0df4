/*
 * Builds the shared field area of an exposure: a form of data-bound controls for 15.2 to 15.8, a
 * row of five one-letter 15.9 flags, a flat link that shows the filling instructions, and the
 * eSocial group below them. The constructor lays all of it out and sets the tab chain once every
 * control exists; insertFieldRow adds rows in front and rebuilds that chain. The CA field's events
 * pass through this widget's eventFilter, and a focus-out that isFieldExit accepts runs
 * applyCaRule. While the dataset is open and editing, applyCaRule writes the flags that
 * caRuleFlags returns for the current company name and the typed CA number.
 */
#include "registries/exposure_fields.h"

#include "controls/TEDbComboBox.h"
#include "controls/db_line_edit.h"
#include "controls/field_exit.h"
#include "data/code_lists.h"
#include "data/dataset/dataset.h"
#include "data/prompts.h"
#include "registries/ca_rule.h"
#include "registries/esocial_exposure_group.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

const QString ExposureFields::kLinkInstrucoes = QStringLiteral("Instruções de preenchimento, clique aqui.");
const QString ExposureFields::kTituloInstrucao = QStringLiteral("Instrução de Preenchimento");
const QString ExposureFields::kTextoInstrucao = QStringLiteral(
    "A. Foi tentada a implementação de medidas de proteção coletiva, de caráter administrativo ou de "
    "organização do trabalho, optando-se pelo EPI por inviabilidade técnica, insuficiência ou interinidade, "
    "ou ainda em caráter complementar ou emergencial\r\n\r\n"
    "B. Foram observadas as condições de funcionamento e do uso ininterrupto do EPI ao longo do tempo, "
    "conforme especificação técnica do fabricante, ajustada às condições de campo.\r\n\r\n"
    "C. Foi observado o prazo de validade, conforme Certificado de Aprovação-CA do MTE.\r\n\r\n"
    "D. Foi observada a periodicidade de troca definida pelos programas ambientais, comprovada mediante "
    "recibo assinado pelo usuário em época própria.\r\n\r\n"
    "E. Foi observada a higienização.");
const QString ExposureFields::kGrupoRequisitos = QStringLiteral(
    "15.9 Atendimento aos requisitos das NR-06 e NR-09 do MTE pelos EPI informados (S/N): ");

namespace {

// These two arrays share their index with requisitos_, so entry i of each names the same flag. All
// three hold five entries, and the loops run over requisitos_.size().
const char* const kRequisitoColumns[] = {"C15_9_A", "C15_9_B", "C15_9_C", "C15_9_D", "C15_9_E"};
const char* const kRequisitoLabels[] = {"A.", "B.", "C.", "D.", "E."};

// A 15.9 flag: typed in upper case, S or N and nothing else.
class YesNoFlagValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The input is upper-cased in place before the check, so a typed "s" is stored as "S". Any
    // other text is Invalid rather than Intermediate, so the keystroke is refused outright and an
    // empty field stays acceptable.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return input.isEmpty() || input == u"S" || input == u"N" ? Acceptable : Invalid;
    }
};

// The list's items are the texts shown and its values what is stored in the column, paired by
// position.
TEDbComboBox* codeListBox(Dataset* dataset, const QString& field, const CodeList& list, QWidget* parent) {
    auto* box = new TEDbComboBox(dataset, field, parent);
    box->setItems(list.items);
    box->setValues(list.values);
    return box;
}

}  // namespace

ExposureFields::ExposureFields(Dataset* dataset, Prompts& prompts, CompanyName companyName, QWidget* parent)
    : QWidget(parent),
      dataset_(dataset),
      prompts_(prompts),
      companyName_(std::move(companyName)),
      form_(new QFormLayout),
      tipo_(codeListBox(dataset, QStringLiteral("TIPO"), exposureTypeList(), this)),
      fatorRisco_(new DbLineEdit(dataset, QStringLiteral("FATOR_RISCO"), this)),
      intensidade_(new DbLineEdit(dataset, QStringLiteral("INTESID_CONCENT"), this)),
      tecnica_(new DbLineEdit(dataset, QStringLiteral("TECNICA_UTILIZADA"), this)),
      epcEficaz_(codeListBox(dataset, QStringLiteral("EPC_EFICAZ"), effectivenessList(), this)),
      epiEficaz_(codeListBox(dataset, QStringLiteral("EPI_EFICAZ"), effectivenessList(), this)),
      caEpi_(new DbLineEdit(dataset, QStringLiteral("CA_EPI"), this)),
      group_(new QGroupBox(kGrupoRequisitos, this)),
      link_(new QPushButton(kLinkInstrucoes, this)),
      esocial_(new EsocialExposureGroup(dataset, prompts, this)) {
    // The lengths of the columns; the controls also take them from the
    // dataset once it is open, but a dialog may be built before that.
    fatorRisco_->setMaxLength(40);
    intensidade_->setMaxLength(15);
    tecnica_->setMaxLength(40);
    caEpi_->setMaxLength(5);
    caEpi_->setMaximumWidth(80);
    // This widget filters the CA field's events itself, which is how eventFilter sees its
    // focus-out.
    caEpi_->installEventFilter(this);

    form_->addRow(QStringLiteral("15.2-Tipo"), tipo_);
    form_->addRow(QStringLiteral("15.3-Fator de Risco"), fatorRisco_);
    form_->addRow(QStringLiteral("15.4-Intensidade/Concentração"), intensidade_);
    form_->addRow(QStringLiteral("15.5-Técnica Utilizada"), tecnica_);
    form_->addRow(QStringLiteral("15.6-EPC Eficaz"), epcEficaz_);
    form_->addRow(QStringLiteral("15.7-EPI Eficaz"), epiEficaz_);
    form_->addRow(QStringLiteral("15.8-CA EPI"), caEpi_);

    auto* flags = new QHBoxLayout(group_);
    for (size_t i = 0; i < requisitos_.size(); ++i) {
        // Each edit is bound to its C15_9_ column and takes one character, checked by the
        // validator above. Its label goes before it and a 12-pixel gap follows, keeping the pairs
        // apart.
        auto* edit = new DbLineEdit(dataset, QString::fromLatin1(kRequisitoColumns[i]), group_);
        edit->setMaxLength(1);
        edit->setFixedWidth(28);
        edit->setValidator(new YesNoFlagValidator(edit));
        requisitos_[i] = edit;
        auto* label = new QLabel(QString::fromLatin1(kRequisitoLabels[i]), group_);
        label->setBuddy(edit);
        flags->addWidget(label);
        flags->addWidget(edit);
        flags->addSpacing(12);
    }
    // The stretch after the last pair keeps the five flags packed to the left.
    flags->addStretch(1);

    // A link, not a button: it never takes the focus from the fields.
    link_->setFlat(true);
    link_->setFocusPolicy(Qt::NoFocus);
    link_->setCursor(Qt::PointingHandCursor);
    link_->setStyleSheet(QStringLiteral("QPushButton { color: blue; text-decoration: underline; border: none; "
                                        "text-align: left; padding: 0; }"));
    connect(link_, &QPushButton::clicked, this, &ExposureFields::showInstructions);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form_);
    layout->addWidget(group_);
    layout->addWidget(link_, 0, Qt::AlignLeft);
    layout->addWidget(esocial_);
    layout->addStretch(1);
    // The chain is first set here; insertFieldRow sets it again for rows added later.
    resetTabOrder();
}

QWidget* ExposureFields::firstField() const {
    // The field of row 0, which after insertFieldRow(0, …) is the inserted field and not tipo_;
    // null only if the form has no row 0.
    QLayoutItem* item = form_->itemAt(0, QFormLayout::FieldRole);
    return item ? item->widget() : nullptr;
}

void ExposureFields::insertFieldRow(int row, const QString& label, QWidget* field) {
    // The field is reparented only when it is not already a child, then inserted and the tab chain
    // rebuilt.
    if (field->parentWidget() != this) field->setParent(this);
    form_->insertRow(row, label, field);
    resetTabOrder();
}

// Tab follows the fields as they are shown, whatever order they were made in.
void ExposureFields::resetTabOrder() {
    // The chain is the form's fields top to bottom, skipping rows with no field widget, then flags
    // A to E, then the eSocial group's own chain. Each element is linked to the next. With two
    // rows inserted at 0 and 1, Tab goes Data Inicial, Data Final, 15.2-Tipo … 15.8-CA EPI, A. …
    // E., then the eSocial fields. The link is not in the chain: it takes no focus.
    QList<QWidget*> chain;
    for (int row = 0; row < form_->rowCount(); ++row)
        if (QLayoutItem* item = form_->itemAt(row, QFormLayout::FieldRole); item && item->widget())
            chain << item->widget();
    for (DbLineEdit* edit : requisitos_) chain << edit;
    chain << esocial_->tabChain();
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void ExposureFields::showInstructions() {
    prompts_.message(MessageKind::Information, kTextoInstrucao, kTituloInstrucao);
}

void ExposureFields::applyCaRule() {
    // Outside an edit nothing is written. An unset companyName_ passes an empty name to the rule.
    if (!dataset_->isOpen() || !dataset_->isEditing()) return;
    const auto flags = caRuleFlags(companyName_ ? companyName_() : QString(), caEpi_->text());
    // No flags means the rule does not apply to this company or number, and the five flags keep
    // whatever they held.
    if (!flags) return;
    for (size_t i = 0; i < requisitos_.size(); ++i)
        dataset_->setValue(QString::fromLatin1(kRequisitoColumns[i]), flags->at(qsizetype(i)));
}

bool ExposureFields::eventFilter(QObject* watched, QEvent* event) {
    // Only a focus-out of the CA field that isFieldExit accepts runs the rule. The event is still
    // handed on to QWidget::eventFilter, so the field gets its own focus-out too.
    if (watched == caEpi_ && event->type() == QEvent::FocusOut && isFieldExit(static_cast<QFocusEvent*>(event)))
        applyCaRule();
    return QWidget::eventFilter(watched, event);
}
