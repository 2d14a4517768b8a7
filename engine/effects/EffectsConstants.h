#pragma once

// Every number that shapes the effects chain, in one place.
namespace lumenharp::effectsconstants
{
// Tone: the mix low-pass sweeps 700 Hz x 25^brightness (700 Hz to 17500 Hz), kept below 0.45 x
// the sample rate so the one-pole stays well-behaved at low rates.
inline constexpr float brightnessMinimumHz = 700.0f;
inline constexpr float brightnessSweep = 25.0f;
inline constexpr double brightnessNyquistFraction = 0.45;
// The split between the body and the ring of the mix sits at 1700 Hz (2 pi x 1700 rad/s).
inline constexpr float splitAngularFrequency = 10681.415f;
// Timbre weighs the band above the split from 0.45 (dark) through 1.2 (default) to 1.95 (bright).
inline constexpr float timbreSlope = 1.5f;
inline constexpr float timbreOffset = -0.55f;

// Delay: 1.25 s of line covers the longest echo (750 ms) at every rate with room to glide.
inline constexpr double delayLineSeconds = 1.25;
inline constexpr int minimumDelayLineLength = 2;
// The read point glides to a new delay time over 35 ms.
inline constexpr double delayGlideSeconds = 0.035;
// Below 1 ms the echo is switched off.
inline constexpr float minimumDelayMs = 1.0f;
inline constexpr float millisecondsToSeconds = 0.001f;
// Each echo returns on the other side at 0.31 of the one before, mixed in at 0.19.
inline constexpr float delayFeedback = 0.31f;
inline constexpr float delayWetLevel = 0.19f;
// The read point stays two samples clear of the write point so interpolation never reads ahead.
inline constexpr int delayGuardSamples = 2;

// Reverb: a large room whose damping follows the voices' damping from 0.25 to 0.70.
inline constexpr float reverbRoomSize = 0.76f;
inline constexpr float reverbDampingBase = 0.25f;
inline constexpr float reverbDampingRange = 0.45f;
inline constexpr float reverbDryLevel = 1.0f;
// Stereo spread 1.515 and above gives the reverb its full width.
inline constexpr float reverbWidthPerSpread = 0.66f;

// Output: dynamics sets the gain from -5 dB to -1.5 dB before a tanh saturation whose ceiling
// is 0.94, so the instrument can never reach full scale.
inline constexpr float outputGainMinimumDb = -5.0f;
inline constexpr float outputGainRangeDb = 3.5f;
inline constexpr float silenceDb = -100.0f;
inline constexpr float saturationDrive = 1.12f;
inline constexpr float outputCeiling = 0.94f;
} // namespace lumenharp::effectsconstants
