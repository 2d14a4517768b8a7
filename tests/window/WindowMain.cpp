#include "host/VirtualDisplay.h"
#include "host/XErrorHandling.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Every test here opens the editor in a real window: on the display named by DISPLAY, or on a
// virtual X server of its own, started before the framework connects and stopped after it has
// shut down. The whole run sees a temporary home folder, so the user's settings stay untouched.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    lumenharp::host::carryOnAfterXErrors();

    const lumenharp::testing::TemporaryHome home;
    lumenharp::host::VirtualDisplay display;
    if (! display.ensureAvailable())
    {
        std::fprintf(stderr, "no display: set DISPLAY, or install Xvfb (Debian package xvfb)\n");
        return 1;
    }

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI framework;
        result = RUN_ALL_TESTS();
    }
    return result;
}
