#include "engine/effects/OutputStage.h"

#include "engine/effects/EffectsConstants.h"
#include "engine/effects/Saturation.h"

#include <algorithm>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace lumenharp::output
{
namespace ec = effectsconstants;

namespace
{
inline float shape(float x, float gain) noexcept
{
    return saturation::tanh(x * gain * ec::saturationDrive) * ec::outputCeiling;
}

#if defined(__SSE2__)
// shape() on four samples at once, every operation the scalar one, so every result is too: the
// compiler's own vectorisation of it spends half its instructions on the limits and the
// selections, which the processor's minimum, maximum and masks do in one each.
inline __m128 shapeFour(__m128 x, __m128 gain) noexcept
{
    namespace st = saturation;
    const auto driven = _mm_mul_ps(_mm_mul_ps(x, gain), _mm_set1_ps(ec::saturationDrive));
    // std::max(v, -limit) and std::min(v, limit), operand order and all (a NaN passes through).
    const auto clamped = _mm_min_ps(_mm_set1_ps(st::tanhLimit), _mm_max_ps(_mm_set1_ps(-st::tanhLimit), driven));
    const auto x2 = _mm_mul_ps(clamped, clamped);

    auto numerator = _mm_set1_ps(st::tanhNumerator[0]);
    for (std::size_t i = 1; i < std::size(st::tanhNumerator); ++i)
        numerator = _mm_add_ps(_mm_mul_ps(numerator, x2), _mm_set1_ps(st::tanhNumerator[i]));
    numerator = _mm_mul_ps(numerator, clamped);
    auto denominator = _mm_set1_ps(st::tanhDenominator[0]);
    for (std::size_t i = 1; i < std::size(st::tanhDenominator); ++i)
        denominator = _mm_add_ps(_mm_mul_ps(denominator, x2), _mm_set1_ps(st::tanhDenominator[i]));
    const auto quotient = _mm_div_ps(numerator, denominator);

    const auto magnitude = _mm_and_ps(driven, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
    const auto linear = _mm_cmplt_ps(magnitude, _mm_set1_ps(st::tanhLinearBelow));
    const auto shaped = _mm_or_ps(_mm_and_ps(linear, driven), _mm_andnot_ps(linear, quotient));
    return _mm_mul_ps(shaped, _mm_set1_ps(ec::outputCeiling));
}
#endif

// The held gain on one channel.
void shapeHeld(float* samples, int n, float gain) noexcept
{
    int k = 0;
#if defined(__SSE2__)
    const auto gains = _mm_set1_ps(gain);
    for (; k + 4 <= n; k += 4)
        _mm_storeu_ps(samples + k, shapeFour(_mm_loadu_ps(samples + k), gains));
#endif
    for (; k < n; ++k)
        samples[k] = shape(samples[k], gain);
}

// While the gain glides, its values are worked out for a stretch of this many samples at a time
// and shared by every channel.
constexpr int stretchLength = 64;
} // namespace

float gainFor(float dynamics) noexcept
{
    return juce::Decibels::decibelsToGain(dynamics * ec::outputGainRangeDb + ec::outputGainMinimumDb, ec::silenceDb);
}

void prepare(Glide& gain, double sampleRate) noexcept { gain.reset(sampleRate, ec::outputGlideSeconds); }

void settle(Glide& gain, float dynamics) noexcept { gain.setCurrentAndTargetValue(gainFor(dynamics)); }

void process(juce::AudioBuffer<float>& buffer, Glide& gain, float dynamics) noexcept
{
    gain.setTargetValue(gainFor(dynamics));
    const auto channels = buffer.getNumChannels();
    const auto n = buffer.getNumSamples();

    // Gliding stretches first, then the rest of the block at the held gain.
    auto done = 0;
    while (done < n && gain.isSmoothing())
    {
        const auto count = std::min(stretchLength, n - done);
        float gains[stretchLength];
        for (int k = 0; k < count; ++k)
            gains[k] = gain.getNextValue();
        for (int channel = 0; channel < channels; ++channel)
        {
            auto* samples = buffer.getWritePointer(channel, done);
            for (int k = 0; k < count; ++k)
                samples[k] = shape(samples[k], gains[k]);
        }
        done += count;
    }

    const auto held = gain.getTargetValue();
    for (int channel = 0; channel < channels; ++channel)
        shapeHeld(buffer.getWritePointer(channel, done), n - done, held);
}
} // namespace lumenharp::output
