#pragma once

#include <QTest>
#include <functional>
#include <memory>

// A payroll window on the fixture's company (`Base`): opened active, as the
// ribbon opens it, and closed before the company goes.
template <class Window, class Base>
class PayrollWindowTest : public Base {
public:
    void TearDown() override {
        window.reset();
        Base::TearDown();
    }

    Window& openWindow() {
        window = std::make_unique<Window>(*this->dm);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    // The window works from the event loop: waits for it, at most ten seconds.
    bool waitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) QTest::qWait(5);
        return done();
    }

    std::unique_ptr<Window> window;
};
