// What the playing options do to the sound, measured as a player hears it: a short note left to
// ring as long as a held one, a soft strike darker and quieter than a hard one, and the notes
// that still end when the player or the host asks for silence.

#include "parameters/ParameterTable.h"
#include "parameters/PlayingOptions.h"
#include "resources/StrikeAnalysis.h"
#include "voice/LumenharpSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace lumenharp;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480; // 10 ms, so that events fall on block starts
constexpr int framesPerMs = 48;

struct Events
{
    int noteOnMs = 0;
    int noteOffMs = -1;   // -1: never released
    int controllerMs = -1; // -1: none
    int controller = 0;
};

// The dry voices, at the instrument's default parameters as the processor feeds them, with the
// options given.
struct Playing
{
    float letRing = 0.0f;
    float velocityTone = 0.0f;
    float sensitivity = -1.0f; // below 0: the default
};

void setDefaults(LumenharpSynth& synth)
{
    for (const auto& info : parameters::table)
    {
        const std::string id = info.identifier;
        if (id == parameters::velocitySensitivity)
            synth.voiceParameters.velocitySensitivity = info.defaultValue;
        else if (id == parameters::dynamics)
            synth.voiceParameters.dynamics = info.defaultValue;
        else if (id == parameters::malletHardness)
            synth.voiceParameters.malletHardness = info.defaultValue;
        else if (id == parameters::damping)
            synth.voiceParameters.damping = info.defaultValue;
    }
    synth.setCurrentPlaybackSampleRate(sampleRate);
}

void apply(LumenharpSynth& synth, const Playing& chosen)
{
    setDefaults(synth);
    synth.playingOptions.set(playing::Option::letRing, chosen.letRing);
    synth.playingOptions.set(playing::Option::velocityTone, chosen.velocityTone);
    if (chosen.sensitivity >= 0.0f)
        synth.voiceParameters.velocitySensitivity = chosen.sensitivity;
}

// Renders `ms` milliseconds in 10 ms blocks: one note and the events given, on `synth`.
std::vector<float> renderOn(LumenharpSynth& synth, int note, float velocity, const Events& events, int ms)
{
    std::vector<float> left;
    juce::AudioBuffer<float> buffer(2, blockSize);
    for (int at = 0; at < ms; at += blockSize / framesPerMs)
    {
        juce::MidiBuffer midi;
        if (at == events.noteOnMs)
            midi.addEvent(juce::MidiMessage::noteOn(1, note, velocity), 0);
        if (at == events.noteOffMs)
            midi.addEvent(juce::MidiMessage::noteOff(1, note), 0);
        if (at == events.controllerMs)
            midi.addEvent(juce::MidiMessage::controllerEvent(1, events.controller, 0), 0);
        buffer.clear();
        synth.renderNextBlock(buffer, midi, 0, blockSize);
        left.insert(left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + blockSize);
    }
    return left;
}

// The same on a fresh synthesiser, so that nothing of an earlier note is heard.
std::vector<float> render(const Playing& chosen, int note, float velocity, const Events& events, int ms)
{
    LumenharpSynth synth;
    apply(synth, chosen);
    return renderOn(synth, note, velocity, events, ms);
}

