#pragma once

#include "ppp/checks/ppp_finding.h"
#include "ppp/ppp_form_model.h"

class PppEditorData;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QWidget;
struct PppPageControls;

// What the check needs of the editor on screen: its data, its fields and
// grids, and the page that shows them. The editor hands it over, so this
// file needs nothing of the editor's class.
struct EditorOnScreen {
    QWidget* window;
    PppEditorData& data;
    const PppPageControls& controls;
    QTabWidget* pages;
    QWidget* cadastroPage;
    QScrollArea* scrollArea;
};

// The editor's "Verificar" button, drawn like the navigator's buttons it
// stands beside.
QToolButton* makeVerificarButton(QWidget* parent);

// "Verificar" of the PPP editor: checks the PPP on screen as it stands, what
// was typed and not yet saved included, on the model of the form the print
// dialog chose last (savedFormModel), and shows the findings beside the
// editor. The window stays open while the user mends the PPP; pressing
// "Verificar" again checks anew in the same window.
void verificaPppDoEditor(const EditorOnScreen& editor);

// The PPP was saved: a findings window still open beside the editor checks it
// again, so that what was mended leaves the list. Nothing else moves.
void reverificaPppDoEditor(const EditorOnScreen& editor);

// Moves the editor to where `finding` points: the section grid and its row,
// or the master's field of the item as `model` numbers it, in the active
// editor. Findings of a PPP other than the one on screen are left alone.
void mostraAchadoNoEditor(const EditorOnScreen& editor, int codigo, const PppFinding& finding, PppFormModel model);
