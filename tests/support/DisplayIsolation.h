#pragma once

#include <cstdlib>

namespace lumenharp::testing
{
// With no DISPLAY set, the framework connects to display :0 whenever anything initialises its
// windowing, and under a parallel test run display :0 may be a virtual server that another test
// program started and is about to stop, which would take this program down with it. A program
// that opens no window of its own points DISPLAY at a display no server has, so it stays
// headless whatever else runs beside it.
inline void keepAwayFromOtherTestsDisplays()
{
    // The largest display number X allows; no test or desktop starts a server there.
    constexpr const char* unusedDisplay = ":65535";
    const auto* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        setenv("DISPLAY", unusedDisplay, 1);
}
} // namespace lumenharp::testing
