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

void LumenharpVoice::endNote() noexcept
{
    clearCurrentNote();
    releasing = false;
    currentSample = nullptr;
    playPosition = 0.0;
}

void LumenharpVoice::renderNextBlock(juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (currentSample == nullptr || numSamples <= 0)
        return;

    const auto* sourceLeft = currentSample->buffer.getReadPointer(0);
    const auto* sourceRight = currentSample->buffer.getReadPointer(1);
    const auto length = currentSample->buffer.getNumSamples();

    auto* outLeft = output.getWritePointer(0, startSample);
    auto* outRight = output.getNumChannels() >= 2 ? output.getWritePointer(1, startSample) : nullptr;

    const auto rate = static_cast<float>(getSampleRate());

    const auto undamped = 1.0f - unitRange(parameters.damping.load());
    const auto decaySeconds = vc::decayMinimumSeconds + vc::decaySecondsRange * undamped * undamped;
    const auto decayCoefficient = std::exp(-1.0f / std::max(1.0f, decaySeconds * rate));

    const auto hardness = unitRange(parameters.malletHardness.load());
    const auto softness = 1.0f - hardness;
    const auto attackSamples =
        std::max(1.0f, (vc::attackMinimumSeconds + vc::attackSecondsRange * softness * softness) * rate);

    const auto cutoff = vc::toneCutoffMinimumHz + vc::toneCutoffRangeHz * std::pow(hardness, vc::toneCutoffCurve);
    const auto toneCoefficient = 1.0f - std::exp(-vc::twoPi * cutoff / rate);
    // The low-pass written as y = y x keep + x x coefficient: the same filter, but only one
    // multiply and one add stand between one sample's state and the next.
    const auto toneKeep = 1.0f - toneCoefficient;

    // Taken from the note's age, so the decay continues smoothly when damping moves mid-note.
    auto decay = std::pow(decayCoefficient, static_cast<float>(samplesSinceStart));

    // The loop works on local copies: the output pointers could otherwise alias the voice's own
    // state, and the compiler would store and reload it on every sample.
    auto position = playPosition;
    auto age = samplesSinceStart;
    auto release = releaseLevel;
    auto toneLeft = toneState[0];
    auto toneRight = toneState[1];
    const auto ratio = pitchRatio;
    const auto level = velocityGain * vc::voiceHeadroom;
    const auto isReleasing = releasing;
    const auto lastReadable = length - 1;
    auto finished = false;

    int k = 0;
    for (; k < numSamples; ++k)
    {
        const auto i = static_cast<int>(position);
        if (i >= lastReadable)
        {
            finished = true;
            break;
        }

        const auto frac = static_cast<float>(position - i);
        const auto left = sourceLeft[i] + frac * (sourceLeft[i + 1] - sourceLeft[i]);
        const auto right = sourceRight[i] + frac * (sourceRight[i + 1] - sourceRight[i]);

        toneLeft = toneLeft * toneKeep + left * toneCoefficient;
        toneRight = toneRight * toneKeep + right * toneCoefficient;

        ++age;
        const auto ageSamples = static_cast<float>(age);
        const auto attack = ageSamples < attackSamples ? ageSamples / attackSamples : 1.0f;
        const auto gain = attack * level * decay * release;

        outLeft[k] += toneLeft * gain;
        if (outRight != nullptr)
            outRight[k] += toneRight * gain;

        position += ratio;

        if (isReleasing)
        {
            release *= releaseCoefficient;
            if (release < vc::releaseSilenceLevel)
            {
                finished = true;
                break;
            }
        }

        decay *= decayCoefficient;
    }

    playPosition = position;
    samplesSinceStart = age;
    releaseLevel = release;
    toneState[0] = toneLeft;
    toneState[1] = toneRight;

    if (finished)
        endNote();
}
} // namespace lumenharp
