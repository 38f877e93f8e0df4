#pragma once

// The only header that includes the Firebird API; the rest of the program
// never sees its raw interfaces.
#include <firebird/Interface.h>

#include <QString>

namespace fb::detail {

Firebird::IMaster* master();
Firebird::IUtil* util();

// Converts the error held by a status into DbError and throws it.
[[noreturn]] void throwDbError(const Firebird::IStatus* status);

// Runs `call` with a throwing status wrapper, turning the API's exception
// into our DbError.
template <class Call>
auto guarded(Call&& call) {
    Firebird::ThrowStatusWrapper status(master()->getStatus());
    struct Disposer {
        Firebird::ThrowStatusWrapper& s;
        ~Disposer() { s.dispose(); }
    } disposer{status};
    try {
        return call(&status);
    } catch (const Firebird::FbException& e) {
        throwDbError(e.getStatus());
    }
}

// A status wrapper for cleanup paths that must not throw.
class QuietStatus {
public:
    QuietStatus() : status_(master()->getStatus()) {}
    ~QuietStatus() { status_.dispose(); }
    Firebird::CheckStatusWrapper* operator&() { return &status_; }
    bool failed() const { return status_.getState() & Firebird::IStatus::STATE_ERRORS; }

private:
    Firebird::CheckStatusWrapper status_;
};

}  // namespace fb::detail
