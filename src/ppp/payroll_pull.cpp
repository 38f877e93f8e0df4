/*
 * Opens the payroll "Funciona" table for the current company after asking the user first. Every
 * path that cannot open it returns nullopt: no current company row, a company not marked
 * integrated ("S"), a blank path, a "no" answer, or a failure to open the table.
 */
#include "ppp/payroll_pull.h"

#include "data/dataset/dataset.h"
#include "data/prompts.h"
#include "payroll/payroll_paths.h"
#include "ppp/ppp_texts.h"

std::optional<payroll::DbfTable> openPayrollEmployees(const Dataset& empresa, const QString& firmaIniValue,
                                                      Prompts& prompts) {
    if (!empresa.isOpen() || empresa.row() < 0) return std::nullopt;
    if (empresa.text(QStringLiteral("INTEGRADO_FO")).trimmed() != QLatin1String("S")) return std::nullopt;
    const QString caminho = empresa.text(QStringLiteral("CAMINHO_FO")).trimmed();
    if (caminho.isEmpty()) return std::nullopt;
    // The question comes only after the company checks, so a company that is not integrated is
    // never asked about.
    if (!prompts.question(ppptext::kPerguntaFolha)) return std::nullopt;
    try {
        // The folder comes from payrollFolder, built from the firm's INI value and the company's
        // path.
        return payroll::DbfTable(payroll::payrollFolder(firmaIniValue, caminho), QStringLiteral("Funciona"));
    } catch (const std::exception&) {
        // The user cannot act on the table layer's details; the folder is
        // what to check.
        prompts.message(MessageKind::Error, ppptext::kErroFolha);
        return std::nullopt;
    }
}
