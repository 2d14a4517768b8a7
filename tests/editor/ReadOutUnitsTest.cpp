// The read-outs take the units a user types, mark what they cannot read, and let Tab set the
// value and go on.

#include "FocusedWindow.h"

#include "editor/LumenharpAudioProcessorEditor.h"
#include "parameters/Parameters.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
using Editor = LumenharpAudioProcessorEditor;
namespace ids = lumenharp::parameters;

void deliverPendingMessages()
{
    // The text field answers some keys through a posted message, so without this turn of the loop
    // a check could still find the field open.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(30);
}

class ReadOutUnits : public testing::Test
{
protected:
    float valueOf(const char* identifier) const { return processor.apvts.getRawParameterValue(identifier)->load(); }

    // A failed ASSERT returns from this helper only, which must therefore be void; the calling
    // test carries on.
    void typeInto(ReadOut& readOut, const juce::String& text)
    {
        window.doubleClick(readOut.getBounds().getCentre());
        ASSERT_TRUE(readOut.isBeingEdited());
        window.type(text);
    }

    // The order matters: the key first, then the messages it posted, then one timer tick, so that
    // callers check the text after the window has had its chance to refresh it.
    void press(const juce::KeyPress& key)
    {
        window.press(key);
        deliverPendingMessages();
        editor->timerCallback();
    }

    // The processor and editor must come after the home folder and before the window, since each
    // is built with what stands above it.
    lumenharp::testing::TemporaryHome temporaryHome;
    LumenharpAudioProcessor processor;
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor);
    lumenharp::testing::FocusedWindow window { *editor };
};

