// Saving a preset of one's own from the preset list in a real window: the list's last entries,
// the question for a name, and the preset in the list afterwards.

#include "EditorOnScreen.h"
#include "MenuEntries.h"
#include "ScreenPixels.h"

#include "editor/UserPresets.h"
#include "support/KeptPicture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using lumenharp::window::EditorOnScreen;

// The entries of an open menu (separators left out), top to bottom.


TEST(UserPresetList, SavePresetAsksForANameAndTheNewPresetIsListedBelowTheFactoryOnes)
{
    EditorOnScreen screen;
    auto& editor = *screen.editor;
    editor.processorRef.apvts.getParameter("brightness")->setValueNotifyingHost(0.25f);

    // Both skins get their list opened and pictured, but only the cosmic pass, which comes last,
    // goes on to choose the save entry, so the question after the loop belongs to that skin.
    for (const auto skin : { Skin::wooden, Skin::cosmic })
    {
        editor.setSkin(skin);
        EditorOnScreen::runFor(200);
        screen.click(editor.presetBox.getBounds().getCentre());
        auto* list = EditorOnScreen::waitForMenu();
        ASSERT_NE(list, nullptr);
        // Gives the open list time to be drawn, since the picture below is read from the screen
        // itself.
        EditorOnScreen::runFor(200);
        const auto entries = lumenharp::testing::menuEntries(*list);
        // Also guards the index used below: presets take entries 0 to 6, so save is entry 7.
        ASSERT_EQ(entries.size(), 10u); // seven presets, save, rename, delete
        lumenharp::testing::keepPicture(juce::String("preset-list-") + (skin == Skin::wooden ? "wooden" : "cosmic") + ".png",
                    lumenharp::window::screenPixels(list->getScreenBounds()));
        if (skin == Skin::wooden)
        {
            screen.press(juce::KeyPress(juce::KeyPress::escapeKey));
            // The list must be gone before the next pass clicks the box and waits for a new one.
            EditorOnScreen::waitForMenu(false);
            continue;
        }

        // A null source component means screen coordinates, here turned into the list's own for
        // the click; the pointer needs them turned back.
        const auto save = list->getLocalPoint(nullptr, entries[7]->getScreenBounds().getCentre());
        lumenharp::window::movePointerTo(list->localPointToGlobal(save));
        EditorOnScreen::runFor(200);
        EditorOnScreen::clickIn(*list, save);
    }

    auto* question = dynamic_cast<juce::AlertWindow*>(EditorOnScreen::waitForMenu());
    ASSERT_NE(question, nullptr) << "Save preset... asked for no name";
    lumenharp::testing::keepPicture("preset-save-question.png", question->createComponentSnapshot(question->getLocalBounds()));
    auto* field = question->getTextEditor("name");
    ASSERT_NE(field, nullptr);
    field->setText("Glass Rain");
    if (auto* peer = question->getPeer())
        peer->handleKeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
    EditorOnScreen::runFor(100);

    EXPECT_TRUE(lumenharp::userpresets::fileFor("Glass Rain").existsAsFile());
    EXPECT_EQ(editor.presetBox.getText(), "Glass Rain");
    // Seven factory presets plus the new one; the save, rename and delete entries are not counted.
    EXPECT_EQ(editor.presetBox.getNumItems(), 8);
    lumenharp::window::movePointerTo({ 0, 0 });
    // The temporary home lasts for the whole run, so a preset left here would show up in later
    // tests' lists.
    lumenharp::userpresets::remove("Glass Rain");
}
} // namespace
