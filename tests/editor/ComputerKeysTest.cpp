// The computer keys play the bars in the Standalone application and stay the host's in a
// plug-in; the Standalone's header plate says how, or that no audio output is open.

#include "editor/LumenharpAudioProcessorEditor.h"

#include "HeadlessWindow.h"
#include "PointerEvents.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using Editor = LumenharpAudioProcessorEditor;
using Wrapper = juce::AudioProcessor::WrapperType;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// The MIDI that reaches the voices, one message a line: "on <channel> <note> <velocity byte>".
using Midi = std::vector<std::string>;

std::string describe(const juce::MidiMessage& m)
{
    const auto kind = m.isNoteOn() ? "on " : m.isNoteOff() ? "off " : "other ";
    return kind + std::to_string(m.getChannel()) + " " + std::to_string(m.getNoteNumber()) + " "
           + std::to_string(m.getVelocity());
}

// A processor made as the framework's wrapper of one format makes it.
std::unique_ptr<LumenharpAudioProcessor> processorAs(Wrapper wrapper)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin(wrapper);
    auto processor = std::make_unique<LumenharpAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

// The editor in a window of its own, as the application's or a host's window holds it: keys
// reach the window's top level through the framework's own key dispatch.
class KeysInAWindow
{
public:
    explicit KeysInAWindow(Wrapper wrapper) : processor(processorAs(wrapper))
    {
        processor->prepareToPlay(sampleRate, blockSize);
        editor = std::make_unique<Editor>(*processor);
        window.setSize(editor->getWidth(), editor->getHeight());
        window.addAndMakeVisible(*editor);
        peer = std::make_unique<lumenharp::testing::HeadlessWindow>(window);
        if (editor->computerKeys != nullptr)
            editor->computerKeys->isKeyDown = [this](int keyCode) { return keysDown.count(keyCode) > 0; };
    }

    ~KeysInAWindow()
    {
        peer = nullptr;
        editor = nullptr;
    }

    // A key goes down (the system may repeat it while it is held); true when the window used it.
    bool press(juce::juce_wchar character, juce::ModifierKeys mods = {})
    {
        keysDown.insert(static_cast<int>(character));
        const auto used = peer->handleKeyPress(juce::KeyPress(static_cast<int>(character), mods, character));
        peer->handleKeyUpOrDown(true);
        return used;
    }

    void letGo(juce::juce_wchar character)
    {
        keysDown.erase(static_cast<int>(character));
        peer->handleKeyUpOrDown(false);
    }

    // One audio block: what the keys queued reaches the voices.
    Midi sentMidi()
    {
        juce::AudioBuffer<float> audio(2, blockSize);
        juce::MidiBuffer midi;
        processor->processBlock(audio, midi);
        Midi sent;
        for (const auto metadata : midi)
            sent.push_back(describe(metadata.getMessage()));
        return sent;
    }

    lumenharp::testing::TemporaryHome temporaryHome;
    std::unique_ptr<LumenharpAudioProcessor> processor;
    std::unique_ptr<Editor> editor;
    juce::Component window;
    std::unique_ptr<lumenharp::testing::HeadlessWindow> peer;
    std::set<int> keysDown;
};

class StandaloneKeys : public testing::Test
{
protected:
    KeysInAWindow app { juce::AudioProcessor::wrapperType_Standalone };
};

// ---- the Standalone: two rows of keys play the 13 bars ---------------------------------------

struct KeyCase
{
    char key;
    int note;
};

class EveryBarsKey : public StandaloneKeys, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(EveryBarsKey, StrikesItsBarAtTheMouseVelocityAndItsReleaseEndsTheNote)
{
    const auto [key, note] = GetParam();
    const auto on = "on 1 " + std::to_string(note) + " 117";
    const auto off = "off 1 " + std::to_string(note) + " 0";

    EXPECT_TRUE(app.press(static_cast<juce::juce_wchar>(key)));
    EXPECT_EQ(app.sentMidi(), Midi { on });
    app.letGo(static_cast<juce::juce_wchar>(key));
    EXPECT_EQ(app.sentMidi(), Midi { off });
}

// The home row plays C4 to C5, the row above D5 to A5, each key over its octave below.
INSTANTIATE_TEST_SUITE_P(TwoRows, EveryBarsKey,
                         testing::Values(KeyCase { 'a', 60 }, KeyCase { 's', 62 }, KeyCase { 'd', 64 },
                                         KeyCase { 'f', 66 }, KeyCase { 'g', 67 }, KeyCase { 'h', 69 },
                                         KeyCase { 'j', 71 }, KeyCase { 'k', 72 }, KeyCase { 'w', 74 },
                                         KeyCase { 'e', 76 }, KeyCase { 'r', 78 }, KeyCase { 't', 79 },
                                         KeyCase { 'y', 81 }),
                         [](const testing::TestParamInfo<KeyCase>& c) { return std::string(1, c.param.key); });

