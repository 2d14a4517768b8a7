// How hot the recordings are where the output stage meets them: one note stays clean, a full
// chord stays under the soft clipper's knee.

#include "parameters/Parameters.h"
#include "tests/support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>
#include <vector>

namespace
{
using lumenharp::testing::Rendered;

constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;
// The output stage's ceiling: x becomes tanh(x a 1.12) x 0.94 (see engine/effects).
constexpr double outputCeiling = 0.94;

// What entered the output stage's tanh, recovered from what left it.
std::vector<double> intoTanh(const std::vector<float>& output)
{
    std::vector<double> drive(output.size());
    for (std::size_t n = 0; n < output.size(); ++n)
        drive[n] = std::atanh(static_cast<double>(output[n]) / outputCeiling);
    return drive;
}

// Everything the tanh added that is not a scaled copy of the note, against the note, in dB.
double distortionDb(const std::vector<float>& output)
{
    const std::vector<double> drive = intoTanh(output);
    std::vector<double> added(output.size());
    for (std::size_t n = 0; n < output.size(); ++n)
        added[n] = output[n] - outputCeiling * drive[n];
    const double along = std::inner_product(added.begin(), added.end(), drive.begin(), 0.0)
                         / std::inner_product(drive.begin(), drive.end(), drive.begin(), 0.0);
    double products = 0.0, note = 0.0;
    for (std::size_t n = 0; n < output.size(); ++n)
    {
        const double product = added[n] - along * drive[n];
        products += product * product;
        note += static_cast<double>(output[n]) * output[n];
    }
    return 10.0 * std::log10(products / note);
}

class OneNoteAtVelocity100 : public testing::TestWithParam<int>
{
};

TEST_P(OneNoteAtVelocity100, LeavesTheOutputStageWithDistortionFiftyDecibelsDown)
{
    LumenharpAudioProcessor processor;
    // Velocity 100 of 127, the first half second, where the note is loudest.
    const Rendered rendered = lumenharp::testing::renderNote(processor, GetParam(), 100.0f / 127.0f, sampleRate, blockSize, 0.5);
    const double leftDb = distortionDb(rendered.left);
    const double rightDb = distortionDb(rendered.right);
    std::cout << "note " << GetParam() << ": distortion " << leftDb << " / " << rightDb << " dB\n";
    EXPECT_LE(leftDb, -50.0);
    EXPECT_LE(rightDb, -50.0);
}

INSTANTIATE_TEST_SUITE_P(EveryBar, OneNoteAtVelocity100, testing::Values(60, 62, 64, 66, 67, 69, 71, 72, 74, 76, 78, 79, 81));

struct Chord
{
    const char* name;
    std::array<int, 8> notes;
};

void PrintTo(const Chord& chord, std::ostream* out)
{
    *out << chord.name;
}

class EightNoteChordAtFullVelocity : public testing::TestWithParam<Chord>
{
};

TEST_P(EightNoteChordAtFullVelocity, ReachesTheSoftClipperAtNoMoreThanOne)
{
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(sampleRate, blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    double peak = 0.0;
    // Half a second: the attacks and every resonator's swell.
    for (int done = 0; done < static_cast<int>(sampleRate / 2); done += blockSize)
    {
        midi.clear();
        if (done == 0)
            for (const int note : GetParam().notes)
                midi.addEvent(juce::MidiMessage::noteOn(1, note, 1.0f), 0);
        processor.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < blockSize; ++n)
                peak = std::max(peak, std::abs(std::atanh(buffer.getSample(c, n) / outputCeiling)));
    }
    std::cout << GetParam().name << ": peak into the tanh " << peak << "\n";
    EXPECT_LE(peak, 1.0);
}

const Chord chords[] = {
    { "LowestEight", { 60, 62, 64, 66, 67, 69, 71, 72 } },
    { "HighestEight", { 72, 74, 76, 78, 79, 81, 69, 71 } },
    { "OpenGMajor", { 60, 64, 67, 71, 74, 78, 79, 81 } },
};

INSTANTIATE_TEST_SUITE_P(Chords, EightNoteChordAtFullVelocity, testing::ValuesIn(chords),
                         [](const testing::TestParamInfo<Chord>& row) { return std::string(row.param.name); });
} // namespace
