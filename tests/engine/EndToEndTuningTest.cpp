#include "support/PitchMeasurement.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumenharp::testing;

namespace
{
constexpr int barNotes[] = { 60, 62, 64, 66, 67, 69, 71, 72, 74, 76, 78, 79, 81 };

double equalTempered(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The pitch of a bar struck through the whole instrument, in cents from equal temperament.
double centsOffPitch(LumenharpAudioProcessor& processor, int note, double rate)
{
    const auto audio = renderNote(processor, note, 0.8f, rate, 512, 0.7);
    const auto skip = static_cast<int>(0.02 * rate); // past the mallet's contact noise
    // The mid channel, as the room's two sides colour it differently.
    std::vector<float> mid(audio.left.size());
    for (std::size_t n = 0; n < mid.size(); ++n)
        mid[n] = 0.5f * (audio.left[n] + audio.right[n]);
    const auto measured = measureFundamentalHz(mid.data() + skip, static_cast<int>(mid.size()) - skip, rate, equalTempered(note));
    return centsBetween(measured, equalTempered(note));
}
} // namespace

class EndToEndTuning : public ::testing::TestWithParam<double>
{
};

// Voices, tone, width and output stages together keep every bar exactly on its equal-tempered
// pitch. The room is switched off here (and the echo is off by default): neither plays another
// pitch, but their build-up beside the decaying dry tone moves a spectral-peak estimate by up to
// a cent over so short a window, which would hide a real error of that size.
TEST_P(EndToEndTuning, EveryBarIsOnItsEqualTemperedPitchThroughTheChain)
{
    LumenharpAudioProcessor processor;
    setPlainValue(processor, "reverbMix", 0.0f);
    for (const auto note : barNotes)
        EXPECT_NEAR(centsOffPitch(processor, note, GetParam()), 0.0, 0.05) << "note " << note << " at " << GetParam();
}

// Notes between the bars (and past both ends) borrow the nearest bar and are re-pitched to their
// own equal-tempered pitch, not the bar's.
TEST_P(EndToEndTuning, NotesBetweenAndBeyondTheBarsAreOnTheirOwnPitch)
{
    constexpr int between[] = { 53, 58, 59, 61, 63, 65, 68, 70, 73, 75, 77, 80, 82, 86 };
    LumenharpAudioProcessor processor;
    setPlainValue(processor, "reverbMix", 0.0f);
    for (const auto note : between)
        EXPECT_NEAR(centsOffPitch(processor, note, GetParam()), 0.0, 0.05) << "note " << note << " at " << GetParam();
}

// As a user hears it, with every parameter at its default, the room included. The high bars ring
// for under a second, so the room's comb resonances near their pitch make up a good part of the
// window and pull the spectral peak by up to two cents, though no pitch but the bar's is played.
TEST_P(EndToEndTuning, EveryBarIsWithinTwoAndAHalfCentsAtTheDefaults)
{
    LumenharpAudioProcessor processor;
    for (const auto note : barNotes)
        EXPECT_NEAR(centsOffPitch(processor, note, GetParam()), 0.0, 2.5) << "note " << note << " at " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(SampleRates, EndToEndTuning, ::testing::Values(44100.0, 48000.0, 96000.0));
