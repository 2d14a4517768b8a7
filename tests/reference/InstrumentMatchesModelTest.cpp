#include "reference/ReferenceInstrument.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

// The whole instrument, processBlock as a host calls it, against the independent model sample by
// sample: every parameter away from its default and at its ends, notes on and between the bars
// (all 128), velocities, the pitch wheel, note-offs and releases, parameter and delay-time
// changes while notes and echoes sound, at four rates and many block sizes.
namespace
{
namespace ref = lumenharp::reference;
using Kind = ref::Event::Kind;

// An event at a time in milliseconds, placed on the nearest sample at each rate. The
// synthesiser plays an event at its own sample only when it lies at least 32 samples after the
// one before (closer events are moved forward to it), so the cases keep them 2 ms apart at least.
struct TimedEvent
{
    double ms;
    Kind kind;
    int note;
    int value;
    int channel = 1;
};

TimedEvent on(double ms, int note, int velocity = 100, int channel = 1)
{
    return { ms, Kind::noteOn, note, velocity, channel };
}
TimedEvent off(double ms, int note, int channel = 1) { return { ms, Kind::noteOff, note, 0, channel }; }
TimedEvent wheel(double ms, int value, int channel = 1) { return { ms, Kind::pitchWheel, 0, value, channel }; }

// New settings from a time on; the parameters are read per block, so they take effect with the
// first block that starts at or after it.
struct Change
{
    double ms;
    ref::Settings settings;
};

struct Case
{
    std::string behaviour; // what a player would notice if this case failed
    double rate;
    std::vector<int> blocks; // block sizes, repeated in turn
    double seconds;
    ref::Settings settings;
    std::vector<TimedEvent> events;
    std::vector<Change> changes = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.behaviour; }

ref::Settings with(void (*edit)(ref::Settings&))
{
    ref::Settings s;
    edit(s);
    return s;
}

void setAll(LumenharpAudioProcessor& processor, const ref::Settings& s)
{
    using lumenharp::testing::setPlainValue;
    setPlainValue(processor, "velocitySensitivity", static_cast<float>(s.velocitySensitivity));
    setPlainValue(processor, "dynamics", static_cast<float>(s.dynamics));
    setPlainValue(processor, "timbre", static_cast<float>(s.timbre));
    setPlainValue(processor, "brightness", static_cast<float>(s.brightness));
    setPlainValue(processor, "malletHardness", static_cast<float>(s.malletHardness));
    setPlainValue(processor, "damping", static_cast<float>(s.damping));
    setPlainValue(processor, "reverbMix", static_cast<float>(s.reverbMix));
    setPlainValue(processor, "delayTime", static_cast<float>(s.delayTime));
    setPlainValue(processor, "stereoSpread", static_cast<float>(s.stereoSpread));
}

double loudestRecordingSample()
{
    double peak = 0.0;
    for (const auto& r : ref::recordings())
        for (const auto* channel : { &r.left, &r.right })
            for (const auto x : *channel)
                peak = std::max(peak, std::abs(x));
    return peak;
}

struct Comparison
{
    int worstSample = -1, worstChannel = 0;
    double worstError = 0.0, instrument = 0.0, model = 0.0, tolerance = 0.0, loudest = 0.0;
};

// What is compared: the synthesiser's voices alone (the mix before the effects), or the whole
// instrument through processBlock.
enum class Scope
{
    voices,
    wholeInstrument
};

Comparison compare(const Case& c, Scope scope)
{
    std::vector<ref::Event> events;
    for (const auto& e : c.events)
        events.push_back({ static_cast<int>(std::lround(e.ms * 0.001 * c.rate)), e.kind, e.channel, e.note, e.value });
    // A voice released (by a note-off, or by its note struck again) may end a sample earlier or
    // later in single precision than in double; see the tolerance below.
    bool released = false;
    for (size_t i = 0; i < events.size(); ++i)
    {
        const auto isOff = events[i].kind == Kind::noteOff || (events[i].kind == Kind::noteOn && events[i].value == 0);
        released = released || isOff;
        for (size_t j = 0; j < i; ++j)
            released = released || (events[i].kind == Kind::noteOn && events[j].kind == Kind::noteOn
                                    && events[i].note == events[j].note && events[i].channel == events[j].channel);
        if (i == 0)
            continue;
        const auto gap = events[i].sample - events[i - 1].sample;
        if (gap < 0)
            ADD_FAILURE() << "case events out of order";
        if (gap != 0 && gap < 32)
            ADD_FAILURE() << "case events closer than the synthesiser's 32-sample sub-block";
    }

    const auto total = static_cast<int>(std::ceil(c.seconds * c.rate));
    const auto largestBlock = *std::max_element(c.blocks.begin(), c.blocks.end());

    const auto whole = scope == Scope::wholeInstrument;
    LumenharpAudioProcessor processor;
    setAll(processor, c.settings);
    processor.prepareToPlay(c.rate, largestBlock);
    // The voices alone: the synthesiser as processBlock drives it, the four values it reads
    // stored before every block.
    auto& synth = processor.synth;
    const auto renderVoices = [&synth](juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                       const ref::Settings& s) {
        synth.voiceParameters.velocitySensitivity = static_cast<float>(s.velocitySensitivity);
        synth.voiceParameters.dynamics = static_cast<float>(s.dynamics);
        synth.voiceParameters.malletHardness = static_cast<float>(s.malletHardness);
        synth.voiceParameters.damping = static_cast<float>(s.damping);
        buffer.clear();
        if (buffer.getNumSamples() > 0)
            synth.renderNextBlock(buffer, midi, 0, buffer.getNumSamples());
    };
    ref::Instrument model(c.rate);

    std::vector<float> outLeft, outRight;
    std::vector<double> refLeft(static_cast<size_t>(total)), refRight(static_cast<size_t>(total));
    juce::AudioBuffer<float> buffer(2, largestBlock);
    juce::MidiBuffer midi;
    auto settings = c.settings;
    auto nextChange = c.changes.begin();
    auto nextEvent = events.begin();
    auto largestOutputGain = ref::Instrument::outputGain(settings);

    for (int start = 0, block = 0; start < total; ++block)
    {
        const auto n = std::min(c.blocks[static_cast<size_t>(block) % c.blocks.size()], total - start);
        for (; nextChange != c.changes.end() && std::lround(nextChange->ms * 0.001 * c.rate) <= start; ++nextChange)
        {
            settings = nextChange->settings;
            setAll(processor, settings);
            largestOutputGain = std::max(largestOutputGain, ref::Instrument::outputGain(settings));
        }

        std::vector<ref::Event> inBlock;
        midi.clear();
        for (; nextEvent != events.end() && nextEvent->sample < start + n && n > 0; ++nextEvent)
        {
            auto e = *nextEvent;
            e.sample -= start;
            inBlock.push_back(e);
            const auto velocity = static_cast<juce::uint8>(e.value);
            const auto message = e.kind == Kind::noteOn    ? juce::MidiMessage::noteOn(e.channel, e.note, velocity)
                                 : e.kind == Kind::noteOff ? juce::MidiMessage::noteOff(e.channel, e.note)
                                                           : juce::MidiMessage::pitchWheel(e.channel, e.value);
            midi.addEvent(message, e.sample);
        }

        buffer.setSize(2, n, false, false, true);
        if (whole)
            processor.processBlock(buffer, midi);
        else
            renderVoices(buffer, midi, settings);
        outLeft.insert(outLeft.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + n);
        outRight.insert(outRight.end(), buffer.getReadPointer(1), buffer.getReadPointer(1) + n);
        model.processBlock(refLeft.data() + start, refRight.data() + start, n, settings, inBlock, whole);
        start += n;
    }

    // The tolerance, from where the instrument's single precision parts from the model's double,
    // in units of the loudest sample of the voices' mix, and for the whole instrument of the
    // largest step the output stage can make of it (its gain x 1.12 x 0.94 at most per unit):
    // - a voice's decay is a float coefficient raised to the note's age, then multiplied on sample
    //   by sample within a block: one unit in the last place (2^-24) of the coefficient, and one
    //   more per multiplication, grow by that much per sample, so (age + block) x 2^-23 covers
    //   both with a factor of two to spare; the release's factor grows the same way;
    // - each stage rounds each sample a few times, and the one-pole filters carry a rounding for
    //   about 1/coefficient samples (at most about 45, the 700 Hz low-pass at 96 kHz); with the
    //   echoes and the room together, 1e-5 (some 170 units in the last place) covers them;
    // - a released voice stops once its release falls below 0.0008: float and double may cross
    //   that line a sample apart, which adds or leaves out one sample of at most 0.0008 x 0.82 x
    //   the loudest recorded sample, at most doubled by the echo and the room;
    // - the output's tanh is a rational function within 4e-7 of the true one.
    auto voicesPeak = 0.0;
    if (! whole)
        for (size_t k = 0; k < refLeft.size(); ++k)
            voicesPeak = std::max({ voicesPeak, std::abs(refLeft[k]), std::abs(refRight[k]) });
    const auto outputScale = whole ? largestOutputGain * 1.12 * 0.94 : 1.0;
    const auto relative = 1.0e-5 + (total + largestBlock) * std::ldexp(1.0, -23);
    const auto releaseStep = released ? 2.0 * 0.0008 * 0.82 * loudestRecordingSample() * outputScale : 0.0;
    Comparison result;
    result.loudest = (whole ? model.peakBeforeOutput : voicesPeak) * outputScale;
    result.tolerance = relative * result.loudest + releaseStep + 1.0e-6;

    for (int k = 0; k < total; ++k)
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto got = ch == 0 ? outLeft[static_cast<size_t>(k)] : outRight[static_cast<size_t>(k)];
            const auto expected = ch == 0 ? refLeft[static_cast<size_t>(k)] : refRight[static_cast<size_t>(k)];
            const auto error = std::abs(static_cast<double>(got) - expected);
            if (error > result.worstError || ! std::isfinite(got))
                result = { k, ch, std::isfinite(got) ? error : 1.0e9, got, expected, result.tolerance, result.loudest };
        }
    return result;
}

