/*
 * Drives the editor's mouse handlers with hand-made pointer events and checks the MIDI that the
 * processor then gives out. A gesture only queues messages; sentMidi runs one audio block and
 * returns what came through as lines of text, so a whole gesture is compared with a short list.
 * Tables cover a single pointer and a mouse beside a pen, while plain tests cover the bars' edges,
 * closing the window, notes from the host and clicks on the logo. The gesture has to come before
 * the sentMidi call that reads it, and a later call shows only what was queued since.
 */
#include "editor/LumenharpAudioProcessorEditor.h"

#include "PointerEvents.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Editor = LumenharpAudioProcessorEditor;
using lumenharp::testing::pointerEvent;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// Bars by their index, left to right.
constexpr int c4 = 0, d4 = 1, e4 = 2, fSharp4 = 3, g4 = 4, a4 = 5;

// The MIDI that reaches the voices, one message a line: "on <channel> <note> <velocity byte>".
using Midi = std::vector<std::string>;

std::string describe(const juce::MidiMessage& m)
{
    // JUCE counts a note-on with velocity 0 as a note-off by default, so such a message reads
    // "off" here. Anything that is neither kind still gets a line, which makes a stray message
    // fail the comparison instead of vanishing from it.
    const auto kind = m.isNoteOn() ? "on " : m.isNoteOff() ? "off " : "other ";
    return kind + std::to_string(m.getChannel()) + " " + std::to_string(m.getNoteNumber()) + " "
           + std::to_string(m.getVelocity());
}

// Holds a processor made ready to play and an open editor on it. Tests call the editor's handlers
// directly, with points taken from its current bar areas, and read the result through sentMidi.
class BarsUnderThePointer : public testing::Test
{
protected:
    void SetUp() override
    {
        // The processor is prepared first, since sentMidi runs blocks of exactly this size through
        // it.
        processor.prepareToPlay(sampleRate, blockSize);
        editor = std::make_unique<Editor>(processor);
    }

    // One audio block, as the host runs it: the messages the pointer queued reach the voices.
    Midi sentMidi(juce::MidiBuffer fromHost = {})
    {
        // The audio is scratch space for the block and is thrown away; only the MIDI is looked at.
        juce::AudioBuffer<float> audio(2, blockSize);
        // processBlock changes the buffer it is given, so what is read back below is the host's
        // messages together with the pointer's. The parameter is a copy, which leaves the caller's
        // buffer as it was.
        processor.processBlock(audio, fromHost);
        Midi sent;
        for (const auto metadata : fromHost)
            sent.push_back(describe(metadata.getMessage()));
        return sent;
    }

    juce::Point<int> centreOfBar(int bar) const { return editor->barAreas[static_cast<size_t>(bar)].getCentre().toInt(); }
    // Half-way across the gap to the right of a bar, at the height of the bar's middle.
    juce::Point<int> gapAfter(int bar) const
    {
        // The bar to the right is read as well, so the index must not be that of the last bar.
        const auto& left = editor->barAreas[static_cast<size_t>(bar)];
        const auto& right = editor->barAreas[static_cast<size_t>(bar + 1)];
        return juce::Point<float>((left.getRight() + right.getX()) / 2.0f, left.getCentreY()).toInt();
    }

    // Members are destroyed in reverse order, so the editor goes first, while the processor it
    // refers to and the temporary home still exist. The editor is built in SetUp, when both are
    // already there.
    LumenharpAudioProcessor processor;
    lumenharp::testing::TemporaryHome temporaryHome;
    std::unique_ptr<Editor> editor;
};

// ---- one pointer ----------------------------------------------------------------------------

enum class Act
{
    press,
    drag,
    release
};

enum class Button
{
    left,
    right
};

// Named ahead of its definition because Where takes it as an argument, and the class itself needs
// GestureCase, which holds steps with a Where.
class Gestures;
// A point of the window, found once the window is open.
using Where = std::function<juce::Point<int>(const Gestures&)>;

