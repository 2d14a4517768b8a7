#include "voice/FrameReader.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumenharp::framereader
{
namespace
{
// The fraction to interpolate with is the position's upper 24 fraction bits: all a float's
// mantissa holds, and small enough to convert as a signed 32-bit integer.
constexpr int fractionShift = 8;
constexpr std::uint32_t fractionMask = 0xFFFFFF;
constexpr float fractionUnit = 0x1p-24f;

float fractionOf(std::uint64_t phase) noexcept
{
    return static_cast<float>(static_cast<std::int32_t>((phase >> fractionShift) & fractionMask)) * fractionUnit;
}

std::size_t frameOf(std::uint64_t phase) noexcept { return static_cast<std::size_t>(phase >> phaseFrameShift); }
} // namespace

std::uint64_t readPlain(const float* left, const float* right, std::uint64_t phase, std::uint64_t step, float scale,
                        float* outLeft, float* outRight, int count) noexcept
{
    for (int k = 0; k < count; ++k)
    {
        const auto i = frameOf(phase);
        const auto frac = fractionOf(phase);
        outLeft[k] = (left[i] + frac * (left[i + 1] - left[i])) * scale;
        outRight[k] = (right[i] + frac * (right[i + 1] - right[i])) * scale;
        phase += step;
    }
    return phase;
}

std::uint64_t read(const float* left, const float* right, std::uint64_t phase, std::uint64_t step, float scale,
                   float* outLeft, float* outRight, int count) noexcept
{
    int k = 0;
#if defined(__SSE2__)
    // Four samples at a time. Each frame pair is one 8-byte load per channel; a transpose turns
    // the four [left i, left i+1] and [right i, right i+1] pairs into one vector per term, and the
    // interpolation runs across the four samples with the same operations as the plain loop.
    // The fractions step in 32-bit lanes, whose wrap-around matches the 64-bit position's low word.
    const auto laneStep = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(step * 4)));
    auto lowWords = _mm_setr_epi32(static_cast<int>(static_cast<std::uint32_t>(phase)),
                                   static_cast<int>(static_cast<std::uint32_t>(phase + step)),
                                   static_cast<int>(static_cast<std::uint32_t>(phase + 2 * step)),
                                   static_cast<int>(static_cast<std::uint32_t>(phase + 3 * step)));
    const auto mask = _mm_set1_epi32(static_cast<int>(fractionMask));
    const auto unit = _mm_set1_ps(fractionUnit);
    const auto scaleVector = _mm_set1_ps(scale);

    const auto pair = [](const float* frames, std::size_t i) {
        return _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(frames + i));
    };

    for (; k + 4 <= count; k += 4)
    {
        const auto i0 = frameOf(phase), i1 = frameOf(phase + step), i2 = frameOf(phase + 2 * step),
                   i3 = frameOf(phase + 3 * step);
        phase += 4 * step;

        // Rows [left i, right i, left i+1, right i+1] for the four samples.
        auto r0 = _mm_unpacklo_ps(pair(left, i0), pair(right, i0));
        auto r1 = _mm_unpacklo_ps(pair(left, i1), pair(right, i1));
        auto r2 = _mm_unpacklo_ps(pair(left, i2), pair(right, i2));
        auto r3 = _mm_unpacklo_ps(pair(left, i3), pair(right, i3));
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3); // now left i, right i, left i+1, right i+1 across samples

        const auto frac =
            _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(lowWords, fractionShift), mask)), unit);
        lowWords = _mm_add_epi32(lowWords, laneStep);

        const auto l = _mm_mul_ps(_mm_add_ps(r0, _mm_mul_ps(frac, _mm_sub_ps(r2, r0))), scaleVector);
        const auto r = _mm_mul_ps(_mm_add_ps(r1, _mm_mul_ps(frac, _mm_sub_ps(r3, r1))), scaleVector);
        _mm_storeu_ps(outLeft + k, l);
        _mm_storeu_ps(outRight + k, r);
    }
#endif
    return readPlain(left, right, phase, step, scale, outLeft + k, outRight + k, count - k);
}
} // namespace lumenharp::framereader
