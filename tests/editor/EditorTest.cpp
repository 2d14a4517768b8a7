/*
 * Exercises the editor window against a live processor by reading the editor's own members and
 * checking them against exact numbers. Within a test, successive editors share two things, the
 * processor and the settings files in the temporary home, so what one editor leaves there is what
 * the next one opens with. Control goes in through resizes, selector choices, mouse events or a
 * restored state. It comes back out through component bounds, label texts, parameter values and
 * the settings file. The tests call timerCallback by hand, which makes the read-out refresh and
 * the countdown to saving the size advance by a known number of ticks.
 */
#include "editor/LumenharpAudioProcessorEditor.h"
#include "parameters/Parameters.h"

#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace
{
namespace ids = lumenharp::parameters;
using Editor = LumenharpAudioProcessorEditor;

// Painted areas are exact to well within a thousandth of a pixel; parameter values sit on steps
// of a thousandth, so a ten-thousandth tells a wrong step from a rounding error.
constexpr float pixelTolerance = 1.0e-3f;
constexpr float valueTolerance = 1.0e-4f;

// On Linux the framework finds the application-data folder below $HOME (XDG_CONFIG_HOME is only
// read from ~/.config/user-dirs.dirs), so both point into a fresh folder for every test and the
// user's own settings are never touched.
class EditorWindow : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test goes on to write settings
    // outside the temporary home.
    void SetUp() override
    {
        ASSERT_TRUE(lumenharp::skinsettings::skinSettingsFile().isAChildOf(home));
        ASSERT_TRUE(lumenharp::skinsettings::legacySkinSettingsFile().isAChildOf(home));
    }

    // Returns void because the ASSERT macros leave the function with a plain return. A failure
    // therefore ends only this helper and is recorded, while the calling test carries on.
    static void writeSettings(const juce::File& file, const juce::String& xml)
    {
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        ASSERT_TRUE(file.replaceWithText(xml));
    }

    // The size stored in the primary settings file, if it holds one.
    static std::optional<juce::Point<int>> savedSize()
    {
        // parse gives a null pointer for an absent or malformed file, so both count as no saved
        // size, just like a file that holds only a skin.
        const auto xml = juce::XmlDocument::parse(lumenharp::skinsettings::skinSettingsFile());
        if (xml == nullptr || ! xml->hasAttribute("windowWidth"))
            return std::nullopt;
        // Only the width was checked for presence; an absent height would read as 0 and show up as
        // a wrong size in the comparison.
        return juce::Point<int>(xml->getIntAttribute("windowWidth"), xml->getIntAttribute("windowHeight"));
    }

    // Only the wooden skin writes a settings file, and that replaces the whole file, including any
    // size saved in it. Asking for cosmic writes nothing and relies on no file naming another
    // skin. A test that opens both skins must therefore take cosmic first or delete the file in
    // between.
    std::unique_ptr<Editor> openEditor(Skin skin = Skin::cosmic)
    {
        if (skin == Skin::wooden)
            writeSettings(lumenharp::skinsettings::skinSettingsFile(), "<LumenharpUI defaultSkin=\"wooden\"/>");
        return std::make_unique<Editor>(processor);
    }

    float parameter(const char* identifier) { return processor.apvts.getRawParameterValue(identifier)->load(); }
    void setParameter(const char* identifier, float plainValue)
    {
        // Hosts deal in values from 0 to 1, so the plain value is converted before it is set;
        // passing 437 ms straight on would be far out of range.
        auto* p = processor.apvts.getParameter(identifier);
        p->setValueNotifyingHost(p->convertTo0to1(plainValue));
    }

    LumenharpAudioProcessor processor;
    // Must stay above home, which is initialised from it. Editors are locals of the test bodies,
    // so they are destroyed before these members: a size written on closing still lands in the
    // temporary folder, and the processor is still alive.
    lumenharp::testing::TemporaryHome temporaryHome;
    juce::File home = temporaryHome.folder();

};