double rmsDecibels(const std::vector<float>& samples, double fromSeconds, double toSeconds)
{
    const auto from = static_cast<size_t>(fromSeconds * sampleRate);
    const auto to = std::min(samples.size(), static_cast<size_t>(toSeconds * sampleRate));
    double sum = 0.0;
    for (auto i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return 10.0 * std::log10(std::max(sum / static_cast<double>(to - from), 1.0e-30));
}

double peak(const std::vector<float>& samples)
{
    double loudest = 0.0;
    for (const auto s : samples)
        loudest = std::max(loudest, static_cast<double>(std::abs(s)));
    return loudest;
}

// ---- let ring -----------------------------------------------------------------------------

struct RingCase
{
    const char* name;
    int note;
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class LetRing : public ::testing::TestWithParam<RingCase>
{
};

TEST_P(LetRing, AShortNoteRingsAsLongAndAsLoudAsAHeldOne)
{
    const auto& c = GetParam();
    const Playing ringing { 1.0f };
    const auto shortNote = render(ringing, c.note, 0.8f, { 0, 50 }, 3000);
    const auto heldNote = render(ringing, c.note, 0.8f, { 0, 3000 }, 3000);

    // The same samples up to 3 s, to far inside the reference model's tolerance (a millionth of
    // the loudest sample): the note-off does nothing to a ringing bar.
    double worst = 0.0;
    for (size_t i = 0; i < heldNote.size(); ++i)
        worst = std::max(worst, static_cast<double>(std::abs(shortNote[i] - heldNote[i])));
    EXPECT_LE(worst, 1.0e-6 * peak(heldNote)) << "worst difference " << worst;
    EXPECT_NEAR(rmsDecibels(shortNote, 0.3, 1.0), rmsDecibels(heldNote, 0.3, 1.0), 0.01);

    // Without the option the same short note is choked: its 0.3-1.0 s lie far under the held one's.
    const auto choked = render({}, c.note, 0.8f, { 0, 50 }, 1000);
    EXPECT_LT(rmsDecibels(choked, 0.3, 1.0), rmsDecibels(heldNote, 0.3, 1.0) - 15.0);
}

INSTANTIATE_TEST_SUITE_P(Bars, LetRing,
                         ::testing::Values(RingCase { "C4", 60 }, RingCase { "A4", 69 }, RingCase { "A5", 81 }),
                         [](const ::testing::TestParamInfo<RingCase>& c) { return std::string(c.param.name); });

struct NoteEvent
{
    int ms;
    bool on; // a strike, or else a release
};

// Renders 10 ms blocks of strikes and releases of A4.
std::vector<float> renderStrikes(const Playing& chosen, const std::vector<NoteEvent>& events, int ms)
{
    LumenharpSynth synth;
    apply(synth, chosen);
    std::vector<float> left;
    juce::AudioBuffer<float> buffer(2, blockSize);
    for (int at = 0; at < ms; at += blockSize / framesPerMs)
    {
        juce::MidiBuffer midi;
        for (const auto& event : events)
            if (event.ms == at)
                midi.addEvent(event.on ? juce::MidiMessage::noteOn(1, 69, 0.8f) : juce::MidiMessage::noteOff(1, 69), 0);
        buffer.clear();
        synth.renderNextBlock(buffer, midi, 0, blockSize);
        left.insert(left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + blockSize);
    }
    return left;
}

TEST(LetRingRestrike, ABarStruckAgainWhileRingingReleasesTheOldStrikeAsThePlainInstrumentDoes)
{
    // Let ring: short notes at 0 and 200 ms. Plain: the first held until the second strike.
    const auto ringing = renderStrikes({ 1.0f }, { { 0, true }, { 50, false }, { 200, true }, { 250, false } }, 1000);
    const auto plain = renderStrikes({}, { { 0, true }, { 200, false }, { 200, true } }, 1000);
    EXPECT_EQ(ringing, plain);
}

struct SilenceCase
{
    const char* name;
    int controller; // all notes off or all sound off
};

void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

class LetRingSilence : public ::testing::TestWithParam<SilenceCase>
{
};

TEST_P(LetRingSilence, AllNotesOffAndAllSoundOffStillEndARingingBarWithTheRelease)
{
    LumenharpSynth synth;
    apply(synth, { 1.0f });
    // A3 rings for seconds at the default damping; the controller comes 300 ms in.
    const auto withOption = renderOn(synth, 57, 0.8f, { 0, 50, 300, GetParam().controller }, 1600);
    const auto withoutOption = render({}, 57, 0.8f, { 0, -1, 300, GetParam().controller }, 1600);

    // The release the framework asks for, the same as without the option, sample for sample.
    EXPECT_EQ(withOption, withoutOption);
    EXPECT_FALSE(synth.isSounding());
    EXPECT_LT(rmsDecibels(withOption, 1.5, 1.6), rmsDecibels(withOption, 0.0, 0.3) - 60.0);
}

INSTANTIATE_TEST_SUITE_P(Controllers, LetRingSilence,
                         ::testing::Values(SilenceCase { "AllNotesOff", 123 }, SilenceCase { "AllSoundOff", 120 }),
                         [](const ::testing::TestParamInfo<SilenceCase>& c) { return std::string(c.param.name); });

TEST(LetRingStealing, A25thNoteStillTakesTheOldestRingingBarWithTheCutFade)
{
    LumenharpSynth synth;
    apply(synth, { 1.0f });
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    for (int n = 0; n < 24; ++n)
    {
        midi.addEvent(juce::MidiMessage::noteOn(1, 48 + n, 0.8f), 0);
        midi.addEvent(juce::MidiMessage::noteOff(1, 48 + n), 1);
    }
    synth.renderNextBlock(buffer, midi, 0, blockSize);

    const auto ringing = [&] {
        int count = 0;
        for (int v = 0; v < synth.getNumVoices(); ++v)
            count += synth.getVoice(v)->isVoiceActive() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(ringing(), 24) << "every released note rings on";

    midi.clear();
    midi.addEvent(juce::MidiMessage::noteOn(1, 84, 0.8f), 0);
    buffer.clear();
    synth.renderNextBlock(buffer, midi, 0, blockSize);
    EXPECT_EQ(ringing(), 24);
    EXPECT_TRUE(synth.getVoice(0)->isPlayingChannel(1));
    bool newNoteSounds = false;
    for (int v = 0; v < synth.getNumVoices(); ++v)
        newNoteSounds = newNoteSounds || synth.getVoice(v)->getCurrentlyPlayingNote() == 84;
    EXPECT_TRUE(newNoteSounds);
}

// ---- velocity shapes the tone -------------------------------------------------------------

constexpr int bars[] = { 60, 62, 64, 66, 67, 69, 71, 72, 74, 76, 78, 79, 81 };

struct VelocityCase
{
    const char* name;
    float amount;
    float sensitivity;
    double leastSpanDb;       // first 300 ms, velocity 40 against 127
    double mostSpanDb;
    double leastCentroidRise; // first 20 ms, velocity 127 over velocity 40
    double mostCentroidRise;
};

void PrintTo(const VelocityCase& c, std::ostream* os) { *os << c.name; }

class VelocityTone : public ::testing::TestWithParam<VelocityCase>
{
};

TEST_P(VelocityTone, SpansTheLevelAndBrightnessOfEveryBar)
{
    const auto& c = GetParam();
    const Playing setup { 0.0f, c.amount, c.sensitivity };

    for (const auto note : bars)
    {
        SCOPED_TRACE("note " + std::to_string(note));
        const auto soft = render(setup, note, 40.0f / 127.0f, {}, 300);
        const auto hard = render(setup, note, 1.0f, {}, 300);

        const auto span = rmsDecibels(hard, 0.0, 0.3) - rmsDecibels(soft, 0.0, 0.3);
        const auto rise = lumenharp::testing::spectralCentroid(hard, sampleRate, 0.02)
                          / lumenharp::testing::spectralCentroid(soft, sampleRate, 0.02);
        EXPECT_GE(span, c.leastSpanDb);
        EXPECT_LE(span, c.mostSpanDb);
        EXPECT_GE(rise, c.leastCentroidRise);
        EXPECT_LE(rise, c.mostCentroidRise);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, VelocityTone,
    ::testing::Values(
        // The plain curve: 8 dB, one tone.
        VelocityCase { "Plain", 0.0f, 0.86f, 7.5, 8.5, 0.99, 1.01 },
        // Measured: 16.6 to 18.9 dB, brighter by 1.22 (A5) to 1.75 (C4) times.
        VelocityCase { "Half", 0.5f, 0.86f, 15.0, 20.0, 1.15, 2.5 },
        // Measured: 26.1 (C4) to 33.9 dB (A5), brighter by 1.39 (A5) to 3.3 (C4) times.
        VelocityCase { "Full", 1.0f, 0.86f, 20.0, 36.0, 1.3, 4.0 },
        // Velocity Sensitivity keeps its meaning on top: at 0 velocity changes nothing at all.
        VelocityCase { "FullWithoutSensitivity", 1.0f, 0.0f, -0.001, 0.001, 0.9999, 1.0001 }),
    [](const ::testing::TestParamInfo<VelocityCase>& c) { return std::string(c.param.name); });

TEST(VelocityToneLatch, TheShapeIsTheStrikesAndStaysWhenTheAmountMoves)
{
    LumenharpSynth moving;
    apply(moving, { 0.0f, 1.0f });
    juce::AudioBuffer<float> buffer(2, blockSize);
    std::vector<float> moved;
    for (int b = 0; b < 30; ++b)
    {
        juce::MidiBuffer midi;
        if (b == 0)
            midi.addEvent(juce::MidiMessage::noteOn(1, 69, 40.0f / 127.0f), 0);
        if (b == 5)
            moving.playingOptions.set(playing::Option::velocityTone, 0.0f); // moved while the note sounds
        buffer.clear();
        moving.renderNextBlock(buffer, midi, 0, blockSize);
        moved.insert(moved.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + blockSize);
    }
    EXPECT_EQ(moved, render({ 0.0f, 1.0f }, 69, 40.0f / 127.0f, {}, 300));
    EXPECT_NE(moved, render({}, 69, 40.0f / 127.0f, {}, 300));
}

} // namespace
