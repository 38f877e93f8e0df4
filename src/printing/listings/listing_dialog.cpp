/*
 * Builds the frame every listing dialog shares. A subclass adds its fields to a two-column grid
 * with addRow, addWide, addCodeBox, addChoices and addOrderAndType, then calls finish, which
 * appends the button row and connects the buttons. Print and preview both go through run. It first
 * stops while any code box still holds a refused value. It then asks the subclass for its listing
 * and passes it to runListing with printOutput or previewOutput. A refused listing sends the focus
 * to the field the subclass names in fieldFor. Code boxes are kept in codeBoxes_ so
 * setLookupRunner can reach each of them.
 */
#include "printing/listings/listing_dialog.h"

#include "data/sDM.h"
#include "printing/listings/choice_group.h"
#include "printing/listings/listing_texts.h"
#include "printing/report/printer_output.h"
#include "printing/report/report_preview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ListingDialog::ListingDialog(TfrmDM& dm, const QString& caption, QWidget* parent)
    : QDialog(parent), dm_(dm), fields_(new QGridLayout), layout_(new QVBoxLayout(this)),
      imprimir_(new QPushButton(listingtext::kImprimir, this)),
      visualiza_(new QPushButton(listingtext::kVisualiza, this)), fechar_(new QPushButton(listingtext::kFechar, this)) {
    setWindowTitle(caption);
    // Only the field column takes the spare width, so captions keep their natural width on the
    // left.
    fields_->setColumnStretch(1, 1);
    layout_->addLayout(fields_);

    // The default outputs capture this and dm_, so a replacement or copy of them must not be
    // called after the dialog is gone. Preview passes the dialog as parent and the PPP ini path;
    // print needs neither.
    previewOutput = [this](report::Report& listing) -> std::optional<int> {
        return report::previewReport(listing, dm_.prompts(), this, dm_.pppIniPath());
    };
    printOutput = [this](report::Report& listing) { return report::printReport(listing, dm_.prompts()); };
}

ListingDialog::~ListingDialog() = default;

void ListingDialog::setLookupRunner(const LookupRunner& run) {
    // Only boxes added before this call get the runner; a box added later keeps its own.
    for (LookupCodeBox* box : codeBoxes_) box->lookupRunner = run;
}

void ListingDialog::addRow(const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    // Each new row goes one past the grid's current rows, so fields appear in the order the
    // subclass adds them.
    const int row = fields_->rowCount();
    fields_->addWidget(label, row, 0);
    fields_->addWidget(field, row, 1);
}

void ListingDialog::addWide(QWidget* field) { fields_->addWidget(field, fields_->rowCount(), 0, 1, 2); }

LookupCodeBox* ListingDialog::addCodeBox(const QString& caption, LookupCodeBox::Table table) {
    auto* box = new LookupCodeBox(dm_, table, this);
    // The box skips its exit check when the focus is moving to Fechar, so the window can be closed
    // while a code is wrong.
    box->setCloseButton(fechar_);
    addRow(caption, box);
    codeBoxes_.push_back(box);
    return box;
}

ChoiceGroup* ListingDialog::addChoices(const QString& caption, const QStringList& choices) {
    auto* group = new ChoiceGroup(caption, choices, this);
    addWide(group);
    return group;
}

ListingDialog::OrderAndType ListingDialog::addOrderAndType() {
    using namespace listingtext;
    const OrderAndType groups{new ChoiceGroup(kOrdenar, {kCodigo, kAlfabetica}, this),
                              new ChoiceGroup(kTipo, {kAnalitico, kSintetico}, this)};
    auto* row = new QHBoxLayout;
    // Without margins the nested row lines up with the grid's other rows.
    row->setContentsMargins(0, 0, 0, 0);
    // Equal stretch lets the two groups split the row evenly.
    row->addWidget(groups.ordem, 1);
    row->addWidget(groups.tipo, 1);
    fields_->addLayout(row, fields_->rowCount(), 0, 1, 2);
    return groups;
}

void ListingDialog::finish(QSize designed) {
    // Pushes the buttons to the bottom when the dialog is taller than its fields.
    layout_->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {imprimir_, visualiza_, fechar_}) {
        // Without autoDefault, a focused button does not become the default, so Enter in a field
        // presses no button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout_->addLayout(buttons);
    // The buttons are connected only here, so a dialog that never calls finish has buttons that do
    // nothing.
    connect(imprimir_, &QPushButton::clicked, this, [this] { run(true); });
    connect(visualiza_, &QPushButton::clicked, this, [this] { run(false); });
    connect(fechar_, &QPushButton::clicked, this, &QDialog::close);
    resize(designed);
    // Runs last, once every field and button exists.
    dm_.ConfiguraComponentesFormulario(this);
}

void ListingDialog::run(bool printButton) {
    // The listing is not even made while a box is refused.
    for (LookupCodeBox* box : codeBoxes_)
        if (box->refused()) return;  // its check has said why; the focus is back there
    const std::unique_ptr<Listing> made = listing();
    const ListingResult result = runListing(dm_, dm_.prompts(), *made, printButton ? printOutput : previewOutput);
    // Any status other than Refused needs nothing more here. fieldFor may return null, and the
    // focus then stays where it is.
    if (result.status != ListingResult::Status::Refused) return;
    if (QWidget* field = fieldFor(result.focus)) field->setFocus(Qt::OtherFocusReason);
}
