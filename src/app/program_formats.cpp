/*
 * Fixes the program's locale at Portuguese, Brazil, makes it the QLocale default, and installs
 * Qt's own Portuguese translation when it is installed with Qt.
 */
#include "app/program_formats.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale programLocale() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

void applyProgramFormats() { QLocale::setDefault(programLocale()); }

QTranslator* translateQtIntoPortuguese(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(programLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Nothing is installed then, and the caller gets null.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