// One handler call of a gesture. The point is a function, not a coordinate, because the case table
// is built before any editor exists and the bars have no place until one is laid out.
struct Step
{
    Act act;
    Where where;
    Button button = Button::left;
};

// A gesture and the complete MIDI it must send. An empty list demands silence, not just the
// absence of certain notes.
struct GestureCase
{
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores
    // only, so no spaces.
    const char* name;
    std::vector<Step> steps;
    Midi midi;
};

// GoogleTest finds this by its name and prints the case with it; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class Gestures : public BarsUnderThePointer, public testing::WithParamInterface<GestureCase>
{
public:
    // The fixture's helpers, reachable from the case table.
    juce::Point<int> bar(int index) const { return centreOfBar(index); }
    juce::Point<int> gap(int index) const { return gapAfter(index); }
    juce::Point<int> logo() const { return editor->logoArea.getCentre().toInt(); }
    // The header's left end: neither a bar nor the logo.
    juce::Point<int> emptySpace() const { return { 4, 4 }; }
};

Where onBar(int index)
{
    return [index](const Gestures& f) { return f.bar(index); };
}
Where onBarNudged(int index)
{
    // Another point of the same bar, 3 pixels right and 20 up from its centre, for a drag that
    // moves without leaving the bar.
    return [index](const Gestures& f) { return f.bar(index).translated(3, -20); };
}
Where inGapAfter(int index)
{
    return [index](const Gestures& f) { return f.gap(index); };
}
const Where onLogo = [](const Gestures& f) { return f.logo(); };
const Where offTheBars = [](const Gestures& f) { return f.emptySpace(); };

// Plays the steps in order with no audio block between them, then compares everything they queued
// in one go. The order of the lines therefore shows the order in which the handlers sent them.
TEST_P(Gestures, SendTheNotesOfTheBarsUnderThePointer)
{
    const auto& c = GetParam();
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    for (const auto& step : c.steps)
    {
        const auto buttons = step.button == Button::left ? juce::ModifierKeys::leftButtonModifier
                                                         : juce::ModifierKeys::rightButtonModifier;
        // The last argument marks the event as dragged for all but a press. A release builds its
        // own event further down, with no button held, so a step's button counts for presses and
        // drags alone.
        const auto e = pointerEvent(mouse, *editor, step.where(*this), buttons, step.act != Act::press);
        if (step.act == Act::press)
            editor->mouseDown(e);
        else if (step.act == Act::drag)
            editor->mouseDrag(e);
        else
            editor->mouseUp(pointerEvent(mouse, *editor, step.where(*this), {}, true));
    }
    EXPECT_EQ(sentMidi(), c.midi);
    // Each case ends with a release, so whatever it played, the editor must be back at -1, its
    // value for no held note.
    EXPECT_EQ(editor->heldNote, -1);
    EXPECT_FALSE(editor->pressStartedOnLogo);
}

