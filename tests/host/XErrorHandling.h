#pragma once

namespace lumenharp::host
{
// Xlib's default error handler ends the program on any error. Framework applications replace it
// with one that carries on (their windows set properties that only exist under a window manager,
// and the virtual display has none); this program is no framework application object, so it
// installs such a handler itself, before any window opens. Plug-ins share it: Xlib has one
// handler per process.
void carryOnAfterXErrors();
} // namespace lumenharp::host
