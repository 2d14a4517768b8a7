/*
 * Feeds clicks, sines and noise to the effect stages and compares the result with worked-out
 * numbers, a reference filter or juce::Reverb. The stages work in place on a buffer while their
 * filters, lines and glides live with the caller, so state carries from one process call to the
 * next. Tone, delay, width and output follow one order: prepare with the sample rate, settle at a
 * start value, then process towards a target. Settling at the target keeps glides out of a
 * measurement; settling elsewhere makes the glide itself the thing measured. Some tests run the
 * full processor instead, where the stages meet real notes and parameters.
 */
#include "engine/effects/DelayStage.h"
#include "engine/effects/OutputStage.h"
#include "engine/effects/ReverbStage.h"
#include "engine/effects/Saturation.h"
#include "engine/effects/ToneStage.h"
#include "engine/effects/WidthStage.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace lumenharp;

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

// A tone stage held at these values, as a prepared chain starts.
tone::Glide settledTone(float brightness, float timbre, double rate)
{
    tone::Glide glide;
    tone::prepare(glide, rate);
    // Settling puts the glide at its values at once; without it, the measurements below would
    // include the move towards them.
    tone::settle(glide, brightness, timbre);
    return glide;
}

// Steady-state gain of the tone stage for a sine, measured after the filters settle.
float toneGain(float brightness, float timbre, double hz, double rate)
{
    // Only the second half, samples 4096 to 8191, is measured. At 44100 Hz that is about 93 ms, so
    // even a 100 Hz sine passes through some nine cycles and reaches its peak.
    const int n = 8192;
    juce::AudioBuffer<float> buffer(2, n);
    for (int k = 0; k < n; ++k)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample(ch, k, static_cast<float>(std::sin(2.0 * pi * hz * k / rate)));
    tone::FilterState lowPass {}, split {};
    auto glide = settledTone(brightness, timbre, rate);
    tone::process(buffer, lowPass, split, glide, brightness, timbre, rate);
    // The sine goes in with amplitude 1, so the peak of channel 0 is the gain itself.
    return buffer.getMagnitude(0, n / 2, n / 2);
}

// Delay lines settled at a delay time, as a prepared chain starts.
struct DelayLines
{
    // Members are initialised in the order they are declared, not the order written here: the left
    // line's length needs rate, and the right line copies its length from left. Keep rate, left
    // and right declared in that order.
    DelayLines(double sampleRate, float delayTimeMs)
        : rate(sampleRate), left(static_cast<size_t>(delay::lineLengthFor(rate))), right(left.size())
    {
        delay::prepare(smoother, motion, rate);
        delay::settle(smoother, motion, delayTimeMs, rate, static_cast<int>(left.size()));
    }
    // The time passed here may differ from the settled one; that difference is what starts a
    // glide, a cross-fade or an echo fade. The write position and motion persist, so a second call
    // carries on where the first stopped.
    void process(juce::AudioBuffer<float>& buffer, float delayTimeMs)
    {
        delay::process(buffer, left, right, writePosition, smoother, motion, delayTimeMs, rate);
    }
    double rate;
    std::vector<float> left, right;
    int writePosition = 0;
    delay::DelaySmoother smoother;
    delay::Motion motion;
};
} // namespace

