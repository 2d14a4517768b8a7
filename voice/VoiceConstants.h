#pragma once

// Every number that shapes a voice's sound, in one place.
namespace lumenharp::voiceconstants
{
inline constexpr int numVoices = 24;

// The pitch wheel's 14-bit range and its rest position; the full throw bends two semitones.
inline constexpr int pitchWheelCentre = 8192;
inline constexpr int pitchWheelMax = 16383;
inline constexpr double pitchBendSemitones = 2.0;

// Equal temperament is anchored on A4 = 440 Hz, MIDI note 69.
inline constexpr double referenceFrequency = 440.0;
inline constexpr int referenceNote = 69;
inline constexpr double semitonesPerOctave = 12.0;

// Velocity curve: the exponent runs from steep (1.85 at dynamics 0) to flat (0.72 at dynamics 1).
inline constexpr float velocityExponentAtZeroDynamics = 1.85f;
inline constexpr float velocityExponentRange = 1.13f;
// A velocity of 0 still sounds a little: it is raised to the curve as 0.001.
inline constexpr float minimumVelocity = 0.001f;

// Release time constant after a note-off: 0.18 s at damping 0 down to 0.035 s at damping 1.
inline constexpr float releaseSecondsAtZeroDamping = 0.18f;
inline constexpr float releaseSecondsRange = 0.145f;
// Below about -62 dB a released note is inaudible under the rest of the mix and frees its voice.
inline constexpr float releaseSilenceLevel = 0.0008f;
// A fresh voice's release factor, replaced by every note-off with tail-off.
inline constexpr float initialReleaseCoefficient = 0.999f;

// A note cut without tail-off (a stolen voice, all notes off) fades out over 2 ms instead of
// stopping dead: long enough that the cut makes no click, short enough to sound as a stop.
inline constexpr float cutFadeSeconds = 0.002f;
// A voice stolen again while its last cut is still fading keeps both fades going.
inline constexpr int maxCutFades = 2;

// Natural decay time constant: 0.1 s + 4.2 s x (1 - damping)^2 (4.3 s undamped).
inline constexpr float decayMinimumSeconds = 0.1f;
inline constexpr float decaySecondsRange = 4.2f;

// Mallet attack ramp: 0.7 ms for the hardest mallet, 32.7 ms for the softest.
inline constexpr float attackMinimumSeconds = 0.0007f;
inline constexpr float attackSecondsRange = 0.032f;

// Per-voice low-pass that follows mallet hardness: 1400 Hz soft to 17900 Hz hard.
inline constexpr float toneCutoffMinimumHz = 1400.0f;
inline constexpr float toneCutoffRangeHz = 16500.0f;
inline constexpr float toneCutoffCurve = 1.65f;
// A moved hardness glides a sounding note's low-pass coefficient there in a straight line over
// 20 ms; the attack is the one the note was struck with.
inline constexpr double toneGlideSeconds = 0.02;

// Velocity shaping the tone (a playing option, 0 by default, when none of this applies). A
// full-velocity strike sounds as the plain instrument does at any amount; a softer one, at full
// amount, is quieter, darker and slower in its knock, as a softer stroke of the same mallet is.
// Loudness: the plain curve's level in decibels is multiplied by 1 + amount x 2, so the span
// between soft and hard strikes triples at full amount (8 dB from velocity 40 to 127 becomes 24).
inline constexpr float velocityToneLevelWidening = 2.0f;
// Brightness: the low-pass cut-off falls by this many octaves per unit of velocity below full,
// at full amount (velocity 40 of 127 closes it by 3.1 octaves: 11.4 kHz becomes 1.3 kHz at the
// default hardness).
inline constexpr float velocityToneCutoffOctaves = 4.5f;
// The cut-off never falls below this, so that even the softest strike keeps its fundamental on
// the highest bar (880 Hz) and the knock of a soft stroke is dull, not gone.
inline constexpr float velocityToneLowestCutoffHz = 1000.0f;
// The mallet's contact: the attack ramp lengthens by this many octaves per unit of velocity below
// full, at full amount (velocity 40 of 127 makes it 2.6 times as long).
inline constexpr float velocityToneAttackOctaves = 2.0f;

// Fixed headroom on every voice, so that a full chord stays clear of the output stage.
inline constexpr float voiceHeadroom = 0.82f;
} // namespace lumenharp::voiceconstants
