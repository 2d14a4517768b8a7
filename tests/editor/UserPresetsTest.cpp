// Presets of the user's own: saved from the selector's list as readable files, listed below the
// factory presets, applied as a whole or not at all, renamed and deleted.

#include "editor/LumenharpAudioProcessorEditor.h"
#include "editor/UserPresets.h"
#include "parameters/Parameters.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace
{
using Editor = LumenharpAudioProcessorEditor;
namespace ids = lumenharp::parameters;

// Drives the editor's preset list against real files in a temporary home. The helpers set
// parameters in plain units, choose presets by name and read back both the list and the values,
// while messages meant for the user are gathered in a list. A test saves or writes a file, moves
// the state away from it, chooses the preset and compares.
class UserPresets : public testing::Test
{
protected:
    // Takes the place of the editor's way of telling the user, so a test can count and read the
    // messages. The editor already exists here, as members are built before the constructor's body
    // runs.
    UserPresets()
    {
        editor->tellUser = [this](const juce::String& title, const juce::String& message) {
            told.add(title + ": " + message);
        };
    }

    // The plain values in the order of the parameter table; two of these arrays are equal only if
    // every value is exactly the same.
    std::array<float, ids::numParameters> values() const
    {
        std::array<float, ids::numParameters> all {};
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = processor.apvts.getRawParameterValue(ids::table[i].identifier)->load();
        return all;
    }

    // The host's setter takes a value from 0 to 1, so a plain one such as 200 for the delay time
    // is converted first.
    void setPlain(const char* identifier, float plain)
    {
        auto* parameter = processor.apvts.getParameter(identifier);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(plain));
    }

    // The selector's entries as the list shows them, separators as "-".
    juce::StringArray listShown()
    {
        // A copy, so that the actions added below do not pile up in the selector's own menu with
        // each call.
        auto list = *editor->presetBox.getRootMenu();
        editor->presetBox.addActions(list);
        juce::StringArray entries;
        for (juce::PopupMenu::MenuItemIterator item(list); item.next();)
            entries.add(item.getItem().isSeparator ? juce::String("-") : item.getItem().text);
        return entries;
    }

    // Selects by the shown name and notifies synchronously, so the preset has been applied or
    // refused on return. A name not in the list selects nothing and reports nothing, so callers
    // check the outcome.
    void choose(const juce::String& presetName)
    {
        for (int i = 0; i < editor->presetBox.getNumItems(); ++i)
            if (editor->presetBox.getItemText(i) == presetName)
                editor->presetBox.setSelectedId(editor->presetBox.getItemId(i), juce::sendNotificationSync);
    }

    lumenharp::testing::TemporaryHome temporaryHome;
    LumenharpAudioProcessor processor;
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor);
    juce::StringArray told;
};

TEST_F(UserPresets, WithNoneOfTheUsersOwnTheListEndsWithSavingOne)
{
    // The selector itself counts only the seven presets; the separator and the three actions come
    // in when listShown adds them.
    EXPECT_EQ(editor->presetBox.getNumItems(), 7);
    EXPECT_EQ(listShown(), juce::StringArray({ "Natural Field", "Ghostly Bells", "Hollow Temple", "Dry Bone Keys",
                                               "Outerfold", "Submerged Relic", "Alien Music Box", "-", "Save preset...",
                                               "Rename preset...", "Delete preset..." }));
}

TEST_F(UserPresets, ASavedPresetIsAReadableFileOfTheSavedStateAndIsListedBelowTheFactoryPresets)
{
    setPlain(ids::brightness, 0.3f);
    setPlain(ids::delayTime, 200.0f);
    ASSERT_TRUE(editor->saveUserPreset("Glass Rain"));
    EXPECT_TRUE(told.isEmpty()) << told.joinIntoString("\n");

    const auto file = temporaryHome.folder().getChildFile(".config/Outerfold/Lumenharp/Presets/Glass Rain.xml");
    ASSERT_TRUE(file.existsAsFile()) << lumenharp::userpresets::fileFor("Glass Rain").getFullPathName();
    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.startsWith("<?xml")) << text;
    EXPECT_TRUE(text.contains("<LumenharpState")) << text;
    // The closing quote is left out, so 200.0 matches as well as 200.
    EXPECT_TRUE(text.contains("id=\"delayTime\" value=\"200")) << text;
    // One line for each parameter: a file a person can read and compare.
    EXPECT_GE(juce::StringArray::fromLines(text).size(), ids::numParameters + 2);

    const auto shown = listShown();
    // Places 0 to 6 are the factory presets, 7 the separator and 8 the first of the user's own.
    EXPECT_EQ(shown[7], "-");
    EXPECT_EQ(shown[8], "Glass Rain");
    EXPECT_EQ(shown[10], "Save preset...");
    EXPECT_EQ(shown[11], "Rename \"Glass Rain\"...");
    EXPECT_EQ(editor->presetBox.getText(), "Glass Rain");
    // The factory presets keep their places and ids.
    EXPECT_EQ(editor->presetBox.getItemId(0), 1);
    EXPECT_EQ(editor->presetBox.getItemText(6), "Alien Music Box");
    EXPECT_EQ(editor->presetBox.getItemId(6), 7);
}