TEST(ToneStage, NeutralTimbreAtFullBrightnessIsOneLowPassAt17500Hz)
{
    constexpr double rate = 44100.0;
    const int n = 4096;
    juce::AudioBuffer<float> buffer(2, n);
    juce::Random random(7); // any fixed noise
    for (int k = 0; k < n; ++k)
        buffer.setSample(0, k, random.nextFloat() * 2.0f - 1.0f);
    buffer.copyFrom(1, 0, buffer, 0, 0, n);
    // The stage overwrites its buffer, so the reference filter needs its own copy of the noise.
    const auto input = buffer;

    // At timbre 0.367 the bands on either side of the split add up to the unsplit signal again,
    // which is why one low-pass is enough as a reference.
    tone::FilterState lowPass {}, split {};
    auto glide = settledTone(1.0f, 0.367f, rate);
    tone::process(buffer, lowPass, split, glide, 1.0f, 0.367f, rate);

    // One-pole coefficient for the cut-off: 2 pi * 17500 / 44100 is about 2.493, so the
    // coefficient is 1 - exp(-2.493), about 0.917.
    const auto coefficient = 1.0 - std::exp(-2.0 * pi * 17500.0 / rate);
    double reference = 0.0, error = 0.0, power = 0.0;
    for (int k = 0; k < n; ++k)
    {
        reference += coefficient * (input.getSample(0, k) - reference);
        // Squared error is summed against the reference's own power, so the limit below is
        // relative and does not depend on how loud the noise is.
        error += std::pow(buffer.getSample(0, k) - reference, 2.0);
        power += reference * reference;
    }
    EXPECT_LT(std::sqrt(error / power), 0.0005) << "within 0.05 %";
    // The three expected cut-offs lie on 700 * 25^brightness: 25 times 700 is 17500 at the top,
    // and 25^0.74 is about 10.83, giving 7578.
    EXPECT_NEAR(tone::brightnessCutoffHz(1.0f, rate), 17500.0f, 0.5f);
    EXPECT_NEAR(tone::brightnessCutoffHz(0.74f, rate), 7578.0f, 1.0f);
    EXPECT_NEAR(tone::brightnessCutoffHz(0.0f, rate), 700.0f, 0.01f);
}

TEST(ToneStage, TimbreWeighsTheBandAbove1700Hz)
{
    // Dividing by the neutral gain cancels what the low-pass takes away at 8 kHz, leaving only the
    // effect of timbre.
    const auto neutral = toneGain(1.0f, 0.367f, 8000.0, 44100.0);
    // The 1700 Hz split is a gentle one-pole, so some of the body leaks above it: at 8 kHz timbre 0
    // takes the level down by more than 5 dB rather than to a plain 0.45.
    EXPECT_LT(toneGain(1.0f, 0.0f, 8000.0, 44100.0) / neutral, 0.55f) << "timbre 0 darkens";
    EXPECT_GT(toneGain(1.0f, 1.0f, 8000.0, 44100.0) / neutral, 1.8f) << "timbre 1 nearly doubles it";
    EXPECT_NEAR(toneGain(1.0f, 0.0f, 100.0, 44100.0), toneGain(1.0f, 1.0f, 100.0, 44100.0), 0.02f)
        << "the body below the split is untouched";
}

TEST(ToneStage, CutOffStaysBelowTheRate)
{
    // The full 17500 Hz would lie above half of this rate, 16000 Hz. The expected 14400 is 0.45 *
    // 32000; at 44100 Hz the same limit would be 19845, so it does not show there.
    EXPECT_NEAR(tone::brightnessCutoffHz(1.0f, 32000.0), 14400.0f, 0.01f);
    // A one-pole at 700 Hz passes about 0.14 of a 5 kHz sine, which leaves some room under the 0.2
    // limit.
    EXPECT_LT(toneGain(0.0f, 0.367f, 5000.0, 48000.0), 0.2f) << "brightness 0 closes the mix down to 700 Hz";
}

TEST(DelayStage, EchoesReturnOnAlternateSidesEachQuieter)
{
    constexpr double rate = 44100.0;
    DelayLines lines(rate, 250.0f);
    // Long enough for three echoes, the last at 33075; a fourth would fall at 44100, past the end.
    const int n = 40000;
    juce::AudioBuffer<float> buffer(2, n);
    buffer.clear();
    buffer.setSample(0, 0, 1.0f); // a click on the left

    lines.process(buffer, 250.0f);

    // 250 ms is 11025 samples: left, then right, then left again, each 0.31 of the one before.
    EXPECT_FLOAT_EQ(buffer.getSample(0, 11025), 0.19f);
    EXPECT_FLOAT_EQ(buffer.getSample(1, 22050), 0.19f * 0.31f);
    EXPECT_FLOAT_EQ(buffer.getSample(0, 33075), 0.19f * 0.31f * 0.31f);
    // With the click and the three echoes blanked out, both channels must be exactly zero, so a
    // stray copy on the wrong side or between two samples would show.
    buffer.setSample(0, 0, 0.0f);
    for (int k : { 11025, 33075 })
        buffer.setSample(0, k, 0.0f);
    buffer.setSample(1, 22050, 0.0f);
    EXPECT_EQ(buffer.getMagnitude(0, n), 0.0f) << "nothing but the echoes";
    // The position moves one step per sample and has not wrapped, as the line is longer than 40000
    // samples.
    EXPECT_EQ(lines.writePosition, n);
}

