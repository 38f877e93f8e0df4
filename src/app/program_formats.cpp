#include "app/program_formats.h"

QLocale programLocale() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

void applyProgramFormats() { QLocale::setDefault(programLocale()); }
