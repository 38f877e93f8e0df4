#pragma once

#include "ppp/ppp_finding.h"

class QToolButton;
class QWidget;
class TfrmMovPPP1;

// The editor's "Verificar" button, drawn like the navigator's buttons it
// stands beside.
QToolButton* makeVerificarButton(QWidget* parent);

// "Verificar" of the PPP editor: checks the PPP on screen as it stands, what
// was typed and not yet saved included, and shows the findings beside the
// editor. The window stays open while the user mends the PPP; pressing
// "Verificar" again checks anew in the same window.
void verificaPppDoEditor(TfrmMovPPP1& editor);

// Moves the editor to where `finding` points: the section grid and its row,
// or the master's field of the item. Findings of a PPP other than the one on
// screen are left alone.
void mostraAchadoNoEditor(TfrmMovPPP1& editor, int codigo, const PppFinding& finding);
