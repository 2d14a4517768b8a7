// What an open editor window costs the computer: the share of one core that the whole process
// uses over 10 s while the window sits on screen with its message loop running, as in the
// Standalone application. Once idle, and once with bars lit and released ten times a second (a
// host playing quick notes). Needs a display: run under xvfb-run, or with DISPLAY set.

#include "editor/LumenharpAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

namespace juce
{
// The framework's own step of an application's message loop: waits for the next event and
// dispatches it. (Its timed loop for tests polls every millisecond, which would cost more than
// the window does.)
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
constexpr int measuredMilliseconds = 10000;
// The window settles (first paints, fonts, the framework's own start-up) before measuring.
constexpr int settleMilliseconds = 1000;
// Ten strikes a second: a bar lit for 50 ms, then dark for 50 ms.
constexpr int lightTogglePeriodMilliseconds = 50;
// The host's notes, on channel 10 as from a drum-mapped track, walking up the bars.
constexpr int hostChannel = 10;
constexpr float hostVelocity = 0.8f;

double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1.0e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Xlib ends the program on any error by default. Framework applications carry on instead (their
// windows set properties that exist only under a window manager, and a virtual display has
// none); this program is no framework application, so it does the same itself.
int carryOnAfterXError(Display*, XErrorEvent*)
{
    return 0;
}


// Strikes and releases the bars in turn, as the audio thread marks a host's notes.
class HostNotes final : public juce::Timer
{
public:
    explicit HostNotes(juce::MidiKeyboardState& keyboardToPlay) : keyboard(keyboardToPlay) {}

    void timerCallback() override
    {
        const auto note = LumenharpAudioProcessorEditor::rootNotes[bar];
        if (lit)
        {
            keyboard.noteOff(hostChannel, note, 0.0f);
            bar = (bar + 1) % LumenharpAudioProcessorEditor::rootNotes.size();
        }
        else
        {
            keyboard.noteOn(hostChannel, note, hostVelocity);
        }
        lit = ! lit;
    }

private:
    juce::MidiKeyboardState& keyboard;
    size_t bar = 0;
    bool lit = false;
};

void openEditorCpuShare(benchmark::State& state)
{
    const auto* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
    {
        state.SkipWithError("needs a display: run under xvfb-run or set DISPLAY");
        return;
    }
    XSetErrorHandler(carryOnAfterXError);
    const bool barsChanging = state.range(0) != 0;

    LumenharpAudioProcessor processor;
    auto editor = std::make_unique<LumenharpAudioProcessorEditor>(processor);
    // The second argument chooses the skin's picture (1) or the drawn fallback (0), where every
    // light change repaints from the bars down instead of only around the bar.
    if (state.range(1) == 0)
    {
        editor->cosmicBackground = juce::Image();
        editor->woodenBackground = juce::Image();
    }
    juce::DocumentWindow window("Lumenharp", juce::Colours::black, juce::DocumentWindow::allButtons);
    window.setContentNonOwned(editor.get(), true);
    window.setVisible(true);

    // Runs the message loop as an application does, sleeping until something happens.
    const auto runFor = [](int milliseconds) {
        const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
        while (juce::Time::getMillisecondCounterHiRes() < end)
            juce::dispatchNextMessageOnSystemQueue(false);
    };
    runFor(settleMilliseconds);

    HostNotes notes(processor.keyboardState);
    double share = 0.0;
    for (auto _ : state)
    {
        if (barsChanging)
            notes.startTimer(lightTogglePeriodMilliseconds);
        const auto cpuBefore = processCpuSeconds();
        const auto wallBefore = juce::Time::getMillisecondCounterHiRes();
        runFor(measuredMilliseconds);
        const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wallBefore) / 1000.0;
        share = (processCpuSeconds() - cpuBefore) / wallSeconds;
        notes.stopTimer();
    }
    state.counters["core_percent"] = share * 100.0;
    // 1 when the skin's picture is shown (the bars' lights repaint only around their bars), 0 in
    // the drawn fallback.
    const auto& shown = editor->currentSkin == Skin::wooden ? editor->woodenBackground : editor->cosmicBackground;
    state.counters["picture_mode"] = shown.isValid() ? 1.0 : 0.0;

    window.clearContentComponent();
    editor.reset();
}
} // namespace

BENCHMARK(openEditorCpuShare)
    ->ArgNames({ "barsChanging", "picture" })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 0, 1 })
    ->Args({ 1, 1 })
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
