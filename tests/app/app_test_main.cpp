#include "app/error_display.h"
#include "app/termination_signals.h"
#include "app/vx_application.h"
#include "data/fb/firebird_lock.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Until a test installs its own, any error that reaches the application-wide
// display fails the running test instead of opening a box nobody closes.
class UnexpectedErrors : public Prompts {
public:
    void message(MessageKind, const QString& text, const QString&) override {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
    }
    bool question(const QString& text, const QString&, DefaultAnswer) override {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    }
    std::optional<QString> inputText(const QString&, const QString& prompt, const QString&) override {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString& title, const QString&) override { return unexpectedPicker(title); }
    std::optional<QString> chooseOpenFile(const QString& title, const QString&, const QString&) override {
        return unexpectedPicker(title);
    }
    std::optional<QString> chooseSaveFile(const QString& title, const QString&, const QString&) override {
        return unexpectedPicker(title);
    }
    bool setupPrinter(QPrinter&) override {
        ADD_FAILURE() << "unexpected printer dialog";
        return false;
    }

private:
    static std::optional<QString> unexpectedPicker(const QString& title) {
        ADD_FAILURE() << "unexpected picker: " << title.toStdString();
        return std::nullopt;
    }
};

}  // namespace

// These tests run under the program's own application object, so an
// exception escaping an event handler takes the path it takes in the program.
// (This main replaces the shared test main of the support library.)
int main(int argc, char** argv) {
    blockTerminationSignals();  // as the program does, before any thread starts
    fb::prepareEmbeddedLockFolder();  // as the program does before its first Firebird call
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VxApplication app(argc, argv);
    UnexpectedErrors unexpected;
    app.setPrompts(&unexpected);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
