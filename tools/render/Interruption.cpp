#include "Interruption.h"

#include "RenderError.h"

#include <csignal>
#include <signal.h>

namespace lumenharp::render
{
namespace
{
volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t holdingBack = 0;

// Those that end the program by default and that someone may send on purpose or by closing a
// terminal. The faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) are left to end it: after
// one, nothing the program holds can be trusted to clean up.
constexpr int stopRequests[] = { SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR, SIGSTKFLT };

void setAction(int signalNumber, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a system call the signal lands in returns, and the render looks at the
    // signal then.
    action.sa_flags = 0;
    sigaction(signalNumber, &action, nullptr);
}

void setEveryStopRequest(void (*handler)(int))
{
    for (const auto signalNumber : stopRequests)
        setAction(signalNumber, handler);
    // The real-time signals end the program by default too.
    for (auto signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber)
        setAction(signalNumber, handler);
}

// Only async-signal-safe calls in here: a flag and sigaction.
void noteInterruption(int)
{
    interrupted = 1;
    // The next signal, of whatever kind, ends the program as it would have.
    if (holdingBack == 0)
        setEveryStopRequest(SIG_DFL);
}
} // namespace

void catchInterruptions()
{
    setEveryStopRequest(noteInterruption);
    // A closed pipe then makes the write fail with EPIPE, which the render reports in words.
    std::signal(SIGPIPE, SIG_IGN);
}

bool wasInterrupted()
{
    return interrupted != 0;
}

void stopIfInterrupted()
{
    if (interrupted != 0)
        throw RenderInterrupted("interrupted; nothing was written");
}

SignalsHeldBack::SignalsHeldBack()
{
    holdingBack = 1;
    setEveryStopRequest(noteInterruption);
}

SignalsHeldBack::~SignalsHeldBack()
{
    holdingBack = 0;
    if (interrupted != 0)
        setEveryStopRequest(SIG_DFL);
}
} // namespace lumenharp::render
