#include "ppp/editor/payroll_pull.h"

#include "data/dataset/dataset.h"
#include "data/prompts.h"
#include "payroll/payroll_paths.h"
#include "ppp/editor/ppp_texts.h"

std::optional<payroll::DbfTable> openPayrollEmployees(const Dataset& empresa, const QString& firmaIniValue,
                                                      Prompts& prompts) {
    if (!empresa.isOpen() || empresa.row() < 0) return std::nullopt;
    if (empresa.text(QStringLiteral("INTEGRADO_FO")).trimmed() != QLatin1String("S")) return std::nullopt;
    const QString caminho = empresa.text(QStringLiteral("CAMINHO_FO")).trimmed();
    if (caminho.isEmpty()) return std::nullopt;
    if (!prompts.question(ppptext::kPerguntaFolha)) return std::nullopt;
    try {
        payroll::DbfTable funciona(payroll::payrollFolder(firmaIniValue, caminho), QStringLiteral("Funciona"));
        // The first index listed orders the table: by admission date.
        funciona.openIndexes({QStringLiteral("FODATFUN"), QStringLiteral("FONOMFUN"), QStringLiteral("FOCODFUN")});
        return funciona;
    } catch (const std::exception&) {
        // The user cannot act on the table layer's details; the folder is
        // what to check.
        prompts.message(MessageKind::Error, ppptext::kErroFolha);
        return std::nullopt;
    }
}
