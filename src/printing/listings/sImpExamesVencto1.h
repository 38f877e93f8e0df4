#pragma once

#include "printing/report/report.h"

// The overdue-exams listing: per exam the PPP code, the worker's name, the
// exam's date and its due date on one line, its description below over the
// full width, ruled below.
class TfrmImpExamesVencto1 {
public:
    TfrmImpExamesVencto1(report::Rows vencidos, const QString& empresa);

    report::Report& RLReport1() { return RLReport1_; }
    report::Report take() { return std::move(RLReport1_); }

private:
    report::Report RLReport1_;
};
