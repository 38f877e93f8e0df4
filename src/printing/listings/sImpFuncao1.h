#pragma once

#include "printing/report/report.h"

// The function listing: per function a line with its code, name, post, CBO
// and GFIP code and, below it, its activity requirements over as many lines
// as they need, ruled below.
class TfrmImpFuncao1 {
public:
    TfrmImpFuncao1(report::Rows funcoes, const QString& empresa);

    report::Report& RLReport1() { return RLReport1_; }
    // The requirements band: shown for the analytic type, hidden for the synthetic.
    report::Band& requisitos() { return *requisitos_; }
    report::Report take() { return std::move(RLReport1_); }

private:
    report::Report RLReport1_;
    report::Band* requisitos_ = nullptr;
};
