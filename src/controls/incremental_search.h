#pragma once

#include <QString>
#include <chrono>
#include <functional>

class LookupRows;

// The F2 search of the lookup windows, without the window. Its state is what
// the search button shows: a new search, a search that found a row and looks
// further on the next press, or a scan in progress that the next press stops.
//
// A press first tries the rows' quick locate (only for a new search); when
// that finds nothing, or when looking further, it scans the rows for the
// normalised text anywhere in the field, from the first row or from the row
// after the current one. While it scans, `letInputThrough` is called every
// time slice so that the window can take a click on "Parar" or F2 (which
// come back here as a press, or as requestStop). The rows' current row only
// moves when the scan ends, so the grid stays still meanwhile.
class IncrementalSearch {
public:
    enum class State { Locate, Next, Running };
    enum class Outcome {
        Located,        // the quick locate found a row
        Found,          // the scan found a row
        NotFound,       // a new search found nothing
        EndOfTable,     // looking further found nothing more
        Stopped,        // the scan was asked to stop
        StopRequested,  // this press asked a running scan to stop
    };

    static QString caption(State state);
    // The message box a search ends with; empty when it ends without one.
    static QString message(Outcome outcome);

    explicit IncrementalSearch(LookupRows& rows) : rows_(rows) {}

    State state() const { return state_; }
    bool running() const { return state_ == State::Running; }

    // One press of F2 with the field chosen and the text typed.
    Outcome press(const QString& field, const QString& text);
    void requestStop() { stopRequested_ = true; }
    // A new field or text starts a new search; a running scan is not touched.
    void restart();

    // How often the scan lets pending input through; zero lets it through
    // after every row.
    void setInputSlice(std::chrono::milliseconds slice) { slice_ = slice; }
    std::function<void()> letInputThrough;
    std::function<void(State)> stateChanged;

private:
    void setState(State state);
    Outcome scan(int column, const QString& text, State remembered);

    LookupRows& rows_;
    State state_ = State::Locate;
    bool stopRequested_ = false;
    std::chrono::milliseconds slice_{10};
};
