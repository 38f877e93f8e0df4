#include "data/fb/firebird_lock.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test binary gets a QApplication (on the offscreen platform under
// ctest), so widgets and Qt's event loop are available where needed.
int main(int argc, char** argv) {
    fb::prepareEmbeddedLockFolder();  // as the program does before its first Firebird call
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
