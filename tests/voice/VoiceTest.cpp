/*
 * Plays single voices directly, without a synthesiser around them, and checks pitch, velocity
 * gain, envelope, release and stopping. Most cases use a recording of constant level added to the
 * bank, so that the output is the envelope itself times a known factor. A case sets the playback
 * rate and parameters first, then starts a note, and reads the voice's getters or renders blocks
 * until getCurrentSample() turns null, the sign that the voice is free.
 */
#include "voice/LumenharpSound.h"
#include "voice/LumenharpSynth.h"
#include "voice/LumenharpVoice.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

using namespace lumenharp;

namespace
{
// Note 69 gives 440 Hz and each 12 notes double it; note 60 gives 440 x 2^(-9/12) = 261.626 Hz.
double equalTempered(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
// A ratio of 2 is 1200 cents and a ratio of 1 is 0, so errors in tuning can be compared at any
// pitch.
double cents(double ratio) { return 1200.0 * std::log2(ratio); }

// A test bar held at note 100 that plays at a ratio of exactly 1 at 44.1 kHz: three seconds of a
// constant level, long enough to outlast every release and show the envelope's shape plainly.
constexpr int testNote = 100;
constexpr float testLevel = 0.5f;

juce::MemoryBlock constantWav(int frames)
{
    juce::MemoryBlock block;
    auto stream = std::make_unique<juce::MemoryOutputStream>(block, false);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), 44100.0, 1, 32, {}, 0));
    // The writer now owns the stream and deletes it, so the unique_ptr must let go or it would be
    // deleted twice.
    stream.release();
    std::vector<float> samples(static_cast<size_t>(frames), testLevel);
    const float* channels[] = { samples.data() };
    writer->writeFromFloatArrays(channels, 1, frames);
    // Destroying the writer completes the WAV header and closes the stream, which sets the block
    // to its final size; the block must not be returned before that.
    writer.reset();
    return block;
}

struct VoiceFixture : ::testing::Test
{
    VoiceFixture()
    {
        const auto wav = constantWav(3 * 44100);
        // The root frequency is exactly the pitch of the note played and the rates agree, hence
        // the ratio of 1.
        bank.loadSample("test", wav.getData(), static_cast<int>(wav.getSize()), testNote, equalTempered(testNote));
        voice.setCurrentPlaybackSampleRate(44100.0);
    }

    void setParameters(float sensitivity, float dynamics, float hardness, float damping)
    {
        parameters.velocitySensitivity = sensitivity;
        parameters.dynamics = dynamics;
        parameters.malletHardness = hardness;
        parameters.damping = damping;
    }

    // Renders until the voice frees itself, in blocks; returns how many samples it sounded.
    int renderUntilFree(int limit, juce::AudioBuffer<float>* capture = nullptr)
    {
        // The count moves in whole blocks of 64, so the result can exceed the true length, or the
        // limit, by up to 63 samples. Callers allow for that in their tolerances. Only the left
        // channel is captured.
        juce::AudioBuffer<float> block(2, 64);
        int rendered = 0;
        while (voice.getCurrentSample() != nullptr && rendered < limit)
        {
            block.clear();
            voice.renderNextBlock(block, 0, block.getNumSamples());
            if (capture != nullptr)
                for (int k = 0; k < block.getNumSamples() && rendered + k < capture->getNumSamples(); ++k)
                    capture->setSample(0, rendered + k, block.getSample(0, k));
            rendered += block.getNumSamples();
        }
        return rendered;
    }

    // The voice is built from the bank and the parameters, so both are declared before it: they
    // are constructed first and destroyed last. The voice sees later changes to them, which is why
    // the constructor can still add a recording and setParameters() works between notes.
    SampleBank bank;
    VoiceParameters parameters;
    LumenharpSound sound;
    LumenharpVoice voice { bank, parameters };
};
} // namespace

TEST_F(VoiceFixture, EveryBarNotePlaysAtItsEqualTemperedPitch)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        voice.setCurrentPlaybackSampleRate(rate);
        for (const auto& sample : bank.samples)
        {
            if (sample.rootNote == testNote)
                continue;
            voice.startNote(sample.rootNote, 1.0f, &sound, 8192);
            // The ratio counts recorded frames per output sample, so the pitch heard is the
            // recorded pitch times the ratio, corrected by output rate over recording rate.
            const auto played = sample.rootFrequency * voice.getPitchRatio() * rate / sample.sampleRate;
            EXPECT_NEAR(cents(played / equalTempered(sample.rootNote)), 0.0, 1.0e-6) << sample.name << " at " << rate;
        }
    }
}

