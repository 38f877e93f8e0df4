#pragma once

#include <QColor>
#include <QString>

class QApplication;
class QWidget;

// The default highlight of the control that has the focus ("clInfoBk").
inline const QColor kClInfoBk{0xFF, 0xFF, 0xE1};

// A colour as the ini file writes it ("CorFocus"): a colour constant name
// such as "clInfoBk" or "clYellow", a hexadecimal "$00BBGGRR" or a decimal
// number in the same blue-green-red order. `fallback` for anything else.
QColor colourFromSetting(const QString& value, QColor fallback = kClInfoBk);

// Aids for every screen, installed once on the application:
//  - Enter in a one-line edit, a combo box or a spin or date box moves the
//    focus on as Tab does (not in multi-line texts, buttons or grids, and not
//    in Qt's standard boxes, where Enter means OK);
//  - Enter on a push or tool button that has the focus presses it (a ribbon
//    button, a navigator button, Confirma of a search window), whether or
//    not the window has a default button;
//  - the edit-type control that has the focus gets `focusColour` as its
//    background, and its own colour back when it loses the focus.
// Hints are the controls' tool tips, which Qt shows by itself.
// Installing again only changes the colour.
void installInputAids(QApplication& app, QColor focusColour);

// Whether Enter moves the focus on from this widget.
bool enterMovesFocus(const QWidget* widget);
// Whether Enter presses this widget.
bool enterPressesButton(const QWidget* widget);
