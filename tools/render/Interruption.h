#pragma once

// Ctrl-C (SIGINT) and SIGTERM during a render: the render stops at the next block and cleans
// up its temporary files instead of dying with them on disk. A second signal ends the program
// at once, as usual.
namespace lumenharp::render
{
void catchInterruptions();

bool wasInterrupted();

// Throws RenderInterrupted once a signal has arrived.
void stopIfInterrupted();
} // namespace lumenharp::render
