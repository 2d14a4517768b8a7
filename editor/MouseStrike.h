#pragma once

#include <algorithm>
#include <cmath>

// How the window strikes a bar, whether the mouse presses it or a screen reader does.
namespace lumenharp::strike
{
// Strikes go out on channel 1, all at one velocity (byte 117 of 127): loudness from the mouse
// does not depend on where or how fast a bar is hit.
inline constexpr int channel = 1;
inline constexpr float velocity = 0.92f;
inline constexpr float releaseVelocity = 0.0f;

// Velocity from the mouse (a playing option): a bar sounds fullest struck at its centre and
// thinnest near its ends, over its nodes, so a strike's velocity follows where along the bar the
// pointer lands: 0.3 at either end, rising in a raised cosine to 1.0 at the centre (0.65 a
// quarter of the way along, 0.93 at 40 %). The curve is flat at both ends and at the centre, so
// the pointer's small wobbles there change little.
inline constexpr float endVelocity = 0.3f;
inline constexpr float centreVelocity = 1.0f;

// `along` is the pointer's place along the bar's length, 0 at one end and 1 at the other.
inline float velocityAlongBar(float along)
{
    const auto t = std::clamp(along, 0.0f, 1.0f);
    const auto lift = std::sin(3.14159265f * t);
    return endVelocity + (centreVelocity - endVelocity) * lift * lift;
}
} // namespace lumenharp::strike
