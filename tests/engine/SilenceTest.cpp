#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// What a host that loads the instrument and lets it sit hears: the first note sounds as every later
// one does, and once the tails have died the output is silence itself, not a faint hum.
namespace
{
using lumenharp::testing::setPlainValue;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// Settings far from the defaults, with the echo and the room well in the mix.
void setAwayFromDefaults(LumenharpAudioProcessor& processor)
{
    setPlainValue(processor, "reverbMix", 0.5f);
    setPlainValue(processor, "delayTime", 120.0f);
    setPlainValue(processor, "dynamics", 0.3f);
    setPlainValue(processor, "stereoSpread", 1.8f);
    setPlainValue(processor, "brightness", 0.3f);
    setPlainValue(processor, "timbre", 0.9f);
}

struct Stereo
{
    std::vector<float> left, right;
    double lastVoiceSeconds = 0.0; // the end of the last block in which a voice sounded
    bool operator==(const Stereo& other) const { return left == other.left && right == other.right; }
};

// `seconds` of blocks, with a strike of A4 at the first sample when `strike` is set.
Stereo play(LumenharpAudioProcessor& processor, double seconds, bool strike)
{
    Stereo out;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    for (int done = 0; done < static_cast<int>(seconds * rate); done += blockSize)
    {
        midi.clear();
        if (strike && done == 0)
            midi.addEvent(juce::MidiMessage::noteOn(1, 69, 0.9f), 0);
        processor.processBlock(buffer, midi);
        for (int v = 0; v < processor.synth.getNumVoices(); ++v)
            if (processor.synth.getVoice(v)->isVoiceActive())
                out.lastVoiceSeconds = (done + blockSize) / rate;
        out.left.insert(out.left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + blockSize);
        out.right.insert(out.right.end(), buffer.getReadPointer(1), buffer.getReadPointer(1) + blockSize);
    }
    return out;
}

// After the last voice: the room's 8 s and 14 echoes of 120 ms.
constexpr double tailsSeconds = 8.0 + 14 * 0.12;
constexpr double tailSeconds = 12.0;

TEST(Silence, FirstNoteAfterLoadingSoundsExactlyLikeOneStruckAfterSilence)
{
    LumenharpAudioProcessor processor;
    setAwayFromDefaults(processor);
    processor.prepareToPlay(rate, blockSize);
    const auto first = play(processor, 0.3, true);
    play(processor, tailSeconds, false);
    const auto later = play(processor, 0.3, true);
    EXPECT_TRUE(first == later) << "no glide from the framework's defaults, no tail left over";
}

// Hosts often restore a project's state after preparing the instrument: the first note then starts
// at the restored settings, as a note struck long after loading does, not gliding to them from the
// defaults.
TEST(Silence, SettingsRestoredAfterPreparingApplyFromTheFirstNote)
{
    LumenharpAudioProcessor restoredLater;
    restoredLater.prepareToPlay(rate, blockSize);
    setAwayFromDefaults(restoredLater);
    const auto first = play(restoredLater, 0.3, true);
    play(restoredLater, tailSeconds, false);
    EXPECT_TRUE(first == play(restoredLater, 0.3, true));
}

TEST(Silence, OnceTheTailsDieTheOutputIsExactZeros)
{
    LumenharpAudioProcessor processor;
    setAwayFromDefaults(processor);
    processor.prepareToPlay(rate, blockSize);
    const auto audio = play(processor, tailSeconds, true);

    // The last sample that is not exactly zero.
    size_t last = 0;
    for (size_t k = 0; k < audio.left.size(); ++k)
        if (audio.left[k] != 0.0f || audio.right[k] != 0.0f)
            last = k;
    ASSERT_GT(audio.lastVoiceSeconds, 0.5) << "the note rang";
    EXPECT_LE(last / rate, audio.lastVoiceSeconds + tailsSeconds + blockSize / rate)
        << "silence once the tails have had their time, and from then on";

    // Until then it is the tail dying away, not a step to zero: over the last second before, only
    // the room's own rounding floor is left, some 100 dB down.
    const auto quietFrom = last > static_cast<size_t>(rate) ? last - static_cast<size_t>(rate) : 0;
    const auto loudest = [&](size_t from, size_t to) {
        float peak = 0.0f;
        for (auto k = from; k < to; ++k)
            peak = std::max({ peak, std::abs(audio.left[k]), std::abs(audio.right[k]) });
        return peak;
    };
    EXPECT_LT(loudest(quietFrom, last + 1), 1.0e-5f);
    EXPECT_GT(loudest(0, static_cast<size_t>(0.3 * rate)), 0.05f) << "the note sounded";
}
} // namespace
