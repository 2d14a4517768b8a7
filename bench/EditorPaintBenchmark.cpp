// The cost of one paint of the editor, as the framework's software renderer draws it: at the
// default 1280 x 768 and the largest 1600 x 960, in both skins, with the pictures (the normal
// case, a copy of the stretched picture) and without them (everything drawn in vector graphics).

#include "editor/LumenharpAudioProcessorEditor.h"
#include "editor/StretchedPicture.h"
#include "tests/support/DisplayIsolation.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
// One instrument and one editor for each benchmark, gone when it ends, so that no instance
// outlives it (the instance benchmarks count on starting with none). Without a display of its
// own the program stays away from other programs' displays.
struct OpenWindow
{
    OpenWindow()
    {
        lumenharp::testing::keepAwayFromOtherTestsDisplays();
        editor = std::make_unique<LumenharpAudioProcessorEditor>(processor);
        cosmicBackground = editor->cosmicBackground;
        woodenBackground = editor->woodenBackground;
    }

    LumenharpAudioProcessor processor;
    std::unique_ptr<LumenharpAudioProcessorEditor> editor;
    juce::Image cosmicBackground;
    juce::Image woodenBackground;
};

void paintOnce(benchmark::State& state)
{
    OpenWindow open;
    auto& editor = *open.editor;
    const auto skin = state.range(0) == 0 ? Skin::cosmic : Skin::wooden;
    const auto withPictures = state.range(1) == 1;
    editor.currentSkin = skin;
    editor.lookAndFeel.skin = skin;
    editor.cosmicBackground = withPictures ? open.cosmicBackground : juce::Image();
    editor.woodenBackground = withPictures ? open.woodenBackground : juce::Image();
    editor.setSize(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    editor.resized();
    // Two bars sounding, as while playing.
    open.processor.keyboardState.noteOn(1, 64, 0.92f);
    open.processor.keyboardState.noteOn(1, 79, 0.92f);

    juce::Image target(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g(target);
        editor.paint(g);
        benchmark::ClobberMemory();
    }
    open.processor.keyboardState.allNotesOff(0);
    state.SetLabel(juce::String(skin == Skin::cosmic ? "cosmic" : "wooden").toStdString()
                   + (withPictures ? " picture " : " drawn ") + std::to_string(state.range(2)) + "x"
                   + std::to_string(state.range(3)));
}
// For comparison: stretching the picture afresh on every paint, without the kept copy.
void stretchPictureDirectly(benchmark::State& state)
{
    OpenWindow open;
    const auto& picture = state.range(0) == 0 ? open.cosmicBackground : open.woodenBackground;
    const auto width = static_cast<int>(state.range(1));
    const auto height = static_cast<int>(state.range(2));
    juce::Image target(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g(target);
        lumenharp::painting::drawStretchedPicture(g, picture, width, height);
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(stretchPictureDirectly)->Args({ 0, 1280, 768 })->Args({ 1, 1280, 768 })->Args({ 0, 1600, 960 })
    ->Args({ 1, 1600, 960 })->Unit(benchmark::kMillisecond);

// Arguments: skin (0 cosmic, 1 wooden), pictures (1 yes, 0 drawn), width, height.
BENCHMARK(paintOnce)
    ->ArgsProduct({ { 0, 1 }, { 1, 0 }, { 1280 }, { 768 } })
    ->ArgsProduct({ { 0, 1 }, { 1, 0 }, { 1600 }, { 960 } })
    ->Unit(benchmark::kMillisecond);