TEST_F(StandaloneKeys, AHeldKeyThatTheSystemRepeatsStrikesOnceAndOtherKeysUpLeaveItSounding)
{
    app.press('g');
    app.press('g');
    app.press('g');
    app.press('h');
    app.letGo('h');
    EXPECT_EQ(app.sentMidi(), (Midi { "on 1 67 117", "on 1 69 117", "off 1 69 0" }));
    app.letGo('g');
    EXPECT_EQ(app.sentMidi(), Midi { "off 1 67 0" });
}

TEST_F(StandaloneKeys, ShiftMakesNoDifferenceButShortcutsAndOtherKeysAreLeftAlone)
{
    EXPECT_TRUE(app.press('D', juce::ModifierKeys::shiftModifier));
    app.letGo('D');
    EXPECT_FALSE(app.press('d', juce::ModifierKeys::ctrlModifier));
    EXPECT_FALSE(app.press('e', juce::ModifierKeys::altModifier));
    EXPECT_FALSE(app.press('z'));
    EXPECT_FALSE(app.press(' '));
    EXPECT_EQ(app.sentMidi(), (Midi { "on 1 64 117", "off 1 64 0" }));
}

TEST_F(StandaloneKeys, AKeyLetGoWhileTheWindowMissedItsReleaseEndsAtTheNextTick)
{
    app.press('a');
    // The release went to another window: the framework only learns that the key is up.
    app.keysDown.clear();
    app.editor->timerCallback();
    EXPECT_EQ(app.sentMidi(), (Midi { "on 1 60 117", "off 1 60 0" }));
}

TEST_F(StandaloneKeys, AKeyAndTheMouseOnOneBarEndItsNoteOnlyWhenBothLetGo)
{
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto c4 = app.editor->barAreas[0].getCentre().toInt();
    using lumenharp::testing::pointerEvent;

    app.editor->mouseDown(pointerEvent(mouse, *app.editor, c4, juce::ModifierKeys::leftButtonModifier, false));
    app.press('a');
    app.letGo('a');
    EXPECT_EQ(app.sentMidi(), (Midi { "on 1 60 117", "off 1 60 0", "on 1 60 117" }));
    app.editor->mouseUp(pointerEvent(mouse, *app.editor, c4, {}, true));
    EXPECT_EQ(app.sentMidi(), Midi { "off 1 60 0" });
}

TEST_F(StandaloneKeys, ClosingTheWindowWhileAKeyIsHeldEndsTheNote)
{
    app.press('k');
    app.editor = nullptr;
    EXPECT_EQ(app.sentMidi(), (Midi { "on 1 72 117", "off 1 72 0" }));
}

// ---- a screen reader's strike is one more hand on the bars ------------------------------------

// What the bar's press action does (a window with no screen reader attached makes no handler).
void pressForTheScreenReader(lumenharp::accessibility::AccessibleBar& bar)
{
    bar.strike();
}

TEST_F(StandaloneKeys, AScreenReadersStrikeAndTheMouseOnOneBarEndItsNoteOnlyWhenBothLetGo)
{
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto c4 = app.editor->barAreas[0].getCentre().toInt();
    auto& bar = *app.editor->accessibleBars[0];
    using lumenharp::testing::pointerEvent;

    // The mouse first, then the screen reader's strike let go while the mouse holds on.
    app.editor->mouseDown(pointerEvent(mouse, *app.editor, c4, juce::ModifierKeys::leftButtonModifier, false));
    pressForTheScreenReader(bar);
    bar.letGo();
    EXPECT_EQ(app.sentMidi(), (Midi { "on 1 60 117", "off 1 60 0", "on 1 60 117" }));
    app.editor->mouseUp(pointerEvent(mouse, *app.editor, c4, {}, true));
    EXPECT_EQ(app.sentMidi(), Midi { "off 1 60 0" });

    // The screen reader first, then a click that ends before its strike does.
    pressForTheScreenReader(bar);
    app.editor->mouseDown(pointerEvent(mouse, *app.editor, c4, juce::ModifierKeys::leftButtonModifier, false));
    app.editor->mouseUp(pointerEvent(mouse, *app.editor, c4, {}, true));
    EXPECT_EQ(app.sentMidi(), (Midi { "on 1 60 117", "off 1 60 0", "on 1 60 117" }));
    bar.letGo();
    EXPECT_EQ(app.sentMidi(), Midi { "off 1 60 0" });
}

TEST_F(StandaloneKeys, ClosingTheWindowDuringAScreenReadersStrikeEndsTheNote)
{
    pressForTheScreenReader(*app.editor->accessibleBars[12]);
    app.editor = nullptr;
    EXPECT_EQ(app.sentMidi(), (Midi { "on 1 81 117", "off 1 81 0" }));
}

// ---- the Standalone's plate in the header --------------------------------------------------