// ---- opening the window ---------------------------------------------------------------------

TEST_F(EditorWindow, WithoutSettingsOpensCosmicAt1280By768ShowingTheFirstPreset)
{
    const auto editor = openEditor();
    EXPECT_EQ(editor->currentSkin, Skin::cosmic);
    EXPECT_EQ(editor->defaultSkin, Skin::cosmic);
    EXPECT_EQ(editor->lookAndFeel.skin, Skin::cosmic);
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 1280, 768));
    EXPECT_EQ(editor->presetBox.getText(), "Natural Field");
    EXPECT_EQ(editor->presetBox.getNumItems(), 7);
    // Item positions count from 0, so 6 is the last of the seven. Item ids, used further down,
    // count from 1.
    EXPECT_EQ(editor->presetBox.getItemText(6), "Alien Music Box");
    // Compares addresses: the window must use its own look-and-feel object, the one that carries
    // the skin, and not the shared default.
    EXPECT_EQ(&editor->getLookAndFeel(), &editor->lookAndFeel);
    EXPECT_TRUE(editor->isOpaque());
}

// One pair of settings files and the window expected from them; skin, width and height are
// results, not input.
struct OpeningCase
{
    const char* name;
    const char* primary; // nullptr: no primary file
    const char* legacy;  // nullptr: no legacy file
    Skin skin;
    int width;
    int height;
};

TEST_F(EditorWindow, OpensInTheSavedSkinAndSizeBroughtIntoTheWindowLimits)
{
    // Width and height are limited separately: 500 by 2000 becomes 960 by 960. The text "wide"
    // reads as 0 and is raised to 960. In the third case the primary file is usable though it has
    // no size, so the legacy width of 1400 is ignored and the usual 1280 by 768 applies. In the
    // fourth the foreign root tag makes the primary unusable, and everything comes from the legacy
    // file.
    const OpeningCase cases[] = {
        { "too narrow and too tall", "<LumenharpUI windowWidth=\"500\" windowHeight=\"2000\"/>", nullptr,
          Skin::cosmic, 960, 960 },
        { "width not a number", "<LumenharpUI windowWidth=\"wide\" windowHeight=\"700\"/>", nullptr, Skin::cosmic,
          960, 700 },
        { "primary in small letters",
          "<lumenharpui defaultSkin=\"WOODEN\"/>", "<LumenharpUI windowWidth=\"1400\"/>", Skin::wooden, 1280, 768 },
        { "unusable primary, legacy read", "<OtherApp/>",
          "<LumenharpUI defaultSkin=\"wooden\" windowWidth=\"1400\" windowHeight=\"800\"/>", Skin::wooden, 1400, 800 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both files outlive a pass of the loop, so without these deletions a case with nullptr
        // would read the file of the case before it.
        lumenharp::skinsettings::skinSettingsFile().deleteFile();
        lumenharp::skinsettings::legacySkinSettingsFile().deleteFile();
        if (c.primary != nullptr)
            writeSettings(lumenharp::skinsettings::skinSettingsFile(), c.primary);
        if (c.legacy != nullptr)
            writeSettings(lumenharp::skinsettings::legacySkinSettingsFile(), c.legacy);

        // Built only once the files are in place, because the skin and size are checked straight
        // after construction, without a tick.
        const Editor editor(processor);
        EXPECT_EQ(editor.currentSkin, c.skin);
        EXPECT_EQ(editor.lookAndFeel.skin, c.skin);
        EXPECT_EQ(editor.getWidth(), c.width);
        EXPECT_EQ(editor.getHeight(), c.height);
    }
}

TEST_F(EditorWindow, ResizesOnlyWithin960By570And1600By960)
{
    const auto editor = openEditor();
    EXPECT_TRUE(editor->isResizable());
    EXPECT_NE(editor->resizableCorner, nullptr);

    // setBoundsConstrained applies the window's size limits, as dragging its edge does; a plain
    // setSize would bypass them and prove nothing here.
    editor->setBoundsConstrained({ 0, 0, 500, 2000 });
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 960, 960));
    editor->setBoundsConstrained({ 0, 0, 3000, 100 });
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 1600, 570));
    // Width and height are independent: no aspect ratio is kept.
    editor->setBoundsConstrained({ 0, 0, 1000, 900 });
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 1000, 900));
}