// In the glide, D4, E4 and F sharp 4 each give an "on" and an "off" with the old note ending
// before the new one starts, and the nudged drag inside F sharp 4 adds nothing. In the gap case
// the first drag ends note 62 and the second, still in the gap, sends no further "off"; reaching
// E4 then strikes 64. Where a press starts also matters: from empty space a drag may strike A4,
// but from the logo it plays nothing over C4 and D4.
INSTANTIATE_TEST_SUITE_P(
    Mouse, Gestures,
    testing::Values(
        GestureCase { "PressAndReleaseOnC4",
                      { { Act::press, onBar(c4) }, { Act::release, onBar(c4) } },
                      { "on 1 60 117", "off 1 60 0" } },
        GestureCase { "GlideFromD4AcrossE4ToFSharp4",
                      { { Act::press, onBar(d4) },
                        { Act::drag, onBar(e4) },
                        { Act::drag, onBar(fSharp4) },
                        { Act::drag, onBarNudged(fSharp4) },
                        { Act::release, onBarNudged(fSharp4) } },
                      { "on 1 62 117", "off 1 62 0", "on 1 64 117", "off 1 64 0", "on 1 66 117", "off 1 66 0" } },
        GestureCase { "GapReleasesAndTheNextBarStrikes",
                      { { Act::press, onBar(d4) },
                        { Act::drag, inGapAfter(d4) },
                        { Act::drag, inGapAfter(d4) },
                        { Act::drag, onBar(e4) },
                        { Act::release, onBar(e4) } },
                      { "on 1 62 117", "off 1 62 0", "on 1 64 117", "off 1 64 0" } },
        GestureCase { "ReleaseInAGapSendsNothingMore",
                      { { Act::press, onBar(g4) }, { Act::drag, inGapAfter(g4) }, { Act::release, inGapAfter(g4) } },
                      { "on 1 67 117", "off 1 67 0" } },
        GestureCase { "DragFromEmptySpaceStrikesOnReachingABar",
                      { { Act::press, offTheBars }, { Act::drag, onBar(a4) }, { Act::release, onBar(a4) } },
                      { "on 1 69 117", "off 1 69 0" } },
        GestureCase { "PressOffTheBarsPlaysNothing",
                      { { Act::press, offTheBars }, { Act::release, offTheBars } },
                      {} },
        GestureCase { "LogoPressDraggedOverTheBarsPlaysNothing",
                      { { Act::press, onLogo }, { Act::drag, onBar(c4) }, { Act::drag, onBar(d4) },
                        { Act::release, onBar(d4) } },
                      {} },
        GestureCase { "RightClickOnABarPlaysNothing",
                      { { Act::press, onBar(c4), Button::right },
                        { Act::drag, onBar(d4), Button::right },
                        { Act::release, onBar(d4), Button::right } },
                      {} }),
    [](const testing::TestParamInfo<GestureCase>& c) { return std::string(c.param.name); });

// ---- the hit test's edges -------------------------------------------------------------------

struct EdgeCase
{
    const char* name;
    juce::Point<int> point;
    // The note expected under the point, or -1 where no bar takes it.
    int note;
};

// Replaces three bar areas with whole numbers, so that each edge falls exactly on a pixel and the
// hit test can be asked about both sides of it.
TEST_F(BarsUnderThePointer, BarsTakeTheirLeftAndTopEdgesButNotTheirRightAndBottom)
{
    // Whole-pixel bars: C4 and D4 touch at x 150, a gap follows D4 up to E4 at 210.
    editor->barAreas[c4] = { 100.0f, 100.0f, 50.0f, 200.0f };
    editor->barAreas[d4] = { 150.0f, 100.0f, 50.0f, 200.0f };
    editor->barAreas[e4] = { 210.0f, 100.0f, 50.0f, 200.0f };
    // C4 starts at x 100 and is 50 wide, so it owns x 100 to 149; from y 100 with height 200 it
    // owns y 100 to 299. Point (149, 299) is thus its last pixel, and (150, 150) gives 62 because
    // D4 begins there. With both edges included, that point would belong to two bars.
    const EdgeCase cases[] = {
        { "left edge of C4", { 100, 150 }, 60 },
        { "just left of C4", { 99, 150 }, -1 },
        { "top edge of C4", { 120, 100 }, 60 },
        { "bottom edge of C4", { 120, 300 }, -1 },
        { "last pixel of C4", { 149, 299 }, 60 },
        { "right edge of C4, where D4 starts", { 150, 150 }, 62 },
        { "right edge of D4, in the gap", { 200, 150 }, -1 },
        { "left edge of E4", { 210, 150 }, 64 },
    };
    for (const auto& c : cases)
    {
        // Adds the case's description to a failure inside the loop, which would otherwise give
        // only the shared line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(editor->noteAtPosition(c.point), c.note);
    }
}

// ---- several pointers -----------------------------------------------------------------------

struct TwoPointerStep
{
    bool pen; // false: the mouse
    Act act;
    int bar;
};

// Steps of both pointers in one sequence, so a case fixes how their presses and releases
// interleave.
struct TwoPointerCase
{
    const char* name;
    std::vector<TwoPointerStep> steps;
    Midi midi;
};

