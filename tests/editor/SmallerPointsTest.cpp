// The smaller things a new user met: the sliders' focus ring clear of their captions, the logo
// and the bars on the Tab round with Space striking a bar, and the bars' tip out of the way once
// they are being played.

#include "FocusedWindow.h"

#include "editor/ControlNames.h"
#include "editor/LumenharpAudioProcessorEditor.h"
#include "editor/Palette.h"
#include "editor/PictureCaptions.h"
#include "support/KeptPicture.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Editor = LumenharpAudioProcessorEditor;

// Works the editor as a user at the keyboard and mouse would, and checks the result in pixels,
// focus and notes. Each test gets a new processor and editor inside a FocusedWindow; keys and
// clicks go in through the window, and the outcome is read from the editor, its snapshot or the
// processor's keyboard state. The members are built from top to bottom and destroyed in reverse,
// so the temporary home is there before the processor, and the window goes before the editor it
// refers to.
class SmallerPoints : public testing::Test
{
protected:
    // Lets the message loop run for 50 ms, so that what a change of skin or focus has posted to it
    // is handled before the picture is taken.
    void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil(50); }

    lumenharp::testing::TemporaryHome temporaryHome;
    LumenharpAudioProcessor processor;
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor);
    lumenharp::testing::FocusedWindow window { *editor };
};


TEST_F(SmallerPoints, TheFocusRingOfEitherSliderLeavesItsCaptionUntouchedInBothSkins)
{
    namespace layout = lumenharp::layout;
    for (const auto skin : { Skin::cosmic, Skin::wooden })
        for (auto* slider : { &editor->velocitySensitivitySlider, &editor->dynamicsSlider })
        {
            SCOPED_TRACE(std::string(skin == Skin::wooden ? "wooden " : "cosmic ") + slider->getTitle().toStdString());
            editor->setSkin(skin);
            slider->grabKeyboardFocus();
            settle();
            const auto picture = editor->createComponentSnapshot(editor->getLocalBounds());
            // Compared exactly, so the blended pixels on the ring's smoothed edges do not count.
            const auto ring = juce::Colour(lumenharp::palette::focusRing.in(skin));

            // Caption areas are in the layout's own units; this scale takes them to the pixels of
            // the snapshot.
            const auto scale = layout::scaleFor(layout::forSkin(skin), editor->getWidth(), editor->getHeight());
            int ringPixelsOnCaptions = 0;
            int ringPixels = 0;
            // Eight pixels more on each side, as the ring may lie outside the slider's bounds.
            const auto around = slider->getBounds().expanded(8);
            for (int y = around.getY(); y < around.getBottom(); ++y)
                for (int x = around.getX(); x < around.getRight(); ++x)
                    if (picture.getPixelAt(x, y) == ring)
                    {
                        ++ringPixels;
                        // The half added to x and y tests the middle of the pixel: pixel 10 is
                        // tested at 10.5, so one that merely touches a caption's edge is not
                        // counted by its corner.
                        for (const auto& caption : lumenharp::pictures::captionsFor(skin))
                            if (caption.row == lumenharp::pictures::CaptionRow::sliders
                                && layout::toWindow(caption.area, scale).contains(juce::Point<float>(x + 0.5f, y + 0.5f)))
                                ++ringPixelsOnCaptions;
                    }
            // Without this, a ring that was missing or of another colour would pass the next check
            // with no pixels at all.
            EXPECT_GT(ringPixels, 100) << "no ring drawn";
            EXPECT_EQ(ringPixelsOnCaptions, 0);
            // The file name holds only the skin, so a second slider's picture would take the same
            // name.
            if (slider == &editor->velocitySensitivitySlider)
                lumenharp::testing::keepPicture(juce::String("slider-focus-") + (skin == Skin::wooden ? "wooden" : "cosmic") + ".png",
                            picture.getClippedImage(slider->getBounds().expanded(40, 60)));
        }
}

