/*
 * Builds the sector lookup window over the code and name of every SETOR row, in code order.
 */
#include "utilities/sUtiConsSetor.h"

TfrmUtiConsSetor::TfrmUtiConsSetor(TfrmDM& dm, QWidget* parent)
    : RecordLookupWindow(dm, QStringLiteral("Consulta de setores"),
                         QStringLiteral("select CODIGO, NOME from SETOR order by CODIGO"), parent) {
    setObjectName(QStringLiteral("frmUtiConsSetor"));
}
