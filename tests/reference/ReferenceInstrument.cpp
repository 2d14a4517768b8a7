/*
 * Turns note and pitch-wheel events into sound by playing bar recordings at shifted speeds, then
 * runs the mix through a chain of effects. processBlock passes each event to handle just before
 * its sample is rendered, so voices start, release and bend in mid-block, while settings are read
 * once per block. The voices add into the output buffers, which tone, delay, room, width and
 * output rewrite in place in that order. Filter states, delay lines, glides and the reverb carry
 * over between blocks, so blocks must come in playing order, and the first one sets where the
 * glides begin.
 */
#include "reference/ReferenceInstrument.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumenharp::reference
{
namespace
{
constexpr double pi = 3.14159265358979323846;
double unit(double value) { return std::clamp(value, 0.0, 1.0); }
} // namespace

// ---- voice ----------------------------------------------------------------------------------

void Voice::start(int newNote, int newChannel, double velocity, int wheelPosition, const Settings& settings,
                  double rate)
{
    // A non-null recording is what makes the voice active. It points into the table that
    // recordings() keeps for the whole program, so the voice owns nothing.
    recording = &recordingFor(newNote);
    note = newNote;
    channel = newChannel;
    wheel = wheelPosition;
    keyDown = true;
    position = 0.0;
    age = 0;
    release = 1.0;
    tone = { 0.0, 0.0 };
    releasing = false;

    // The note's shape from the settings it is struck with: its attack for good, its decay and its
    // low-pass until a control moves them.
    beginBlock(settings, rate);
    // Hardness 0.74 gives softness 0.26 and an attack of 0.0007 + 0.032 x 0.0676 = 2.86 ms, about
    // 137 samples at 48 kHz.
    const auto softness = 1.0 - unit(settings.malletHardness);
    attackSamples = std::max(1.0, (0.0007 + 0.032 * softness * softness) * rate); // 0.7 ms to 32.7 ms
    // beginBlock may have worked from the anchor of the note this voice played before. Only its
    // coefficients are kept; the level starts again at full.
    anchorLevel = 1.0;
    anchorAge = 0;
    decay = 1.0;
    // Cancels the glide beginBlock may have set up, so the note opens on its own low-pass and not
    // on the last note's.
    toneCoefficient = toneTarget;
    toneGlideLeft = 0;

    // Velocity curve: exponent 1.85 (dynamics 0) to 0.72 (dynamics 1), sensitivity blends it in.
    const auto exponent = 1.85 - 1.13 * unit(settings.dynamics);
    // With dynamics 0.72 the exponent is 1.036, so velocity 64/127 curves to about 0.49;
    // sensitivity 0.86 then gives a gain of about 0.56. At sensitivity 0 each note has gain 1.
    const auto curved = std::pow(std::max(velocity, 0.001), exponent);
    velocityGain = 1.0 + unit(settings.velocitySensitivity) * (curved - 1.0);
    updateRatio(rate);
}

void Voice::stop(const Settings& settings, double rate)
{
    // Release time constant: 0.18 s undamped down to 0.035 s fully damped.
    const auto seconds = 0.18 - 0.145 * unit(settings.damping);
    // The release level is not reset here, so stopping a voice that is already releasing only
    // changes its rate from where it is. renderSample frees the voice after about 7.1 time
    // constants: 1.28 s undamped, 0.25 s fully damped.
    releaseCoefficient = std::exp(-1.0 / std::max(1.0, rate * seconds));
    releasing = true;
}

void Voice::moveWheel(int wheelPosition, double rate)
{
    wheel = wheelPosition;
    updateRatio(rate);
}

void Voice::updateRatio(double rate)
{
    // An idle voice has no root pitch to tune from; start computes the ratio when the next note
    // arrives.
    if (recording == nullptr || rate <= 0.0)
        return;
    // Two semitones either way; the upper half of the wheel is one step shorter.
    const auto bend = 2.0 * (wheel - 8192) / (wheel < 8192 ? 8192.0 : 8191.0);
    // Tuning starts from the bar's real pitch. Note 60 with the wheel at 8192 wants 261.63 Hz;
    // from the 257.1 Hz bar, recorded at 44.1 kHz and played at 48 kHz, the ratio is 0.91875 x
    // 1.0176 = 0.935.
    const auto hz = 440.0 * std::pow(2.0, (note + bend - 69.0) / 12.0);
    ratio = (recording->sampleRate / rate) * (hz / recording->rootFrequency);
}

// Runs for each voice at the top of a block, and again from start for a note struck inside it.
// With unchanged settings it leaves the anchor and any running glide alone.
void Voice::beginBlock(const Settings& settings, double rate)
{
    const auto undamped = 1.0 - unit(settings.damping);
    const auto decaySeconds = 0.1 + 4.2 * undamped * undamped; // 4.3 s undamped, 0.1 s fully damped
    const auto newDecay = std::exp(-1.0 / std::max(1.0, decaySeconds * rate));
    if (newDecay != decayCoefficient)
    {
        // The level stays where it is; only the rate changes.
        anchorLevel *= std::pow(decayCoefficient, static_cast<double>(age - anchorAge));
        // Has to follow the line above, which still needs the old anchor age and the old
        // coefficient to find the level reached so far.
        anchorAge = age;
        decayCoefficient = newDecay;
    }
    // Worked out afresh from the anchor, so the rounding of renderSample's repeated multiplication
    // lasts no longer than one block.
    decay = anchorLevel * std::pow(decayCoefficient, static_cast<double>(age - anchorAge));

    const auto cutoff = 1400.0 + 16500.0 * std::pow(unit(settings.malletHardness), 1.65); // 1400 to 17900 Hz
    const auto newTone = 1.0 - std::exp(-2.0 * pi * cutoff / rate);
    if (newTone != toneTarget)
    {
        // The glide leaves from the present coefficient, even halfway through an earlier glide, so
        // the filter never jumps. At 48 kHz it takes 960 steps; the minimum of one keeps the
        // division below defined.
        const auto length = std::max(1, static_cast<int>(std::lround(0.02 * rate))); // a 20 ms glide
        toneStep = (newTone - toneCoefficient) / length;
        toneTarget = newTone;
        toneGlideLeft = length;
    }
}

void Voice::renderSample(double& left, double& right)
{
    if (recording == nullptr)
        return;

    const auto i = static_cast<long long>(position);
    // Interpolation needs frame i + 1, so in a recording of 100 frames the last usable i is 98.
    // The size is made signed first, so an empty recording compares 0 >= -1 and ends at once.
    if (i >= static_cast<long long>(recording->left.size()) - 1)
    {
        recording = nullptr; // the recording has ended
        return;
    }
    const auto frac = position - static_cast<double>(i);
    const auto at = static_cast<size_t>(i);
    const std::array<double, 2> read { recording->left[at] + frac * (recording->left[at + 1] - recording->left[at]),
                                       recording->right[at] + frac * (recording->right[at + 1] - recording->right[at]) };
    if (toneGlideLeft > 0)
    {
        --toneGlideLeft;
        // The last step lands on the target itself, dropping the rounding gathered by the
        // additions.
        toneCoefficient = toneGlideLeft == 0 ? toneTarget : toneCoefficient + toneStep;
    }
    for (size_t ch = 0; ch < 2; ++ch)
        tone[ch] += (read[ch] - tone[ch]) * toneCoefficient;

    // Counting from one lets the first sample sound: with an attack of 137 samples it has 1/137 of
    // the gain, and the ramp is straight up to 1.
    const auto n = age + 1;
    const auto attack = std::min(1.0, static_cast<double>(n) / attackSamples);
    const auto gain = attack * velocityGain * decay * release * 0.82; // 0.82: every voice's headroom
    left += tone[0] * gain;
    right += tone[1] * gain;

    position += ratio;
    age = n;
    if (releasing)
    {
        // Applied after the sample is mixed, so the first sample after stop still has the release
        // level it had before.
        release *= releaseCoefficient;
        if (release < 0.0008) // about -62 dB: the voice frees itself
        {
            recording = nullptr;
            return;
        }
    }
    decay *= decayCoefficient;
}

// ---- instrument -----------------------------------------------------------------------------

Instrument::Instrument(double sampleRate) : rate(sampleRate)
{
    // 8192 is the wheel at rest. With 17 entries, channels 1 to 16 index the array directly.
    wheels.fill(8192);
    // Room for 1.25 s of delay, 60000 samples at 48 kHz. delaySettingFor holds requests to two
    // samples less than this.
    const auto lineLength = std::max(2, static_cast<int>(std::ceil(1.25 * sampleRate)));
    lineLeft.assign(static_cast<size_t>(lineLength), 0.0);
    lineRight.assign(static_cast<size_t>(lineLength), 0.0);
    slewLength = static_cast<int>(std::floor(0.035 * sampleRate));
    delaySamples.reset(slewLength);
    delaySamples.setCurrentAndTargetValue(1.0f);
    crossFadeLength = std::max(1, static_cast<int>(std::lround(0.03 * sampleRate)));
    echoLevel.reset(sampleRate, 0.02);
    for (auto* glide : { &brightness, &upperWeight, &sideGain })
        glide->reset(sampleRate, 0.02);
    // This ramp multiplies its way to the target, so neither end may be zero; outputGain is a
    // power of ten and stays above it.
    gain.reset(sampleRate, 0.02);
    reverb.setSampleRate(sampleRate);
    reverb.reset();
}

// Timbre 0.5 weighs the upper band by 1.2. The weight is 1 near timbre 0.367, where tone's two
// bands add back up to the low-passed signal.
double Instrument::upperWeightFor(double timbre) { return 1.5 * timbre - 0.55 + 1.0; }

Instrument::DelaySetting Instrument::delaySettingFor(const Settings& settings) const
{
    // Below 1 ms the echo is muted through its level alone; the delay lines go on running with the
    // read point one sample back.
    if (settings.delayTime < 1.0)
        return { 1.0f, 0.0 };
    // The delay in samples, in single precision as the instrument defines it.
    const auto length = static_cast<int>(lineLeft.size());
    // At 48 kHz, 250 ms asks for 12000 samples, while 1250 ms asks for 60000 and gets 59998.
    const auto requested = static_cast<float>(rate) * (static_cast<float>(settings.delayTime) * 0.001f);
    return { requested < 1.0f ? 1.0f : std::min(static_cast<float>(length - 2), requested), 0.19 };
}

void Instrument::settle(const Settings& settings)
{
    brightness.setCurrentAndTargetValue(settings.brightness);
    upperWeight.setCurrentAndTargetValue(upperWeightFor(settings.timbre));
    sideGain.setCurrentAndTargetValue(settings.stereoSpread);
    gain.setCurrentAndTargetValue(outputGain(settings));
    const auto setting = delaySettingFor(settings);
    delaySamples.setCurrentAndTargetValue(setting.samples);
    echoLevel.setCurrentAndTargetValue(setting.level);
    // The framework's reverb starts its glides at its parameters when its rate is set.
    reverb.setParameters(roomFor(settings));
    reverb.setSampleRate(rate);
}

void Instrument::handle(const Event& event, const Settings& settings)
{
    // A note-on at velocity 0 is a note-off, as MIDI has it.
    const auto kind = event.kind == Event::Kind::noteOn && event.value == 0 ? Event::Kind::noteOff : event.kind;
    switch (kind)
    {
        case Event::Kind::noteOn:
        {
            // A note struck again while it still sounds releases the earlier strike first.
            for (auto& voice : voices)
                if (voice.active() && voice.note == event.note && voice.channel == event.channel)
                    voice.stop(settings, rate);
            // A voice in its release is still active, so a repeated note takes a new voice while
            // the old one fades. With all 24 busy, the note throws.
            const auto free = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return ! v.active(); });
            if (free == voices.end())
                throw std::logic_error("the reference plays no stolen notes");
            free->start(event.note, event.channel, event.value / 127.0, wheels[static_cast<size_t>(event.channel)],
                        settings, rate);
            return;
        }
        case Event::Kind::noteOff:
            for (auto& voice : voices)
                if (voice.active() && voice.keyDown && voice.note == event.note && voice.channel == event.channel)
                {
                    voice.keyDown = false;
                    voice.stop(settings, rate);
                }
            return;
        case Event::Kind::pitchWheel:
            // Stored even when nothing sounds on the channel, because the next note there starts
            // with this bend.
            wheels[static_cast<size_t>(event.channel)] = event.value;
            for (auto& voice : voices)
                if (voice.active() && voice.channel == event.channel)
                    voice.moveWheel(event.value, rate);
            return;
    }
}