TEST(DelayStage, DelayTimeIsLimitedByTheLineAndMutedBelowOneMillisecond)
{
    // Each row is rate, time, line length and expected delay. Floats near 33075 lie 1/256 apart,
    // so the tolerance accepts only 33075.004. Below 1 ms the delay becomes one sample, though 0.9
    // ms would be 39.69. A line of 1000 limits it to 998, two less than its length. At 500 Hz, 1
    // ms is half a sample and is raised to 1, yet the echo stays on because the mute looks at the
    // time.
    const std::tuple<double, float, size_t, float> cases[] = {
        { 44100.0, 750.0f, 55125, 33075.004f }, { 44100.0, 0.0f, 55125, 1.0f }, { 44100.0, 0.9f, 55125, 1.0f },
        { 44100.0, 750.0f, 1000, 998.0f },    { 500.0, 1.0f, 625, 1.0f },
    };
    for (const auto& [rate, ms, length, expected] : cases)
    {
        const auto setting = delay::settingFor(ms, rate, static_cast<int>(length));
        EXPECT_NEAR(setting.delaySamples, expected, 0.001f) << ms << " ms, line " << length;
        EXPECT_EQ(setting.echoLevel, ms < 1.0f ? 0.0f : 0.19f) << ms << " ms";
    }

    // Muted: the lines keep running but nothing is heard of them.
    DelayLines lines(44100.0, 0.0f);
    juce::AudioBuffer<float> buffer(2, 30000);
    buffer.clear();
    buffer.setSample(0, 0, 1.0f);
    lines.process(buffer, 0.0f);
    // Measured from sample 1, because the dry click itself still stands at sample 0.
    EXPECT_EQ(buffer.getMagnitude(0, 1, 29999), 0.0f);
    EXPECT_EQ(lines.writePosition, 30000);
}

// A steady tone through the line, so that what the read point does shows in its echo.
void feedSine(juce::AudioBuffer<float>& buffer, int from, double hz, double rate)
{
    // Counting from the given start keeps the phase running from one buffer to the next; a jump at
    // the seam would look like a click in the echo.
    for (int k = 0; k < buffer.getNumSamples(); ++k)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample(ch, k, static_cast<float>(0.5 * std::sin(2.0 * pi * hz * (from + k) / rate)));
}

TEST(DelayStage, SmallMoveSlewsTheReadPointOver35Milliseconds)
{
    DelayLines lines(44100.0, 250.0f);
    juce::AudioBuffer<float> buffer(2, 1000);
    buffer.clear();
    // 35 ms is 1543 whole samples at this rate, so after 1000 of them the read point has covered
    // about 57.2 of the 88.2 samples.
    lines.process(buffer, 252.0f); // 88.2 samples further: a bend of 5.7 %, under a semitone
    // A float ramp at 11025 samples rounds each step to 1/1024 of a sample: half a sample over 1000.
    EXPECT_NEAR(lines.smoother.getCurrentValue(), 11025.0f + 88.2f * 1000.0f / 1543.0f, 0.5f);
    EXPECT_EQ(lines.motion.crossFadeLeft, 0) << "no cross-fade";
    // The second call brings the total to 2000 samples, past the 1543 the slew takes, so the read
    // point must have arrived at 252 ms.
    lines.process(buffer, 252.0f);
    EXPECT_NEAR(lines.smoother.getCurrentValue(), 11113.2f, 0.01f);
}

