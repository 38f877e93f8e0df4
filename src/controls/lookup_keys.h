#pragma once

#include <Qt>
#include <QString>

class QKeyEvent;

// The keys of every lookup and search window, the same everywhere and
// written on the buttons they press: F2 searches (where the window has a
// search button), F3 confirms the row, F4 closes without taking one. Enter
// on a focused button presses it, and Enter in the list of rows confirms.
namespace lookupkeys {

inline constexpr Qt::Key kLocalizar = Qt::Key_F2;
inline constexpr Qt::Key kConfirma = Qt::Key_F3;
inline constexpr Qt::Key kCancela = Qt::Key_F4;

inline const QString kConfirmaCaption = QStringLiteral("F3 - Confirma");
inline const QString kCancelaCaption = QStringLiteral("F4 - Cancelar");

// A plain press of `key`: no Shift, Ctrl or Alt.
bool isPlain(const QKeyEvent* event, Qt::Key key);
// A plain Enter, from either key.
bool isEnter(const QKeyEvent* event);

}  // namespace lookupkeys
