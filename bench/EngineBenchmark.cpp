// The engine's speed as a multiple of real time on one core, with every voice sounding through
// the whole effects chain, and the cost of building an instance (which decodes the recordings).

#include "engine/LumenharpAudioProcessor.h"
#include "engine/Parameters.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int heldVoices = 24;
constexpr int lowestHeldNote = 48; // 24 distinct notes from C3 up, so no note steals another

// Keeps all 24 voices busy: a note whose recording has run out is struck again.
void strikeSilentVoices(LumenharpAudioProcessor& processor, juce::MidiBuffer& midi)
{
    for (int v = 0; v < processor.synth.getNumVoices(); ++v)
        if (! processor.synth.getVoice(v)->isVoiceActive())
            midi.addEvent(juce::MidiMessage::noteOn(1, lowestHeldNote + v, 0.8f), 0);
}

void heldVoicesThroughTheChain(benchmark::State& state)
{
    const auto sampleRate = static_cast<double>(state.range(0));
    const auto blockSize = static_cast<int>(state.range(1));

    LumenharpAudioProcessor processor;
    lumenharp::parameters::setPlainValue(processor.apvts, "delayTime", 250.0f); // every stage doing real work
    lumenharp::parameters::setPlainValue(processor.apvts, "reverbMix", 0.3f);
    processor.prepareToPlay(sampleRate, blockSize);

    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize(2048); // room for a full chord of note-ons, as a host provides

    for (int v = 0; v < heldVoices; ++v)
        midi.addEvent(juce::MidiMessage::noteOn(1, lowestHeldNote + v, 0.8f), 0);
    processor.processBlock(buffer, midi);

    int sounding = 0;
    for (auto _ : state)
    {
        midi.clear();
        strikeSilentVoices(processor, midi);
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    for (int v = 0; v < processor.synth.getNumVoices(); ++v)
        sounding += processor.synth.getVoice(v)->isVoiceActive() ? 1 : 0;

    const auto audioSeconds = static_cast<double>(state.iterations()) * blockSize / sampleRate;
    // Audio seconds per second of processing: the multiple of real time.
    state.counters["x_realtime"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
    state.counters["voices"] = sounding;
}

void constructInstance(benchmark::State& state)
{
    for (auto _ : state)
    {
        LumenharpAudioProcessor processor;
        benchmark::DoNotOptimize(processor.synth.sampleBank.samples.data());
    }
}
} // namespace

BENCHMARK(heldVoicesThroughTheChain)
    ->Args({ 48000, 512 })
    ->Args({ 44100, 64 })
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(constructInstance)->Unit(benchmark::kMillisecond)->UseRealTime();