// ---- layout ---------------------------------------------------------------------------------

struct BoundsCase
{
    Skin skin;
    const char* control;
    // A function rather than a reference, because the editor it picks from is created anew for
    // each case.
    std::function<juce::Component&(Editor&)> component;
    juce::Rectangle<int> bounds;
};

TEST_F(EditorWindow, ControlsSitOverTheBackgroundPictureAt1280By768)
{
    // The cosmic cases come first on purpose: the first wooden one leaves a settings file behind,
    // and a cosmic case after it would open wooden.
    const BoundsCase cases[] = {
        { Skin::cosmic, "timbre knob", [](Editor& e) -> juce::Component& { return e.timbreSlider; }, { 440, 176, 98, 102 } },
        { Skin::cosmic, "preset selector", [](Editor& e) -> juce::Component& { return e.presetBox; }, { 196, 180, 201, 35 } },
        { Skin::cosmic, "dynamics slider", [](Editor& e) -> juce::Component& { return e.dynamicsSlider; }, { 138, 301, 258, 33 } },
        { Skin::cosmic, "delay knob", [](Editor& e) -> juce::Component& { return e.delayTimeSlider; }, { 1012, 177, 98, 102 } },
        { Skin::cosmic, "timbre read-out", [](Editor& e) -> juce::Component& { return e.timbreLabel; }, { 451, 289, 79, 28 } },
        { Skin::cosmic, "spread read-out", [](Editor& e) -> juce::Component& { return e.stereoSpreadLabel; }, { 1135, 289, 80, 29 } },
        { Skin::wooden, "timbre knob", [](Editor& e) -> juce::Component& { return e.timbreSlider; }, { 432, 210, 98, 98 } },
        { Skin::wooden, "preset selector", [](Editor& e) -> juce::Component& { return e.presetBox; }, { 193, 209, 197, 36 } },
        { Skin::wooden, "velocity slider", [](Editor& e) -> juce::Component& { return e.velocitySensitivitySlider; }, { 138, 271, 244, 32 } },
        { Skin::wooden, "spread knob", [](Editor& e) -> juce::Component& { return e.stereoSpreadSlider; }, { 1126, 215, 98, 98 } },
        { Skin::wooden, "timbre read-out", [](Editor& e) -> juce::Component& { return e.timbreLabel; }, { 442, 319, 79, 25 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(lumenharp::skins::name(c.skin) + " " + c.control);
        const auto editor = openEditor(c.skin);
        EXPECT_EQ(c.component(*editor).getBounds(), c.bounds);
    }
}

TEST_F(EditorWindow, PaintedAreasAndReadOutFontFollowTheWindowSize)
{
    const auto editor = openEditor();
    // Positions scale with the window and are not rounded to whole pixels: 115 * 1280 / 1619 gives
    // 90.9203.
    EXPECT_NEAR(editor->barAreas.front().getX(), 90.9203f, pixelTolerance);
    EXPECT_NEAR(editor->barAreas.front().getHeight(), 337.0300f, pixelTolerance);
    EXPECT_NEAR(editor->timbreLabel.getFont().getHeight(), 13.4404f, pixelTolerance);

    editor->setSize(960, 570);
    // Text does not shrink in step with the window. The 13.44 measured above would come to about
    // 10 at this height (13.44 * 570 / 768), yet the font here is 12 high.
    EXPECT_FLOAT_EQ(editor->stereoSpreadLabel.getFont().getHeight(), 12.0f);
    EXPECT_FALSE(editor->stereoSpreadLabel.getFont().isBold());
    // Every bar keeps its place relative to the window: the last one ends at design x 1517 of 1619.
    EXPECT_NEAR(editor->barAreas.back().getRight(), 1517.0f * 960.0f / 1619.0f, pixelTolerance);
}

TEST_F(EditorWindow, SwitchingSkinMovesEverythingAtOnceWithoutSavingTheUnchangedSize)
{
    const auto editor = openEditor();
    // The new skin's layout must be in place when setSkin returns, so no tick follows. The window
    // stays 1280 by 768 throughout, and laying it out again must not be taken for a resize that
    // needs saving.
    editor->setSkin(Skin::wooden);

    EXPECT_EQ(editor->timbreSlider.getBounds(), juce::Rectangle<int>(432, 210, 98, 98));
    // The wooden C4 bar's top is at design y 536 of 971.
    EXPECT_NEAR(editor->barAreas.front().getY(), 536.0f * 768.0f / 971.0f, pixelTolerance);
    EXPECT_FALSE(editor->windowSizeSavePending);
}

TEST_F(EditorWindow, HiddenCaptionsNeverTakeSpace)
{
    for (const auto skin : { Skin::cosmic, Skin::wooden })
    {
        const auto editor = openEditor(skin);
        // The points carry width in x and height in y. The window opens at 1280 by 768, so
        // starting with 960 by 570 makes every step a real change of size that lays the window out
        // again.
        for (const auto size : { juce::Point<int>(960, 570), juce::Point<int>(1280, 768), juce::Point<int>(1600, 960) })
        {
            SCOPED_TRACE(lumenharp::skins::name(skin) + " " + size.toString());
            editor->setSize(size.x, size.y);
            for (auto* hidden : { &editor->presetLabel, &editor->velocitySensitivityLabel, &editor->dynamicsLabel })
            {
                EXPECT_FALSE(hidden->isVisible());
                EXPECT_TRUE(hidden->getBounds().isEmpty());
                // The captions remain children of the window although they are hidden and empty,
                // so an empty rectangle cannot come from a label that was never added.
                EXPECT_EQ(hidden->getParentComponent(), editor.get());
            }
        }
    }
}

TEST_F(EditorWindow, ClickOnAReadOutReachesTheWindowItself)
{
    const auto editor = openEditor();
    // The host shows the window.
    editor->setVisible(true);
    for (auto* readOut : { &editor->timbreLabel, &editor->delayTimeLabel, &editor->stereoSpreadLabel })
    {
        ASSERT_TRUE(readOut->isVisible());
        // Bounds are relative to the parent, so their centre can be used directly as a point in
        // the window. Getting the window back means the visible label lets the click through.
        EXPECT_EQ(editor->getComponentAt(readOut->getBounds().getCentre()), editor.get());
    }
    // The counter-check: a knob does catch the click, so the results above are not due to a hit
    // test that finds no children.
    EXPECT_EQ(editor->getComponentAt(editor->timbreSlider.getBounds().getCentre()), &editor->timbreSlider);
}

// ---- read-outs and colours ------------------------------------------------------------------

struct ReadOutCase
{
    const char* parameter;
    float value;
    std::function<juce::Label&(Editor&)> readOut;
    const char* text;
};

TEST_F(EditorWindow, ReadOutsShowValuesInTheParametersOwnUnits)
{
    const auto editor = openEditor();
    // Right after opening, without a tick, the labels already hold the current values.
    EXPECT_EQ(editor->timbreLabel.getText(), "0.500");
    EXPECT_EQ(editor->delayTimeLabel.getText(), "0 ms");

    // Delay time is shown in whole milliseconds with its unit, the others with three decimals.
    // Trailing zeros stay, so 2 reads "2.000". Spread appears twice, which also shows a label
    // replacing an earlier value.
    const ReadOutCase cases[] = {
        { ids::reverbMix, 0.12f, [](Editor& e) -> juce::Label& { return e.reverbMixLabel; }, "0.120" },
        { ids::delayTime, 437.0f, [](Editor& e) -> juce::Label& { return e.delayTimeLabel; }, "437 ms" },
        { ids::stereoSpread, 1.85f, [](Editor& e) -> juce::Label& { return e.stereoSpreadLabel; }, "1.850" },
        { ids::stereoSpread, 2.0f, [](Editor& e) -> juce::Label& { return e.stereoSpreadLabel; }, "2.000" },
        { ids::damping, 0.0f, [](Editor& e) -> juce::Label& { return e.dampingLabel; }, "0.000" },
        { ids::malletHardness, 0.97f, [](Editor& e) -> juce::Label& { return e.malletHardnessLabel; }, "0.970" },
        { ids::brightness, 1.0f, [](Editor& e) -> juce::Label& { return e.brightnessLabel; }, "1.000" },
        { ids::timbre, 0.333f, [](Editor& e) -> juce::Label& { return e.timbreLabel; }, "0.333" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        setParameter(c.parameter, c.value);
        editor->timerCallback();
        EXPECT_EQ(c.readOut(*editor).getText(), c.text);
    }
    // The two linear sliders have no read-out of their own.
    EXPECT_TRUE(editor->velocitySensitivityLabel.getText().isEmpty());
    EXPECT_TRUE(editor->dynamicsLabel.getText().isEmpty());
}

// upwardPixels is positive for an upward drag and negative for a downward one; value and text are
// what the parameter and its read-out hold afterwards.
struct DragCase
{
    const char* parameter;
    std::function<juce::Slider&(Editor&)> knob;
    std::function<juce::Label&(Editor&)> readOut;
    float upwardPixels;
    float value;
    const char* text;
};

TEST_F(EditorWindow, DraggingAKnob180PixelsSweepsItsWholeRange)
{
    // 45 pixels up add a quarter of the range, 90 a half, 54 down take away three tenths; 400
    // pixels overshoot and the knob stops at its top.
    const DragCase cases[] = {
        { ids::timbre, [](Editor& e) -> juce::Slider& { return e.timbreSlider; },
          [](Editor& e) -> juce::Label& { return e.timbreLabel; }, 45.0f, 0.75f, "0.750" },
        { ids::delayTime, [](Editor& e) -> juce::Slider& { return e.delayTimeSlider; },
          [](Editor& e) -> juce::Label& { return e.delayTimeLabel; }, 90.0f, 375.0f, "375 ms" },
        { ids::stereoSpread, [](Editor& e) -> juce::Slider& { return e.stereoSpreadSlider; },
          [](Editor& e) -> juce::Label& { return e.stereoSpreadLabel; }, -54.0f, 0.48f, "0.480" },
        { ids::reverbMix, [](Editor& e) -> juce::Slider& { return e.reverbMixSlider; },
          [](Editor& e) -> juce::Label& { return e.reverbMixLabel; }, 400.0f, 0.75f, "0.750" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        // The editor is new for each case but the processor is not, so dragged values stay. Each
        // case uses a different parameter and so still starts from an untouched one.
        const auto editor = openEditor();
        auto& knob = c.knob(*editor);
        const auto start = knob.getLocalBounds().getCentre().toFloat();
        // Screen y grows downwards, so the upward distance is subtracted.
        const auto end = start.translated(0.0f, -c.upwardPixels);
        const auto event = [&](juce::Point<float> at, bool dragged) {
            // Positions are relative to the knob. Every event carries the same press position,
            // start, so a drag is measured from there and not from the event before it.
            return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                    juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                    juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &knob,
                                    &knob, juce::Time::getCurrentTime(), start, juce::Time::getCurrentTime(), 1, dragged);
        };
        // The press has to come first, since the drag is applied to the value the knob had then.
        // Timbre starts at 0.5 and gains 45 / 180 of its range of 1, giving 0.75; delay starts at
        // 0 and half of its 750 ms gives 375.
        knob.mouseDown(event(start, false));
        knob.mouseDrag(event(end, true));
        knob.mouseUp(event(end, true));
        editor->timerCallback();

        EXPECT_NEAR(parameter(c.parameter), c.value, valueTolerance);
        EXPECT_EQ(c.readOut(*editor).getText(), c.text);
    }
}

// Colours are written as 0xAARRGGBB. The backgrounds have full alpha (FF), while the outlines are
// partly transparent: E0 is 224 of 255.
struct ColourCase
{
    Skin skin;
    juce::uint32 labelText, labelBackground, labelOutline;
    juce::uint32 boxText, boxBackground, boxOutline;
};

// Takes the colours from the components themselves, so it covers both a window freshly opened in a
// skin and one switched to it.
void expectColours(const Editor& editor, const ColourCase& c)
{
    for (const auto* readOut : { &editor.timbreLabel, &editor.brightnessLabel, &editor.malletHardnessLabel,
                                 &editor.dampingLabel, &editor.reverbMixLabel, &editor.delayTimeLabel,
                                 &editor.stereoSpreadLabel })
    {
        EXPECT_EQ(readOut->findColour(juce::Label::textColourId).getARGB(), c.labelText);
        EXPECT_EQ(readOut->findColour(juce::Label::backgroundColourId).getARGB(), c.labelBackground);
        EXPECT_EQ(readOut->findColour(juce::Label::outlineColourId).getARGB(), c.labelOutline);
        // An opaque component promises to cover its whole area, which agrees with the label
        // backgrounds having full alpha.
        EXPECT_TRUE(readOut->isOpaque());
    }
    EXPECT_EQ(editor.presetBox.findColour(juce::ComboBox::textColourId).getARGB(), c.boxText);
    EXPECT_EQ(editor.presetBox.findColour(juce::ComboBox::backgroundColourId).getARGB(), c.boxBackground);
    EXPECT_EQ(editor.presetBox.findColour(juce::ComboBox::outlineColourId).getARGB(), c.boxOutline);
}

const ColourCase cosmicColours { Skin::cosmic, 0xFFF0EFFF, 0xFF08071F, 0xE07E4BFF, 0xFFF0EFFF, 0xFF0A082A, 0xE67E4BFF };
const ColourCase woodenColours { Skin::wooden, 0xFFECDEC3, 0xFF261D15, 0xB8CDAE70, 0xFFECDEC3, 0xFF2A261F, 0xB8CDAE70 };

TEST_F(EditorWindow, ReadOutsAndSelectorWearTheColoursOfTheSkinTheyOpenIn)
{
    for (const auto& c : { cosmicColours, woodenColours })
    {
        SCOPED_TRACE(lumenharp::skins::name(c.skin));
        // Removes whatever an earlier pass wrote, so the skins may be listed in any order.
        lumenharp::skinsettings::skinSettingsFile().deleteFile();
        const auto editor = openEditor(c.skin);
        expectColours(*editor, c);
    }
}

TEST_F(EditorWindow, SwitchingFromWoodenToCosmicRecoloursTheReadOuts)
{
    const auto editor = openEditor(Skin::wooden);
    // Opening in the other skin first means that colours left over from construction would fail
    // the comparison.
    editor->setSkin(Skin::cosmic);
    expectColours(*editor, cosmicColours);
}

// ---- presets --------------------------------------------------------------------------------

TEST_F(EditorWindow, ChoosingAPresetSetsItsValuesAndTheReadOutsFollowOnTheNextTick)
{
    const auto editor = openEditor();
    // Item ids are the preset index plus one, because a combo box uses id 0 for no selection; id 2
    // is thus index 1. The synchronous notification makes the choice take effect before the next
    // line, with no message loop running.
    editor->presetBox.setSelectedId(2, juce::sendNotificationSync);

    EXPECT_FLOAT_EQ(parameter(ids::delayTime), 318.0f);
    EXPECT_EQ(processor.factoryPresetIndex.load(), 1);
    EXPECT_DOUBLE_EQ(editor->delayTimeSlider.getValue(), 318.0);
    // Parameters and knob have already changed by now; the read-out is checked only after the tick
    // that refreshes it.
    editor->timerCallback();
    EXPECT_EQ(editor->delayTimeLabel.getText(), "318 ms");
    EXPECT_EQ(editor->presetBox.getText(), "Ghostly Bells");
}

TEST_F(EditorWindow, ChoosingTheShownPresetKeepsEditedValues)
{
    const auto editor = openEditor();
    editor->presetBox.setSelectedId(6, juce::sendNotificationSync);
    setParameter(ids::brightness, 0.3f);

    // Id 6 is already selected. Applying the preset again here would overwrite the edited
    // brightness.
    editor->presetBox.setSelectedId(6, juce::sendNotificationSync);
    editor->timerCallback();

    EXPECT_FLOAT_EQ(parameter(ids::brightness), 0.3f);
    EXPECT_EQ(editor->presetBox.getText(), "Submerged Relic");
    EXPECT_EQ(editor->brightnessLabel.getText(), "0.300");
}

TEST_F(EditorWindow, SelectorFollowsARestoredStateWithoutApplyingThePreset)
{
    const auto editor = openEditor();

    juce::MemoryBlock block;
    // The processor's own state serves as a template, so the altered copy has every field that
    // restoring expects.
    processor.getStateInformation(block);
    auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    ASSERT_NE(xml, nullptr);
    xml->setAttribute("factoryPreset", 3);
    // The project holds an edited brightness, not the preset's 0.88.
    for (auto* child : xml->getChildWithTagNameIterator("PARAM"))
        if (child->getStringAttribute("id") == ids::brightness)
            child->setAttribute("value", 0.3);
    juce::AudioProcessor::copyXmlToBinary(*xml, block);
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));

    // The editor was open before the restore and has to notice the new index on its tick. Index 3
    // selects id 4. Had updating the selector also applied the preset, brightness would now be
    // 0.88 instead of 0.3.
    editor->timerCallback();
    EXPECT_EQ(editor->presetBox.getText(), "Dry Bone Keys");
    EXPECT_EQ(editor->presetBox.getSelectedId(), 4);
    EXPECT_FLOAT_EQ(parameter(ids::brightness), 0.3f);
    EXPECT_FLOAT_EQ(parameter(ids::delayTime), 0.0f);
    EXPECT_FLOAT_EQ(parameter(ids::reverbMix), 0.12f);
    EXPECT_EQ(editor->brightnessLabel.getText(), "0.300");
}

TEST_F(EditorWindow, PresetIndexOutsideTheTableShowsNoName)
{
    {
        const auto editor = openEditor();
        processor.factoryPresetIndex = 9;
        editor->timerCallback();
        EXPECT_TRUE(editor->presetBox.getText().isEmpty());
        // The editor shows nothing for index 9 but leaves the processor's value as it is.
        EXPECT_EQ(processor.factoryPresetIndex.load(), 9);
    }

    // A restored state may carry any integer; the largest once overflowed the item id.
    for (const int index : { std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1 })
    {
        processor.factoryPresetIndex = index;
        // The index is set before the window opens, so this covers the constructor; the lines
        // below cover the tick. Adding one to -1 gives 0, the id for no selection, whereas the
        // smallest integer gives a large negative id that must not select anything either.
        const auto editor = openEditor();
        EXPECT_EQ(editor->presetBox.getSelectedId(), 0) << index << ", on opening";

        // A valid index is shown first, so that the next tick really has to clear a selection.
        // Starting from an empty selector, the check would pass even if the tick did nothing.
        processor.factoryPresetIndex = 2;
        editor->timerCallback();
        processor.factoryPresetIndex = index;
        editor->timerCallback();
        EXPECT_EQ(editor->presetBox.getSelectedId(), 0) << index << ", on a tick";
        EXPECT_TRUE(editor->presetBox.getText().isEmpty()) << index;
    }
}

// ---- saving the window size -----------------------------------------------------------------

struct DebounceStep
{
    const char* event;
    std::function<void(Editor&)> act;
    bool pending;
    int countdown;
    std::optional<juce::Point<int>> written;
};

TEST_F(EditorWindow, ResizedWindowIsSavedFifteenTicksAfterItSettles)
{
    const auto editor = openEditor();
    const auto ticks = [](int count) {
        // The count is captured by value because the returned function runs later, after ticks has
        // returned.
        return [count](Editor& e) {
            for (int i = 0; i < count; ++i)
                e.timerCallback();
        };
    };
    const auto resize = [](int width, int height) { return [=](Editor& e) { e.setSize(width, height); }; };
    const juce::Point<int> firstSize { 1300, 700 };
    const juce::Point<int> secondSize { 1400, 800 };

    // The rows form one continuous story on a single editor, so their order matters. A resize sets
    // the countdown to 15 and each tick takes one off: 14 after the first, 1 after the fourteenth,
    // and the fifteenth writes the size. Another resize starts again from 15, unless it returns to
    // the size already saved, which cancels the wait.
    const DebounceStep steps[] = {
        { "tick without a resize", ticks(3), false, 0, std::nullopt },
        { "resize", resize(1300, 700), true, 15, std::nullopt },
        { "one tick", ticks(1), true, 14, std::nullopt },
        { "thirteen more ticks", ticks(13), true, 1, std::nullopt },
        { "fifteenth tick", ticks(1), false, 0, firstSize },
        { "resize again", resize(1400, 800), true, 15, firstSize },
        { "fourteen ticks", ticks(14), true, 1, firstSize },
        { "resize during the wait restarts it", resize(1000, 600), true, 15, firstSize },
        { "five ticks", ticks(5), true, 10, firstSize },
        { "back to the saved size drops the wait", resize(1300, 700), false, 0, firstSize },
        { "fifteen quiet ticks", ticks(15), false, 0, firstSize },
        { "another resize", resize(1400, 800), true, 15, firstSize },
        { "fifteen ticks", ticks(15), false, 0, secondSize },
        { "many quiet ticks", ticks(40), false, 0, secondSize },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.event);
        step.act(*editor);
        EXPECT_EQ(editor->windowSizeSavePending, step.pending);
        if (step.pending)
        {
            EXPECT_EQ(editor->windowSizeSaveCountdown, step.countdown);
        }
        // Reads the file after every row, so a write that comes too early is caught as well as one
        // that never comes.
        EXPECT_EQ(savedSize(), step.written);
    }
}

