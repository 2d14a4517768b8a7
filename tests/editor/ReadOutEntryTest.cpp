/*
 * Checks what becomes of text typed into the read-outs, first in the parser alone and then through
 * the whole window. The window cases open a read-out by double click, type, end the edit as the
 * row says, and compare the parameter, the gestures a listener saw and the text shown. Each case
 * builds its own home folder, processor, editor and window, so no value carries over to the next.
 * The last test covers a read-out that already has the keyboard focus.
 */
#include "FocusedWindow.h"

#include "editor/LumenharpAudioProcessorEditor.h"
#include "editor/TypedValue.h"
#include "parameters/Parameters.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace
{
using Editor = LumenharpAudioProcessorEditor;
namespace ids = lumenharp::parameters;

// ---- the text a user types -------------------------------------------------------------------

struct ParseCase
{
    const char* text;
    const char* unit;
    std::optional<double> value;
};

TEST(TypedValue, ReadsTheNumberAsTheReadOutShowsItAndNothingElse)
{
    // Blanks around the number are allowed, and the unit matches in either letter case, with or
    // without a space before it. One wrong part refuses the whole text: "1.2.3" is not read as
    // 1.2, nor "12abc" as 12.
    const ParseCase cases[] = {
        { "0.4", "", 0.4 },          { " 0.400 ", "", 0.4 },     { ".25", "", 0.25 },
        { "-1", "", -1.0 },          { "+2", "", 2.0 },          { "250", "ms", 250.0 },
        { "250 ms", "ms", 250.0 },   { "250ms", "ms", 250.0 },   { "250 MS", "ms", 250.0 },
        { "abc", "", std::nullopt }, { "", "", std::nullopt },   { "1.2.3", "", std::nullopt },
        { "12abc", "", std::nullopt }, { "0,4", "", std::nullopt }, { "250 s", "ms", std::nullopt },
        { "ms", "ms", std::nullopt }, { "0.4 ms", "", std::nullopt }, { "-", "", std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Optionals compare presence first, so a refusal never equals a number; the doubles are
        // compared exactly.
        EXPECT_EQ(lumenharp::typedvalue::parse(c.text, c.unit), c.value);
    }
}

// Counts the gestures a host sees around a parameter's changes.
struct GestureCounter final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged(int, float) override { ++changes; }
    // The conditional yields the counter itself, not a copy, so the increment lands in begun or
    // ended.
    void parameterGestureChanged(int, bool starting) override { ++(starting ? begun : ended); }
    int changes = 0, begun = 0, ended = 0;
};

// ---- typing into the window's read-outs ------------------------------------------------------

// A value typed into a read-out, and how it ends.
struct TypingCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* parameter;
    // A function rather than a reference, because the table is built before a fixture has made its
    // editor.
    std::function<ReadOut&(Editor&)> readOut;
    const char* typed;
    std::function<void(lumenharp::testing::FocusedWindow&, Editor&)> finish;
    float value; // the parameter afterwards
    // True expects exactly one begin, one end and one change; false expects none of the three.
    bool oneGesture;
    const char* shown; // the read-out afterwards
};

// The text field reports Return and Escape to its read-out asynchronously.
void deliverPendingMessages()
{
    constexpr int fewMessageLoopTurnsMilliseconds = 30;
    juce::MessageManager::getInstance()->runDispatchLoopUntil(fewMessageLoopTurnsMilliseconds);
}

void pressReturn(lumenharp::testing::FocusedWindow& w, Editor&)
{
    w.press(juce::KeyPress(juce::KeyPress::returnKey));
    deliverPendingMessages();
}

void pressEscape(lumenharp::testing::FocusedWindow& w, Editor&)
{
    w.press(juce::KeyPress(juce::KeyPress::escapeKey));
    deliverPendingMessages();
}
void clickAKnob(lumenharp::testing::FocusedWindow& w, Editor& e) { w.click(e.brightnessSlider.getBounds().getCentre()); }

ReadOut& timbre(Editor& e) { return e.timbreLabel; }
ReadOut& delay(Editor& e) { return e.delayTimeLabel; }
ReadOut& reverb(Editor& e) { return e.reverbMixLabel; }
ReadOut& spread(Editor& e) { return e.stereoSpreadLabel; }

class ReadOutEntry : public testing::TestWithParam<TypingCase>
{
protected:
    // Members are built from top to bottom and destroyed in reverse: the home folder is in place
    // before the processor and editor are made, and the window, which is given the editor, goes
    // first.
    lumenharp::testing::TemporaryHome temporaryHome;
    LumenharpAudioProcessor processor;
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor);
    lumenharp::testing::FocusedWindow window { *editor };
};

// GoogleTest finds this by argument lookup and prints the case name instead of the struct's bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

