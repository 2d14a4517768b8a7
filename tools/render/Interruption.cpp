#include "Interruption.h"

#include "RenderError.h"

#include <csignal>
#include <signal.h>

namespace lumenharp::render
{
namespace
{
volatile std::sig_atomic_t interrupted = 0;

void noteInterruption(int)
{
    interrupted = 1;
}

void catchSignal(int signalNumber)
{
    struct sigaction action {};
    action.sa_handler = noteInterruption;
    sigemptyset(&action.sa_mask);
    // The first signal is noted and the next one ends the program as usual. A system call the
    // signal lands in is not restarted: it returns, and the render looks at the signal then.
    action.sa_flags = SA_RESETHAND;
    sigaction(signalNumber, &action, nullptr);
}
} // namespace

void catchInterruptions()
{
    catchSignal(SIGINT);
    catchSignal(SIGTERM);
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
} // namespace lumenharp::render
