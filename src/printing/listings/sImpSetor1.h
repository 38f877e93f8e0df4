#pragma once

#include "printing/report/report.h"

// The sector listing: one line per sector with its code, name and CNPJ/CEI.
class TfrmImpSetor1 {
public:
    TfrmImpSetor1(report::Rows setores, const QString& empresa);

    report::Report& RLReport1() { return RLReport1_; }
    report::Report take() { return std::move(RLReport1_); }

private:
    report::Report RLReport1_;
};