void PrintTo(const TwoPointerCase& c, std::ostream* os) { *os << c.name; }

class TwoPointers : public BarsUnderThePointer, public testing::WithParamInterface<TwoPointerCase>
{
};

// Runs mouse and pen steps against one editor, which has to keep a held note for each source. Both
// handlers get the same kind of event; only the source inside tells the pointers apart.
TEST_P(TwoPointers, EachHoldsItsOwnNoteAndEveryNoteOnMeetsOneNoteOff)
{
    const auto& c = GetParam();
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto pen = lumenharp::testing::penSource();
    // If both were the same source, the cases would exercise one pointer only, so the test stops
    // here.
    ASSERT_FALSE(pen == mouse);

    for (const auto& step : c.steps)
    {
        const auto& source = step.pen ? pen : mouse;
        const auto at = centreOfBar(step.bar);
        if (step.act == Act::press)
            editor->mouseDown(pointerEvent(source, *editor, at, juce::ModifierKeys::leftButtonModifier, false));
        else if (step.act == Act::drag)
            editor->mouseDrag(pointerEvent(source, *editor, at, juce::ModifierKeys::leftButtonModifier, true));
        else
            editor->mouseUp(pointerEvent(source, *editor, at, {}, true));
    }
    EXPECT_EQ(sentMidi(), c.midi);
    // The mask 0xFFFF stands for all sixteen channels. Note 62 is D4, the bar that every case
    // below presses first, and it must not be left sounding in the keyboard state.
    EXPECT_FALSE(processor.keyboardState.isNoteOnForChannels(0xFFFF, 62));
}

// When both press D4, the second strike first ends the sounding note and then starts it again: on,
// off, on. The first release sends nothing because the other pointer still holds the bar, and the
// last one sends the final "off". In the glide case the pen leaves D4 for E4, so only "on 64"
// appears; note 62 ends later, when the mouse lets go.
INSTANTIATE_TEST_SUITE_P(
    MouseAndPen, TwoPointers,
    testing::Values(
        TwoPointerCase { "TwoBarsReleasedInTurn",
                         { { false, Act::press, d4 }, { true, Act::press, g4 }, { false, Act::release, d4 },
                           { true, Act::release, g4 } },
                         { "on 1 62 117", "on 1 67 117", "off 1 62 0", "off 1 67 0" } },
        TwoPointerCase { "SecondPointerGlidesWhileTheFirstHolds",
                         { { false, Act::press, d4 }, { true, Act::press, g4 }, { true, Act::drag, a4 },
                           { true, Act::release, a4 }, { false, Act::release, d4 } },
                         { "on 1 62 117", "on 1 67 117", "off 1 67 0", "on 1 69 117", "off 1 69 0", "off 1 62 0" } },
        TwoPointerCase { "BothOnOneBarStrikeItTwiceAndEndItOnce",
                         { { false, Act::press, d4 }, { true, Act::press, d4 }, { false, Act::release, d4 },
                           { true, Act::release, d4 } },
                         { "on 1 62 117", "off 1 62 0", "on 1 62 117", "off 1 62 0" } },
        TwoPointerCase { "GlidingOffASharedBarLeavesItSoundingForTheOther",
                         { { false, Act::press, d4 }, { true, Act::press, d4 }, { true, Act::drag, e4 },
                           { false, Act::release, d4 }, { true, Act::release, e4 } },
                         { "on 1 62 117", "off 1 62 0", "on 1 62 117", "on 1 64 117", "off 1 62 0", "off 1 64 0" } }),
    [](const testing::TestParamInfo<TwoPointerCase>& c) { return std::string(c.param.name); });