TEST_F(StandaloneKeys, ThePlateNamesTheKeysOnceAnOutputIsOpenAndWarnsWhileNoneIs)
{
    auto& plate = *app.editor->standaloneStatus;
    ASSERT_TRUE(plate.isVisible());
    // Shown from the first paint, before the window is ever resized.
    EXPECT_EQ(plate.getBounds(), lumenharp::layout::toBounds(lumenharp::standalone::plateArea(Skin::cosmic),
                                                               lumenharp::layout::scaleFor(lumenharp::layout::forSkin(Skin::cosmic),
                                                                                           1280, 768)));

    // A test has no application, so no device is open.
    ASSERT_TRUE(plate.warnsOfNoOutput());
    EXPECT_EQ(plate.lines().joinIntoString(" "),
              "No audio output is open: nothing sounds. Choose a device under Options > Audio/MIDI Settings...");

    plate.outputIsOpen = [] { return true; };
    app.editor->timerCallback();
    EXPECT_FALSE(plate.warnsOfNoOutput());
    EXPECT_EQ(plate.lines(), (juce::StringArray { "The computer keys play the bars:", "A S D F G H J K: C4 to C5", "W E R T Y: D5 to A5" }));

    plate.outputIsOpen = [] { return false; };
    app.editor->timerCallback();
    EXPECT_TRUE(plate.warnsOfNoOutput());
}

// In both skins and at the smallest, usual and largest window, the plate lies in the header,
// clear of the logo (the skin switch) and of every control.
class ThePlatesPlace : public testing::TestWithParam<std::tuple<Skin, juce::Point<int>>>
{
};

TEST_P(ThePlatesPlace, IsInTheHeaderClearOfTheLogoAndEveryControl)
{
    const auto [skin, size] = GetParam();
    KeysInAWindow app { juce::AudioProcessor::wrapperType_Standalone };
    app.editor->setSkin(skin);
    app.editor->setSize(size.x, size.y);

    const auto plate = app.editor->standaloneStatus->getBounds();
    EXPECT_FALSE(plate.isEmpty());
    EXPECT_TRUE(app.editor->headerArea.contains(plate.toFloat())) << plate.toString();
    EXPECT_FALSE(app.editor->logoArea.intersects(plate.toFloat())) << plate.toString();
    EXPECT_FALSE(app.editor->subtitleArea.intersects(plate.toFloat()));
    for (auto* child : app.editor->getChildren())
        if (child != app.editor->standaloneStatus.get() && child->isVisible())
            EXPECT_FALSE(child->getBounds().intersects(plate)) << child->getBounds().toString();
}

INSTANTIATE_TEST_SUITE_P(SkinsAndSizes, ThePlatesPlace,
                         testing::Combine(testing::Values(Skin::cosmic, Skin::wooden),
                                          testing::Values(juce::Point<int> { 960, 570 }, juce::Point<int> { 1280, 768 },
                                                          juce::Point<int> { 1600, 960 })));

// ---- the Standalone window's own menus ---------------------------------------------------------

// The Options menu is drawn in the application's default look; while the editor lives that look
// repaints what its menus covered when they close, and the framework's own look is back after.
TEST(StandaloneWindowMenus, AreDrawnInALookThatLeavesNoTraceWhileTheEditorLives)
{
    auto* const before = &juce::LookAndFeel::getDefaultLookAndFeel();
    {
        KeysInAWindow app { juce::AudioProcessor::wrapperType_Standalone };
        auto* const during = &juce::LookAndFeel::getDefaultLookAndFeel();
        EXPECT_NE(dynamic_cast<lumenharp::popups::TracelessLookAndFeel*>(during), nullptr);
        EXPECT_EQ(app.editor->standaloneWindowLook.get(), during);
    }
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), before);
}

// ---- a plug-in: the keys stay the host's ---------------------------------------------------

class PluginKeys : public testing::TestWithParam<Wrapper>
{
};

TEST_P(PluginKeys, PlayNothingAndGoBackToTheHostAndNoPlateIsShown)
{
    auto* const hostsLook = &juce::LookAndFeel::getDefaultLookAndFeel();
    KeysInAWindow plugin { GetParam() };
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), hostsLook) << "a plug-in leaves the host's look alone";
    for (const auto key : lumenharp::computerkeys::barKeys)
    {
        EXPECT_FALSE(plugin.press(static_cast<juce::juce_wchar>(key))) << key;
        plugin.letGo(static_cast<juce::juce_wchar>(key));
    }
    EXPECT_EQ(plugin.sentMidi(), Midi {});
    EXPECT_EQ(plugin.editor->computerKeys, nullptr);
    EXPECT_EQ(plugin.editor->standaloneStatus, nullptr);
    EXPECT_EQ(plugin.editor->getNumChildComponents(), Editor(*plugin.processor).getNumChildComponents());
}

INSTANTIATE_TEST_SUITE_P(Formats, PluginKeys,
                         testing::Values(juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_LV2,
                                         juce::AudioProcessor::wrapperType_AudioUnit,
                                         juce::AudioProcessor::wrapperType_Undefined));
} // namespace
