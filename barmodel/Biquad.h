#pragma once

#include <cmath>

namespace lumenharp::recordings
{
// A biquad run from rest, in the form of the audio-EQ cookbook.
struct Biquad
{
    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    double process(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

namespace biquadDetail
{
inline constexpr double pi = 3.14159265358979323846;
}

// Constant peak gain: 1 at hz.
inline Biquad bandPass(double hz, double q, double sampleRate)
{
    const double w0 = 2.0 * biquadDetail::pi * hz / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    return { alpha / a0, 0.0, -alpha / a0, -2.0 * std::cos(w0) / a0, (1.0 - alpha) / a0 };
}

inline Biquad highPass(double hz, double q, double sampleRate)
{
    const double w0 = 2.0 * biquadDetail::pi * hz / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double side = (1.0 + std::cos(w0)) / 2.0 / a0;
    return { side, -2.0 * side, side, -2.0 * std::cos(w0) / a0, (1.0 - alpha) / a0 };
}

inline Biquad lowPass(double hz, double q, double sampleRate)
{
    const double w0 = 2.0 * biquadDetail::pi * hz / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double side = (1.0 - std::cos(w0)) / 2.0 / a0;
    return { side, 2.0 * side, side, -2.0 * std::cos(w0) / a0, (1.0 - alpha) / a0 };
}

// The Q's of the two sections of a fourth-order Butterworth filter: 1 / (2 cos(pi / 8)) and
// 1 / (2 cos(3 pi / 8)).
inline constexpr double butterworthQs[] = { 0.54119610014619701, 1.3065629648763766 };
} // namespace lumenharp::recordings
