#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace lumenharp::saturation
{
// Past this point the quotient has reached 1 to float precision.
inline constexpr float tanhLimit = 7.90531110763549805f;
// Below this tanh(x) equals x to float precision.
inline constexpr float tanhLinearBelow = 0.0004f;
// Odd numerator and even denominator of a minimax rational fit on [-limit, limit], highest power
// first: a polynomial in x^2 each, the numerator then multiplied by x.
inline constexpr float tanhNumerator[] = { -2.76076847742355e-16f, 2.00018790482477e-13f, -8.60467152213735e-11f,
                                           5.12229709037114e-08f,  1.48572235717979e-05f, 6.37261928875436e-04f,
                                           4.89352455891786e-03f };
inline constexpr float tanhDenominator[] = { 1.19825839466702e-06f, 1.18534705686654e-04f, 2.26843463243900e-03f,
                                             4.89352518554385e-03f };

// The hyperbolic tangent as a rational function of x: within 4e-7 of tanh everywhere (a few
// steps of the last bit near full scale, far below anything a 24-bit output can show), never
// above 1 in magnitude, and plain arithmetic that the compiler can run on several samples at
// once, where a library tanh costs more than the whole reverb.
inline float tanh(float x) noexcept
{
    const auto clamped = std::min(std::max(x, -tanhLimit), tanhLimit);
    const auto x2 = clamped * clamped;

    auto numerator = tanhNumerator[0];
    for (std::size_t i = 1; i < std::size(tanhNumerator); ++i)
        numerator = numerator * x2 + tanhNumerator[i];
    numerator *= clamped;

    auto denominator = tanhDenominator[0];
    for (std::size_t i = 1; i < std::size(tanhDenominator); ++i)
        denominator = denominator * x2 + tanhDenominator[i];

    // Both results are worked out and one is picked, which keeps the loop free of branches.
    const auto quotient = numerator / denominator;
    return std::abs(x) < tanhLinearBelow ? x : quotient;
}
} // namespace lumenharp::saturation
