// What each stage of the chain costs per block on its own, at the settings of the engine benchmark
// (the echo at 250 ms, the room at 0.3, every other control at its default): the 24 voices, then
// the tone, delay, room, width and output stages, each on a block of the mix as it reaches them.

#include "engine/effects/DelayStage.h"
#include "engine/effects/OutputStage.h"
#include "engine/effects/ReverbStage.h"
#include "engine/effects/Room.h"
#include "engine/effects/ToneStage.h"
#include "engine/effects/WidthStage.h"
#include "parameters/Parameters.h"
#include "plugin/LumenharpAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <random>

namespace
{
constexpr int heldVoices = 24;
constexpr int lowestHeldNote = 48; // 24 distinct notes from C3 up, as in the engine benchmark
constexpr float delayTimeMs = 250.0f;
constexpr float reverbMix = 0.3f;
constexpr float stereoSpread = 1.08f; // the parameters' defaults
constexpr float brightness = 0.74f;
constexpr float timbre = 0.5f;
constexpr float damping = 0.18f;
constexpr float dynamics = 0.72f;
constexpr float mixLevel = 0.25f; // about the mix of 24 struck bars

enum class Stage
{
    voices,
    tone,
    delay,
    room,
    width,
    output
};

// A block of noise at about the level of the voices' mix: the effects do the same work on any
// signal, and noise keeps their states busy without ever settling into silence.
void fillWithMix(juce::AudioBuffer<float>& block, std::minstd_rand& random)
{
    std::uniform_real_distribution<float> level(-mixLevel, mixLevel);
    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (int k = 0; k < block.getNumSamples(); ++k)
            block.setSample(channel, k, level(random));
}

// The voices alone: 24 held notes, a silent one struck again, rendered into a cleared block.
void runVoices(benchmark::State& state, double sampleRate, int blockSize)
{
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(sampleRate, blockSize);
    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize(2048);
    for (auto _ : state)
    {
        midi.clear();
        for (int v = 0; v < processor.synth.getNumVoices(); ++v)
            if (! processor.synth.getVoice(v)->isVoiceActive() && v < heldVoices)
                midi.addEvent(juce::MidiMessage::noteOn(1, lowestHeldNote + v, 0.8f), 0);
        block.clear();
        processor.synth.renderNextBlock(block, midi, 0, blockSize);
        benchmark::DoNotOptimize(block.getReadPointer(0));
    }
}

// One effects stage, each block a fresh copy of one of a few blocks of the mix (a stage run on its
// own output again and again would drift towards silence or overflow).
void runEffect(benchmark::State& state, Stage stage, double sampleRate, int blockSize)
{
    namespace ls = lumenharp;
    constexpr int sourceBlocks = 16; // enough variety that no stage sees the same block twice in a row
    std::minstd_rand random(25);
    std::vector<juce::AudioBuffer<float>> sources;
    for (int i = 0; i < sourceBlocks; ++i)
    {
        sources.emplace_back(2, blockSize);
        fillWithMix(sources.back(), random);
    }
    juce::AudioBuffer<float> block(2, blockSize);

    ls::tone::FilterState brightnessState {}, splitState {};
    ls::tone::Glide toneGlide;
    ls::tone::prepare(toneGlide, sampleRate);
    ls::tone::settle(toneGlide, brightness, timbre);

    const auto lineLength = static_cast<size_t>(ls::delay::lineLengthFor(sampleRate));
    std::vector<float> delayLeft(lineLength), delayRight(lineLength);
    int writePosition = 0;
    ls::delay::DelaySmoother delaySamples;
    ls::delay::Motion motion;
    ls::delay::prepare(delaySamples, motion, sampleRate);
    ls::delay::settle(delaySamples, motion, delayTimeMs, sampleRate, static_cast<int>(lineLength));

    ls::reverb::Room room;
    room.setSampleRate(sampleRate);
    ls::reverb::settle(room, damping, reverbMix, stereoSpread);

    ls::width::Glide sideGain;
    ls::width::prepare(sideGain, sampleRate);
    ls::width::settle(sideGain, stereoSpread);

    ls::output::Glide outputGain;
    ls::output::prepare(outputGain, sampleRate);
    ls::output::settle(outputGain, dynamics);

    int next = 0;
    for (auto _ : state)
    {
        // The copy costs about a twentieth of a microsecond at 512 samples: less than pausing the
        // clock around it would.
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom(channel, 0, sources[static_cast<size_t>(next)], channel, 0, blockSize);
        next = (next + 1) % sourceBlocks;
        switch (stage)
        {
            case Stage::tone:
                ls::tone::process(block, brightnessState, splitState, toneGlide, brightness, timbre, sampleRate);
                break;
            case Stage::delay:
                ls::delay::process(block, delayLeft, delayRight, writePosition, delaySamples, motion, delayTimeMs,
                                   sampleRate);
                break;
            case Stage::room: ls::reverb::process(room, block, damping, reverbMix, stereoSpread); break;
            case Stage::width: ls::width::process(block, sideGain, stereoSpread); break;
            case Stage::output: ls::output::process(block, outputGain, dynamics); break;
            case Stage::voices: break;
        }
        benchmark::DoNotOptimize(block.getReadPointer(0));
    }
}

void stageCost(benchmark::State& state, Stage stage)
{
    const auto sampleRate = static_cast<double>(state.range(0));
    const auto blockSize = static_cast<int>(state.range(1));
    if (stage == Stage::voices)
        runVoices(state, sampleRate, blockSize);
    else
        runEffect(state, stage, sampleRate, blockSize);
}

void registerStage(const char* name, Stage stage)
{
    benchmark::RegisterBenchmark(name, [stage](benchmark::State& state) { stageCost(state, stage); })
        ->Args({ 48000, 512 })
        ->Args({ 48000, 64 })
        ->Unit(benchmark::kMicrosecond);
}

const bool registered = [] {
    registerStage("stage/voices", Stage::voices);
    registerStage("stage/tone", Stage::tone);
    registerStage("stage/delay", Stage::delay);
    registerStage("stage/room", Stage::room);
    registerStage("stage/width", Stage::width);
    registerStage("stage/output", Stage::output);
    return true;
}();
} // namespace
