/*
 * Allows the PPP editor only when the data module's company query is not empty; otherwise it
 * points the user to Dados da Empresa.
 */
#include "app/mov_ppp_check.h"

#include "data/prompts.h"
#include "data/sDM.h"

bool companyRowExistsForPPP(TfrmDM& dm) {
    if (!dm.ibqEmpresa().isEmpty()) return true;
    dm.prompts().message(MessageKind::Information,
                         QStringLiteral("Para cadastrar um PPP\ré preciso cadastrar a empresa responsável.\r"
                                        "Menu Utilitários -> Dados da Empresa"));
    return false;
}
