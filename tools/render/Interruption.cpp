#include "Interruption.h"

#include "RenderError.h"

#include <csignal>

namespace lumenharp::render
{
namespace
{
volatile std::sig_atomic_t interrupted = 0;

void noteInterruption(int signalNumber)
{
    interrupted = 1;
    std::signal(signalNumber, SIG_DFL);
}
} // namespace

void catchInterruptions()
{
    std::signal(SIGINT, noteInterruption);
    std::signal(SIGTERM, noteInterruption);
}

void stopIfInterrupted()
{
    if (interrupted != 0)
        throw RenderInterrupted("interrupted; nothing was written");
}
} // namespace lumenharp::render
