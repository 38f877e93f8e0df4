#include "app/error_display.h"
#include "app/program_formats.h"
#include "app/sPrincipal.h"
#include "app/termination_signals.h"
#include "app/vx_application.h"
#include "controls/input_aids.h"
#include "data/fb/firebird_lock.h"
#include "data/fb/interruption.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/sDM.h"

// Started by the suite's launcher: VxPPP USER PASSWORD FIRMA CPF_CNPJ NOME|DA|EMPRESA
int main(int argc, char** argv) {
    blockTerminationSignals();
    fb::prepareEmbeddedLockFolder();

    VxApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VxPPP"));
    translateQtIntoPortuguese(app);
    // The application title is not set as Qt's display name: Qt would append
    // it to the main window's caption, which the program sets exactly. The
    // message boxes carry the title themselves.

    // Ctrl+C, kill and the end of the session end the program at any
    // moment: in its windows as "Sair" does, and in a message box of the
    // start (a damaged VxPPP.ini, a database that cannot be opened) too.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received,
                     [](int signal) { QCoreApplication::exit(128 + signal); });
    try {
        TfrmDM frmDM(app.prompts(), QCoreApplication::applicationDirPath());
        TfrmPrincipal frmPrincipal(frmDM, QCoreApplication::arguments().mid(1));
        QObject::connect(&terminationSignals, &TerminationSignals::received, &frmPrincipal,
                         &TfrmPrincipal::endProgramOnSignal);
        // The main window has written the colour defaults by now.
        installInputAids(app, colourFromSetting(IniFile(frmDM.pppIniPath()).value(kSectionAmbiente, kKeyCorFocus)));
        frmPrincipal.show();
        frmPrincipal.activateWindow();
        // Destroyed in reverse order: the main window, then the data module,
        // which rolls back what no screen committed and closes the connection.
        const int status = frmPrincipal.isEnding() ? frmPrincipal.exitStatus() : app.exec();
        // A signal that cut the first steps short may have ended the program
        // through their own way out ("Sair"), before its turn in the event
        // loop: it still ends as the signal asked.
        const int signal = fb::interruptionSignal();
        return signal != 0 ? 128 + signal : status;
    } catch (...) {
        // Before the event loop runs (an ini file that cannot be read or
        // written, a damaged one), there is no screen to go on with.
        showApplicationError(app.prompts(), std::current_exception());
        const int signal = fb::interruptionSignal();
        return signal != 0 ? 128 + signal : 1;
    }
}