struct UnitCase
{
    const char* name;
    const char* parameter;
    std::function<ReadOut&(Editor&)> readOut;
    const char* typed;
    float value;
    const char* shown;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

// ReadOutUnits already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TypedUnits : public ReadOutUnits, public testing::WithParamInterface<UnitCase>
{
};

TEST_P(TypedUnits, SetTheValueTheUserMeant)
{
    const auto& c = GetParam();
    auto& readOut = c.readOut(*editor);
    typeInto(readOut, c.typed);
    press(juce::KeyPress(juce::KeyPress::returnKey));

    EXPECT_FALSE(readOut.isBeingEdited());
    // Near 250 neighbouring floats lie about 0.000015 apart, so this tolerance demands the exact
    // value for delays and leaves room for rounding only in the small fractions.
    EXPECT_NEAR(valueOf(c.parameter), c.value, 1.0e-6f);
    EXPECT_EQ(readOut.getText(), c.shown);
    EXPECT_TRUE(readOut.refusal().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedUnits,
    testing::Values(UnitCase { "BrightnessInPercent", ids::brightness, [](Editor& e) -> ReadOut& { return e.brightnessLabel; },
                               "40 %", 0.4f, "0.400" },
                    UnitCase { "DelayInSeconds", ids::delayTime, [](Editor& e) -> ReadOut& { return e.delayTimeLabel; },
                               "0.25 s", 250.0f, "250 ms" },
                    UnitCase { "DelayInMillisecondsWithoutSpace", ids::delayTime,
                               [](Editor& e) -> ReadOut& { return e.delayTimeLabel; }, "250ms", 250.0f, "250 ms" },
                    UnitCase { "ReverbInPercent", ids::reverbMix, [](Editor& e) -> ReadOut& { return e.reverbMixLabel; },
                               "30%", 0.3f, "0.300" }),
    [](const testing::TestParamInfo<UnitCase>& c) { return std::string(c.param.name); });

TEST_F(ReadOutUnits, TextThatCannotBeReadIsMarkedInRedWithItsReasonAndChangesNothing)
{
    auto& readOut = editor->timbreLabel;
    // Samples the left edge of the read-out at half its height. The picture is taken from the
    // editor, not the read-out, so it shows what the user sees there, whichever component paints
    // it.
    const auto markPixel = [&] {
        const auto picture = editor->createComponentSnapshot(readOut.getBounds());
        return picture.getPixelAt(0, picture.getHeight() / 2).getARGB();
    };
    const auto before = markPixel();
    typeInto(readOut, "abc");
    press(juce::KeyPress(juce::KeyPress::returnKey));

    EXPECT_FLOAT_EQ(valueOf(ids::timbre), 0.5f);
    EXPECT_EQ(readOut.refusal(), "\"abc\" is not a number: type a number (%).");
    EXPECT_EQ(readOut.getTooltip(), readOut.refusal());
    EXPECT_EQ(markPixel(), 0xFFFF4D5Eu);
    EXPECT_NE(before, 0xFFFF4D5Eu);
    // Kept where a reader can look at the mark, in both skins.
    for (const auto skin : { Skin::cosmic, Skin::wooden })
    {
        editor->setSkin(skin);
        const auto folder = juce::File(LUMENHARP_TEST_OUTPUT_DIR);
        folder.createDirectory();
        juce::FileOutputStream out(folder.getChildFile(juce::String("readout-refused-") + (skin == Skin::wooden ? "wooden" : "cosmic") + ".png"));
        if (out.openedOk())
        {
            // A FileOutputStream opens an existing file at its end. Without going back to the
            // start and truncating, a second run would append its picture to the old one.
            out.setPosition(0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream(editor->createComponentSnapshot(readOut.getBounds().expanded(60, 30)), out);
        }
    }
    // The comparison with the first pixel at the end holds only in the skin that pixel was taken
    // in.
    editor->setSkin(Skin::cosmic);

    // The next value that can be read takes the mark away.
    typeInto(readOut, "0.6");
    press(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(readOut.refusal().isEmpty());
    EXPECT_EQ(markPixel(), before);
}

// The focus order tested is timbre read-out, brightness knob, brightness read-out: Tab from the
// first and Shift+Tab from the last both arrive at the knob, and both set the typed value on the
// way.
TEST_F(ReadOutUnits, TabSetsTheValueAndGoesOnShiftTabGoesBack)
{
    auto& readOut = editor->timbreLabel;
    readOut.grabKeyboardFocus(); // where Tab brings it
    press(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(readOut.isBeingEdited());
    window.type("0.3");
    press(juce::KeyPress(juce::KeyPress::tabKey));

    EXPECT_FALSE(readOut.isBeingEdited());
    EXPECT_NEAR(valueOf(ids::timbre), 0.3f, 1.0e-6f);
    // On to the next control in reading order: the brightness knob.
    EXPECT_TRUE(editor->brightnessSlider.hasKeyboardFocus(false));

    auto& brightness = editor->brightnessLabel;
    brightness.grabKeyboardFocus();
    press(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(brightness.isBeingEdited());
    window.type("50 %");
    press(juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys(juce::ModifierKeys::shiftModifier), 0));
    EXPECT_NEAR(valueOf(ids::brightness), 0.5f, 1.0e-6f);
    EXPECT_TRUE(editor->brightnessSlider.hasKeyboardFocus(false));
}

// Tab differs from Return here: Return closes the field on unreadable text, while Tab keeps field,
// text and focus so the user can correct it. A percentage is readable elsewhere, but the delay
// takes only ms or s.
TEST_F(ReadOutUnits, TabOnTextThatCannotBeReadKeepsTheFieldOpenAndMarked)
{
    auto& readOut = editor->delayTimeLabel;
    readOut.grabKeyboardFocus();
    press(juce::KeyPress(juce::KeyPress::returnKey));
    window.type("40 %");
    press(juce::KeyPress(juce::KeyPress::tabKey));

    ASSERT_TRUE(readOut.isBeingEdited());
    EXPECT_EQ(readOut.getCurrentTextEditor()->getText(), "40 %");
    EXPECT_EQ(readOut.refusal(), "\"40 %\" takes no unit but ms or s: type a number (ms or s).");
    // While the field is open the mark is its outline, in the same colour that the closed read-out
    // shows at its edge.
    EXPECT_EQ(readOut.getCurrentTextEditor()->findColour(juce::TextEditor::outlineColourId).getARGB(), 0xFFFF4D5Eu);
    EXPECT_FLOAT_EQ(valueOf(ids::delayTime), 0.0f);
}
} // namespace
