#pragma once

#include "data/sDM.h"

#include <QChar>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QWidget;

// Opens a screen the way every ribbon action does: a fresh instance over
// `parent`, shown modally, destroyed as soon as it closes. So at most one
// screen is open over the main window, each opening starts clean, and
// nothing of a closed screen survives. A connection lost while no screen was
// open (the server restarted) is made anew first.
//
// `Screen` is a QDialog built as Screen(TfrmDM&, QWidget* parent) that does
// not delete itself on close; it
// prepares itself with ConfiguraComponentesFormulario in its constructor,
// which lets it see keys before its controls (Esc closes it). `setup`, when
// given, runs on the new screen before it is shown. A screen that needs more
// to open than the data module (the company's data window wants the company
// of the command line) gets it through `screenArguments`, after the parent.
template <class Screen, class... ScreenArguments>
void AbreTela(TfrmDM& dm, QWidget* parent, const std::function<void(Screen&)>& setup = {},
              ScreenArguments&&... screenArguments) {
    dm.reattachWhenLost();
    const auto screen = std::make_unique<Screen>(dm, parent, std::forward<ScreenArguments>(screenArguments)...);
    if (setup) setup(*screen);
    screen->exec();
}

// The print-variant actions open the PPP print dialog for one part of the
// form: the caption names the part and `PPPemPartes` is 'A' (administrative),
// 'E' (work engineer) or 'M' (work physician).
template <class PrintDialog>
void AbreTelaPPPemPartes(TfrmDM& dm, QWidget* parent, const QString& caption, QChar part) {
    AbreTela<PrintDialog>(dm, parent, [&](PrintDialog& dialog) {
        dialog.setWindowTitle(caption);
        dialog.PPPemPartes = part;
    });
}
