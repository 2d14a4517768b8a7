/*
 * Adds a stereo ping-pong echo to a block in place, reading two circular lines behind a shared
 * write point. The caller keeps the lines, the write position, the smoother and the Motion from
 * one block to the next. Glide lengths have to be set by prepare() and the starting values by
 * settle() before process() runs. Each block then picks one target delay and level, and each
 * sample reads the echo, writes the lines and mixes the output.
 */
#include "engine/effects/DelayStage.h"

#include "engine/effects/EffectsConstants.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::delay
{
namespace ec = effectsconstants;

namespace
{
struct Echo
{
    float left, right;
};

// Both lines read `delay` samples behind the write point, between neighbouring samples.
inline Echo echoAt(const std::vector<float>& left, const std::vector<float>& right, int length, int writePosition,
                   float delay) noexcept
{
    // With a length of 8, a write position of 2 and a delay of 4.5, the read point is -2.5, wraps
    // to 5.5 and blends samples 5 and 6 equally.
    auto readPoint = static_cast<float>(writePosition) - delay;
    while (readPoint < 0.0f)
        readPoint += static_cast<float>(length);

    // The read point lies in 0..length (rounding can land it exactly on the end), so one
    // compare wraps it; the same indices as taking them modulo the length.
    auto i0 = static_cast<int>(readPoint);
    if (i0 >= length)
        i0 -= length;
    const auto i1 = i0 + 1 == length ? 0 : i0 + 1;
    const auto frac = readPoint - std::floor(readPoint);
    const auto a = static_cast<size_t>(i0), b = static_cast<size_t>(i1);
    return { left[a] + frac * (left[b] - left[a]), right[a] + frac * (right[b] - right[a]) };
}

// A new delay from the block on: slewed when the read point can get there within the glide at
// no more than a semitone's bend, cross-faded otherwise. A cross-fade runs to its end; the delay
// asked for meanwhile is taken up by the first block after it.
void moveTo(float target, DelaySmoother& delaySamples, Motion& motion) noexcept
{
    if (motion.crossFadeLeft > 0 || target == delaySamples.getTargetValue())
        return;
    const auto from = delaySamples.getCurrentValue();
    // At 48 kHz the glide is about 1680 samples, so moves of up to roughly 100 samples (2 ms)
    // slew.
    if (std::abs(target - from) <= ec::delaySlewLimit * static_cast<float>(motion.slewLength))
    {
        delaySamples.setTargetValue(target);
        return;
    }
    // Stops a slew still under way, so the old read point holds its delay while the new one fades
    // in.
    delaySamples.setCurrentAndTargetValue(from);
    motion.crossFadeDelay = target;
    motion.crossFadeLeft = motion.crossFadeLength;
}
} // namespace

int lineLengthFor(double sampleRate) noexcept
{
    return std::max(ec::minimumDelayLineLength, static_cast<int>(std::ceil(ec::delayLineSeconds * sampleRate)));
}

int glideLengthFor(double sampleRate) noexcept
{
    return static_cast<int>(std::floor(ec::delayGlideSeconds * sampleRate));
}

Setting settingFor(float delayTimeMs, double sampleRate, int lineLength) noexcept
{
    if (delayTimeMs < ec::minimumDelayMs)
        return { 1.0f, 0.0f };
    const auto requested = static_cast<float>(sampleRate) * (delayTimeMs * ec::millisecondsToSeconds);
    // At least one sample, because the echo is read before the write: at a delay of 0 the slot
    // still holds the line's oldest sample.
    return { requested < 1.0f ? 1.0f : std::min(static_cast<float>(lineLength - ec::delayGuardSamples), requested),
             ec::delayWetLevel };
}

float heading(const DelaySmoother& delaySamples, const Motion& motion) noexcept
{
    // During a cross-fade the smoother's target is still the old delay, where moveTo() parked it.
    return motion.crossFadeLeft > 0 ? motion.crossFadeDelay : delaySamples.getTargetValue();
}

void prepare(DelaySmoother& delaySamples, Motion& motion, double sampleRate) noexcept
{
    motion.slewLength = glideLengthFor(sampleRate);
    // An int here counts steps, whereas the echo level's reset below takes a rate and seconds.
    delaySamples.reset(motion.slewLength);
    // With a length of 0 no fade would ever start, and a large move would never reach its new
    // delay.
    motion.crossFadeLength = std::max(1, static_cast<int>(std::lround(ec::delayCrossFadeSeconds * sampleRate)));
    motion.echoLevel.reset(sampleRate, ec::echoLevelGlideSeconds);
}

void settle(DelaySmoother& delaySamples, Motion& motion, float delayTimeMs, double sampleRate, int lineLength) noexcept
{
    const auto setting = settingFor(delayTimeMs, sampleRate, lineLength);
    delaySamples.setCurrentAndTargetValue(setting.delaySamples);
    motion.echoLevel.setCurrentAndTargetValue(setting.echoLevel);
    motion.crossFadeLeft = 0;
}

void process(juce::AudioBuffer<float>& buffer, std::vector<float>& left, std::vector<float>& right,
             int& writePosition, DelaySmoother& delaySamples, Motion& motion, float delayTimeMs,
             double sampleRate) noexcept
{
    const auto length = static_cast<int>(left.size());
    const auto setting = settingFor(delayTimeMs, sampleRate, length);
    moveTo(setting.delaySamples, delaySamples, motion);
    motion.echoLevel.setTargetValue(setting.echoLevel);

    auto* outLeft = buffer.getWritePointer(0);
    auto* outRight = buffer.getWritePointer(1);
    const auto n = buffer.getNumSamples();

    for (int k = 0; k < n; ++k)
    {
        const auto inLeft = outLeft[k];
        const auto inRight = outRight[k];

        auto echo = echoAt(left, right, length, writePosition, delaySamples.getNextValue());
        if (motion.crossFadeLeft > 0)
        {
            const auto next = echoAt(left, right, length, writePosition, motion.crossFadeDelay);
            // The countdown drops first, so a fade of 1440 samples runs from 1/1440 to exactly 1,
            // and the smoother can then jump to the new delay without a step.
            const auto share = static_cast<float>(motion.crossFadeLength - --motion.crossFadeLeft)
                               / static_cast<float>(motion.crossFadeLength);
            echo = { echo.left + share * (next.left - echo.left), echo.right + share * (next.right - echo.right) };
            if (motion.crossFadeLeft == 0)
                delaySamples.setCurrentAndTargetValue(motion.crossFadeDelay);
        }
        const auto wet = motion.echoLevel.getNextValue();

        // Feedback ignores the wet level, so a muted echo keeps circulating. A lone 1.0 on the
        // left returns there at 0.19, then on the right at 0.31 x 0.19 = 0.0589.
        left[static_cast<size_t>(writePosition)] = inLeft + ec::delayFeedback * echo.right;
        right[static_cast<size_t>(writePosition)] = inRight + ec::delayFeedback * echo.left;

        outLeft[k] = inLeft + wet * echo.left;
        outRight[k] = inRight + wet * echo.right;

        if (++writePosition == length)
            writePosition = 0;
    }
}
} // namespace lumenharp::delay
