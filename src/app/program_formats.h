#pragma once

#include <QLocale>

// Every screen and report writes dates as dd/MM/yyyy, decimals with "," and
// thousands with ".", whatever the machine's own settings are: the users
// read and type them the Brazilian way.
QLocale programLocale();

// Makes programLocale() the default of every QLocale the program creates.
void applyProgramFormats();

// Two-digit years are read by the date fields themselves (controls/date_entry.h).
