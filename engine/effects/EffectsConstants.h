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
// A moved brightness or timbre glides there in a straight line over 20 ms, sample by sample:
// brightness is the exponent of the cut-off, so its glide is a glide in log-frequency.
inline constexpr double toneGlideSeconds = 0.02;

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
// A small move of the delay time slews the read point over the glide, bending the echoes by at
// most a semitone (2^(1/12) - 1 of their speed); a larger one would race the read point through
// the line, so it cross-fades from the old read point to the new one over 30 ms instead.
inline constexpr float delaySlewLimit = 0.0594631f;
inline constexpr double delayCrossFadeSeconds = 0.03;
// The echo comes in and goes out (at 1 ms) as a level gliding over 20 ms.
inline constexpr double echoLevelGlideSeconds = 0.02;

// Reverb: a large room whose damping follows the voices' damping from 0.25 to 0.70.
inline constexpr float reverbRoomSize = 0.76f;
inline constexpr float reverbDampingBase = 0.25f;
inline constexpr float reverbDampingRange = 0.45f;
inline constexpr float reverbDryLevel = 1.0f;
// Stereo spread 1.515 and above gives the reverb its full width.
inline constexpr float reverbWidthPerSpread = 0.66f;

// Width: a moved stereo spread glides the side gain in a straight line over 20 ms.
inline constexpr double widthGlideSeconds = 0.02;

// Output: dynamics sets the gain from -5 dB to -1.5 dB before a tanh saturation whose ceiling
// is 0.94, so the instrument can never reach full scale.
inline constexpr float outputGainMinimumDb = -5.0f;
inline constexpr float outputGainRangeDb = 3.5f;
inline constexpr float silenceDb = -100.0f;
inline constexpr float saturationDrive = 1.12f;
inline constexpr float outputCeiling = 0.94f;
// A moved dynamics glides the gain over 20 ms, in equal steps of decibels.
inline constexpr double outputGlideSeconds = 0.02;

// Silence: once no voice has sounded for as long as the tails take to fall below -120 dBFS, the
// chain stops and writes exact zeros until the next note. The tails are timed, not measured: the
// room's rounding keeps a floor of its own (near -108 dBFS at a reverb mix of 0.5) that never dies.
// A tail starts at +20 dBFS at most (24 voices into a full room). The room's longest comb, 37 ms,
// loses 0.79 dB a pass, 21 dB a second: 8 s take it down 170 dB. Each echo returns 10.2 dB below
// the one before: 14 of them take it down 143 dB.
inline constexpr double roomTailSeconds = 8.0;
inline constexpr double echoTailRepeats = 14.0;

// The reverb's room: the framework's reverb rebuilt, so these are that reverb's own numbers.
namespace room
{
// The classic room tunings in samples at 44.1 kHz, scaled to the rate; the right side's lines
// are 23 samples longer, which decorrelates the two sides.
inline constexpr int combTunings[] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
inline constexpr int allPassTunings[] = { 556, 441, 341, 225 };
inline constexpr int rightSideSpread = 23;
inline constexpr int tuningRate = 44100;

// The wet level is scaled by 3 and the dry level by 2; the input enters the combs at 0.015.
inline constexpr float wetScale = 3.0f;
inline constexpr float dryScale = 2.0f;
inline constexpr float fixedInputGain = 0.015f;
// A freeze mode of 0.5 and above holds the room's sound: no input, no damping, full feedback.
inline constexpr float frozenThreshold = 0.5f;
// Damping 0 to 1 becomes 0 to 0.4 in the combs; room size 0 to 1 a comb feedback of 0.7 to 0.98.
inline constexpr float dampingScale = 0.4f;
inline constexpr float roomScale = 0.28f;
inline constexpr float roomOffset = 0.7f;
inline constexpr float allPassFeedback = 0.5f;
// Gains, damping and feedback glide to new values over 10 ms.
inline constexpr double glideSeconds = 0.01;
} // namespace room
} // namespace lumenharp::effectsconstants