void Instrument::processBlock(double* left, double* right, int n, const Settings& settings,
                              const std::vector<Event>& events, bool withEffects)
{
    // Puts all glides at the first block's values, so nothing sweeps in from a default; later
    // blocks glide from where they are.
    if (! settled)
        settle(settings);
    settled = true;
    for (auto& voice : voices)
        voice.beginBlock(settings, rate);

    auto next = events.begin();
    for (int k = 0; k < n; ++k)
    {
        // Only the front event is compared with k, so events must be sorted and lie in 0 to n - 1;
        // one whose sample has passed would hold back those behind it.
        for (; next != events.end() && next->sample == k; ++next)
            handle(*next, settings);
        left[k] = right[k] = 0.0;
        for (auto& voice : voices)
            voice.renderSample(left[k], right[k]);
    }
    // Leaving here also keeps the effects' glides, filters and delay lines where they were, and
    // peakBeforeOutput unchanged.
    if (! withEffects)
        return;

    tone(left, right, n, settings);
    delay(left, right, n, settings);
    room(left, right, n, settings);
    width(left, right, n, settings);
    output(left, right, n, settings);
}

void Instrument::tone(double* left, double* right, int n, const Settings& settings)
{
    // The mix low-pass at 700 Hz x 25^brightness, below 0.45 of the rate; a split at 1700 Hz; the
    // band above the split weighed by 0.45 (timbre 0) to 1.95 (timbre 1). Brightness and the
    // weight glide sample by sample.
    brightness.setTargetValue(settings.brightness);
    upperWeight.setTargetValue(upperWeightFor(settings.timbre));
    const auto split = 1.0 - std::exp(-2.0 * pi * 1700.0 / rate);

    double* channels[] = { left, right };
    for (int k = 0; k < n; ++k)
    {
        // Each glide is stepped once per sample, outside the channel loop, so both channels share
        // a value and the ramp keeps its time. Brightness 0.74 gives about 7.6 kHz. The cap
        // matters at low rates: brightness 1 asks for 17.5 kHz, but at 32 kHz gets 14.4 kHz.
        const auto cutoff = std::min(700.0 * std::pow(25.0, brightness.getNextValue()), 0.45 * rate);
        const auto lowPass = 1.0 - std::exp(-2.0 * pi * cutoff / rate);
        const auto upper = upperWeight.getNextValue();
        for (size_t ch = 0; ch < 2; ++ch)
        {
            auto& s1 = brightnessState[ch];
            auto& s2 = splitState[ch];
            s1 += lowPass * (channels[ch][k] - s1);
            s2 += split * (s1 - s2);
            channels[ch][k] = s2 + upper * (s1 - s2);
        }
    }
}