class InstrumentMatchesModel : public testing::TestWithParam<Case>
{
protected:
    void expectMatch(Scope scope)
    {
        const auto& c = GetParam();
        const auto what = scope == Scope::voices ? "the voices: " : "the whole instrument: ";
        const auto r = compare(c, scope);
        ASSERT_GT(r.loudest, 1.0e-3) << what << c.behaviour << ": the case must sound";
        EXPECT_LE(r.worstError, r.tolerance)
            << what << c.behaviour << " (" << c.rate << " Hz)\n  worst at " << r.worstSample * 1000.0 / c.rate
            << " ms (sample " << r.worstSample << "), " << (r.worstChannel == 0 ? "left" : "right") << ": instrument "
            << r.instrument << ", model " << r.model << ", tolerance " << r.tolerance << ", loudest " << r.loudest;
    }
};

// The voices alone first: when they match and the whole instrument does not, the effects chain
// (or its wiring in processBlock) is what broke.
TEST_P(InstrumentMatchesModel, VoicesSampleBySample)
{
    expectMatch(Scope::voices);
}

TEST_P(InstrumentMatchesModel, WholeInstrumentSampleBySample)
{
    expectMatch(Scope::wholeInstrument);
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    const ref::Settings defaults;
    const std::vector<int> usual { 512 };

    // Notes on and between the bars, all 128, eight at a time struck 4 ms apart: each plays the
    // nearest bar at its own equal-tempered pitch.
    const double rates[] = { 44100.0, 48000.0, 22050.0, 96000.0 };
    for (int group = 0; group < 16; ++group)
    {
        Case c { "notes " + std::to_string(group * 8) + " to " + std::to_string(group * 8 + 7)
                     + " each at its own pitch from the nearest bar",
                 rates[group % 4], { 256 }, 0.05, defaults, {} };
        for (int i = 0; i < 8; ++i)
            c.events.push_back(on(4.0 * i, group * 8 + i, 64));
        all.push_back(c);
    }

    // Every parameter at both ends of its range, and one value between, with a short phrase.
    struct Extreme
    {
        const char* name;
        double ref::Settings::*field;
        double value;
    };
    const Extreme extremes[] = {
        { "velocity sensitivity", &ref::Settings::velocitySensitivity, 0.0 },
        { "velocity sensitivity", &ref::Settings::velocitySensitivity, 1.0 },
        { "dynamics", &ref::Settings::dynamics, 0.0 },
        { "dynamics", &ref::Settings::dynamics, 1.0 },
        { "timbre", &ref::Settings::timbre, 0.0 },
        { "timbre", &ref::Settings::timbre, 1.0 },
        { "brightness", &ref::Settings::brightness, 0.0 },
        { "brightness", &ref::Settings::brightness, 1.0 },
        { "mallet hardness", &ref::Settings::malletHardness, 0.0 },
        { "mallet hardness", &ref::Settings::malletHardness, 0.5 },
        { "mallet hardness", &ref::Settings::malletHardness, 1.0 },
        { "damping", &ref::Settings::damping, 0.0 },
        { "damping", &ref::Settings::damping, 1.0 },
        { "reverb mix", &ref::Settings::reverbMix, 0.0 },
        { "reverb mix", &ref::Settings::reverbMix, 0.75 },
        { "delay time", &ref::Settings::delayTime, 1.0 },
        { "delay time", &ref::Settings::delayTime, 27.0 },
        { "stereo spread", &ref::Settings::stereoSpread, 0.0 },
        { "stereo spread", &ref::Settings::stereoSpread, 2.0 },
    };
    const std::vector<int> blockSizes[] = { { 512 }, { 64 }, { 1024 }, { 100 }, { 17 }, { 480 } };
    int index = 0;
    for (const auto& e : extremes)
    {
        auto s = defaults;
        s.*(e.field) = e.value;
        all.push_back({ std::string(e.name) + " at " + juce::String(e.value).toStdString(), rates[index % 4],
                        blockSizes[index % 6], 0.08, s,
                        { on(0.0, 64, 110), on(5.0, 71, 70), off(40.0, 64), on(45.0, 79, 127) } });
        ++index;
    }
    // Everything away from its default at once, and everything at one end.
    all.push_back({ "every parameter away from its default", 48000.0, { 333 }, 0.1,
                    { 0.61, 0.37, 0.83, 0.29, 0.55, 0.44, 0.52, 23.0, 1.63 },
                    { on(0.0, 61, 96), on(4.0, 68, 50), on(9.0, 80, 120), off(50.0, 68) } });
    all.push_back({ "every parameter at its lowest", 44100.0, { 256 }, 0.08, { 0, 0, 0, 0, 0, 0, 0, 0, 0 },
                    { on(0.0, 60, 100), on(10.0, 67, 40) } });
    all.push_back({ "every parameter at its highest", 96000.0, { 1024 }, 0.05, { 1, 1, 1, 1, 1, 1, 0.75, 750, 2 },
                    { on(0.0, 81, 100), on(10.0, 74, 40) } });

    // Velocity: soft to hard strikes on a steep and on a flat curve.
    for (const double dynamics : { 0.0, 1.0 })
    {
        Case c { "velocity 1 to 127 on the curve of dynamics " + juce::String(dynamics).toStdString(), 44100.0,
                 { 128 }, 0.06, with([](ref::Settings& s) { s.velocitySensitivity = 1.0; }), {} };
        c.settings.dynamics = dynamics;
        int i = 0;
        for (const int velocity : { 1, 20, 45, 64, 90, 110, 127 })
        {
            c.events.push_back(on(4.0 * i, 62 + 2 * i, velocity));
            ++i;
        }
        all.push_back(c);
    }

    // The pitch wheel bends sounding notes at once, and a note struck with the wheel away from
    // the centre starts bent; another channel's wheel leaves them alone.
    all.push_back({ "pitch wheel bends the notes of its channel, two semitones each way", 48000.0, { 160 }, 0.1,
                    defaults,
                    { on(0.0, 69), on(0.0, 64, 80, 2), wheel(20.0, 0), wheel(40.0, 16383), wheel(55.0, 4000, 2),
                      wheel(60.0, 12000), on(70.0, 72, 90), off(80.0, 69), wheel(90.0, 8192) } });

    // Note-offs: the release fades the voice and frees it; a note struck again while it still
    // sounds lets the earlier strike ring out under the new one.
    all.push_back({ "a released note fades out with damping 1 and ends", 22050.0, { 64, 500, 1 }, 0.32,
                    with([](ref::Settings& s) { s.damping = 1.0; }),
                    { on(0.0, 64), off(20.0, 64), on(30.0, 76, 70), off(60.0, 76) } });
    all.push_back({ "a released note fades slowly with damping 0", 48000.0, { 300 }, 0.12,
                    with([](ref::Settings& s) { s.damping = 0.0; }),
                    { on(0.0, 67), off(15.0, 67), on(40.0, 67, 60), on(80.0, 67, 127), off(100.0, 67) } });
    all.push_back({ "a note-on at velocity 0 releases the note, on its own channel only", 44100.0, { 128 }, 0.08,
                    defaults, { on(0.0, 71, 100, 3), on(0.0, 71, 100, 4), on(20.0, 71, 0, 3), off(50.0, 71, 4) } });

    // All 24 voices sounding at once.
    Case chord { "24 notes sounding together", 48000.0, { 512 }, 0.08, defaults, {} };
    for (int i = 0; i < 24; ++i)
        chord.events.push_back(on(2.5 * i, 48 + i, 40 + 3 * i));
    all.push_back(chord);

    // Delay-time changes while echoes sound: the read point glides over 35 ms and bends the echoes;
    // a time below 1 ms mutes them while the lines run on.
    all.push_back({ "echoes glide to a new delay time and fall silent below 1 ms", 48000.0, { 256, 31, 512 }, 0.16,
                    with([](ref::Settings& s) { s.delayTime = 20.0; }),
                    { on(0.0, 72, 127), on(50.0, 60, 100) },
                    { { 35.0, with([](ref::Settings& s) { s.delayTime = 33.0; }) },
                      { 90.0, with([](ref::Settings& s) { s.delayTime = 9.0; }) },
                      { 130.0, with([](ref::Settings& s) { s.delayTime = 0.0; }) } } });
    all.push_back({ "the longest echo, 750 ms", 22050.0, { 2048 }, 0.8,
                    with([](ref::Settings& s) { s.delayTime = 750.0; s.damping = 0.6; }), { on(0.0, 74, 127) } });

    // Other parameters moved while notes sound: from the next block on, the decay keeps its level
    // and changes its rate, the mallet's low-pass and the chain's tone, echo, width and gain glide
    // to their new values; the attack and the velocity curve stay the notes' own.
    all.push_back({ "parameters moved while notes sound glide from the next block", 44100.0, { 200 }, 0.1,
                    defaults, { on(0.0, 66), on(8.0, 78, 80) },
                    { { 30.0, { 0.3, 0.9, 0.9, 0.2, 0.1, 0.9, 0.6, 12.0, 0.3 } },
                      { 60.0, { 1.0, 0.1, 0.2, 1.0, 1.0, 0.05, 0.0, 0.0, 1.9 } } } });
    all.push_back({ "a soft mallet struck, then hardened mid-attack, keeps its attack", 48000.0, { 64 }, 0.06,
                    with([](ref::Settings& s) { s.malletHardness = 0.0; }), { on(0.0, 72, 110) },
                    { { 8.0, with([](ref::Settings& s) { s.malletHardness = 1.0; }) },
                      { 40.0, with([](ref::Settings& s) { s.malletHardness = 0.3; s.damping = 0.9; }) } } });
    all.push_back({ "delay moved in small and large steps slews or cross-fades the echoes", 48000.0, { 128, 2048 },
                    0.5, with([](ref::Settings& s) { s.delayTime = 40.0; }), { on(0.0, 67, 120), on(250.0, 74) },
                    { { 60.0, with([](ref::Settings& s) { s.delayTime = 41.0; }) },
                      { 100.0, with([](ref::Settings& s) { s.delayTime = 300.0; }) },
                      { 130.0, with([](ref::Settings& s) { s.delayTime = 0.0; }) },
                      { 300.0, with([](ref::Settings& s) { s.delayTime = 90.0; }) } } });

    // The chord the motion tests play, nothing moving: held settings sound as they always have.
    all.push_back({ "a C4-E4-G4 chord struck twice over a held A4, nothing moving", 48000.0, { 512 }, 0.6, defaults,
                    { on(0.0, 60, 102), on(0.0, 64, 102), on(0.0, 67, 102), on(0.0, 69, 89), on(300.0, 60, 102),
                      on(300.0, 64, 102), on(300.0, 67, 102) } });

    // Block sizes a host may use, a size of 0 among them, against the same phrase.
    const std::vector<int> hostBlocks[] = { { 1 }, { 32 }, { 1024 }, { 0, 7, 512, 0, 63 }, { 4096 } };
    for (const auto& blocks : hostBlocks)
    {
        std::string sizes;
        for (const auto b : blocks)
            sizes += (sizes.empty() ? "" : ",") + std::to_string(b);
        all.push_back({ "the same sound in blocks of " + sizes, 44100.0, blocks, 0.05,
                        with([](ref::Settings& s) { s.delayTime = 11.0; s.reverbMix = 0.4; }),
                        { on(0.0, 65, 100), on(2.5, 70, 64), off(30.0, 65) } });
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Cases, InstrumentMatchesModel, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const auto ch : info.param.behaviour)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return std::to_string(info.index) + "_" + name.substr(0, 60);
                         });
} // namespace
