#include "voice/LumenharpVoice.h"

#include "voice/FrameReader.h"
#include "voice/LumenharpSound.h"

#include <algorithm>
#include <cmath>

namespace lumenharp
{
namespace vc = voiceconstants;

namespace
{
float unitRange(float value) noexcept { return std::clamp(value, 0.0f, 1.0f); }

using framereader::phaseFrameShift;
using framereader::phaseUnit;

// A note is rendered in chunks of this many samples, each in passes over small local arrays:
// read and interpolate, filter, shape, add. Each pass is a straight loop the compiler vectorises.
constexpr int chunkSize = LumenharpVoice::Powers::chunkSize;
// Every per-sample recurrence (the low-pass, the decay, the release) is split into this many
// interleaved chains, one per vector lane, so that no sample waits on the one before it.
constexpr int lanes = LumenharpVoice::Powers::lanes;

using Powers = LumenharpVoice::Powers;
using ToneGlide = LumenharpVoice::ToneGlide;

// What changes from sample to sample while a note plays, held in locals for the passes: the output
// pointers could otherwise alias the voice's own fields.
struct Playhead
{
    std::uint64_t phase;
    std::int64_t age;
    float release;
    float decay;
    float toneLeft;
    float toneRight;
    float darkLeft; // the second pole, when velocity shapes the tone
    float darkRight;
};

// What stays fixed for one call.
struct Span
{
    const float* left;
    const float* right;
    std::uint64_t endPhase; // the first position with no next frame to interpolate towards
    float* outLeft;
    float* outRight; // nullptr for a one-channel output
    std::uint64_t phaseStep;
    float level; // velocity gain with the headroom
    float attackSamples;
    std::int64_t lastAttackAge; // after this age the mallet's ramp is over
    float toneCoefficient;
    Powers tonePowers; // of 1 - toneCoefficient
    Powers decayPowers;
    Powers releasePowers;
    bool releasing;
    ToneGlide* toneGlide; // the low-pass coefficient while it glides, else nullptr
    bool secondPole;      // a second low-pass pole follows the first: velocity shapes the tone
    float darkCoefficient;
    float tilt; // the output is the first pole's plus tilt x (first - second): -1 dark, above 0 bright
    Powers darkPowers; // of 1 - darkCoefficient
};

// A factor's powers 0 to 4 and its power over a whole chunk, each rounded to float only once.
Powers powersOf(float value) noexcept
{
    Powers powers {};
    double power = 1.0;
    for (int p = 0; p <= lanes; ++p, power *= value)
        powers.lane[p] = static_cast<float>(power);
    powers.chunk = static_cast<float>(std::pow(static_cast<double>(value), chunkSize));
    return powers;
}

// values[k] = start x factor^k, as four chains that each step by factor^4. Returns the value that
// follows the last one; after a whole chunk it is taken from the start in one step, so that the
// rounding of the chains does not pile up from chunk to chunk.
float geometric(float* values, int count, float start, const Powers& powers) noexcept
{
    for (int k = 0; k < lanes && k < count; ++k)
        values[k] = start * powers.lane[k];
    for (int k = lanes; k < count; ++k)
        values[k] = values[k - lanes] * powers.lane[lanes];
    return count == chunkSize ? start * powers.chunk : values[count - 1] * powers.lane[1];
}

// The one-pole low-pass y[n] = y[n-1] x keep + u[n] on both channels, from u = input x coefficient.
// Past the first four samples it runs as y[n] = y[n-4] x keep^4 + u[n] + u[n-1] x keep + u[n-2] x
// keep^2 + u[n-3] x keep^3: the same filter, as four chains per channel that do not wait on each
// other, and both channels in one loop.
void lowPass(const float* uLeft, const float* uRight, float* yLeft, float* yRight, int count, float& stateLeft,
             float& stateRight, const float (&keep)[lanes + 1]) noexcept
{
    auto left = stateLeft, right = stateRight;
    for (int k = 0; k < lanes && k < count; ++k)
    {
        yLeft[k] = left = left * keep[1] + uLeft[k];
        yRight[k] = right = right * keep[1] + uRight[k];
    }
    for (int k = lanes; k < count; ++k)
    {
        yLeft[k] = yLeft[k - lanes] * keep[lanes]
                   + (uLeft[k] + uLeft[k - 1] * keep[1] + uLeft[k - 2] * keep[2] + uLeft[k - 3] * keep[3]);
        yRight[k] = yRight[k - lanes] * keep[lanes]
                    + (uRight[k] + uRight[k - 1] * keep[1] + uRight[k - 2] * keep[2] + uRight[k - 3] * keep[3]);
    }
    stateLeft = yLeft[count - 1];
    stateRight = yRight[count - 1];
}

// The one-pole low-pass with its coefficient stepping towards the glide's target on every sample,
// for `count` samples, no more than the glide has left.
void lowPassGliding(const float* xLeft, const float* xRight, float* yLeft, float* yRight, int count, float& stateLeft,
                    float& stateRight, ToneGlide& glide) noexcept
{
    auto left = stateLeft, right = stateRight;
    for (int k = 0; k < count; ++k)
    {
        const auto a = --glide.remaining == 0 ? glide.target : glide.now + glide.step;
        glide.now = a;
        yLeft[k] = left += (xLeft[k] - left) * a;
        yRight[k] = right += (xRight[k] - right) * a;
    }
    stateLeft = left;
    stateRight = right;
}

// Renders up to `count` (at most chunkSize) samples from output index `from`; returns how many it
// rendered, and sets `finished` when the note ends.
int renderChunk(Playhead& head, const Span& span, int from, int count, bool& finished) noexcept
{
    // A gliding low-pass runs sample by sample, up to the end of its glide.
    const auto gliding = span.toneGlide != nullptr && span.toneGlide->remaining > 0;
    if (gliding)
        count = std::min(count, span.toneGlide->remaining);

    // The recording ends the note when the position reaches its last frame.
    if (head.phase >= span.endPhase)
    {
        finished = true;
        return 0;
    }
    const auto readable = (span.endPhase - head.phase + span.phaseStep - 1) / span.phaseStep;
    if (readable <= static_cast<std::uint64_t>(count))
    {
        count = static_cast<int>(readable);
        finished = true;
    }

    // The release ends the note after the first sample whose following level is below silence.
    float release[chunkSize];
    if (span.releasing)
    {
        const auto next = geometric(release, count, head.release, span.releasePowers);
        for (int k = 0; k < count; ++k)
            if (release[k] * span.releasePowers.lane[1] < voiceconstants::releaseSilenceLevel)
            {
                count = k + 1;
                finished = true;
                break;
            }
        head.release = finished ? release[count - 1] * span.releasePowers.lane[1] : next;
    }

    // Read, interpolate and scale by the low-pass coefficient in one pass.
    float inLeft[chunkSize], inRight[chunkSize];
    head.phase = framereader::read(span.left, span.right, head.phase, span.phaseStep,
                                   gliding ? 1.0f : span.toneCoefficient, inLeft, inRight, count);

    float left[chunkSize], right[chunkSize];
    auto* outLeft = span.outLeft + from;
    auto* outRight = span.outRight != nullptr ? span.outRight + from : nullptr;
    const auto attacking = head.age < span.lastAttackAge;

    if (! attacking && ! span.releasing && ! gliding && ! span.secondPole && outRight != nullptr)
    {
        // The steady part of a note, in one loop: the low-pass's and the decay's four chains run
        // beside each other and beside the additions into the output, instead of each in a loop of
        // its own that would wait on its chain. The arithmetic is that of lowPass and geometric.
        const auto& keep = span.tonePowers.lane;
        float decay[chunkSize];
        auto toneLeft = head.toneLeft, toneRight = head.toneRight;
        for (int k = 0; k < lanes && k < count; ++k)
        {
            left[k] = toneLeft = toneLeft * keep[1] + inLeft[k];
            right[k] = toneRight = toneRight * keep[1] + inRight[k];
            decay[k] = head.decay * span.decayPowers.lane[k];
            const auto gain = span.level * decay[k];
            outLeft[k] += left[k] * gain;
            outRight[k] += right[k] * gain;
        }
        for (int k = lanes; k < count; ++k)
        {
            left[k] = left[k - lanes] * keep[lanes]
                      + (inLeft[k] + inLeft[k - 1] * keep[1] + inLeft[k - 2] * keep[2] + inLeft[k - 3] * keep[3]);
            right[k] = right[k - lanes] * keep[lanes]
                       + (inRight[k] + inRight[k - 1] * keep[1] + inRight[k - 2] * keep[2] + inRight[k - 3] * keep[3]);
            decay[k] = decay[k - lanes] * span.decayPowers.lane[lanes];
            const auto gain = span.level * decay[k];
            outLeft[k] += left[k] * gain;
            outRight[k] += right[k] * gain;
        }
        head.toneLeft = left[count - 1];
        head.toneRight = right[count - 1];
        head.decay = count == chunkSize ? head.decay * span.decayPowers.chunk
                                        : decay[count - 1] * span.decayPowers.lane[1];
        head.age += count;
        return count;
    }

    if (gliding)
        lowPassGliding(inLeft, inRight, left, right, count, head.toneLeft, head.toneRight, *span.toneGlide);
    else
        lowPass(inLeft, inRight, left, right, count, head.toneLeft, head.toneRight, span.tonePowers.lane);

    if (span.secondPole)
    {
        // One more pole: a soft strike takes its output, so that its knock darkens as a softer
        // stroke's does while its fundamental still sounds; a hard one adds what the pole takes
        // away, so that its knock brightens.
        float uLeft[chunkSize], uRight[chunkSize], dLeft[chunkSize], dRight[chunkSize];
        for (int k = 0; k < count; ++k)
        {
            uLeft[k] = left[k] * span.darkCoefficient;
            uRight[k] = right[k] * span.darkCoefficient;
        }
        lowPass(uLeft, uRight, dLeft, dRight, count, head.darkLeft, head.darkRight, span.darkPowers.lane);
        for (int k = 0; k < count; ++k)
        {
            left[k] += span.tilt * (left[k] - dLeft[k]);
            right[k] += span.tilt * (right[k] - dRight[k]);
        }
    }

    float gain[chunkSize];
    head.decay = geometric(gain, count, head.decay, span.decayPowers);
    for (int k = 0; k < count; ++k)
        gain[k] *= span.level;
    if (attacking)
        for (int k = 0; k < count; ++k)
            gain[k] *= std::min(1.0f, static_cast<float>(head.age + k + 1) / span.attackSamples);
    if (span.releasing)
        for (int k = 0; k < count; ++k)
            gain[k] *= release[k];
    head.age += count;

    for (int k = 0; k < count; ++k)
        outLeft[k] += left[k] * gain[k];
    if (outRight != nullptr)
        for (int k = 0; k < count; ++k)
            outRight[k] += right[k] * gain[k];
    return count;
}
} // namespace

LumenharpVoice::LumenharpVoice(const SampleBank& sampleBank, const VoiceParameters& voiceParameters,
                               const playing::SharedOptions& playingOptions, const tuning::SharedTuning& tuningInUse,
                               TakeRotation* takes, ConcertBank* concertBank)
    : bank(sampleBank), parameters(voiceParameters), options(playingOptions), sharedTuning(tuningInUse),
      takeRotation(takes), concert(concertBank)
{
}

bool LumenharpVoice::canPlaySound(juce::SynthesiserSound* sound)
{
    return dynamic_cast<LumenharpSound*>(sound) != nullptr;
}

void LumenharpVoice::startNote(int midiNoteNumber, float velocity, juce::SynthesiserSound*,
                               int currentPitchWheelPosition)
{
    currentSample = &barFor(midiNoteNumber);
    if (takeRotation != nullptr && options.isOn(playing::Option::takes))
        currentSample = &takeRotation->next(*currentSample); // the bar struck again, not the same strike
    currentNote = midiNoteNumber;
    pitchWheelPosition = currentPitchWheelPosition;

    playPosition = 0.0;
    samplesSinceStart = 0;
    releaseLevel = 1.0f;
    toneState[0] = toneState[1] = 0.0f;
    darkState[0] = darkState[1] = 0.0f;
    releasing = false;

    const auto sensitivity = unitRange(parameters.velocitySensitivity.load());
    const auto exponent = vc::velocityExponentAtZeroDynamics
                          - vc::velocityExponentRange * unitRange(parameters.dynamics.load());
    const auto curved = std::pow(std::max(velocity, vc::minimumVelocity), exponent);
    velocityGain = 1.0f + sensitivity * (curved - 1.0f);

    // Velocity shaping the tone, when the player asks for it: a softer strike is quieter still,
    // darker and slower in its knock, a harder one brighter and quicker. Velocity Sensitivity
    // scales it all, as it scales the level: at 0 every strike sounds alike.
    noteHardness = 0.0f;
    noteCutoffScale = 1.0f;
    noteAttackScale = 1.0f;
    if (const auto toneAmount = unitRange(options.get(playing::Option::velocityTone)); toneAmount > 0.0f)
    {
        velocityGain = std::pow(velocityGain, 1.0f + toneAmount * vc::velocityToneLevelWidening);
        noteHardness = toneAmount * sensitivity * (unitRange(velocity) - vc::velocityTonePivot);
        if (noteHardness < 0.0f)
            noteCutoffScale = std::exp2(noteHardness * vc::velocityToneCutoffOctaves);
        noteAttackScale = std::exp2(-noteHardness * vc::velocityToneAttackOctaves);
    }

    latchNoteShape(coefficientsFor(unitRange(parameters.damping.load()), unitRange(parameters.malletHardness.load()),
                                   static_cast<float>(getSampleRate()), noteCutoffScale));
    latchSecondPole();
    updatePitchRatio();
}

void LumenharpVoice::stopNote(float, bool allowTailOff)
{
    if (! allowTailOff)
    {
        // The voice is free at once, as the synthesiser expects, but an instant stop of a
        // sounding note is a click: the note fades out under the voice's next one instead.
        startCutFade();
        endNote();
        return;
    }

    // A player who lets the bars ring hears a note-off do nothing: the bar rings on at its
    // natural decay, as a marimba's bar does with no damper. Stealing (without tail-off),
    // all-notes-off and a new strike of the same bar still end it.
    if (options.isOn(playing::Option::letRing) && ! endingRingingNotes)
        return;

    const auto seconds = vc::releaseSecondsAtZeroDamping
                         - vc::releaseSecondsRange * unitRange(parameters.damping.load());
    const auto samples = std::max(1.0f, static_cast<float>(getSampleRate()) * seconds);
    releaseCoefficient = std::exp(-1.0f / samples);
    releasePowers = powersOf(releaseCoefficient);
    releasing = true;
}

void LumenharpVoice::pitchWheelMoved(int newPitchWheelValue)
{
    pitchWheelPosition = newPitchWheelValue;
    updatePitchRatio();
}

void LumenharpVoice::controllerMoved(int, int) {}

const SampleData& LumenharpVoice::barFor(int midiNoteNumber) noexcept
{
    if (concert != nullptr && options.get(playing::Option::range) == vc::concertRange)
    {
        if (const auto* bar = concert->barFor(midiNoteNumber))
            return *bar;
        concert->request();
    }
    return bank.sampleForNote(midiNoteNumber);
}

void LumenharpVoice::updatePitchRatio() noexcept
{
    const auto playbackRate = getSampleRate();
    if (currentSample == nullptr || playbackRate <= 0.0)
        return;

    // The wheel's halves are one step apart in size, so that 0 and 16383 both reach a full bend.
    const auto offset = pitchWheelPosition - vc::pitchWheelCentre;
    const auto halfRange = pitchWheelPosition < vc::pitchWheelCentre
                               ? static_cast<double>(vc::pitchWheelCentre)
                               : static_cast<double>(vc::pitchWheelMax - vc::pitchWheelCentre);
    const auto bend = vc::pitchBendSemitones * offset / halfRange;

    // Equal temperament, A4 at the player's reference pitch (440 Hz unless set).
    const auto referencePitch = static_cast<double>(options.get(playing::Option::referencePitch));
    auto target = referencePitch * std::pow(2.0, (currentNote + bend - vc::referenceNote) / vc::semitonesPerOctave);

    // A loaded scale gives the key its own frequency, which the wheel bends by the same interval.
    // A silent key is never started by the synthesiser; one met here came with a scale swapped in
    // since, and plays equal-tempered rather than at the voice's last pitch.
    if (const auto tuned = sharedTuning.pitchOf(currentNote); tuned.kind == tuning::NotePitch::Kind::scale)
        target = tuned.hz * (tuned.followsReferencePitch ? referencePitch / vc::referenceFrequency : 1.0)
                 * std::pow(2.0, bend / vc::semitonesPerOctave);

    pitchRatio = (currentSample->sampleRate / playbackRate) * (target / currentSample->rootFrequency);
}

const LumenharpVoice::Coefficients& LumenharpVoice::coefficientsFor(float damping, float hardness, float rate,
                                                                    float cutoffScale) noexcept
{
    auto& c = coefficients;
    if (damping == c.damping && hardness == c.hardness && rate == c.rate && cutoffScale == c.cutoffScale)
        return c;

    c.damping = damping;
    c.hardness = hardness;
    c.rate = rate;
    c.cutoffScale = cutoffScale;

    const auto undamped = 1.0f - damping;
    const auto decaySeconds = vc::decayMinimumSeconds + vc::decaySecondsRange * undamped * undamped;
    c.decay = std::exp(-1.0f / std::max(1.0f, decaySeconds * rate));

    const auto softness = 1.0f - hardness;
    c.attackSamples = std::max(1.0f, (vc::attackMinimumSeconds + vc::attackSecondsRange * softness * softness) * rate);

    auto cutoff = vc::toneCutoffMinimumHz + vc::toneCutoffRangeHz * std::pow(hardness, vc::toneCutoffCurve);
    if (cutoffScale != 1.0f) // a softer strike's darker tone, when velocity shapes it
        cutoff = std::max(vc::velocityToneLowestCutoffHz, cutoff * cutoffScale);
    c.tone = 1.0f - std::exp(-juce::MathConstants<float>::twoPi * cutoff / rate);
    c.decayPowers = powersOf(c.decay);
    c.tonePowers = powersOf(1.0f - c.tone);
    return c;
}

void LumenharpVoice::latchSecondPole() noexcept
{
    // A soft strike: the second pole's cut-off lies a little above the first's for the softest
    // strikes and rises without bound towards the pivot, where it vanishes, so the tone is
    // continuous in the velocity. A hard strike: the same pole at a fixed frequency, whose
    // complement lifts the partials above it, more the harder the strike.
    noteDarkCoefficient = 1.0f;
    noteTilt = 0.0f;
    const auto rate = static_cast<float>(getSampleRate());
    if (noteHardness == 0.0f || rate <= 0.0f)
        return;

    auto cutoff = vc::velocityToneBrightHz;
    noteTilt = vc::velocityToneBrightBoost * noteHardness / (1.0f - vc::velocityTonePivot);
    if (noteHardness < 0.0f)
    {
        const auto firstCutoff = -std::log(1.0f - coefficients.tone) * rate / juce::MathConstants<float>::twoPi;
        cutoff = firstCutoff / (1.0f - noteCutoffScale);
        noteTilt = -1.0f;
    }
    noteDarkCoefficient = 1.0f - std::exp(-juce::MathConstants<float>::twoPi * std::min(cutoff, vc::secondPoleHighestCutoffShare * rate) / rate);
    noteDarkPowers = powersOf(1.0f - noteDarkCoefficient);
}

void LumenharpVoice::latchNoteShape(const Coefficients& c) noexcept
{
    noteAttackSamples = noteAttackScale == 1.0f ? c.attackSamples : c.attackSamples * noteAttackScale;
    decayAnchor = { 1.0f, 0, c.decay };
    toneGlide = { c.tone, c.tone, 0.0f, 0 };
}

float LumenharpVoice::decayAtAge(std::int64_t age) const noexcept
{
    // Held, the anchor is the strike itself (level 1, age 0): the decay is the coefficient raised
    // to the note's age, taken afresh each call so that it does not drift.
    return decayAnchor.level * std::pow(decayAnchor.coefficient, static_cast<float>(age - decayAnchor.age));
}

void LumenharpVoice::followControls(const Coefficients& c, float rate) noexcept
{
    if (c.decay != decayAnchor.coefficient)
        decayAnchor = { decayAtAge(samplesSinceStart), samplesSinceStart, c.decay };

    if (c.tone != toneGlide.target)
    {
        const auto length = std::max(1, static_cast<int>(std::lround(vc::toneGlideSeconds * rate)));
        toneGlide = { toneGlide.now, c.tone, (c.tone - toneGlide.now) / static_cast<float>(length), length };
    }
}

void LumenharpVoice::startCutFade() noexcept
{
    if (currentSample == nullptr)
        return;

    const auto rate = static_cast<float>(getSampleRate());

    // The level the note would have had on its next sample.
    const auto attack = std::min(1.0f, static_cast<float>(samplesSinceStart + 1) / noteAttackSamples);
    const auto decay = decayAtAge(samplesSinceStart);
    const auto level = attack * velocityGain * vc::voiceHeadroom * decay * (releasing ? releaseLevel : 1.0f);

    // A free slot, or else the one that has faded furthest.
    auto* slot = &cutFades[0];
    for (auto& fade : cutFades)
        if (fade.sample == nullptr || fade.levelStep * fade.remaining < slot->levelStep * slot->remaining)
            slot = &fade;

    const auto length = std::max(1, static_cast<int>(std::lround(vc::cutFadeSeconds * rate)));
    *slot = { currentSample, playPosition,     pitchRatio, toneState[0], toneState[1], toneGlide.now,
              level / static_cast<float>(length), length };
    slot->darkLeft = darkState[0];
    slot->darkRight = darkState[1];
    slot->darkCoefficient = noteDarkCoefficient;
    slot->tilt = noteTilt;
}

void LumenharpVoice::renderCutFades(juce::AudioBuffer<float>& output, int startSample, int numSamples) noexcept
{
    for (auto& fade : cutFades)
    {
        if (fade.sample == nullptr)
            continue;

        const auto* left = fade.sample->buffer.getReadPointer(0);
        const auto* right = fade.sample->buffer.getReadPointer(1);
        const auto lastReadable = fade.sample->buffer.getNumSamples() - 1;
        auto* outLeft = output.getWritePointer(0, startSample);
        auto* outRight = output.getNumChannels() >= 2 ? output.getWritePointer(1, startSample) : nullptr;
        const auto keep = 1.0f - fade.toneCoefficient;

        const auto count = std::min(numSamples, fade.remaining);
        int k = 0;
        for (; k < count; ++k)
        {
            const auto i = static_cast<int>(fade.position);
            if (i >= lastReadable)
            {
                fade.remaining = k; // the recording ran out first: its end is silent already
                break;
            }
            const auto frac = static_cast<float>(fade.position - i);
            fade.toneLeft = fade.toneLeft * keep + (left[i] + frac * (left[i + 1] - left[i])) * fade.toneCoefficient;
            fade.toneRight = fade.toneRight * keep + (right[i] + frac * (right[i + 1] - right[i])) * fade.toneCoefficient;

            const auto gain = fade.levelStep * static_cast<float>(fade.remaining - k - 1);
            auto toneLeft = fade.toneLeft, toneRight = fade.toneRight;
            if (fade.darkCoefficient < 1.0f) // the second pole, when velocity shapes the tone
            {
                fade.darkLeft += (toneLeft - fade.darkLeft) * fade.darkCoefficient;
                fade.darkRight += (toneRight - fade.darkRight) * fade.darkCoefficient;
                toneLeft += fade.tilt * (toneLeft - fade.darkLeft);
                toneRight += fade.tilt * (toneRight - fade.darkRight);
            }
            outLeft[k] += toneLeft * gain;
            if (outRight != nullptr)
                outRight[k] += toneRight * gain;
            fade.position += fade.ratio;
        }

        fade.remaining -= k;
        if (fade.remaining <= 0)
            fade.sample = nullptr;
    }
}

bool LumenharpVoice::isSounding() const noexcept
{
    return currentSample != nullptr
           || std::any_of(cutFades.begin(), cutFades.end(), [](const CutFade& fade) { return fade.sample != nullptr; });
}

void LumenharpVoice::endNote() noexcept
{
    clearCurrentNote();
    releasing = false;
    currentSample = nullptr;
    playPosition = 0.0;
}

void LumenharpVoice::renderNextBlock(juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (numSamples <= 0)
        return;

    renderCutFades(output, startSample, numSamples);
    if (currentSample == nullptr)
        return;

    const auto& recording = currentSample->buffer;
    auto* outRight = output.getNumChannels() >= 2 ? output.getWritePointer(1, startSample) : nullptr;

    const auto rate = static_cast<float>(getSampleRate());
    const auto& c = coefficientsFor(unitRange(parameters.damping.load()), unitRange(parameters.malletHardness.load()), rate,
                                    noteCutoffScale);
    followControls(c, rate);

    Playhead head { static_cast<std::uint64_t>(playPosition * phaseUnit),
                    samplesSinceStart,
                    releaseLevel,
                    decayAtAge(samplesSinceStart),
                    toneState[0],
                    toneState[1],
                    darkState[0],
                    darkState[1] };
    const auto lastFrame = static_cast<std::uint64_t>(std::max(0, recording.getNumSamples() - 1));
    Span span {};
    span.left = recording.getReadPointer(0);
    span.right = recording.getReadPointer(1);
    span.endPhase = lastFrame << phaseFrameShift;
    span.outLeft = output.getWritePointer(0, startSample);
    span.outRight = outRight;
    span.phaseStep = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(pitchRatio * phaseUnit)));
    span.level = velocityGain * vc::voiceHeadroom;
    span.attackSamples = noteAttackSamples;
    // The mallet's ramp covers the ages n with n < attackSamples; after it the level is flat.
    span.lastAttackAge = static_cast<std::int64_t>(std::ceil(noteAttackSamples)) - 1;
    span.toneCoefficient = c.tone;
    span.tonePowers = c.tonePowers;
    span.decayPowers = c.decayPowers;
    span.releasePowers = releasePowers;
    span.releasing = releasing;
    span.toneGlide = toneGlide.remaining > 0 ? &toneGlide : nullptr;
    span.secondPole = noteDarkCoefficient < 1.0f;
    span.darkCoefficient = noteDarkCoefficient;
    span.tilt = noteTilt;
    span.darkPowers = noteDarkPowers;

    auto finished = false;
    for (int done = 0; done < numSamples && ! finished;)
        done += renderChunk(head, span, done, std::min(chunkSize, numSamples - done), finished);

    playPosition = static_cast<double>(head.phase) / phaseUnit;
    samplesSinceStart = head.age;
    releaseLevel = head.release;
    toneState[0] = head.toneLeft;
    toneState[1] = head.toneRight;
    darkState[0] = head.darkLeft;
    darkState[1] = head.darkRight;

    if (finished)
        endNote();
}
} // namespace lumenharp
