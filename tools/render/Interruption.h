#pragma once

// Signals during a render. Every signal whose default is to end the program (Ctrl-C's SIGINT,
// SIGTERM, a closed terminal's SIGHUP, SIGUSR1, SIGALRM and the rest) is treated as a request
// to stop: the render stops at the next block and removes its temporary files instead of dying
// with them on disk. A second signal ends the program at once, as usual. A reader that closes
// the pipe the WAV goes into raises no signal: the write fails, and the render reports it.
namespace lumenharp::render
{
void catchInterruptions();

bool wasInterrupted();

// Throws RenderInterrupted once a signal has arrived.
void stopIfInterrupted();

// While one lives, every signal is only noted, a second one too: the finished files are then
// being moved into place, which must not stop half-way. The first signal still counts.
class SignalsHeldBack
{
public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;
};
} // namespace lumenharp::render
