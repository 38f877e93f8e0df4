#include "controls/incremental_search.h"

#include "controls/lookup_rows.h"
#include "controls/search_normalization.h"

#include <QElapsedTimer>

namespace {

// Reading the clock costs little, but not nothing: between checks the scan
// looks at this many rows.
constexpr int kRowsBetweenClockChecks = 64;

}  // namespace

QString IncrementalSearch::caption(State state) {
    switch (state) {
    case State::Locate: return QStringLiteral("F2 - Localizar");
    case State::Next: return QStringLiteral("F2 - Próximo...");
    case State::Running: return QStringLiteral("Parar");
    }
    return {};
}

QString IncrementalSearch::message(Outcome outcome) {
    switch (outcome) {
    case Outcome::NotFound: return QStringLiteral("Registro não encontrado!");
    case Outcome::EndOfTable: return QStringLiteral("Fim do cadastro!");
    default: return {};
    }
}

void IncrementalSearch::setState(State state) {
    if (state_ == state) return;
    state_ = state;
    if (stateChanged) stateChanged(state_);
}

void IncrementalSearch::restart() {
    if (state_ == State::Next) setState(State::Locate);
}

IncrementalSearch::Outcome IncrementalSearch::press(const QString& field, const QString& text) {
    if (state_ == State::Running) {
        requestStop();
        return Outcome::StopRequested;
    }
    const int column = rows_.columnIndex(field);
    if (state_ == State::Locate && rows_.quickLocate(field, text)) {
        setState(State::Next);
        return Outcome::Located;
    }
    return scan(column, text, state_);
}

IncrementalSearch::Outcome IncrementalSearch::scan(int column, const QString& text, State remembered) {
    const QString wanted = normalizeForSearch(text);
    const int count = rows_.rowCount();
    int row = remembered == State::Locate ? 0 : rows_.currentRow() + 1;
    stopRequested_ = false;
    setState(State::Running);

    int found = -1;
    QElapsedTimer clock;
    clock.start();
    int sinceCheck = 0;
    try {
        for (; row < count && !stopRequested_; ++row) {
            if (rows_.scanMatches(row, column, wanted)) {
                found = row;
                break;
            }
            if (slice_.count() == 0 || ++sinceCheck == kRowsBetweenClockChecks) {
                sinceCheck = 0;
                if (letInputThrough && clock.elapsed() >= slice_.count()) {
                    letInputThrough();
                    clock.restart();
                }
            }
        }
    } catch (...) {
        // A search that failed must not leave the button on "Parar".
        setState(remembered);
        throw;
    }

    // As a table cursor would: on the row found, on the row the scan had
    // reached when stopped, on the last row when it ran off the end.
    if (found >= 0) {
        rows_.setCurrentRow(found);
        setState(State::Next);
        return Outcome::Found;
    }
    if (count > 0) rows_.setCurrentRow(qMin(row, count - 1));
    if (stopRequested_) {
        setState(remembered);
        return Outcome::Stopped;
    }
    setState(State::Locate);
    return remembered == State::Next ? Outcome::EndOfTable : Outcome::NotFound;
}