// A large move would race the read point through the line, playing everything in it at many
// times its speed: it cross-fades from the old read point to the new one instead, so the echo
// never holds more than the two echoes it fades between.
TEST(DelayStage, LargeMoveCrossFadesOver30MillisecondsWithoutABurst)
{
    constexpr double rate = 48000.0;
    DelayLines lines(rate, 100.0f);
    // One second of tone is more than the 33600 samples of the later 700 ms delay, so the new read
    // point finds tone there, not silence.
    const int n = 48000;
    juce::AudioBuffer<float> buffer(2, n);
    feedSine(buffer, 0, 440.0, rate);
    lines.process(buffer, 100.0f); // the line fills with the tone and its echoes

    juce::AudioBuffer<float> moved(2, 4800);
    feedSine(moved, n, 440.0, rate);
    // Subtracting this copy from the output leaves the echo alone.
    const auto dry = moved;
    // The move is 28800 samples. Slewed over 35 ms, or 1680 samples, the read point would pass
    // about 17 stored samples for each one played.
    lines.process(moved, 700.0f);
    const auto moved700 = delay::settingFor(700.0f, rate, static_cast<int>(lines.left.size())).delaySamples;
    EXPECT_NEAR(moved700, 33600.0f, 0.01f);
    EXPECT_EQ(lines.smoother.getCurrentValue(), moved700) << "at the new delay after the fade";
    EXPECT_EQ(delay::heading(lines.smoother, lines.motion), moved700);

    // The echo part of the output, with the fade over its first 1440 samples: its steepest step
    // is no steeper than a 440 Hz tone of the echo's level allows (a raced read point plays the
    // tone many octaves up).
    double steepest = 0.0, loudest = 0.0;
    for (int k = 1; k < moved.getNumSamples(); ++k)
    {
        const auto echo = moved.getSample(0, k) - dry.getSample(0, k);
        const auto before = moved.getSample(0, k - 1) - dry.getSample(0, k - 1);
        steepest = std::max(steepest, std::abs(static_cast<double>(echo - before)));
        loudest = std::max(loudest, std::abs(static_cast<double>(echo)));
    }
    // The limit below scales with this peak, so it means something only when an echo is really
    // there.
    ASSERT_GT(loudest, 0.05) << "the echo sounds";
    // A sine of peak A changes by at most A * 2 pi * 440 / 48000 per sample, about 0.058 A; the
    // factor 1.2 leaves a margin for the two echoes overlapping in the fade.
    EXPECT_LT(steepest, loudest * 2.0 * pi * 440.0 / rate * 1.2);
}

TEST(DelayStage, EchoComesInAndGoesOutOver20Milliseconds)
{
    constexpr double rate = 48000.0;
    DelayLines lines(rate, 0.0f);
    // 480 samples are 10 ms at this rate, half of the fade, so each call moves the level by 0.095.
    juce::AudioBuffer<float> buffer(2, 480);
    buffer.clear();
    lines.process(buffer, 10.0f);
    EXPECT_TRUE(lines.motion.echoLevel.isSmoothing());
    EXPECT_NEAR(lines.motion.echoLevel.getCurrentValue(), 0.095f, 1.0e-4f) << "half way after 10 ms";
    lines.process(buffer, 10.0f);
    EXPECT_EQ(lines.motion.echoLevel.getCurrentValue(), 0.19f);
    // A time below 1 ms mutes by fading from the 0.19 reached above, not by cutting off.
    lines.process(buffer, 0.0f);
    EXPECT_NEAR(lines.motion.echoLevel.getCurrentValue(), 0.095f, 1.0e-4f);
}

TEST(ReverbStage, ParametersFollowDampingSpreadAndMix)
{
    const auto defaults = reverb::parametersFor(0.18f, 0.12f, 1.08f);
    EXPECT_FLOAT_EQ(defaults.roomSize, 0.76f);
    EXPECT_FLOAT_EQ(defaults.damping, 0.331f);
    EXPECT_FLOAT_EQ(defaults.wetLevel, 0.12f);
    EXPECT_FLOAT_EQ(defaults.dryLevel, 1.0f);
    EXPECT_FLOAT_EQ(defaults.width, 0.7128f);
    EXPECT_EQ(defaults.freezeMode, 0.0f);
    // The expected widths fit 0.66 times the spread, as 1.08 gives 0.7128; a spread of 1.6 would
    // give 1.056 and is held at 1.
    EXPECT_EQ(reverb::parametersFor(0.18f, 0.12f, 0.0f).width, 0.0f);
    EXPECT_EQ(reverb::parametersFor(0.18f, 0.12f, 1.6f).width, 1.0f);
}

TEST(ReverbStage, NoMixLeavesOnlyTheDryPath)
{
    for (const auto& [mix, expectTail] : { std::pair { 0.0f, false }, std::pair { 0.5f, true } })
    {
        reverb::Room room;
        room.setSampleRate(44100.0);
        juce::AudioBuffer<float> buffer(2, 22050);
        buffer.clear();
        // This pass is fed silence, so it moves the gains without leaving a tail that the second
        // pass could mistake for its own.
        reverb::process(room, buffer, 0.18f, mix, 1.0f); // let the gains settle
        buffer.clear();
        buffer.setSample(0, 0, 1.0f);
        buffer.setSample(1, 0, 1.0f);
        reverb::process(room, buffer, 0.18f, mix, 1.0f);
        EXPECT_EQ(buffer.getMagnitude(0, 1, 22049) > 0.001f, expectTail) << "mix " << mix;
    }
}

