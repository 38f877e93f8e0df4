#pragma once

namespace fb {

// The client library installs handlers of its own for SIGINT and SIGTERM at
// its first attachment (a refused one included). They stop the library's
// work and let the process run on, so a program whose user presses Ctrl+C,
// runs kill, or logs out would keep running with every database call
// failing. A program that ends itself on a signal registers its handler
// here: it is installed at once, and again after every attachment, so it is
// the one that runs.
using SignalHandler = void (*)(int);
void keepSignalHandler(int signal, SignalHandler handler);
// Stops keeping the handler and restores the default action of `signal`.
void releaseSignalHandler(int signal);

namespace detail {

// Put around an attachment: the kept handlers are back when it ends,
// whether the attachment succeeded or not.
class SignalHandlersKept {
public:
    SignalHandlersKept() = default;
    ~SignalHandlersKept();
    SignalHandlersKept(const SignalHandlersKept&) = delete;
    SignalHandlersKept& operator=(const SignalHandlersKept&) = delete;
};

}  // namespace detail
}  // namespace fb
