#include "IntegerSamples.h"

#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace lumenharp::render::integersamples
{
namespace
{
constexpr double fullScale = std::numeric_limits<int>::max();
constexpr int lowest = std::numeric_limits<int>::min();
constexpr int highest = std::numeric_limits<int>::max();

// The framework's roundToInt: adding 1.5 x 2^52 leaves the value rounded to the nearest integer,
// ties to even, in the low 32 bits of the sum (a NaN leaves 0 there).
int roundedAsTheFrameworkDoes(double value) noexcept
{
    const auto shifted = value + 6755399441055744.0;
    std::uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return static_cast<int>(static_cast<std::uint32_t>(bits));
}

int integerFor(float sample) noexcept
{
    const double wide = sample;
    return wide <= -1.0 ? lowest : (wide >= 1.0 ? highest : roundedAsTheFrameworkDoes(fullScale * wide));
}
} // namespace

void convert(const float* samples, int* integers, int numSamples) noexcept
{
    int k = 0;
#if defined(__SSE2__)
    // Four samples at a time. Between the limits the processor's own conversion, which rounds to
    // the nearest, ties to even, as the framework's sum does; a NaN gives 0 as the sum leaves it.
    const auto scale = _mm_set1_pd(fullScale);
    const auto minusOne = _mm_set1_ps(-1.0f), one = _mm_set1_ps(1.0f);
    const auto lowestValue = _mm_set1_epi32(lowest), highestValue = _mm_set1_epi32(highest);
    for (; k + 4 <= numSamples; k += 4)
    {
        const auto four = _mm_loadu_ps(samples + k);
        const auto low = _mm_cvtpd_epi32(_mm_mul_pd(_mm_cvtps_pd(four), scale));
        const auto high = _mm_cvtpd_epi32(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(four, four)), scale));
        auto result = _mm_unpacklo_epi64(low, high);

        const auto notANumber = _mm_castps_si128(_mm_cmpunord_ps(four, four));
        const auto atOrBelow = _mm_castps_si128(_mm_cmple_ps(four, minusOne));
        const auto atOrAbove = _mm_castps_si128(_mm_cmpge_ps(four, one));
        result = _mm_andnot_si128(notANumber, result);
        result = _mm_or_si128(_mm_and_si128(atOrBelow, lowestValue), _mm_andnot_si128(atOrBelow, result));
        result = _mm_or_si128(_mm_and_si128(atOrAbove, highestValue), _mm_andnot_si128(atOrAbove, result));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(integers + k), result);
    }
#endif
    for (; k < numSamples; ++k)
        integers[k] = integerFor(samples[k]);
}
} // namespace lumenharp::render::integersamples
