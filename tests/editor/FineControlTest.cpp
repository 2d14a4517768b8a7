// The knobs' and sliders' steps from the keys, the fine drag and the fine wheel with Shift, as a
// user reaches them in a focused window.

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

// Holds a processor, its editor and a focused window, and turns simulated pointer and wheel input
// into events on the window's peer. Positions are in window coordinates.
class FineControl : public testing::Test
{
protected:
    float valueOf(const char* identifier) const { return processor.apvts.getRawParameterValue(identifier)->load(); }

    // Takes a value in the parameter's own units and converts it, because the host-facing setter
    // expects 0 to 1. Going through that setter also lets the attached slider follow.
    void setPlain(const char* identifier, float plain)
    {
        auto* parameter = processor.apvts.getParameter(identifier);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(plain));
    }

    void pointer(juce::Point<float> position, juce::ModifierKeys mods)
    {
        // The framework keeps the current modifiers in a static. It is set along with the event so
        // that code asking for either sees the same keys.
        juce::ModifierKeys::currentModifiers = mods;
        window.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }

    // A drag of `pixels` upwards from the middle of `slider`, in small steps, with `held` (Shift
    // or nothing) kept down throughout.
    void dragUp(juce::Slider& slider, int pixels, juce::ModifierKeys held)
    {
        // Bounds are relative to the slider's parent. They serve as window positions because the
        // editor sits at the window's origin and the slider directly inside it.
        const auto start = slider.getBounds().getCentre().toFloat();
        const auto button = held.withFlags(juce::ModifierKeys::leftButtonModifier);
        // A move without a button comes first, so the pointer is already over the slider when the
        // press arrives.
        pointer(start, held);
        pointer(start, button);
        constexpr int steps = 6;
        // Upwards means a falling y. For 36 pixels the six moves are 6 pixels each, and the last
        // lands exactly on the full distance, where the button is then released.
        for (int i = 1; i <= steps; ++i)
            pointer(start.translated(0.0f, -static_cast<float>(pixels * i) / steps), button);
        pointer(start.translated(0.0f, -static_cast<float>(pixels)), held);
        // The static outlives the test, so a Shift left in it would leak into whatever runs next.
        juce::ModifierKeys::currentModifiers = {};
    }

    // The pointer comes onto the slider with `held` (Shift or nothing) down, and the wheel turns.
    void wheel(juce::Slider& slider, float deltaY, juce::ModifierKeys held)
    {
        juce::ModifierKeys::currentModifiers = held;
        const auto at = slider.getBounds().getCentre().toFloat();
        // Two moves, starting 5 pixels to the left, so the slider sees the pointer arrive with the
        // modifier already down before the wheel turns.
        pointer(at.translated(-5.0f, 0.0f), held);
        pointer(at, held);
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        // The framework takes two turns within one millisecond for one.
        wheelTime += 100;
        // The call carries no modifiers of its own, which is why the static has to hold them until
        // after it.
        window.getPeer()->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, at, wheelTime, details);
        juce::ModifierKeys::currentModifiers = {};
    }

    juce::int64 wheelTime = juce::Time::currentTimeMillis();
    // Members are built in this order and destroyed in reverse. The temporary home therefore
    // exists before the processor and editor are created and outlasts both, and the window lets go
    // of the editor before the editor is deleted.
    lumenharp::testing::TemporaryHome temporaryHome;
    LumenharpAudioProcessor processor;
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor);
    lumenharp::testing::FocusedWindow window { *editor };
};

