#include "tests/host/HostedFormats.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/host/XErrorHandling.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The host's message thread is the main thread, as in a real host. The whole run sees a
// temporary home folder, so that neither the editor's settings file nor the LV2 folder of the
// user's home is touched or read. The framework's plug-in formats are released before the
// framework shuts down, and the display (if one was started) outlives everything that may still
// talk to it.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    lumenharp::host::carryOnAfterXErrors();

    const lumenharp::testing::TemporaryHome home;
    lumenharp::host::VirtualDisplay display;
    testing::AddGlobalTestEnvironment(new lumenharp::host::DisplayForEditorTests(display));

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI framework;
        result = RUN_ALL_TESTS();
        lumenharp::host::releaseHostedFormats();
    }
    return result;
}