TEST_F(EditorWindow, ClosingWritesAWaitingSizeAtOnceAndNothingOtherwise)
{
    {
        // Leaving the inner block destroys the editor, which is how these tests close the window.
        const auto editor = openEditor();
        editor->timerCallback();
    }
    EXPECT_FALSE(lumenharp::skinsettings::skinSettingsFile().exists());

    {
        const auto editor = openEditor();
        editor->setSize(1300, 700);
        // One tick leaves 14 to go, so the size found in the file afterwards can only have been
        // written on closing.
        editor->timerCallback();
    }
    EXPECT_EQ(savedSize(), juce::Point<int>(1300, 700));
}

TEST_F(EditorWindow, NextWindowOpensAtTheSavedSizeKeepingTheDefaultSkin)
{
    {
        const auto editor = openEditor(Skin::wooden);
        // The settings file holds only the wooden skin at this point. Closing adds the size and
        // must keep the skin entry beside it.
        editor->setSize(1500, 900);
    }
    // Built directly, since openEditor with the wooden skin would overwrite the file and lose the
    // saved size.
    const Editor reopened(processor);
    EXPECT_EQ(reopened.getBounds(), juce::Rectangle<int>(0, 0, 1500, 900));
    EXPECT_EQ(reopened.currentSkin, Skin::wooden);
}
} // namespace