// One key press: the parameter's starting value, the control that has the focus, and the value
// expected afterwards, both values in plain units.
struct KeyCase
{
    const char* name;
    const char* parameter;
    // A function and not a reference, because the table is built before any editor exists; each
    // test passes in its own.
    std::function<juce::Slider&(Editor&)> control;
    float start;
    juce::KeyPress key;
    float expected;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

juce::Slider& timbre(Editor& e) { return e.timbreSlider; }
juce::Slider& delay(Editor& e) { return e.delayTimeSlider; }
juce::Slider& reverb(Editor& e) { return e.reverbMixSlider; }
juce::Slider& velocity(Editor& e) { return e.velocitySensitivitySlider; }

// Must stay above the table: objects in one source file are initialised in order of definition,
// and the cases copy this value while they are being built.
const juce::ModifierKeys shift { juce::ModifierKeys::shiftModifier };

const KeyCase keyCases[] = {
    // 0 to 1 in thousandths: a hundredth per arrow, a thousandth with Shift, a tenth per page.
    { "TimbreUp", ids::timbre, timbre, 0.5f, juce::KeyPress(juce::KeyPress::upKey), 0.51f },
    { "TimbreRight", ids::timbre, timbre, 0.5f, juce::KeyPress(juce::KeyPress::rightKey), 0.51f },
    { "TimbreDown", ids::timbre, timbre, 0.5f, juce::KeyPress(juce::KeyPress::downKey), 0.49f },
    { "TimbreLeft", ids::timbre, timbre, 0.5f, juce::KeyPress(juce::KeyPress::leftKey), 0.49f },
    { "TimbreShiftUp", ids::timbre, timbre, 0.5f, juce::KeyPress(juce::KeyPress::upKey, shift, 0), 0.501f },
    { "TimbreShiftDown", ids::timbre, timbre, 0.5f, juce::KeyPress(juce::KeyPress::downKey, shift, 0), 0.499f },
    { "TimbrePageUp", ids::timbre, timbre, 0.5f, juce::KeyPress(juce::KeyPress::pageUpKey), 0.6f },
    { "TimbrePageDown", ids::timbre, timbre, 0.5f, juce::KeyPress(juce::KeyPress::pageDownKey), 0.4f },
    { "TimbreHome", ids::timbre, timbre, 0.5f, juce::KeyPress(juce::KeyPress::homeKey), 0.0f },
    { "TimbreEnd", ids::timbre, timbre, 0.5f, juce::KeyPress(juce::KeyPress::endKey), 1.0f },
    { "TimbreUpAtTheTop", ids::timbre, timbre, 0.995f, juce::KeyPress(juce::KeyPress::upKey), 1.0f },
    // 0 to 750 ms in whole milliseconds: 7.5 ms per arrow lands on 8, Shift's 0.75 ms on one
    // whole millisecond, the parameter's own step.
    { "DelayUp", ids::delayTime, delay, 100.0f, juce::KeyPress(juce::KeyPress::upKey), 108.0f },
    { "DelayShiftUp", ids::delayTime, delay, 100.0f, juce::KeyPress(juce::KeyPress::upKey, shift, 0), 101.0f },
    { "DelayPageDown", ids::delayTime, delay, 100.0f, juce::KeyPress(juce::KeyPress::pageDownKey), 25.0f },
    { "DelayEnd", ids::delayTime, delay, 100.0f, juce::KeyPress(juce::KeyPress::endKey), 750.0f },
    { "DelayHome", ids::delayTime, delay, 100.0f, juce::KeyPress(juce::KeyPress::homeKey), 0.0f },
    // 0 to 0.75: a page is 0.075; Shift's 0.00075 is less than the parameter's step, so one step.
    { "ReverbPageUp", ids::reverbMix, reverb, 0.12f, juce::KeyPress(juce::KeyPress::pageUpKey), 0.195f },
    { "ReverbShiftDown", ids::reverbMix, reverb, 0.12f, juce::KeyPress(juce::KeyPress::downKey, shift, 0), 0.119f },
    // The horizontal sliders step the same way.
    { "VelocityUp", ids::velocitySensitivity, velocity, 0.86f, juce::KeyPress(juce::KeyPress::upKey), 0.87f },
    { "VelocityPageDown", ids::velocitySensitivity, velocity, 0.86f, juce::KeyPress(juce::KeyPress::pageDownKey), 0.76f },
    // A shortcut is the host's.
    { "TimbreCtrlUp", ids::timbre, timbre, 0.5f,
      juce::KeyPress(juce::KeyPress::upKey, juce::ModifierKeys(juce::ModifierKeys::ctrlModifier), 0), 0.5f },
};

class KeyStep : public FineControl, public testing::WithParamInterface<KeyCase>
{
};

// Sets the start value, focuses the control, sends the key through the window and reads the
// parameter, not the slider, so the attachment between them is covered too.
TEST_P(KeyStep, MovesTheFocusedControlByItsShareOfTheRangeOnTheParametersOwnStep)
{
    const auto& c = GetParam();
    setPlain(c.parameter, c.start);
    auto& control = c.control(*editor);
    // Where Tab puts it.
    control.grabKeyboardFocus();
    // Without the focus the key would go elsewhere, and the Ctrl case, which expects no change,
    // would pass for the wrong reason.
    ASSERT_TRUE(control.hasKeyboardFocus(false));

    window.press(c.key);
    // Far tighter than any parameter step, so a value left between two steps fails.
    EXPECT_NEAR(valueOf(c.parameter), c.expected, 1.0e-6f);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyStep, testing::ValuesIn(keyCases),
                         [](const testing::TestParamInfo<KeyCase>& c) { return std::string(c.param.name); });

// Counts the gestures the host is told of.
struct GestureCounter final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged(int, float) override { ++values; }
    // The conditional yields one of the two counters itself, and the increment applies to that
    // one.
    void parameterGestureChanged(int, bool starting) override { (starting ? begun : ended)++; }
    int values = 0;
    int begun = 0;
    int ended = 0;
};

