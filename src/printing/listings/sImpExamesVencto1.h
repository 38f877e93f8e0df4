#pragma once

#include "printing/report/report.h"

// The overdue-exams listing: per exam the PPP code, the worker's name, the
// exam (its nature and type), its date and its due date on one line, its
// description below over the full width, ruled below. `scope` says in the
// page header what the listing covers.
class TfrmImpExamesVencto1 {
public:
    TfrmImpExamesVencto1(report::Rows vencidos, const QString& empresa, const QString& scope);

    report::Report& RLReport1() { return RLReport1_; }
    report::Report take() { return std::move(RLReport1_); }

private:
    report::Report RLReport1_;
};
