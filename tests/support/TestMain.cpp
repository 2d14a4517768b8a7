#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// One framework initialisation for the whole run: the message manager exists for every test,
// and asynchronous callbacks can be run with its dispatch loop.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
