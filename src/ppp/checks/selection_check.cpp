/*
 * Gives a selection dialog two uses of the checks: verificaSelecao shows every finding in a modal
 * findings window, and imprimeApesarDosErros counts only errors and asks before printing when
 * there are any. Warnings alone never bring the question up.
 */
#include "ppp/checks/selection_check.h"

#include "data/prompts.h"
#include "data/sDM.h"
#include "ppp/checks/ppp_checker.h"
#include "ppp/checks/sMovVerifica.h"

void verificaSelecao(TfrmDM& dm, const PppSelection& selection, PppFormModel model, QWidget* parent) {
    TfrmMovVerifica window(dm, parent);
    window.setModel(model);
    window.setResults(checkPpps(dm.IBTransaction1(), selection, model));
    window.exec();
}

QString perguntaImprimirComErros(int erros, int ppps) {
    const QString subject = ppps == 1 ? QStringLiteral("O PPP selecionado tem") : QStringLiteral("Os PPPs selecionados têm");
    const QString count = erros == 1 ? QStringLiteral("1 erro") : QStringLiteral("%1 erros").arg(erros);
    return QStringLiteral("%1 %2 (use \"Verificar\" para vê-los).\rDeseja imprimir assim mesmo?").arg(subject, count);
}

bool imprimeApesarDosErros(TfrmDM& dm, const PppSelection& selection, PppFormModel model) {
    // The check runs anew here, through the data module's transaction, even if the findings were
    // just shown.
    const PppCheckTotals found = totals(checkPpps(dm.IBTransaction1(), selection, model));
    if (found.erros == 0) return true;
    // A PPP issued wrong goes to the worker and the authority: Enter does
    // not print it.
    return dm.prompts().question(perguntaImprimirComErros(found.erros, found.ppps), {}, DefaultAnswer::No);
}