void Instrument::delay(double* left, double* right, int n, const Settings& settings)
{
    const auto length = static_cast<int>(lineLeft.size());
    const auto setting = delaySettingFor(settings);

    // A new delay slews the read point when it bends the echoes by a semitone at most over the
    // 35 ms glide, and cross-fades to a second read point over 30 ms otherwise; a cross-fade runs to
    // its end before the next move.
    if (crossFadeLeft == 0 && setting.samples != delaySamples.getTargetValue())
    {
        const auto from = delaySamples.getCurrentValue();
        // At 48 kHz the limit is about 100 samples: moving from 250 to 252 ms is 96 samples and
        // slews, while 250 to 300 ms is 2400 and cross-fades.
        if (std::abs(setting.samples - from) <= 0.0594631f * static_cast<float>(slewLength))
            delaySamples.setTargetValue(setting.samples);
        else
        {
            // Halts any slew under way, so the old read point keeps a fixed delay while it fades
            // out. A delay requested during the fade is picked up by the first block after it
            // ends.
            delaySamples.setCurrentAndTargetValue(from);
            crossFadeDelay = setting.samples;
            crossFadeLeft = crossFadeLength;
        }
    }
    echoLevel.setTargetValue(setting.level);

    const auto echoAt = [&](float delay) {
        auto readPoint = static_cast<float>(writePosition) - delay;
        while (readPoint < 0.0f)
            readPoint += static_cast<float>(length);
        // Adding the length to a tiny negative read point can round to the length itself; the
        // remainder brings that back to slot 0.
        const auto i0 = static_cast<int>(readPoint) % length;
        const auto i1 = (i0 + 1) % length;
        const double frac = readPoint - std::floor(readPoint);
        const auto a = static_cast<size_t>(i0), b = static_cast<size_t>(i1);
        return std::array<double, 2> { lineLeft[a] + frac * (lineLeft[b] - lineLeft[a]),
                                       lineRight[a] + frac * (lineRight[b] - lineRight[a]) };
    };

    for (int k = 0; k < n; ++k)
    {
        // Read before this sample is written. The delay is at least 1, so the slot about to be
        // overwritten gets no weight as the newest neighbour.
        auto echo = echoAt(delaySamples.getNextValue());
        if (crossFadeLeft > 0)
        {
            const auto next = echoAt(crossFadeDelay);
            --crossFadeLeft;
            // At 48 kHz the shares run from 1/1440 to exactly 1, so moving the main read point to
            // the new delay afterwards makes no jump.
            const auto share = static_cast<double>(crossFadeLength - crossFadeLeft) / crossFadeLength;
            for (size_t ch = 0; ch < 2; ++ch)
                echo[ch] += share * (next[ch] - echo[ch]);
            if (crossFadeLeft == 0)
                delaySamples.setCurrentAndTargetValue(crossFadeDelay);
        }
        // The lines store the dry input, so they are written before the echo is mixed in. An
        // impulse of 1 on the left is heard as 0.19 left, then 0.0589 right, then 0.0183 left.
        const auto wet = echoLevel.getNextValue();

        // Each echo returns on the other side at 0.31 of the one before, mixed in at 0.19.
        lineLeft[static_cast<size_t>(writePosition)] = left[k] + 0.31 * echo[1];
        lineRight[static_cast<size_t>(writePosition)] = right[k] + 0.31 * echo[0];
        left[k] += wet * echo[0];
        right[k] += wet * echo[1];
        writePosition = (writePosition + 1) % length;
    }
}

