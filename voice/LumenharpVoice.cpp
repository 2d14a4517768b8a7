#include "voice/LumenharpVoice.h"

#include "voice/LumenharpSound.h"

#include <algorithm>
#include <cmath>

namespace lumenharp
{
namespace vc = voiceconstants;

namespace
{
float unitRange(float value) noexcept { return std::clamp(value, 0.0f, 1.0f); }

// What changes from sample to sample while a note plays, held in locals for the inner loop: the
// output pointers could otherwise alias the voice's own fields, and the compiler would store and
// reload them on every sample.
struct Playhead
{
    double position;
    std::int64_t age;
    float release;
    float decay;
    float toneLeft;
    float toneRight;
};

// What stays fixed for one call.
struct Span
{
    const float* left;
    const float* right;
    int lastReadable;
    float* outLeft;
    float* outRight; // nullptr for a one-channel output
    double ratio;
    float level; // velocity gain with the headroom
    float attackSamples;
    float toneCoefficient;
    float toneKeep; // 1 - toneCoefficient
    float decayCoefficient;
    float releaseCoefficient;
};

// Renders up to `count` samples from output index `from`; returns how many it rendered, and sets
// `finished` when the note ends. One copy per case, so the loop carries no test it can skip.
template <bool attacking, bool releasing, bool stereo>
int renderSpan(Playhead& head, const Span& span, int from, int count, bool& finished) noexcept
{
    for (int k = 0; k < count; ++k)
    {
        const auto i = static_cast<int>(head.position);
        if (i >= span.lastReadable)
        {
            finished = true;
            return k;
        }

        const auto frac = static_cast<float>(head.position - i);
        const auto left = span.left[i] + frac * (span.left[i + 1] - span.left[i]);
        const auto right = span.right[i] + frac * (span.right[i + 1] - span.right[i]);

        // The one-pole low-pass as y = y x keep + x x coefficient: only one multiply and one add
        // stand between one sample's state and the next.
        head.toneLeft = head.toneLeft * span.toneKeep + left * span.toneCoefficient;
        head.toneRight = head.toneRight * span.toneKeep + right * span.toneCoefficient;

        ++head.age;
        auto gain = span.level * head.decay;
        if constexpr (attacking)
            gain *= static_cast<float>(head.age) / span.attackSamples;
        if constexpr (releasing)
            gain *= head.release;

        span.outLeft[from + k] += head.toneLeft * gain;
        if constexpr (stereo)
            span.outRight[from + k] += head.toneRight * gain;

        head.position += span.ratio;

        if constexpr (releasing)
        {
            head.release *= span.releaseCoefficient;
            if (head.release < voiceconstants::releaseSilenceLevel)
            {
                finished = true;
                return k + 1;
            }
        }

        head.decay *= span.decayCoefficient;
    }
    return count;
}

int renderSpan(Playhead& head, const Span& span, int from, int count, bool attacking, bool releasing,
               bool& finished) noexcept
{
    const auto stereo = span.outRight != nullptr;
    const auto variant = (attacking ? 4 : 0) + (releasing ? 2 : 0) + (stereo ? 1 : 0);
    switch (variant)
    {
        case 0: return renderSpan<false, false, false>(head, span, from, count, finished);
        case 1: return renderSpan<false, false, true>(head, span, from, count, finished);
        case 2: return renderSpan<false, true, false>(head, span, from, count, finished);
        case 3: return renderSpan<false, true, true>(head, span, from, count, finished);
        case 4: return renderSpan<true, false, false>(head, span, from, count, finished);
        case 5: return renderSpan<true, false, true>(head, span, from, count, finished);
        case 6: return renderSpan<true, true, false>(head, span, from, count, finished);
        default: return renderSpan<true, true, true>(head, span, from, count, finished);
    }
}
} // namespace

LumenharpVoice::LumenharpVoice(const SampleBank& sampleBank, const VoiceParameters& voiceParameters)
    : bank(sampleBank), parameters(voiceParameters)
{
}

bool LumenharpVoice::canPlaySound(juce::SynthesiserSound* sound)
{
    return dynamic_cast<LumenharpSound*>(sound) != nullptr;
}

void LumenharpVoice::startNote(int midiNoteNumber, float velocity, juce::SynthesiserSound*,
                               int currentPitchWheelPosition)
{
    currentSample = &bank.sampleForNote(midiNoteNumber);
    currentNote = midiNoteNumber;
    pitchWheelPosition = currentPitchWheelPosition;

    playPosition = 0.0;
    samplesSinceStart = 0;
    releaseLevel = 1.0f;
    toneState[0] = toneState[1] = 0.0f;
    releasing = false;

    const auto sensitivity = unitRange(parameters.velocitySensitivity.load());
    const auto exponent = vc::velocityExponentAtZeroDynamics
                          - vc::velocityExponentRange * unitRange(parameters.dynamics.load());
    const auto curved = std::pow(std::max(velocity, vc::minimumVelocity), exponent);
    velocityGain = 1.0f + sensitivity * (curved - 1.0f);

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

    const auto seconds = vc::releaseSecondsAtZeroDamping
                         - vc::releaseSecondsRange * unitRange(parameters.damping.load());
    const auto samples = std::max(1.0f, static_cast<float>(getSampleRate()) * seconds);
    releaseCoefficient = std::exp(-1.0f / samples);
    releasing = true;
}

void LumenharpVoice::pitchWheelMoved(int newPitchWheelValue)
{
    pitchWheelPosition = newPitchWheelValue;
    updatePitchRatio();
}

void LumenharpVoice::controllerMoved(int, int) {}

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

