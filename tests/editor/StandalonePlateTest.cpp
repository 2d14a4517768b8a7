// What the Standalone's plate says while the JACK server it played through is gone.

#include "editor/StandaloneStatus.h"

#include <gtest/gtest.h>

namespace
{
// Drives the plate through three states: output open, server gone, output open again. The plate
// learns of its surroundings through the three callbacks, and the test changes the flags behind
// them and calls refresh before looking.
TEST(StandalonePlate, SaysTheServerHasGoneAndThatTheOutputComesBackByItself)
{
    lumenharp::standalone::StatusPlate plate;
    int follows = 0;
    bool open = true;
    bool serverGone = false;
    // The callbacks hold references, so a flag changed later is seen at the next refresh.
    plate.followServer = [&follows] { ++follows; };
    plate.outputIsOpen = [&open] { return open; };
    plate.outputWaitsForItsServer = [&serverGone] { return serverGone; };
    plate.setSize(320, 80);

    plate.refresh();
    EXPECT_EQ(follows, 1);
    EXPECT_FALSE(plate.warnsOfNoOutput());

    open = false;
    serverGone = true;
    plate.refresh();
    EXPECT_TRUE(plate.warnsOfNoOutput());
    EXPECT_TRUE(plate.waitsForServer());
    EXPECT_EQ(plate.lines().joinIntoString(" "),
              "The JACK server has stopped: nothing sounds. The output opens again by itself as soon as the server is back.");

    const auto folder = juce::File(LUMENHARP_TEST_OUTPUT_DIR);
    folder.createDirectory();
    for (const auto skin : { Skin::cosmic, Skin::wooden })
    {
        plate.setSkin(skin);
        juce::FileOutputStream out(folder.getChildFile(juce::String("standalone-plate-server-gone-")
                                                       + (skin == Skin::wooden ? "wooden" : "cosmic") + ".png"));
        if (out.openedOk())
        {
            // A FileOutputStream opens an existing file at its end, so without going back and
            // truncating, a second run would add its picture behind the old one.
            out.setPosition(0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream(plate.createComponentSnapshot(plate.getLocalBounds()), out);
        }
    }

    // Back: the keys' help again.
    open = true;
    serverGone = false;
    plate.refresh();
    EXPECT_FALSE(plate.warnsOfNoOutput());
    EXPECT_FALSE(plate.waitsForServer());
    // One call for each of the three refreshes, whether the output was open or not.
    EXPECT_EQ(follows, 3);
}
} // namespace