TEST_F(UserPresets, ChoosingOneSetsEveryParameterAtOnceAndTheSelectorKeepsShowingIt)
{
    setPlain(ids::brightness, 0.3f);
    setPlain(ids::stereoSpread, 0.4f);
    setPlain(ids::delayTime, 200.0f);
    ASSERT_TRUE(editor->saveUserPreset("Glass Rain"));
    const auto saved = values();

    choose("Hollow Temple");
    // The values must really have moved away, or finding them equal after the next choice would
    // prove nothing.
    ASSERT_NE(values(), saved);
    choose("Glass Rain");
    EXPECT_EQ(values(), saved);
    // A pass of the timer must not put another name in the selector.
    editor->timerCallback();
    EXPECT_EQ(editor->presetBox.getText(), "Glass Rain");
    EXPECT_TRUE(told.isEmpty()) << told.joinIntoString("\n");
}

struct DamagedFile
{
    // Also becomes the end of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::string text;
};

// GoogleTest finds this by its name and prints it for the parameter, in place of the whole text,
// which in one case is over two million characters.
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

// Eight parameters, without stereoSpread, which a case adds itself when it needs the full nine.
const std::string goodParameters = "<PARAM id=\"velocitySensitivity\" value=\"0.1\"/><PARAM id=\"dynamics\" value=\"0.1\"/>"
                                   "<PARAM id=\"timbre\" value=\"0.1\"/><PARAM id=\"brightness\" value=\"0.1\"/>"
                                   "<PARAM id=\"malletHardness\" value=\"0.1\"/><PARAM id=\"damping\" value=\"0.1\"/>"
                                   "<PARAM id=\"reverbMix\" value=\"0.1\"/><PARAM id=\"delayTime\" value=\"100\"/>";

class DamagedPreset : public UserPresets, public testing::WithParamInterface<DamagedFile>
{
};

TEST_P(DamagedPreset, IsLeftAloneWithAMessageAndChangesNothing)
{
    const auto& c = GetParam();
    ASSERT_TRUE(lumenharp::userpresets::folder().createDirectory());
    ASSERT_TRUE(lumenharp::userpresets::fileFor("Broken").replaceWithText(c.text));
    // The file was written without the editor's doing, so the list has to be read again before it
    // can be chosen.
    editor->refreshUserPresets();
    const auto before = values();

    choose("Broken");
    EXPECT_EQ(values(), before);
    EXPECT_EQ(processor.factoryPresetIndex.load(), 0);
    // Exactly one message, which the next lines read.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Preset not loaded: ")) << told[0];
    EXPECT_TRUE(told[0].contains("Broken.xml")) << told[0];
    EXPECT_EQ(editor->presetBox.getText(), "Natural Field");
}

// The cut at 90 characters falls inside the third parameter: the first takes 45 and the second 34,
// and the remaining 11 end just after the opening quote of its id. The last two cases hold all
// nine parameters, so a missing one cannot be the reason for refusing them: one declares entities,
// with c growing to 8 times 10 characters, and the other carries 1 << 21, or 2097152, spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreset,
    testing::Values(DamagedFile { "Empty", "" }, DamagedFile { "NotXml", "these are my notes" },
                    DamagedFile { "CutShort", "<LumenharpState factoryPreset=\"0\">" + goodParameters.substr(0, 90) },
                    DamagedFile { "AnotherInstrument", "<OtherSynth>" + goodParameters + "</OtherSynth>" },
                    // Eight parameters of nine: applying it would leave one as it happened to be.
                    DamagedFile { "ANineParameterShort", "<LumenharpState factoryPreset=\"0\">" + goodParameters + "</LumenharpState>" },
                    DamagedFile { "AnEntityThatGrows",
                                  "<!DOCTYPE a [<!ENTITY b \"bbbbbbbbbb\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                                  "<LumenharpState factoryPreset=\"&c;\">" + goodParameters
                                      + "<PARAM id=\"stereoSpread\" value=\"1\"/></LumenharpState>" },
                    DamagedFile { "FarTooLong", "<LumenharpState factoryPreset=\"0\">" + goodParameters
                                                    + "<PARAM id=\"stereoSpread\" value=\"1\"/>" + std::string(1 << 21, ' ')
                                                    + "</LumenharpState>" }),
    [](const testing::TestParamInfo<DamagedFile>& c) { return std::string(c.param.name); });

