/*
 * Drives each slice from a zero-interval single-shot timer. The timer is restarted after every
 * slice that reports more work, and finished_ runs once no work is left.
 */
#include "controls/sliced_run.h"

SlicedRun::SlicedRun(Advance advance, std::function<void()> sliceDone, std::function<void()> finished)
    : advance_(std::move(advance)), sliceDone_(std::move(sliceDone)), finished_(std::move(finished)) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { runSlice(); });
}

void SlicedRun::runSlice() {
    const bool more = advance_(slice_);
    sliceDone_();
    if (more) timer_.start();
    else finished_();
}
