/*
 * Provides the overdue-exams dialog: two date boxes preset to the first and last days of the
 * current month. Their texts become the OverdueExamsOptions of the listing each button run makes.
 * A refusal on either date sends the focus back to that box.
 */
#include "printing/listings/sImpExamesVencto.h"

#include "printing/date_box.h"
#include "printing/listings/listing_texts.h"

#include <QDate>

using namespace listingtext;

TfrmImpExamesVencto::TfrmImpExamesVencto(TfrmDM& dm, QWidget* parent)
    : ListingDialog(dm, kExamesCaption, parent), dataInicial_(new DateBox(this)), dataFinal_(new DateBox(this)) {
    setObjectName(QStringLiteral("frmImpExamesVencto"));
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    dataInicial_->setDate(first);
    // The first of next month less one day is this month's last: 28 or 29 in February, 30 or 31
    // otherwise.
    dataFinal_->setDate(first.addMonths(1).addDays(-1));
    addRow(kDataInicial, dataInicial_);
    addRow(kDataFinal, dataFinal_);
    finish({400, 180});
}

OverdueExamsOptions TfrmImpExamesVencto::options() const { return {dataInicial_->text(), dataFinal_->text()}; }

std::unique_ptr<Listing> TfrmImpExamesVencto::listing() const {
    return std::make_unique<OverdueExamsListing>(options());
}

QWidget* TfrmImpExamesVencto::fieldFor(ListingField field) const {
    if (field == ListingField::DataInicial) return dataInicial_;
    if (field == ListingField::DataFinal) return dataFinal_;
    // Other fields have no box here, and run then leaves the focus where it is.
    return nullptr;
}
