#pragma once

#include "payroll_tables.h"

#include <QString>

// The company and the payroll the import and synchronisation benchmarks
// share: 30 sectors, 100 functions with three default exposures each, and
// employees spread over them.
namespace payroll_bench {

constexpr int kSectors = 30;
constexpr int kFunctions = 100;
constexpr int kExposuresPerFunction = 3;

// Payroll employee `i`, with every field filled as an office's payroll has it.
payroll_tables::Funciona employee(int i);

// A company database in `folder` with the company row (integrated with the
// payroll in "firma1") and the registries the employees refer to; its path.
QString prepareTemplate(const QString& folder);

// A fresh copy of the template beside it, named `name`; its path.
QString copyOf(const QString& templatePath, const QString& name);

}  // namespace payroll_bench