// Two presses must give two complete gestures with one value change in each, so that a host can
// record or undo them one at a time.
TEST_F(FineControl, EachKeyStepReachesTheHostAsOneGesture)
{
    GestureCounter counter;
    auto* parameter = processor.apvts.getParameter(ids::brightness);
    parameter->addListener(&counter);
    editor->brightnessSlider.grabKeyboardFocus();
    window.press(juce::KeyPress(juce::KeyPress::upKey));
    window.press(juce::KeyPress(juce::KeyPress::pageUpKey));
    // The counter is local while the parameter lives on in the fixture, so it has to be
    // unregistered before the test returns.
    parameter->removeListener(&counter);

    EXPECT_EQ(counter.begun, 2);
    EXPECT_EQ(counter.ended, 2);
    EXPECT_EQ(counter.values, 2);
}

TEST_F(FineControl, AShiftDragIsTenTimesFinerThanAPlainDrag)
{
    // 180 pixels cross a knob's whole range.
    dragUp(editor->timbreSlider, 36, {});
    // No start value is set because a new instance already has timbre at 0.5. 36 of 180 pixels is
    // 0.2 of the range, giving 0.7; with Shift the same way gives 0.02. The tolerance leaves room
    // for rounding to a thousandth.
    EXPECT_NEAR(valueOf(ids::timbre), 0.5f + 0.2f, 1.5e-3f);

    // Back to the middle, so the second drag is measured from the same start as the first.
    setPlain(ids::timbre, 0.5f);
    dragUp(editor->timbreSlider, 36, shift);
    EXPECT_NEAR(valueOf(ids::timbre), 0.5f + 0.02f, 1.5e-3f);
}

TEST_F(FineControl, AShiftDragOnAHorizontalSliderMovesItFinelyFromWhereItIs)
{
    auto& slider = editor->velocitySensitivitySlider;
    setPlain(ids::velocitySensitivity, 0.5f);
    const auto start = slider.getBounds().getCentre().toFloat();
    // The pixel distance between the thumb's two end positions, so the drag is a known share of
    // the range whatever the slider's width.
    const auto span = slider.getPositionOfValue(1.0) - slider.getPositionOfValue(0.0);
    const auto held = shift.withFlags(juce::ModifierKeys::leftButtonModifier);
    // Pressed with Shift off the thumb: the framework's press puts the thumb under the pointer,
    // then the drag moves it by a tenth of the pointer's way.
    pointer(start, shift);
    pointer(start, held);
    // Taken after the press, since the press itself may move the thumb away from 0.5; only the
    // drag is measured.
    const auto afterPress = valueOf(ids::velocitySensitivity);
    for (int i = 1; i <= 5; ++i)
        pointer(start.translated(span * 0.1f * static_cast<float>(i), 0.0f), held);
    pointer(start.translated(span * 0.5f, 0.0f), shift);
    juce::ModifierKeys::currentModifiers = {};

    // Five moves of a tenth of the span cover half the range, and a tenth of that is 0.05.
    EXPECT_NEAR(valueOf(ids::velocitySensitivity), afterPress + 0.05f, 2.0e-3f);
}

