#pragma once

#include <algorithm>
#include <cmath>

namespace lumenharp::saturation
{
// The hyperbolic tangent as a rational function of x: within 4e-7 of tanh everywhere (a few
// steps of the last bit near full scale, far below anything a 24-bit output can show), never
// above 1 in magnitude, and plain arithmetic that the compiler can run on several samples at
// once, where a library tanh costs more than the whole reverb.
inline float tanh(float x) noexcept
{
    // Past this point the quotient has reached 1 to float precision.
    constexpr float limit = 7.90531110763549805f;
    // Below this tanh(x) equals x to float precision.
    constexpr float linearBelow = 0.0004f;

    const auto clamped = std::min(std::max(x, -limit), limit);
    const auto x2 = clamped * clamped;

    // Odd numerator and even denominator of a minimax rational fit on [-limit, limit].
    auto numerator = -2.76076847742355e-16f;
    numerator = numerator * x2 + 2.00018790482477e-13f;
    numerator = numerator * x2 - 8.60467152213735e-11f;
    numerator = numerator * x2 + 5.12229709037114e-08f;
    numerator = numerator * x2 + 1.48572235717979e-05f;
    numerator = numerator * x2 + 6.37261928875436e-04f;
    numerator = numerator * x2 + 4.89352455891786e-03f;
    numerator *= clamped;

    auto denominator = 1.19825839466702e-06f;
    denominator = denominator * x2 + 1.18534705686654e-04f;
    denominator = denominator * x2 + 2.26843463243900e-03f;
    denominator = denominator * x2 + 4.89352518554385e-03f;

    // Both results are worked out and one is picked, which keeps the loop free of branches.
    const auto quotient = numerator / denominator;
    return std::abs(x) < linearBelow ? x : quotient;
}
} // namespace lumenharp::saturation