juce::Reverb::Parameters Instrument::roomFor(const Settings& settings)
{
    juce::Reverb::Parameters parameters;
    parameters.roomSize = 0.76f;
    parameters.damping = static_cast<float>(0.25 + 0.45 * settings.damping);
    parameters.wetLevel = static_cast<float>(settings.reverbMix);
    parameters.dryLevel = 1.0f;
    // Spread 1.08 gives 0.713; from about 1.52 upwards the width stays at 1.
    parameters.width = static_cast<float>(std::clamp(0.66 * settings.stereoSpread, 0.0, 1.0));
    parameters.freezeMode = 0.0f;
    return parameters;
}

void Instrument::room(double* left, double* right, int n, const Settings& settings)
{
    reverb.setParameters(roomFor(settings));
    // The reverb works in single precision, so the mix passes through float buffers and is rounded
    // here.
    roomLeft.assign(left, left + n);
    roomRight.assign(right, right + n);
    reverb.processStereo(roomLeft.data(), roomRight.data(), n);
    std::copy(roomLeft.begin(), roomLeft.end(), left);
    std::copy(roomRight.begin(), roomRight.end(), right);
}

void Instrument::width(double* left, double* right, int n, const Settings& settings)
{
    sideGain.setTargetValue(settings.stereoSpread);
    for (int k = 0; k < n; ++k)
    {
        // Spread 1 changes nothing and 0 gives mono. At 1.08, left 1 and right 0 become 1.04 and
        // -0.04.
        const auto mid = (left[k] + right[k]) * 0.5;
        const auto side = (left[k] - right[k]) * 0.5 * sideGain.getNextValue();
        left[k] = mid + side;
        right[k] = mid - side;
    }
}

double Instrument::outputGain(const Settings& settings)
{
    // -5 dB (dynamics 0) to -1.5 dB (dynamics 1).
    return std::pow(10.0, (settings.dynamics * 3.5 - 5.0) * 0.05);
}

void Instrument::output(double* left, double* right, int n, const Settings& settings)
{
    // The gain, gliding in equal ratios, then a tanh driven at 1.12 whose ceiling is 0.94.
    gain.setTargetValue(outputGain(settings));
    for (int k = 0; k < n; ++k)
    {
        const auto g = gain.getNextValue();
        for (auto* samples : { left, right })
        {
            // The peak is taken before the gain, over both channels, and keeps growing across
            // blocks. With dynamics 0.72 the gain is 0.752, so a sample of 1 leaves as tanh(0.842)
            // x 0.94 = 0.646.
            peakBeforeOutput = std::max(peakBeforeOutput, std::abs(samples[k]));
            samples[k] = std::tanh(samples[k] * g * 1.12) * 0.94;
        }
    }
}
} // namespace lumenharp::reference
