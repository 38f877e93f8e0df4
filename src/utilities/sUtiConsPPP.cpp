/*
 * Builds the PPP lookup window over the code and name of every MOV row, in code order.
 */
#include "utilities/sUtiConsPPP.h"

TfrmUtiConsPPP::TfrmUtiConsPPP(TfrmDM& dm, QWidget* parent)
    : RecordLookupWindow(dm, QStringLiteral("Consulta de PPP"),
                         QStringLiteral("select codigo,nome from MOV order by codigo"), parent) {
    setObjectName(QStringLiteral("frmUtiConsPPP"));
}
