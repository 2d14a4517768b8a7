// The engine's speed as a multiple of real time on one core, with every voice sounding through
// the whole effects chain, and the cost of building an instance (which decodes the recordings).

#include "plugin/LumenharpAudioProcessor.h"
#include "parameters/Parameters.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
constexpr int heldVoices = 24;
constexpr int lowestHeldNote = 48; // 24 distinct notes from C3 up, so no note steals another

// Audio seconds per second of processing: the multiple of real time (1000 / it is the cost in
// milliseconds per second of audio).
void reportSpeed(benchmark::State& state, int blockSize, double sampleRate)
{
    const auto audioSeconds = static_cast<double>(state.iterations()) * blockSize / sampleRate;
    state.counters["x_realtime"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}

// The echo and the room well in the mix, so that every stage does real work.
void prepareWithEveryStageWorking(LumenharpAudioProcessor& processor, double sampleRate, int blockSize)
{
    lumenharp::parameters::setPlainValue(processor.apvts, "delayTime", 250.0f);
    lumenharp::parameters::setPlainValue(processor.apvts, "reverbMix", 0.3f);
    processor.prepareToPlay(sampleRate, blockSize);
}

// Keeps all 24 voices busy: a note whose recording has run out is struck again.
void strikeSilentVoices(LumenharpAudioProcessor& processor, juce::MidiBuffer& midi)
{
    for (int v = 0; v < processor.synth.getNumVoices(); ++v)
        if (! processor.synth.getVoice(v)->isVoiceActive())
            midi.addEvent(juce::MidiMessage::noteOn(1, lowestHeldNote + v, 0.8f), 0);
}

void holdVoicesThroughTheChain(benchmark::State& state, double sampleRate, int blockSize, float velocityTone)
{
    LumenharpAudioProcessor processor;
    processor.synth.playingOptions.set(lumenharp::playing::Option::velocityTone, velocityTone);
    prepareWithEveryStageWorking(processor, sampleRate, blockSize);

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

    reportSpeed(state, blockSize, sampleRate);
    state.counters["voices"] = sounding;
}

void heldVoicesThroughTheChain(benchmark::State& state)
{
    holdVoicesThroughTheChain(state, static_cast<double>(state.range(0)), static_cast<int>(state.range(1)), 0.0f);
}

// The same with velocity shaping the tone at full amount: every voice runs its second low-pass
// pole, outside the steady part's single loop.
void heldVoicesWithVelocityShapingTheTone(benchmark::State& state)
{
    holdVoicesThroughTheChain(state, 48000.0, 512, 1.0f);
}

// A player's instance: 24 notes struck every half second, through the whole chain.
void notesEveryHalfSecond(benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int strikePeriod = 24000; // half a second
    LumenharpAudioProcessor processor;
    prepareWithEveryStageWorking(processor, sampleRate, blockSize);

    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize(2048);
    std::int64_t position = 0;
    for (auto _ : state)
    {
        midi.clear();
        const auto due = (strikePeriod - position % strikePeriod) % strikePeriod;
        if (due < blockSize)
            for (int v = 0; v < heldVoices; ++v)
                midi.addEvent(juce::MidiMessage::noteOn(1, lowestHeldNote + v, 0.8f), static_cast<int>(due));
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
        position += blockSize;
    }
    reportSpeed(state, blockSize, sampleRate);
}

// An instance on a track that has stopped playing: its last note and the tails have died away.
// It should cost next to nothing beside one that plays.
void silentInstance(benchmark::State& state)
{
    // With a controller on every block, as a host's automation of a MIDI controller sends, or none.
    const auto controllerStream = state.range(0) != 0;
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    LumenharpAudioProcessor processor;
    prepareWithEveryStageWorking(processor, sampleRate, blockSize);

    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 69, 0.8f), 0);
    processor.processBlock(buffer, midi);
    midi.clear();
    constexpr double settleSeconds = 20.0; // the note, the room's tail and 14 echoes of 250 ms
    for (int done = 0; done < static_cast<int>(settleSeconds * sampleRate); done += blockSize)
        processor.processBlock(buffer, midi);

    int controllerValue = 0;
    for (auto _ : state)
    {
        midi.clear();
        if (controllerStream)
            midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, ++controllerValue & 127), 0);
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    reportSpeed(state, blockSize, sampleRate);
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
BENCHMARK(heldVoicesWithVelocityShapingTheTone)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(notesEveryHalfSecond)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(silentInstance)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(constructInstance)->Unit(benchmark::kMillisecond)->UseRealTime();