TEST(ReverbStage, RoomMatchesTheFrameworkReverbToTheLastBit)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        juce::Reverb framework;
        reverb::Room room;
        framework.setSampleRate(rate);
        room.setSampleRate(rate);

        juce::Random random(99); // any fixed noise
        const int n = 4096;
        juce::AudioBuffer<float> ours(2, n), theirs(2, n);
        for (int block = 0; block < 24; ++block)
        {
            // A new setting every block, the freeze among them, so every glide is exercised.
            auto settings = reverb::parametersFor(random.nextFloat(), random.nextFloat() * 0.75f, random.nextFloat() * 2.0f);
            settings.freezeMode = block == 7 ? 1.0f : 0.0f;
            framework.setParameters(settings);
            room.setParameters(settings);
            // Blocks 20 to 23 are silent, so the decaying tails are compared as well as the
            // response to noise.
            for (int ch = 0; ch < 2; ++ch)
                for (int k = 0; k < n; ++k)
                    theirs.setSample(ch, k, block < 20 ? random.nextFloat() - 0.5f : 0.0f);
            // Copied before either reverb runs, since both overwrite their input.
            ours.makeCopyOf(theirs);
            framework.processStereo(theirs.getWritePointer(0), theirs.getWritePointer(1), n);
            room.processStereo(ours.getWritePointer(0), ours.getWritePointer(1), n);
            // Comparing bytes is stricter than comparing values: it even tells 0 from -0. The
            // first difference ends the test, as feedback would carry it into later blocks.
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ(std::memcmp(ours.getReadPointer(ch), theirs.getReadPointer(ch), sizeof(float) * n), 0)
                    << "rate " << rate << " block " << block << " channel " << ch;
        }
        framework.reset();
        room.reset();
    }
}

// A host reporting an absurdly low rate still gets numbers, not infinities or NaNs, and the note
// it struck is heard.
TEST(ReverbStage, AbsurdlyLowRatesStillRun)
{
    LumenharpAudioProcessor processor;
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 69, 1.0f), 0);
    processor.prepareToPlay(100.0, 64);
    processor.processBlock(buffer, midi);
    for (int ch = 0; ch < 2; ++ch)
        for (int k = 0; k < 64; ++k)
            ASSERT_TRUE(std::isfinite(buffer.getSample(ch, k))) << "channel " << ch << " sample " << k;
    EXPECT_GT(buffer.getMagnitude(0, 64), 0.01f) << "the note sounds";
}

TEST(WidthStage, SpreadScalesTheSideSignal)
{
    // The input 0.8 and 0.2 has a middle of 0.5 and a side of 0.3. Spread scales only the side, so
    // 2 gives 0.5 + 0.6 and 0.5 - 0.6.
    const std::tuple<float, float, float> cases[] = { { 0.0f, 0.5f, 0.5f }, { 1.0f, 0.8f, 0.2f }, { 2.0f, 1.1f, -0.1f } };
    for (const auto& [spread, left, right] : cases)
    {
        juce::AudioBuffer<float> buffer(2, 1);
        buffer.setSample(0, 0, 0.8f);
        buffer.setSample(1, 0, 0.2f);
        width::Glide sideGain;
        width::prepare(sideGain, 44100.0);
        // The buffer is a single sample long, so a gain still gliding would not have reached the
        // spread under test.
        width::settle(sideGain, spread);
        width::process(buffer, sideGain, spread);
        EXPECT_FLOAT_EQ(buffer.getSample(0, 0), left) << spread;
        EXPECT_FLOAT_EQ(buffer.getSample(1, 0), right) << spread;
    }
}