TEST_P(ReadOutEntry, DoubleClickTypeAndFinish)
{
    const auto& c = GetParam();
    auto* parameter = processor.apvts.getParameter(c.parameter);
    GestureCounter host;
    parameter->addListener(&host);
    auto& readOut = c.readOut(*editor);

    window.doubleClick(readOut.getBounds().getCentre());
    ASSERT_TRUE(readOut.isBeingEdited());
    // The field opens on the shown text, all selected, so that typing replaces it.
    auto* field = readOut.getCurrentTextEditor();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getText(), readOut.getText());
    EXPECT_TRUE(field->hasKeyboardFocus(false));
    // The read-outs keep the user's text while the window's timer ticks.
    editor->timerCallback();
    window.type(c.typed);
    editor->timerCallback();
    ASSERT_TRUE(readOut.isBeingEdited());
    EXPECT_EQ(field->getText(), c.typed);

    c.finish(window, *editor);
    // Called by hand, so the checks below see the window after a tick without waiting for the
    // timer.
    editor->timerCallback();

    EXPECT_FALSE(readOut.isBeingEdited());
    // The raw value is in the parameter's own units: a delay reads 250 here, not a fraction of its
    // range.
    EXPECT_NEAR(processor.apvts.getRawParameterValue(c.parameter)->load(), c.value, 1.0e-4f);
    EXPECT_EQ(host.begun, c.oneGesture ? 1 : 0);
    EXPECT_EQ(host.ended, c.oneGesture ? 1 : 0);
    EXPECT_EQ(host.changes, c.oneGesture ? 1 : 0);
    EXPECT_EQ(readOut.getText(), c.shown);
    // Typing begun with the mouse leaves no control holding the keys.
    EXPECT_TRUE(editor->hasKeyboardFocus(false));
    parameter->removeListener(&host);
}

// Rows that must change nothing expect the starting value, 0.5 for timbre and 0 ms for delay, so a
// new default means new rows. Numbers outside the range are accepted and moved to its nearest end:
// 0.9 becomes 0.75 for reverb, -1 becomes 0 for spread.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOutEntry,
    testing::Values(
        TypingCase { "TimbreReturn", ids::timbre, timbre, "0.3", pressReturn, 0.3f, true, "0.300" },
        TypingCase { "DelayWithUnit", ids::delayTime, delay, "250 ms", pressReturn, 250.0f, true, "250 ms" },
        TypingCase { "DelayBareNumber", ids::delayTime, delay, "437", pressReturn, 437.0f, true, "437 ms" },
        TypingCase { "DelaySnapsToWholeMilliseconds", ids::delayTime, delay, "333.4", pressReturn, 333.0f, true, "333 ms" },
        TypingCase { "ReverbAboveRangeIsLimited", ids::reverbMix, reverb, "0.9", pressReturn, 0.75f, true, "0.750" },
        TypingCase { "SpreadBelowRangeIsLimited", ids::stereoSpread, spread, "-1", pressReturn, 0.0f, true, "0.000" },
        // Beyond what a float holds.
        TypingCase { "FortyDigitsAreLimited", ids::delayTime, delay, "1000000000000000000000000000000000000000",
                     pressReturn, 750.0f, true, "750 ms" },
        TypingCase { "NotANumberChangesNothing", ids::timbre, timbre, "soft", pressReturn, 0.5f, false, "0.500" },
        TypingCase { "EscapeCancels", ids::timbre, timbre, "0.9", pressEscape, 0.5f, false, "0.500" },
        TypingCase { "ClickElsewhereCancels", ids::delayTime, delay, "500", clickAKnob, 0.0f, false, "0 ms" },
        TypingCase { "TheShownValueAgainTellsTheHostNothing", ids::timbre, timbre, "0.5", pressReturn, 0.5f, false, "0.500" }),
    [](const testing::TestParamInfo<TypingCase>& c) { return std::string(c.param.name); });

class ReadOutFocus : public testing::Test
{
protected:
    lumenharp::testing::TemporaryHome temporaryHome;
    LumenharpAudioProcessor processor;
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor);
    lumenharp::testing::FocusedWindow window { *editor };
};

// The same click is made twice, and only the focus differs between them: the first must leave the
// read-out closed, the second must open the field.
TEST_F(ReadOutFocus, ASingleClickOpensTheReadOutOnlyWhenTabHasFocusedIt)
{
    auto& readOut = editor->dampingLabel;
    window.click(readOut.getBounds().getCentre());
    EXPECT_FALSE(readOut.isBeingEdited());

    readOut.grabKeyboardFocus(); // where Tab would bring it
    window.click(readOut.getBounds().getCentre());
    ASSERT_TRUE(readOut.isBeingEdited());
    window.type("0.4");
    pressReturn(window, *editor);
    EXPECT_NEAR(processor.apvts.getRawParameterValue(ids::damping)->load(), 0.4f, 1.0e-4f);
    EXPECT_EQ(readOut.getText(), "0.400");
    // Reached on purpose, the read-out keeps the focus; Return opens it again.
    EXPECT_TRUE(readOut.hasKeyboardFocus(false));
    window.press(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(readOut.isBeingEdited());
}
} // namespace
