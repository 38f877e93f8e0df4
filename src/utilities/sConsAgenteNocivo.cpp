/*
 * Sets up the Table 24 lookup on RecordLookupWindow, listing GRUPO as well as CODIGO and NOME.
 */
#include "utilities/sConsAgenteNocivo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

const QString TfrmConsAgenteNocivo::kCaption = QStringLiteral("Agentes Nocivos (Tabela 24)");

TfrmConsAgenteNocivo::TfrmConsAgenteNocivo(TfrmDM& dm, QWidget* parent)
    : RecordLookupWindow(dm, kCaption, QStringLiteral("select CODIGO, NOME, GRUPO from AGENTE_NOCIVO order by CODIGO"),
                         parent) {
    setObjectName(QStringLiteral("frmConsAgenteNocivo"));
    // Names are searched more often than codes here.
    ComboCampo()->setCurrentText(QStringLiteral("NOME"));
    setFocusOnShow(Edit1());
    resize(900, 560);
    // Column 1, NOME in the query's order, takes the spare width.
    DBGrid1()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}
