#pragma once

#include "payroll/dbf_table.h"

#include <QString>
#include <optional>

class Dataset;
class Prompts;

// The start of F8 on "Funcionário na Folha": for a company integrated with
// the payroll, and when the user wants it, the payroll's employee table of
// the company's folder (the ini's FIRMA followed by the company's
// CAMINHO_FO), opened read-only with its indexes, in admission-date order.
// Nothing when the company is not integrated or the user says no; when the
// folder or the table cannot be opened the user is told and nothing comes
// back either.
std::optional<payroll::DbfTable> openPayrollEmployees(const Dataset& empresa, const QString& firmaIniValue,
                                                      Prompts& prompts);
