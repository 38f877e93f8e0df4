#pragma once

#include "printing/report/rows.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>

namespace fb {
class Statement;
class Transaction;
}  // namespace fb

// The PPPs of one print run, as the form reads them, on the data module's
// shared transaction: the selected PPPs (with their company) in code order,
// and for each PPP its seven detail sets, read when the form gets to it.
class PppPrintData {
public:
    // The detail sets, named as the form's row sources.
    enum class Detail { ibqCAT, ibqDesc, ibqExp, ibqExa, ibqResp, ibqMedico, ibqSumario };

    explicit PppPrintData(fb::Transaction& transaction);
    ~PppPrintData();
    PppPrintData(const PppPrintData&) = delete;
    PppPrintData& operator=(const PppPrintData&) = delete;

    // One PPP by its code. Throws (in Portuguese) when the code is not a number.
    void selectPpp(const QString& codigo);
    // Every PPP whose current sector lies between the two, both included.
    // Throws (in Portuguese) when a sector is not a number.
    void selectSectorRange(const QString& setorInicial, const QString& setorFinal);

    const report::Rows& master() const { return master_; }
    // The rows of one detail set of the PPP `masterRow` prints.
    report::Rows detail(Detail set, const report::RowView& masterRow);

    // Writes the emission date into every selected PPP. Only DT_EMISSAO of
    // each PPP is written, by its code: a change made meanwhile to the PPP on
    // another workstation stays.
    void writeEmissionDate(const QDate& emissao);

private:
    void selectMaster(const QString& condition, const QVariantMap& parameters);

    fb::Transaction& transaction_;
    report::Rows master_;
    std::array<std::unique_ptr<fb::Statement>, 7> details_;
    // The last rows read per set: blocks 13 and 14 print the same placements.
    std::array<std::pair<QVariant, report::Rows>, 7> lastRead_;
};
