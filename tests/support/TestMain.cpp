#include "DisplayIsolation.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// One framework initialisation for the whole run: the message manager exists for every test,
// and asynchronous callbacks can be run with its dispatch loop. Everything draws headless.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    lumenharp::testing::keepAwayFromOtherTestsDisplays();
    const juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