TEST_F(SmallerPoints, TabGoesOnFromTheControlsToTheLogoAndTheBarsAndSpaceStrikesTheFocusedBar)
{
    // Puts the focus on the last stop before the logo, so that a single Tab has to reach it.
    editor->stereoSpreadLabel.grabKeyboardFocus();
    window.press(juce::KeyPress(juce::KeyPress::tabKey));
    EXPECT_TRUE(editor->accessibleLogo->hasKeyboardFocus(false));
    window.press(juce::KeyPress(juce::KeyPress::spaceKey, {}, ' '));
    EXPECT_EQ(editor->currentSkin, Skin::wooden);

    window.press(juce::KeyPress(juce::KeyPress::tabKey));
    window.press(juce::KeyPress(juce::KeyPress::tabKey));
    // Space goes to whatever holds the focus, so the note checked below says something about this
    // bar only if the focus is here.
    ASSERT_TRUE(editor->accessibleBars[1]->hasKeyboardFocus(false));
    window.press(juce::KeyPress(juce::KeyPress::spaceKey, {}, ' '));
    EXPECT_TRUE(processor.keyboardState.isNoteOn(1, Editor::rootNotes[1]));
    // Let go as a click would be, a moment later.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(400);
    EXPECT_FALSE(processor.keyboardState.isNoteOn(1, Editor::rootNotes[1]));

    // The first Tab from the window still goes to the selector.
    window.press(juce::KeyPress(juce::KeyPress::escapeKey));
    // Escape has to give the focus back to the editor itself, from where Tab begins the round
    // again.
    ASSERT_TRUE(editor->hasKeyboardFocus(false));
    window.press(juce::KeyPress(juce::KeyPress::tabKey));
    EXPECT_TRUE(editor->presetBox.hasKeyboardFocus(false));
}

TEST_F(SmallerPoints, TheBarsTipComesNoMoreOnceABarHasBeenStruck)
{
    const auto bar = editor->barAreas[6].getCentre().roundToInt();
    // Shows that the point is on a bar, as a click beside it would strike nothing.
    EXPECT_EQ(editor->noteAtPosition(bar), Editor::rootNotes[6]);
    window.click(bar);
    // The pointer rests on the bars, between strikes.
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition(editor->localPointToGlobal(bar).toFloat());
    EXPECT_EQ(editor->getTooltip(), "");
}
} // namespace

namespace
{
TEST_F(SmallerPoints, TheSelectorMarksAPresetWhoseValuesWereMovedAndKeepsItsName)
{
    // Sent synchronously, so the preset's values are in place before the next line. Ids begin at
    // 1, so id 6 is the sixth entry.
    editor->presetBox.setSelectedId(6, juce::sendNotificationSync);
    // Called by hand, so the test does not depend on when the timer fires.
    editor->timerCallback();
    EXPECT_FALSE(editor->presetBox.isEdited());
    const auto unmarked = editor->createComponentSnapshot(editor->presetBox.getBounds());

    auto* brightness = processor.apvts.getParameter("brightness");
    brightness->setValueNotifyingHost(0.3f);
    editor->timerCallback();
    EXPECT_TRUE(editor->presetBox.isEdited());
    EXPECT_EQ(editor->presetBox.getText(), "Submerged Relic");
    const auto marked = editor->createComponentSnapshot(editor->presetBox.getBounds());
    // Counts the pixels that changed between the two pictures, so that the mark has to be visible
    // and not just a flag.
    int differing = 0;
    for (int y = 0; y < marked.getHeight(); ++y)
        for (int x = 0; x < marked.getWidth(); ++x)
            differing += marked.getPixelAt(x, y) != unmarked.getPixelAt(x, y) ? 1 : 0;
    EXPECT_GT(differing, 10);
    lumenharp::testing::keepPicture("preset-edited.png", marked);

    // Back on the preset's own value, the mark goes.
    brightness->setValueNotifyingHost(brightness->convertTo0to1(0.26f));
    editor->timerCallback();
    EXPECT_FALSE(editor->presetBox.isEdited());
}
} // namespace