TEST_F(VoiceFixture, PitchRatiosOfTheWorkedExamples)
{
    // The recording sounds at 257.1 Hz and has to run 1.76 % faster to reach 261.63 Hz.
    voice.startNote(60, 1.0f, &sound, 8192);
    EXPECT_NEAR(voice.getPitchRatio(), 261.6255653 / 257.1, 1.0e-9);
    EXPECT_NEAR(voice.getPitchRatio(), 1.01760, 5.0e-6);

    voice.setCurrentPlaybackSampleRate(48000.0);
    voice.startNote(69, 1.0f, &sound, 8192);
    EXPECT_NEAR(voice.getPitchRatio(), 0.93274, 5.0e-6);
}

TEST_F(VoiceFixture, PitchWheelBendsTwoSemitonesEitherWayAtOnce)
{
    voice.startNote(69, 1.0f, &sound, 8192);
    const auto centre = voice.getPitchRatio();

    // Each half of the wheel has its own span: 4096 is half-way down, -100 cents, while 16383 is
    // only 8191 steps above the centre and must still give the full 200 within the tolerance.
    const std::pair<int, double> positions[] = { { 0, -200.0 }, { 16383, 200.0 }, { 8192, 0.0 }, { 4096, -100.0 } };
    for (const auto& [position, expectedCents] : positions)
    {
        voice.pitchWheelMoved(position);
        EXPECT_NEAR(cents(voice.getPitchRatio() / centre), expectedCents, 1.0e-9) << "wheel " << position;
    }

    voice.startNote(69, 1.0f, &sound, 0); // a note struck with the wheel already down starts bent
    EXPECT_NEAR(cents(voice.getPitchRatio() / centre), -200.0, 1.0e-9);
}

TEST_F(VoiceFixture, BeforeTheFirstPrepareTheRatioStaysOne)
{
    LumenharpSynth synth; // its voices have no playback rate until the host prepares
    ASSERT_EQ(synth.getNumVoices(), 24);
    auto* fresh = dynamic_cast<LumenharpVoice*>(synth.getVoice(0));
    ASSERT_NE(fresh, nullptr);
    fresh->startNote(60, 1.0f, &sound, 8192);
    // Note 60 would need 1.0176 at 44.1 kHz, so exactly 1 shows the fallback and not a tuned
    // result.
    EXPECT_EQ(fresh->getPitchRatio(), 1.0);
}

TEST_F(VoiceFixture, VelocityCurve)
{
    struct Case
    {
        float sensitivity, dynamics, velocity, gain;
    };
    // The gains fit 1 - s + s * v^e, with e running from 1.85 at dynamics 0 to 0.72 at dynamics 1.
    // In the second case e = 1.85 - 1.13 x 0.72 = 1.0364, 0.5^e = 0.4875, and 0.14 + 0.86 x 0.4875
    // = 0.5593. Velocity 0 lands just above the bare 0.14, so it is lifted to a small floor first.
    const Case cases[] = {
        { 0.86f, 0.72f, 1.0f, 1.0f },      { 0.86f, 0.72f, 0.5f, 0.5593f },  { 0.86f, 0.72f, 0.0f, 0.1407f },
        { 0.0f, 0.72f, 0.1f, 1.0f },       { 1.0f, 0.0f, 0.5f, 0.27739f },    { 1.0f, 1.0f, 0.5f, 0.60706f },
        { 1.7f, -3.0f, 0.5f, 0.27739f },   { -0.5f, 0.5f, 0.2f, 1.0f }, // limited to 0..1
    };
    for (const auto& c : cases)
    {
        setParameters(c.sensitivity, c.dynamics, 0.74f, 0.18f);
        // The gain is read right after the start, so the parameters have to be set before it.
        voice.startNote(testNote, c.velocity, &sound, 8192);
        EXPECT_NEAR(voice.getVelocityGain(), c.gain, 1.0e-4f)
            << "sensitivity " << c.sensitivity << " dynamics " << c.dynamics << " velocity " << c.velocity;
    }
}

TEST_F(VoiceFixture, AttackRampsAndDecayFollowsDamping)
{
    // Sensitivity 0 makes the velocity gain 1, which leaves only the envelope and the headroom in
    // the level.
    setParameters(0.0f, 0.72f, 1.0f, 0.18f); // hardest mallet: 0.7 ms attack, open low-pass
    voice.startNote(testNote, 1.0f, &sound, 8192);

    juce::AudioBuffer<float> capture(1, 44100);
    capture.clear();
    renderUntilFree(44100, &capture);

    const auto full = testLevel * 0.82f; // the voice's fixed headroom
    const auto attackSamples = 0.0007f * 44100.0f;
    // The ramp takes 30.87 samples, so sample 5, the sixth, has reached about 6/30.87 of full
    // level; the bound of 8/30.87 leaves some room.
    EXPECT_LT(capture.getSample(0, 5), full * 8.0f / attackSamples) << "still rising early in the attack";
    EXPECT_NEAR(capture.getSample(0, 40), full, full * 0.01f) << "attack complete after 0.7 ms";

    // Damping 0.18 decays with a time constant of 0.1 + 4.2 x 0.82^2 = 2.924 s.
    const auto ratio = capture.getSample(0, 44000) / capture.getSample(0, 22000);
    // Dividing two samples of one note cancels level and headroom and leaves the decay alone:
    // exp(-22000 / 128948) = 0.843.
    EXPECT_NEAR(ratio, std::exp(-22000.0f / (2.924f * 44100.0f)), 1.0e-3f);

    // A soft mallet ramps for 32.7 ms.
    setParameters(0.0f, 0.72f, 0.0f, 0.18f);
    voice.startNote(testNote, 1.0f, &sound, 8192);
    capture.clear();
    renderUntilFree(4000, &capture);
    EXPECT_NEAR(capture.getSample(0, 720), full * 0.5f, full * 0.02f) << "half-way up the 1442-sample ramp";
}