TEST_F(FineControl, AShiftTurnOfTheWheelIsTenTimesFinerThanAPlainTurn)
{
    setPlain(ids::timbre, 0.5f);
    wheel(editor->timbreSlider, 0.5f, {});
    const auto plainStep = valueOf(ids::timbre) - 0.5f;
    // Guards the comparison below: if the plain turn hardly moved the knob, a tenth of it would
    // vanish in the tolerance and the test would prove nothing.
    ASSERT_GT(plainStep, 0.05f);

    setPlain(ids::timbre, 0.5f);
    wheel(editor->timbreSlider, 0.5f, shift);
    const auto fineStep = valueOf(ids::timbre) - 0.5f;
    EXPECT_NEAR(fineStep, plainStep / 10.0f, 1.0e-3f);
}

TEST_F(FineControl, ItsMenuOffersTypingAValueAndTheDefault)
{
    // No host context is set here, so the menu holds just the editor's own two entries.
    const auto menu = editor->fineControls[2]->createContextMenu();
    juce::StringArray entries;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        entries.add(item.getItem().text);
    EXPECT_EQ(entries, juce::StringArray({ "Type a value...", "Reset to default" }));
}

// A host that offers its own entries for a parameter, as VST3 hosts do.
struct HostWithEntries final : juce::AudioProcessorEditorHostContext
{
    // Stands for the menu a host hands back. The first entry runs the callback it was given, so a
    // test can see that choosing it reaches the host; the second does nothing.
    struct Entries final : juce::HostProvidedContextMenu
    {
        explicit Entries(std::function<void()> chosen) : onChosen(std::move(chosen)) {}
        juce::PopupMenu getEquivalentPopupMenu() const override
        {
            juce::PopupMenu menu;
            menu.addItem("Show Automation", onChosen);
            menu.addItem("MIDI Learn", [] {});
            return menu;
        }
        void showNativeMenu(juce::Point<int>) const override {}
        std::function<void()> onChosen;
    };

    // The overridden function is const, hence the mutable members that record which parameter was
    // asked about and how often the entry was chosen.
    std::unique_ptr<juce::HostProvidedContextMenu> getContextMenuForParameter(const juce::AudioProcessorParameter* p) const override
    {
        askedFor = p;
        // The callback captures this object, so the host must outlive any menu built from it.
        return std::make_unique<Entries>([this] { ++chosen; });
    }

    mutable const juce::AudioProcessorParameter* askedFor = nullptr;
    mutable int chosen = 0;
};

TEST_F(FineControl, TheMenuEndsWithTheHostsOwnEntriesForThatParameter)
{
    HostWithEntries host;
    editor->setHostContext(&host);
    const auto menu = editor->fineControls[7]->createContextMenu();
    // Cleared at once because the host is local and the editor belongs to the fixture, which
    // outlives it. The menu keeps its own copies of the entries and can still be walked.
    editor->setHostContext(nullptr);

    // Shows that the control passes on its own parameter, the delay time for this one.
    EXPECT_EQ(host.askedFor, processor.apvts.getParameter(ids::delayTime));
    juce::StringArray entries;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
    {
        // Separators are written as a dash, so the expected list also fixes where the host's part
        // begins.
        entries.add(item.getItem().isSeparator ? "-" : item.getItem().text);
        if (item.getItem().text == "Show Automation" && item.getItem().action != nullptr)
            item.getItem().action();
    }
    EXPECT_EQ(entries, juce::StringArray({ "Type a value...", "Reset to default", "-", "Show Automation", "MIDI Learn" }));
    EXPECT_EQ(host.chosen, 1);
}
} // namespace
