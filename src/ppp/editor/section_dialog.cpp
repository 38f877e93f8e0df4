/*
 * Supplies the shared frame of the section dialogs: a field grid above the Confirma and Fechar
 * buttons, helpers that add date and lookup rows bound to the section's dataset, and the closing
 * logic. A concrete dialog adds its rows and then calls prepare. The runner reads confirmed()
 * after the dialog has closed.
 */
#include "ppp/editor/section_dialog.h"

#include "controls/TeDBEditData.h"
#include "controls/TeDBExZeroPesquisa.h"
#include "controls/field_link.h"
#include "data/prompts.h"
#include "data/sDM.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString SectionDialog::kConfirmaExclusao = QStringLiteral("  *** Confirma a Exclusão deste registro? ***");
const QString SectionDialog::kDataInicialMaior = QStringLiteral("A data inicial é maior que a data final");

// The result of exec is ignored. The answer is confirmed(), which only confirma sets to true, and
// only on its path where the dataset was not in edit.
bool runSectionDialogModally(SectionDialog& dialog) {
    dialog.exec();
    return dialog.confirmed();
}

// The operation is read once, during construction, so the editor must record it before building
// the dialog; changing it later does not switch the mode.
SectionDialog::SectionDialog(PppEditorData& data, Section section, const QString& caption, QSize designedSize,
                             QWidget* parent)
    : QDialog(parent),
      data_(data),
      section_(section),
      caption_(caption),
      deleteMode_(data.currentOperation() == PppEditorData::Operation::Delete),
      fieldArea_(new QWidget(this)),
      grid_(new QGridLayout(fieldArea_)),
      confirma_(new QPushButton(QStringLiteral("&Confirma"), this)),
      fechar_(new QPushButton(QStringLiteral("&Fechar"), this)) {
    setWindowTitle(caption_);
    resize(designedSize);

    // Column 2 holds a lookup's name, or the right half of a spanning control, and takes all the
    // spare width.
    grid_->setColumnStretch(2, 1);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(confirma_);
    bar->addWidget(fechar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fieldArea_);
    layout->addStretch(1);
    layout->addLayout(bar);

    // Enter moves between the fields; only a click or Alt+C confirms.
    confirma_->setAutoDefault(false);
    fechar_->setAutoDefault(false);
    connect(confirma_, &QPushButton::clicked, this, &SectionDialog::confirma);
    connect(fechar_, &QPushButton::clicked, this, &SectionDialog::fecha);
}

Dataset& SectionDialog::dataset() const { return data_.section(section_); }

void SectionDialog::addRow(const QString& caption, QWidget* control, QWidget* companion) {
    // Each call appends a row below the rows already in the grid, so rows appear in call order.
    const int row = grid_->rowCount();
    auto* label = new QLabel(caption, fieldArea_);
    label->setBuddy(control);  // refusals name the field by its caption
    grid_->addWidget(label, row, 0);
    if (companion) {
        grid_->addWidget(control, row, 1);
        grid_->addWidget(companion, row, 2);
    } else {
        // Without a companion, the control spans columns 1 and 2.
        grid_->addWidget(control, row, 1, 1, 2);
    }
}

TeDBEditData* SectionDialog::newDateField(const QString& field) {
    auto* edit = new TeDBEditData(prompts(), &dataset(), field, fieldArea_);
    edit->setEDataVazia(true);
    // The width fits the text "00/00/00000" plus 16 pixels for the frame, whatever the font.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    // Only the first date created, through addDateRow or directly, is remembered for the focus
    // rule.
    if (!firstDate_) firstDate_ = edit;
    return edit;
}

TeDBEditData* SectionDialog::addDateRow(const QString& caption, const QString& field) {
    TeDBEditData* edit = newDateField(field);
    addRow(caption, edit);
    return edit;
}

TeDBExZeroPesquisa* SectionDialog::addLookupRow(const QString& caption, const QString& field, const QString& sql) {
    auto* code = new TeDBExZeroPesquisa(prompts(), &dataset(), field, fieldArea_);
    code->setETamanhoCampo(5);
    // The width fits seven zeros plus 30 pixels; the name editor to its right takes the rest of
    // the row.
    code->setFixedWidth(code->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 30);
    auto* name = new QLineEdit(fieldArea_);
    // The code control is handed its name editor and its query; both sit on the same grid row.
    code->setEEdit(name);
    code->setESQL(sql);
    addRow(caption, code, name);
    return code;
}

void SectionDialog::prepare() {
    // Runs after all rows exist, so the data module's configuration reaches every control.
    data_.dataModule().ConfiguraComponentesFormulario(this);
    if (deleteMode_) {
        // Disabling the whole area makes every field read-only during a delete, and it also stops
        // focusFirstEmptyDate.
        fieldArea_->setEnabled(false);
        setWindowTitle(caption_ + kConfirmaExclusao);
        // The question opens on the answer that keeps the row.
        fechar_->setFocus(Qt::OtherFocusReason);
    }
}

bool SectionDialog::periodIsInverted() const {
    const Dataset& d = dataset();
    const QDate start = d.value(QStringLiteral("DT_INICIAL")).toDate();
    const QDate end = d.value(QStringLiteral("DT_FINAL")).toDate();
    // An empty or unparsable date never refuses. For example, start 10/05/2020 with end 01/05/2020
    // is inverted, while start 10/05/2020 with no end is not.
    return end.isValid() && start.isValid() && start > end;
}

void SectionDialog::confirma() {
    Dataset& d = dataset();
    // What is typed in the field that still has the focus counts too.
    if (d.isEditing()) Q_EMIT d.updateRecordRequested();
    if (sectionTable(section_).hasPeriod && periodIsInverted()) {
        prompts().message(MessageKind::Warning, kDataInicialMaior);
        // Returns without closing, so the row stays in edit and the user can correct the dates.
        return;
    }
    if (d.isEditing()) {
        // Writing the row leaves confirmed_ false; only the non-editing path, as in a delete,
        // reports confirmation.
        data_.writeSectionRow(section_);
    } else {
        confirmed_ = true;
    }
    QDialog::done(QDialog::Accepted);
}

void SectionDialog::fecha() {
    Dataset& d = dataset();
    // Only an open dataset in edit is cancelled; otherwise the row is left as it is.
    if (d.isOpen() && d.isEditing()) d.cancel();
    confirmed_ = false;
    QDialog::done(QDialog::Rejected);
}

// Esc and the title-bar close call reject, so they cancel the same way as Fechar instead of taking
// QDialog's plain rejection.
void SectionDialog::reject() { fecha(); }

void SectionDialog::focusFirstEmptyDate() {
    if (!firstDate_ || !fieldArea_->isEnabled() || !dataset().isOpen()) return;
    // A date that already holds a value keeps the default focus, so reopening a filled row does
    // not jump to it.
    if (!firstDate_->link()->value().isNull()) return;
    firstDate_->setFocus(Qt::OtherFocusReason);
}

void SectionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    focusFirstEmptyDate();
}

void SectionDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Runs again each time the dialog becomes the active window, for example after a message box
    // over it closes, while the first date is still empty.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) focusFirstEmptyDate();
}
