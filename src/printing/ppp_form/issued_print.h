#pragma once

#include <QDate>
#include <QString>

namespace fb {
class Transaction;
}

namespace report {
class Report;
class Rows;
}  // namespace report

// What a print run of the PPP form does with the finalized PPPs among its
// rows (`master`, with MOV's CODIGO, STATUS and NOME): each prints as it was
// issued, from the pages stored when it was finalized. A run of one such
// PPP is that document: saved as PDF it is the stored PDF, byte for byte,
// and the preview says "PPP finalizado em …: documento emitido". A PPP
// finalized before documents were kept prints from its data, and the
// preview says so. The emission date of a finalized PPP is never written
// (PppPrintData::writeEmissionDate).
void printFinalizedAsIssued(report::Report& form, const report::Rows& master, fb::Transaction& transaction);

// Why `emissao` cannot stand on the PPPs of `master` that are not finalized:
// it comes after today, or before the admission of some (named, up to five);
// empty when it can.
QString emissionRefusal(const QDate& emissao, const QDate& today, const report::Rows& master);
