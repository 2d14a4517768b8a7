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
    if (std::abs(target - from) <= ec::delaySlewLimit * static_cast<float>(motion.slewLength))
    {
        delaySamples.setTargetValue(target);
        return;
    }
    delaySamples.setCurrentAndTargetValue(from);
    motion.crossFadeDelay = target;
    motion.crossFadeLeft = motion.crossFadeLength;
}

// Samples whose read points are worked out together before the lines are read and written.
constexpr int stretchLength = 64;

// a + 0 x (b - a), the interpolation at the weight 0: a itself whenever a is a finite number
// other than zero and b is finite, so that the echo need not wait for the subtraction and the
// multiplication; a zero, whose sign the sum may change, and an infinity take the sum.
inline float onTheSample(float a, float b) noexcept
{
    constexpr float weightOfTheNext = 0.0f; // the read point's fraction: it lies on a sample
    return a != 0.0f && std::isfinite(a) && std::isfinite(b) ? a : a + weightOfTheNext * (b - a);
}

// The held echo exactly one sample behind the write point, as a delay time below 1 ms leaves the
// lines running under a muted echo: the read point lands on the sample written last, with the
// interpolation's weight 0 on the one after it. The same results as below, but the sample
// written last is kept at hand instead of being read back from the line, which would make every
// sample wait for the one before it to reach memory and return.
void runOneSampleBehind(float* outLeft, float* outRight, int n, float* lineLeft, float* lineRight, int length,
                        int& writePosition, float wet) noexcept
{
    const auto last = static_cast<size_t>(writePosition == 0 ? length - 1 : writePosition - 1);
    auto previousLeft = lineLeft[last], previousRight = lineRight[last];
    auto position = static_cast<size_t>(writePosition);
    const auto end = static_cast<size_t>(length);
    for (int k = 0; k < n; ++k)
    {
        const auto echoLeft = onTheSample(previousLeft, lineLeft[position]);
        const auto echoRight = onTheSample(previousRight, lineRight[position]);
        const auto inLeft = outLeft[k];
        const auto inRight = outRight[k];
        previousLeft = lineLeft[position] = inLeft + ec::delayFeedback * echoRight;
        previousRight = lineRight[position] = inRight + ec::delayFeedback * echoLeft;
        outLeft[k] = inLeft + wet * echoLeft;
        outRight[k] = inRight + wet * echoRight;
        if (++position == end)
            position = 0;
    }
    writePosition = static_cast<int>(position);
}

// The held echo: the same read point, interpolation and feedback as echoAt() and the loop of
// process() give with nothing moving, arranged for speed. A stretch's read points are worked out
// first, in a loop of plain arithmetic the compiler runs on several samples at once (the read
// point is never negative there, so its floor is its integer part); then the lines are read and
// written sample by sample, in order, as before.
void runHeld(float* outLeft, float* outRight, int n, std::vector<float>& left, std::vector<float>& right,
             int& writePosition, float delay, float wet) noexcept
{
    const auto length = static_cast<int>(left.size());
    const auto lengthAsFloat = static_cast<float>(length);
    auto* lineLeft = left.data();
    auto* lineRight = right.data();
    if (delay == 1.0f)
    {
        runOneSampleBehind(outLeft, outRight, n, lineLeft, lineRight, length, writePosition, wet);
        return;
    }

    for (int start = 0; start < n;)
    {
        // A stretch ends where the write point wraps, so that within it the write point is a count.
        const auto count = std::min({ stretchLength, n - start, length - writePosition });
        int first[stretchLength], second[stretchLength];
        float fraction[stretchLength];
        for (int k = 0; k < count; ++k)
        {
            auto readPoint = static_cast<float>(writePosition + k) - delay;
            readPoint = readPoint < 0.0f ? readPoint + lengthAsFloat : readPoint; // the delay is below the length
            const auto whole = static_cast<int>(readPoint);
            fraction[k] = readPoint - static_cast<float>(whole);
            const auto i0 = whole >= length ? whole - length : whole;
            first[k] = i0;
            second[k] = i0 + 1 == length ? 0 : i0 + 1;
        }

        for (int k = 0; k < count; ++k)
        {
            const auto i = start + k;
            const auto a = static_cast<size_t>(first[k]), b = static_cast<size_t>(second[k]);
            const auto frac = fraction[k];
            const auto echoLeft = lineLeft[a] + frac * (lineLeft[b] - lineLeft[a]);
            const auto echoRight = lineRight[a] + frac * (lineRight[b] - lineRight[a]);
            const auto inLeft = outLeft[i];
            const auto inRight = outRight[i];
            lineLeft[writePosition] = inLeft + ec::delayFeedback * echoRight;
            lineRight[writePosition] = inRight + ec::delayFeedback * echoLeft;
            outLeft[i] = inLeft + wet * echoLeft;
            outRight[i] = inRight + wet * echoRight;
            ++writePosition;
        }
        if (writePosition == length)
            writePosition = 0;
        start += count;
    }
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

    if (! delaySamples.isSmoothing() && motion.crossFadeLeft == 0 && ! motion.echoLevel.isSmoothing())
    {
        runHeld(outLeft, outRight, n, left, right, writePosition, delaySamples.getTargetValue(),
                motion.echoLevel.getTargetValue());
        return;
    }

    for (int k = 0; k < n; ++k)
    {
        const auto inLeft = outLeft[k];
        const auto inRight = outRight[k];

        auto echo = echoAt(left, right, length, writePosition, delaySamples.getNextValue());
        if (motion.crossFadeLeft > 0)
        {
            const auto next = echoAt(left, right, length, writePosition, motion.crossFadeDelay);
            const auto share = static_cast<float>(motion.crossFadeLength - --motion.crossFadeLeft)
                               / static_cast<float>(motion.crossFadeLength);
            echo = { echo.left + share * (next.left - echo.left), echo.right + share * (next.right - echo.right) };
            if (motion.crossFadeLeft == 0)
                delaySamples.setCurrentAndTargetValue(motion.crossFadeDelay);
        }
        const auto wet = motion.echoLevel.getNextValue();

        left[static_cast<size_t>(writePosition)] = inLeft + ec::delayFeedback * echo.right;
        right[static_cast<size_t>(writePosition)] = inRight + ec::delayFeedback * echo.left;

        outLeft[k] = inLeft + wet * echo.left;
        outRight[k] = inRight + wet * echo.right;

        if (++writePosition == length)
            writePosition = 0;
    }
}
} // namespace lumenharp::delay
