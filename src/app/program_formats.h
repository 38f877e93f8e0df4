#pragma once

#include <QLocale>

class QCoreApplication;
class QTranslator;

// Every screen and report writes dates as dd/MM/yyyy, decimals with "," and
// thousands with ".", whatever the machine's own settings are: the users
// read and type them the Brazilian way.
QLocale programLocale();

// Makes programLocale() the default of every QLocale the program creates.
void applyProgramFormats();

// Two-digit years are read by the date fields themselves (data/date_entry.h).

// Qt's own texts (the buttons "Sim", "Não", "Cancelar" of the standard boxes,
// the printer and file dialogs) in Brazilian Portuguese, from the
// translations installed with Qt. The translator belongs to `app`; null when
// the translations are not installed, and Qt then speaks English.
QTranslator* translateQtIntoPortuguese(QCoreApplication& app);
