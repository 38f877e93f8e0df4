#pragma once

#include "ppp/checks/ppp_check_reader.h"
#include "ppp/ppp_form_model.h"

class QWidget;
class TfrmDM;

// The check of a selection of PPPs (one PPP, or a range of current sectors)
// for a dialog that works on such a selection, as the print dialog does.

// "Verificar": the findings of the selection on `model` in the findings
// window, shown modally over `parent`.
void verificaSelecao(TfrmDM& dm, const PppSelection& selection, PppFormModel model, QWidget* parent);

// Asked once before printing on `model`: when the selection has errors,
// whether to print anyway. True when printing goes on; printing is never
// refused.
bool imprimeApesarDosErros(TfrmDM& dm, const PppSelection& selection, PppFormModel model);

// "Os PPPs selecionados têm 3 erros (use \"Verificar\" para vê-los).\rDeseja imprimir assim mesmo?"
QString perguntaImprimirComErros(int erros, int ppps);