TEST_F(VoiceFixture, ReleaseFadesOutAndFreesTheVoice)
{
    const std::pair<float, double> cases[] = { { 0.18f, 1.10 }, { 1.0f, 0.25 }, { 0.0f, 1.284 } };
    for (const auto& [damping, seconds] : cases)
    {
        setParameters(0.86f, 0.72f, 0.74f, damping);
        voice.startNote(testNote, 1.0f, &sound, 8192);
        // Stopped before anything is rendered, so the count is the release alone. It ends once the
        // fade falls below 0.0008, 7.13 time constants: at damping 1 that is 7.13 x 0.035 s = 0.25
        // s. The three-second recording outlasts the longest case.
        voice.stopNote(0.0f, true);
        EXPECT_TRUE(voice.isReleasing());
        const auto sounded = renderUntilFree(3 * 44100);
        EXPECT_EQ(voice.getCurrentSample(), nullptr);
        EXPECT_NEAR(sounded / 44100.0, seconds, 0.01) << "damping " << damping;
    }
}

TEST_F(VoiceFixture, StopWithoutTailOffFreesTheVoiceAndFadesOutInTwoMilliseconds)
{
    voice.startNote(testNote, 1.0f, &sound, 8192);
    juce::AudioBuffer<float> block(2, 256);
    block.clear();
    voice.renderNextBlock(block, 0, 256); // past the attack: a steady level
    const auto sounding = block.getSample(0, 255);
    ASSERT_GT(sounding, 0.3f);

    voice.stopNote(0.0f, false);
    EXPECT_EQ(voice.getCurrentSample(), nullptr) << "free for the next note at once";

    block.clear();
    // The voice is already free, yet it still has to render the 88-sample tail of the old note, or
    // the cut would click.
    voice.renderNextBlock(block, 0, 256);
    const auto fadeSamples = static_cast<int>(std::lround(0.002 * 44100.0));
    auto previous = sounding;
    for (int k = 0; k < fadeSamples; ++k)
    {
        const auto sample = block.getSample(0, k);
        EXPECT_LE(sample, previous) << "falls steadily, sample " << k;
        // An even fall takes 1/88 of the level per sample; half as much again is allowed.
        EXPECT_LE(previous - sample, 1.5f * sounding / fadeSamples) << "no step, sample " << k;
        previous = sample;
    }
    EXPECT_EQ(block.getMagnitude(0, fadeSamples, 256 - fadeSamples), 0.0f) << "silent after 2 ms";

    // A further block shows that the fade is over for good and does not start again.
    block.clear();
    voice.renderNextBlock(block, 0, 256);
    EXPECT_EQ(block.getMagnitude(0, 256), 0.0f);
}

TEST_F(VoiceFixture, AnUnreleasedNoteEndsWithItsRecording)
{
    voice.startNote(60, 1.0f, &sound, 8192);
    const auto sounded = renderUntilFree(44100 * 4);
    EXPECT_EQ(voice.getCurrentSample(), nullptr);
    // The helper reports whole blocks, 2024 x 64 = 129536, which is 33 above the exact length.
    EXPECT_NEAR(sounded, 129503, 64) << "131783 frames at a ratio of 1.0176, to within one block";
}

TEST_F(VoiceFixture, OneChannelOutputGetsOnlyThatChannel)
{
    voice.startNote(testNote, 1.0f, &sound, 8192);
    // There is no second channel to write to, so the voice has to leave the right side out and
    // still sound on the left.
    juce::AudioBuffer<float> mono(1, 128);
    mono.clear();
    voice.renderNextBlock(mono, 0, 128);
    EXPECT_GT(mono.getMagnitude(0, 0, 128), 0.1f);
}

TEST_F(VoiceFixture, PlaysOnlyItsOwnSound)
{
    // It accepts every note and channel, so a refusal can only come from the type of the sound.
    struct OtherSound : juce::SynthesiserSound
    {
        bool appliesToNote(int) override { return true; }
        bool appliesToChannel(int) override { return true; }
    } other;
    EXPECT_TRUE(voice.canPlaySound(&sound));
    EXPECT_FALSE(voice.canPlaySound(&other));
    EXPECT_FALSE(voice.canPlaySound(nullptr));
}