    const auto target = vc::referenceFrequency
                        * std::pow(2.0, (currentNote + bend - vc::referenceNote) / vc::semitonesPerOctave);
    pitchRatio = (currentSample->sampleRate / playbackRate) * (target / currentSample->rootFrequency);
}

const LumenharpVoice::Coefficients& LumenharpVoice::coefficientsFor(float damping, float hardness, float rate) noexcept
{
    auto& c = coefficients;
    if (damping == c.damping && hardness == c.hardness && rate == c.rate)
        return c;

    c.damping = damping;
    c.hardness = hardness;
    c.rate = rate;

    const auto undamped = 1.0f - damping;
    const auto decaySeconds = vc::decayMinimumSeconds + vc::decaySecondsRange * undamped * undamped;
    c.decay = std::exp(-1.0f / std::max(1.0f, decaySeconds * rate));

    const auto softness = 1.0f - hardness;
    c.attackSamples = std::max(1.0f, (vc::attackMinimumSeconds + vc::attackSecondsRange * softness * softness) * rate);

    const auto cutoff = vc::toneCutoffMinimumHz + vc::toneCutoffRangeHz * std::pow(hardness, vc::toneCutoffCurve);
    c.tone = 1.0f - std::exp(-vc::twoPi * cutoff / rate);
    return c;
}

void LumenharpVoice::startCutFade() noexcept
{
    if (currentSample == nullptr)
        return;

    const auto rate = static_cast<float>(getSampleRate());
    const auto& c = coefficientsFor(unitRange(parameters.damping.load()), unitRange(parameters.malletHardness.load()), rate);

    // The level the note would have had on its next sample.
    const auto attack = std::min(1.0f, static_cast<float>(samplesSinceStart + 1) / c.attackSamples);
    const auto decay = std::pow(c.decay, static_cast<float>(samplesSinceStart));
    const auto level = attack * velocityGain * vc::voiceHeadroom * decay * (releasing ? releaseLevel : 1.0f);

    // A free slot, or else the one that has faded furthest.
    auto* slot = &cutFades[0];
    for (auto& fade : cutFades)
        if (fade.sample == nullptr || fade.levelStep * fade.remaining < slot->levelStep * slot->remaining)
            slot = &fade;

    const auto length = std::max(1, static_cast<int>(std::lround(vc::cutFadeSeconds * rate)));
    *slot = { currentSample, playPosition,     pitchRatio, toneState[0], toneState[1], c.tone,
              level / static_cast<float>(length), length };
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
            outLeft[k] += fade.toneLeft * gain;
            if (outRight != nullptr)
                outRight[k] += fade.toneRight * gain;
            fade.position += fade.ratio;
        }

        fade.remaining -= k;
        if (fade.remaining <= 0)
            fade.sample = nullptr;
    }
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

    const auto& c = coefficientsFor(unitRange(parameters.damping.load()), unitRange(parameters.malletHardness.load()),
                                    static_cast<float>(getSampleRate()));

    // The decay is taken from the note's age, so it continues smoothly when damping moves mid-note.
    Playhead head { playPosition, samplesSinceStart, releaseLevel,
                    std::pow(c.decay, static_cast<float>(samplesSinceStart)), toneState[0], toneState[1] };
    const Span span { recording.getReadPointer(0), recording.getReadPointer(1), recording.getNumSamples() - 1,
                      output.getWritePointer(0, startSample), outRight, pitchRatio, velocityGain * vc::voiceHeadroom,
                      c.attackSamples, c.tone, 1.0f - c.tone, c.decay, releaseCoefficient };

    // The mallet's ramp covers the ages n with n < attackSamples; after it the level is flat.
    const auto lastAttackAge = static_cast<std::int64_t>(std::ceil(c.attackSamples)) - 1;
    auto finished = false;
    for (int done = 0; done < numSamples && ! finished;)
    {
        const auto attacking = head.age < lastAttackAge;
        const auto count = attacking ? static_cast<int>(std::min<std::int64_t>(numSamples - done, lastAttackAge - head.age))
                                     : numSamples - done;
        done += renderSpan(head, span, done, count, attacking, releasing, finished);
    }

    playPosition = head.position;
    samplesSinceStart = head.age;
    releaseLevel = head.release;
    toneState[0] = head.toneLeft;
    toneState[1] = head.toneRight;

    if (finished)
        endNote();
}
} // namespace lumenharp
