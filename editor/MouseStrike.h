#pragma once

// How the window strikes a bar, whether the mouse presses it or a screen reader does.
namespace lumenharp::strike
{
// Strikes go out on channel 1, all at one velocity (byte 117 of 127): loudness from the mouse
// does not depend on where or how fast a bar is hit.
inline constexpr int channel = 1;
inline constexpr float velocity = 0.92f;
inline constexpr float releaseVelocity = 0.0f;
} // namespace lumenharp::strike
