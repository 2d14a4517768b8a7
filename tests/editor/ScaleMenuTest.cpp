/*
 * Checks the scale entries of a popup menu and the loading of scale files behind them, without
 * showing a menu. Tests write small .scl and .kbm files into a temporary folder, pass them to
 * loadScaleFiles, and look at the SharedTuning that the menu is also built from. An empty result
 * from loadScaleFiles means success; otherwise it holds the message for the user.
 */
#include "editor/ScaleMenu.h"
#include "tuning/TuningFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace files = lumenharp::testing::tuningfiles;
namespace scalemenu = lumenharp::scalemenu;
namespace tuning = lumenharp::tuning;

struct Entry
{
    std::string text;
    bool enabled;
    int itemId;
    bool operator==(const Entry& other) const
    {
        return text == other.text && enabled == other.enabled && itemId == other.itemId;
    }
};

void PrintTo(const Entry& e, std::ostream* out) { *out << "{" << e.text << ", " << e.enabled << ", " << e.itemId << "}"; }

// Separators are left out, so the expected lists hold only entries with text and do not depend on
// how the menu is divided.
std::vector<Entry> entriesOf(juce::PopupMenu& menu)
{
    std::vector<Entry> shown;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        if (! item.getItem().isSeparator)
            shown.push_back({ item.getItem().text.toStdString(), item.getItem().isEnabled, item.getItem().itemID });
    return shown;
}

struct ScaleFolder : ::testing::Test
{
    juce::File write(const char* name, const char* text)
    {
        const auto file = folder.getChildFile(name);
        // The null line ending leaves the text's own line breaks alone, so the loaded text can
        // later be compared with the constant it came from.
        EXPECT_TRUE(file.replaceWithText(text, false, false, nullptr));
        return file;
    }

    juce::TemporaryFile temporary;
    // TemporaryFile only supplies an unused path, which is made a folder here. It must be declared
    // above, because this initialiser reads it.
    juce::File folder = [this] {
        const auto f = temporary.getFile();
        f.createDirectory();
        return f;
    }();
    tuning::SharedTuning sharedTuning;
};

TEST_F(ScaleFolder, TheMenuOffersToLoadAScaleAndNamesEqualTemperamentWithoutOne)
{
    juce::PopupMenu menu;
    // The 3 is the first item number: loading gets 3 and clearing 4. The line naming the tuning is
    // disabled and has 0, which PopupMenu also returns when nothing is chosen.
    scalemenu::addScaleItems(menu, sharedTuning, 3, nullptr);
    const std::vector<Entry> expected { { "Load scale...", true, 3 }, { "Clear scale", false, 4 }, { "Equal temperament", false, 0 } };
    EXPECT_EQ(entriesOf(menu), expected);
}

TEST_F(ScaleFolder, WithAScaleTheMenuNamesItAndClearingGoesBackToEqualTemperament)
{
    ASSERT_EQ(scalemenu::loadScaleFiles(sharedTuning, { write("just.scl", files::justMajor), write("white.kbm", files::whiteKeysMapping) }),
              std::nullopt);
    juce::PopupMenu menu;
    scalemenu::addScaleItems(menu, sharedTuning, 3, nullptr);
    const std::vector<Entry> expected { { "Load scale...", true, 3 },
                                        { "Clear scale", true, 4 },
                                        { "Scale: Just major scale (7 notes)", false, 0 } };
    EXPECT_EQ(entriesOf(menu), expected);
    EXPECT_EQ(sharedTuning.loadedScale()->keyboardMappingText, files::whiteKeysMapping);

    // Runs the entry's action directly, as choosing it would.
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        if (item.getItem().text == "Clear scale")
            item.getItem().action();
    EXPECT_FALSE(sharedTuning.loadedScale().has_value());
}

// Whatever is wrong with the choice, the message names the file and the tuning stays as it was.
TEST_F(ScaleFolder, ARefusedChoiceSaysWhyAndChangesNothing)
{
    // A scale is loaded first, so that "unchanged" can be told apart from "cleared" after each
    // refusal.
    ASSERT_EQ(scalemenu::loadScaleFiles(sharedTuning, { write("meantone.scl", files::quarterCommaMeantone) }), std::nullopt);

    // The files are written while this table is built; missing.scl is only named, never written.
    // In bad.kbm the "A" is the sixth line, which is the line the message must give.
    const std::vector<std::pair<juce::Array<juce::File>, std::string>> refusals {
        { { write("bad.scl", "Desc\n2\n100.0\n") },
          "bad.scl is not a usable Scala scale: the scale should have 2 notes but the file gives only 1." },
        { { write("just.scl", files::justMajor), write("bad.kbm", "12\n0\n127\n60\n69\nA\n12\n") },
          "bad.kbm is not a usable Scala keyboard mapping: line 6: the reference frequency should be a number of hertz "
          "from 1 to 100000, not 'A'." },
        { { write("white.kbm", files::whiteKeysMapping) }, "A keyboard mapping needs its scale: choose the .scl file with it." },
        { { write("a.scl", files::justMajor), write("b.scl", files::bohlenPierce) },
          "Choose one scale, and at most one keyboard mapping (.kbm) with it." },
        { { folder.getChildFile("missing.scl") }, "missing.scl cannot be read." },
    };
    for (const auto& [chosen, message] : refusals)
    {
        const auto problem = scalemenu::loadScaleFiles(sharedTuning, chosen);
        ASSERT_TRUE(problem.has_value()) << message;
        EXPECT_EQ(problem->toStdString(), message);
        EXPECT_EQ(sharedTuning.loadedScale()->scaleText, files::quarterCommaMeantone);
    }
}
} // namespace
