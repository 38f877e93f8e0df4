#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

// Long work run from the event loop a slice at a time, so that its window
// repaints and hears "Cancelar" and Esc between slices. `advance` does up
// to a slice of the work and says whether any is left; `sliceDone` shows
// the progress after each slice; `finished` runs once, after the last.
class SlicedRun {
public:
    using Advance = std::function<bool(std::chrono::milliseconds slice)>;

    SlicedRun(Advance advance, std::function<void()> sliceDone, std::function<void()> finished);

    // The first slice runs on the event loop's next turn.
    void start() { timer_.start(); }
    // No slice runs after this; cancelling the work itself is the caller's.
    void stop() { timer_.stop(); }
    // How long a slice may take before the event loop has its turn.
    void setSlice(std::chrono::milliseconds slice) { slice_ = slice; }

private:
    void runSlice();

    Advance advance_;
    std::function<void()> sliceDone_;
    std::function<void()> finished_;
    QTimer timer_;
    std::chrono::milliseconds slice_{40};
};
