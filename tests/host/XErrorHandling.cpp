/*
 * Makes Xlib protocol errors harmless through a do-nothing handler.
 */
#include "tests/host/XErrorHandling.h"

#include <X11/Xlib.h>

namespace lumenharp::host
{
namespace
{
int ignoreError(Display*, XErrorEvent*)
{
    // Xlib ignores this value; returning suffices to carry on.
    return 0;
}
} // namespace

void carryOnAfterXErrors()
{
    XSetErrorHandler(ignoreError);
}
} // namespace lumenharp::host
