#pragma once

#include "ppp/checks/ppp_check_reader.h"
#include "printing/report/rows.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <array>
#include <memory>

namespace fb {
class Statement;
class Transaction;
}  // namespace fb

// The PPPs of one print run, as the form reads them, on the data module's
// shared transaction: the selected PPPs (with their company) in code order,
// and for each PPP its seven detail sets. Both models of the form print
// from it: what either needs is read here, once.
//
// A section table has no index on its PPP code, so one query per PPP would
// read the whole table once per PPP. Each section is therefore read in one
// pass over the PPPs of the run, ordered by PPP and then as the form orders
// it, and handed out PPP by PPP as the form gets to them: the same rows in
// the same order, one table scan per section, and only one PPP's rows in
// memory at a time.
class PppPrintData {
public:
    // The detail sets, named as the form's row sources.
    enum class Detail { ibqCAT, ibqDesc, ibqExp, ibqExa, ibqResp, ibqMedico, ibqSumario };

    explicit PppPrintData(fb::Transaction& transaction);
    ~PppPrintData();
    PppPrintData(const PppPrintData&) = delete;
    PppPrintData& operator=(const PppPrintData&) = delete;

    // One PPP by its code, or every PPP whose current sector lies in the
    // range, both ends included.
    void select(const PppSelection& selection);

    const report::Rows& master() const { return master_; }
    // The rows of one detail set of the PPP `masterRow` prints. Asked in the
    // order of the master rows, each section is read once.
    report::Rows detail(Detail set, const report::RowView& masterRow);

    // Writes the emission date into every selected PPP not finalized. Only
    // DT_EMISSAO of each PPP is written, by its code: a change made meanwhile
    // to the PPP on another workstation stays.
    void writeEmissionDate(const QDate& emissao);

private:
    class Section;

    void selectWhere(const QString& condition, const QVariantMap& parameters);

    fb::Transaction& transaction_;
    report::Rows master_;
    std::array<std::unique_ptr<Section>, 6> sections_;
    std::unique_ptr<fb::Statement> sumario_;
    std::pair<QVariant, report::Rows> lastSumario_;
};