TEST(OutputStage, GainFollowsDynamicsAndNothingPassesTheCeiling)
{
    // The gain is linear in decibels, -5 + 3.5 * dynamics: 0.72 adds 2.52 and gives -2.48.
    EXPECT_NEAR(juce::Decibels::gainToDecibels(output::gainFor(0.0f)), -5.0f, 1.0e-4f);
    EXPECT_NEAR(juce::Decibels::gainToDecibels(output::gainFor(0.72f)), -2.48f, 1.0e-4f);
    EXPECT_NEAR(juce::Decibels::gainToDecibels(output::gainFor(1.0f)), -1.5f, 1.0e-4f);

    // Three channels show that the stage treats channels beyond the stereo pair alike.
    juce::AudioBuffer<float> buffer(3, 4);
    const float inputs[] = { 10.0f, -1000.0f, 0.001f, 0.0f };
    for (int ch = 0; ch < 3; ++ch)
        for (int k = 0; k < 4; ++k)
            buffer.setSample(ch, k, inputs[k]);
    output::Glide gain;
    output::prepare(gain, 44100.0);
    output::settle(gain, 0.72f);
    output::process(buffer, gain, 0.72f);
    for (int ch = 0; ch < 3; ++ch)
    {
        EXPECT_LE(buffer.getSample(ch, 0), 0.94f);
        EXPECT_GT(buffer.getSample(ch, 0), 0.9399f);
        EXPECT_GE(buffer.getSample(ch, 1), -0.94f);
        // A quiet sample stays in the nearly straight part of the curve, where the stage amounts
        // to a factor of 1.05 times the gain.
        EXPECT_NEAR(buffer.getSample(ch, 2), 0.001f * 1.05f * output::gainFor(0.72f), 1.0e-5f);
        EXPECT_EQ(buffer.getSample(ch, 3), 0.0f);
    }
}

TEST(OutputStage, SaturationFollowsTheHyperbolicTangent)
{
    double worst = 0.0;
    for (int i = -2000000; i <= 2000000; ++i)
    {
        const auto x = static_cast<float>(i) * 6.0e-6f; // -12 to 12 in fine steps
        const auto shaped = saturation::tanh(x);
        worst = std::max(worst, std::abs(static_cast<double>(shaped) - std::tanh(static_cast<double>(x))));
        ASSERT_LE(std::abs(shaped), 1.0f) << x;
    }
    EXPECT_LT(worst, 4.0e-7);
    // For x this small, tanh differs from x by about x cubed over 3, far below the float spacing,
    // so the result must be x itself.
    EXPECT_EQ(saturation::tanh(1.0e-5f), 1.0e-5f);
    EXPECT_EQ(saturation::tanh(-1000.0f), -1.0f);
}

TEST(EffectsChain, StereoSpreadZeroMakesTheInstrumentMono)
{
    LumenharpAudioProcessor processor;
    lumenharp::testing::setPlainValue(processor, "stereoSpread", 0.0f);
    // The delay is switched on because its echoes alternate between the sides; a spread of zero
    // has to fold them into the middle too. At 120 ms they fall well within the half second
    // rendered.
    lumenharp::testing::setPlainValue(processor, "delayTime", 120.0f);
    const auto audio = lumenharp::testing::renderNote(processor, 64, 1.0f, 48000.0, 512, 0.5);
    EXPECT_EQ(audio.left, audio.right);

    lumenharp::testing::setPlainValue(processor, "stereoSpread", 1.08f);
    const auto wide = lumenharp::testing::renderNote(processor, 64, 1.0f, 48000.0, 512, 0.5);
    // Shows that the equality above comes from the spread and not from a render that is mono
    // anyway.
    EXPECT_NE(wide.left, wide.right);
}

TEST(EffectsChain, EmptyBlockAdvancesNothing)
{
    LumenharpAudioProcessor processor;
    lumenharp::testing::setPlainValue(processor, "delayTime", 200.0f);
    // Playing a note first moves the state away from its starting values, so an empty block that
    // reset it would be noticed as well as one that advanced it.
    lumenharp::testing::renderNote(processor, 69, 1.0f, 44100.0, 500, 0.1);
    const auto position = processor.delayWritePosition;
    const auto brightness = processor.brightnessState;
    const auto glide = processor.delayTimeSmoothed.getCurrentValue();

    juce::AudioBuffer<float> empty(2, 0);
    juce::MidiBuffer midi;
    processor.processBlock(empty, midi);
    EXPECT_EQ(processor.delayWritePosition, position);
    EXPECT_EQ(processor.brightnessState, brightness);
    EXPECT_EQ(processor.delayTimeSmoothed.getCurrentValue(), glide);
}