// Two pointers hold a bar each and neither is released, so the note-offs can only come from the
// editor's destruction.
TEST_F(BarsUnderThePointer, ClosingTheWindowReleasesEveryHeldNote)
{
    const auto pen = lumenharp::testing::penSource();
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    editor->mouseDown(pointerEvent(mouse, *editor, centreOfBar(d4), juce::ModifierKeys::leftButtonModifier, false));
    editor->mouseDown(pointerEvent(pen, *editor, centreOfBar(a4), juce::ModifierKeys::leftButtonModifier, false));
    // This block also takes the two note-ons out of the queue, which is why the next one is
    // expected to hold note-offs alone.
    EXPECT_EQ(sentMidi(), (Midi { "on 1 62 117", "on 1 69 117" }));

    // The processor outlives its editor, so the messages sent while the window closes can still be
    // fetched with another block.
    editor.reset();
    EXPECT_EQ(sentMidi(), (Midi { "off 1 62 0", "off 1 69 0" }));
}

// ---- lights for the host's notes and the logo -----------------------------------------------

struct HostNoteCase
{
    int channel;
    int note;
    int litBar; // -1: none
};

// Sends each note through processBlock as a host would, then asks every bar whether it is
// sounding, first after the note-on and again after the note-off.
TEST_F(BarsUnderThePointer, HostNotesLightTheirBarOnAnyChannelUntilTheirNoteOff)
{
    // Notes 60, 67 and 81 have a bar, on channels 1, 10 and 16. Note 61 lies between the first two
    // bars and 59 below the first, so neither lights anything.
    const HostNoteCase cases[] = { { 10, 67, g4 }, { 1, 60, c4 }, { 16, 81, 12 }, { 10, 61, -1 }, { 3, 59, -1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channel) + " " + std::to_string(c.note));
        juce::MidiBuffer on;
        on.addEvent(juce::MidiMessage::noteOn(c.channel, c.note, 0.8f), 0);
        // Called for the block it runs, not for its result: the lights are checked after the note
        // has passed through the processor.
        sentMidi(on);
        // All bars are compared, so a second bar lit by mistake fails too. With litBar at -1 the
        // right side is false for each index, and no bar may be lit.
        for (int i = 0; i < lumenharp::layout::numBars; ++i)
            EXPECT_EQ(editor->isBarSounding(i), i == c.litBar) << "bar " << i;

        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::noteOff(c.channel, c.note), 0);
        sentMidi(off);
        for (int i = 0; i < lumenharp::layout::numBars; ++i)
            EXPECT_FALSE(editor->isBarSounding(i)) << "bar " << i;
    }
}

// Two full clicks on the logo have to bring the window back to where it began, in skin and in
// layout, without a settings file being written or a note played.
TEST_F(BarsUnderThePointer, LogoClicksSwitchTheSkinBackAndForthLeavingTheDefaultAlone)
{
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto click = [&] {
        // Looked up at each click, since the layout changes with the skin.
        const auto at = editor->logoArea.getCentre().toInt();
        editor->mouseDown(pointerEvent(mouse, *editor, at, juce::ModifierKeys::leftButtonModifier, false));
        // The release is not marked as dragged, so press and release together make a plain click.
        editor->mouseUp(pointerEvent(mouse, *editor, at, {}, false));
    };
    // Taken before the first click, to show that the second one restores the layout exactly.
    const auto cosmicKnob = editor->timbreSlider.getBounds();

    click();
    EXPECT_EQ(editor->currentSkin, Skin::wooden);
    EXPECT_EQ(editor->lookAndFeel.skin, Skin::wooden);
    EXPECT_EQ(editor->timbreSlider.getBounds(), juce::Rectangle<int>(432, 210, 98, 98));
    EXPECT_EQ(editor->timbreLabel.findColour(juce::Label::backgroundColourId).getARGB(), 0xFF261D15u);

    click();
    EXPECT_EQ(editor->currentSkin, Skin::cosmic);
    EXPECT_EQ(editor->lookAndFeel.skin, Skin::cosmic);
    EXPECT_EQ(editor->timbreSlider.getBounds(), cosmicKnob);

    EXPECT_EQ(editor->defaultSkin, Skin::cosmic);
    // The file's absence shows that the clicks changed this window only and saved nothing.
    EXPECT_FALSE(lumenharp::skinsettings::skinSettingsFile().exists());
    EXPECT_TRUE(sentMidi().empty());
}
} // namespace
