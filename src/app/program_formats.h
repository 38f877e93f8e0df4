#pragma once

#include <QLocale>

// Every screen and report writes dates as dd/MM/yyyy, decimals with "," and
// thousands with ".", whatever the machine's own settings are: the users
// read and type them the Brazilian way.
QLocale programLocale();

// Makes programLocale() the default of every QLocale the program creates.
void applyProgramFormats();

// A year typed with two digits, read into the hundred years that begin 50
// years before `currentYear` (in 2015: 1965 to 2064). `yy` is 0..99.
int expandTwoDigitYear(int yy, int currentYear);