TEST_F(UserPresets, APresetKeepsThePlayingOptionsAndTheScaleWithTheParameters)
{
    using lumenharp::playing::Option;
    auto& options = processor.synth.playingOptions;
    options.set(Option::letRing, 1.0f);
    options.set(Option::referencePitch, 442.0f);
    // A scale in the Scala format: the description, the number of notes, then one pitch a line, in
    // cents where there is a point and otherwise as a ratio, so 2/1 is the octave.
    const auto reading = lumenharp::tuning::loadScale(processor.synth.sharedTuning,
                                                      "Five notes\n5\n240.\n480.\n720.\n960.\n2/1\n", std::nullopt);
    ASSERT_TRUE(reading.error.empty()) << reading.error;
    ASSERT_TRUE(editor->saveUserPreset("Gamelan Ring"));

    choose("Hollow Temple");
    // Options and scale are set to something else by hand, so only the saved preset can bring them
    // back.
    options.set(Option::letRing, 0.0f);
    options.set(Option::referencePitch, 440.0f);
    processor.synth.sharedTuning.clear();

    choose("Gamelan Ring");
    EXPECT_TRUE(options.isOn(Option::letRing));
    EXPECT_EQ(options.get(Option::referencePitch), 442.0f);
    const auto scale = processor.synth.sharedTuning.loadedScale();
    ASSERT_TRUE(scale.has_value());
    EXPECT_EQ(scale->description, "Five notes");
    EXPECT_TRUE(told.isEmpty()) << told.joinIntoString("\n");
}

TEST_F(UserPresets, AFactoryPresetsNameOrANameNoFileCanHoldIsRefusedWithAMessage)
{
    for (const auto* name : { "Outerfold", "3", "", "a/b", ".hidden" })
    {
        SCOPED_TRACE(name);
        // Cleared for each name, so that every refusal has to give exactly one message of its own.
        told.clear();
        EXPECT_FALSE(editor->saveUserPreset(name));
        EXPECT_EQ(told.size(), 1);
    }
    // A refused name must not leave a file behind either.
    EXPECT_TRUE(lumenharp::userpresets::names().isEmpty());
}

TEST_F(UserPresets, RenameAndDeleteTheShownPresetFromTheSameList)
{
    ASSERT_TRUE(editor->saveUserPreset("Glass Rain"));
    ASSERT_TRUE(editor->saveUserPreset("Bell Tower"));
    // Listed by name and not in the order of saving, as Glass Rain was saved first.
    EXPECT_EQ(lumenharp::userpresets::names(), juce::StringArray({ "Bell Tower", "Glass Rain" }));

    // Bell Tower was saved last, yet the selector has to show the renamed preset afterwards.
    ASSERT_TRUE(editor->renameUserPreset("Glass Rain", "Frost"));
    EXPECT_EQ(lumenharp::userpresets::names(), juce::StringArray({ "Bell Tower", "Frost" }));
    EXPECT_EQ(editor->presetBox.getText(), "Frost");
    // A name another preset has is refused.
    EXPECT_FALSE(editor->renameUserPreset("Frost", "Bell Tower"));
    EXPECT_EQ(told.size(), 1);

    ASSERT_TRUE(editor->deleteUserPreset("Frost"));
    EXPECT_EQ(lumenharp::userpresets::names(), juce::StringArray({ "Bell Tower" }));
    // Seven factory presets and the one that is left.
    EXPECT_EQ(editor->presetBox.getNumItems(), 8);
    // With the shown preset deleted, the selector falls back to the first factory preset.
    EXPECT_EQ(editor->presetBox.getText(), "Natural Field");
}
} // namespace
