/*
 * Checks the menu that sets the default skin: its ticks, the effect of a choice on the open
 * window, and the settings file. The tests don't open the menu on screen; they read the entries
 * from createSkinMenu and pass an item's number to skinMenuChosen, as the menu's callback would.
 * The editor reads the saved default when it is built, so a test writes the file first and opens a
 * new editor to see what was saved. The settings live in a temporary home that each test gets
 * afresh.
 */
#include "editor/LumenharpAudioProcessorEditor.h"

#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Editor = LumenharpAudioProcessorEditor;
namespace settings = lumenharp::skinsettings;

// The menu's entries as the user reads them, each with its tick.
std::vector<std::pair<std::string, bool>> entries(juce::PopupMenu menu)
{
    std::vector<std::pair<std::string, bool>> shown;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
    {
        const auto& entry = item.getItem();
        // Reports a disabled entry but goes on, so the full list is still returned for comparison.
        EXPECT_TRUE(entry.isEnabled);
        shown.emplace_back(entry.text.toStdString(), entry.isTicked);
    }
    return shown;
}

// The "defaultSkin" the primary settings file holds, if the file exists.
std::optional<std::string> savedDefaultSkin()
{
    const auto xml = juce::XmlDocument::parse(settings::skinSettingsFile());
    // A file that is missing or can't be parsed gives no value, while a file without the attribute
    // gives an empty string, so the two can be told apart.
    if (xml == nullptr)
        return std::nullopt;
    return xml->getStringAttribute("defaultSkin").toStdString();
}

class SkinMenu : public testing::Test
{
protected:
    std::unique_ptr<Editor> openEditor(std::optional<Skin> savedDefault = std::nullopt)
    {
        // Written before the editor is built, because a default saved later would not reach a
        // window that is already open.
        if (savedDefault.has_value())
            settings::writeDefaultSkin(*savedDefault);
        return std::make_unique<Editor>(processor);
    }

    // The editors are locals of the tests, so they are gone before the processor and the temporary
    // home.
    LumenharpAudioProcessor processor;
    lumenharp::testing::TemporaryHome temporaryHome;
};

using Entries = std::vector<std::pair<std::string, bool>>;

// Separates the skin shown from the default: switching the first window to wooden must leave the
// tick on cosmic, and only a saved default moves it.
TEST_F(SkinMenu, TicksTheDefaultSkinWhateverSkinIsShown)
{
    const Entries cosmicTicked { { "Set Cosmic as Default", true }, { "Set Wooden as Default", false } };
    const Entries woodenTicked { { "Set Cosmic as Default", false }, { "Set Wooden as Default", true } };

    const auto editor = openEditor();
    EXPECT_EQ(entries(editor->createSkinMenu()), cosmicTicked);
    // A plain click on the logo shows the other skin for this window only.
    editor->setSkin(Skin::wooden);
    EXPECT_EQ(entries(editor->createSkinMenu()), cosmicTicked);

    const auto woodenEditor = openEditor(Skin::wooden);
    EXPECT_EQ(entries(woodenEditor->createSkinMenu()), woodenTicked);
}

struct ChoiceCase
{
    const char* name;
    std::optional<Skin> savedDefault; // nothing: no settings file
    // The cases use 1 for cosmic and 2 for wooden.
    int itemId;                        // 0: dismissed
    Skin shown;
    Skin defaultSkin;
    // The name expected in the file afterwards; no value means that the file must not exist.
    std::optional<std::string> fileSkin;
};

class SkinMenuChoice : public SkinMenu, public testing::WithParamInterface<ChoiceCase>
{
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// Looks at a choice from four sides: the skin shown, the default in memory, the file, and a window
// opened afterwards.
TEST_P(SkinMenuChoice, ShowsTheChosenSkinAtOnceAndSavesItAsTheDefault)
{
    const auto& c = GetParam();
    const auto editor = openEditor(c.savedDefault);
    Editor::skinMenuChosen(editor.get(), c.itemId);

    EXPECT_EQ(editor->currentSkin, c.shown);
    EXPECT_EQ(editor->lookAndFeel.skin, c.shown);
    EXPECT_EQ(editor->defaultSkin, c.defaultSkin);
    EXPECT_EQ(savedDefaultSkin(), c.fileSkin);
    // The layout follows the skin shown: the timbre knob of each canvas at 1280 x 768.
    EXPECT_EQ(editor->timbreSlider.getBounds(), c.shown == Skin::wooden ? juce::Rectangle<int>(432, 210, 98, 98)
                                                                        : juce::Rectangle<int>(440, 176, 98, 102));

    // The next window opens in the default skin.
    const Editor next(processor);
    EXPECT_EQ(next.currentSkin, c.defaultSkin);
}

// Choosing the ticked cosmic entry with no file present changes nothing on screen but still
// creates the file. A dismissed menu writes nothing: without a file there is still none, and a
// saved wooden stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Items, SkinMenuChoice,
    testing::Values(
        ChoiceCase { "WoodenWithoutAFileCreatesIt", std::nullopt, 2, Skin::wooden, Skin::wooden, "wooden" },
        ChoiceCase { "CosmicFromWooden", Skin::wooden, 1, Skin::cosmic, Skin::cosmic, "cosmic" },
        ChoiceCase { "TickedEntryIsWrittenAgain", std::nullopt, 1, Skin::cosmic, Skin::cosmic, "cosmic" },
        ChoiceCase { "DismissedChangesNothing", std::nullopt, 0, Skin::cosmic, Skin::cosmic, std::nullopt },
        ChoiceCase { "DismissedKeepsTheSavedDefault", Skin::wooden, 0, Skin::wooden, Skin::wooden, "wooden" }),
    [](const testing::TestParamInfo<ChoiceCase>& c) { return std::string(c.param.name); });

// Cosmic is already the default here while the window shows wooden, so the choice must act even
// though the default doesn't change.
TEST_F(SkinMenu, ChoiceReplacesTheShownSkinAfterALogoClick)
{
    const auto editor = openEditor();
    editor->setSkin(Skin::wooden);
    Editor::skinMenuChosen(editor.get(), 1);
    EXPECT_EQ(editor->currentSkin, Skin::cosmic);
    EXPECT_EQ(savedDefaultSkin(), "cosmic");
}

TEST_F(SkinMenu, WrittenFileHoldsOnlyTheDefaultSkinWhenNoneExisted)
{
    const auto editor = openEditor();
    Editor::skinMenuChosen(editor.get(), 2);
    const auto xml = juce::XmlDocument::parse(settings::skinSettingsFile());
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "LumenharpUI");
    // Exactly one attribute, so no other setting gets written along with the skin.
    EXPECT_EQ(xml->getNumAttributes(), 1);
    EXPECT_EQ(xml->getStringAttribute("defaultSkin"), "wooden");
}

TEST_F(SkinMenu, ChoiceArrivingAfterTheWindowClosedChangesNothing)
{
    auto editor = openEditor();
    // A SafePointer turns null once its component is deleted, which is how a menu that outlasts
    // its window finds out.
    const juce::Component::SafePointer<Editor> menuTarget(editor.get());
    editor.reset();

    // Item 2 would save wooden if the window were open. With the pointer null, no file may appear,
    // and a new editor still opens in cosmic.
    Editor::skinMenuChosen(menuTarget, 2);
    EXPECT_FALSE(settings::skinSettingsFile().exists());
    EXPECT_EQ(Editor(processor).currentSkin, Skin::cosmic);
}
} // namespace
