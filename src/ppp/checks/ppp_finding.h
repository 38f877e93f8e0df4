#pragma once

#include "ppp/ppp_sections.h"

#include <QString>
#include <optional>
#include <vector>

// What the check of a PPP found: "Erro" where the issued document would be
// wrong or refused, "Aviso" where it is likely wrong but may be meant so.
enum class FindingLevel { Erro, Aviso };

QString levelName(FindingLevel level);

struct PppFinding {
    FindingLevel level = FindingLevel::Erro;
    QString item;  // the form's item number: "6", "13.1", "20.2"
    QString text;  // a Portuguese sentence that names the value
    // The section row it is about; none for the master's items.
    std::optional<Section> section;
    int rowCode = 0;
};

// One checked PPP.
struct PppCheckResult {
    int codigo = 0;
    QString nome;
    std::vector<PppFinding> findings;

    int count(FindingLevel level) const;
};

// The form's order of items as a number to sort by: "6" before "13" before
// "13.1" before "13.10" before "20.1".
int itemOrder(const QString& item);
