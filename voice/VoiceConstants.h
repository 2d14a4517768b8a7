#pragma once

// Every number that shapes a voice's sound, in one place.
namespace lumenharp::voiceconstants
{
inline constexpr int numVoices = 24;

// The range option's value that plays the concert range's bars (the index of "concert" among
// playing::rangeChoices).
inline constexpr float concertRange = 1.0f;

// The pitch wheel's 14-bit range and its rest position; the full throw bends two semitones.
inline constexpr int pitchWheelCentre = 8192;
inline constexpr int pitchWheelMax = 16383;
inline constexpr double pitchBendSemitones = 2.0;

// Equal temperament is anchored on A4 = 440 Hz, MIDI note 69; the reference pitch option moves A4
// (parameters/PlayingOptions.h) and a scale's pitches are worked out for this one (tuning/).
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

// Velocity shaping the tone (a playing option, 0 by default, when none of this applies). At full
// amount a strike at the pivot velocity sounds as the plain instrument does; a softer one is
// darker and slower in its knock, a harder one brighter and quicker, as a softer or harder stroke
// of the same mallet is. The strike's hardness is amount x sensitivity x (velocity - pivot).
inline constexpr float velocityTonePivot = 0.75f; // MIDI velocity 95, a firm mezzo-forte
// Loudness: the plain curve's level in decibels is multiplied by 1 + amount x 2, so the span
// between soft and hard strikes triples at full amount (8 dB from velocity 40 to 127 becomes 24).
inline constexpr float velocityToneLevelWidening = 2.0f;
// A soft strike: the low-pass cut-off falls by this many octaves per unit of hardness below the
// pivot (velocity 40 of 127, at the default sensitivity, closes it by 3.7 octaves, from 11.4 kHz
// to the floor below), and a second pole joins it, a little above it for the softest strikes.
inline constexpr float velocityToneCutoffOctaves = 10.0f;
// The cut-off never falls below this, so that even the softest strike keeps its fundamental on
// the highest bar (880 Hz) and the knock of a soft stroke is dull, not gone.
inline constexpr float velocityToneLowestCutoffHz = 1000.0f;
// A hard strike: the partials above this frequency (the knock's and the upper modes', above the
// fundamental of every bar) rise by up to 1 + this boost at the hardest strike (16 dB at full
// amount, default sensitivity and velocity 127).
inline constexpr float velocityToneBrightHz = 3000.0f;
inline constexpr float velocityToneBrightBoost = 6.0f;
// The second pole's cut-off, which rises without bound towards the pivot, is held below this
// share of the rate, under the Nyquist frequency, where the one-pole formula still holds.
inline constexpr float secondPoleHighestCutoffShare = 0.45f;
// The mallet's contact: the attack ramp lengthens (or shortens) by this many octaves per unit of
// hardness below (above) the pivot: 2.6 times as long at velocity 40, 0.6 times at 127.
inline constexpr float velocityToneAttackOctaves = 3.2f;

// Fixed headroom on every voice, so that a full chord stays clear of the output stage.
inline constexpr float voiceHeadroom = 0.82f;
} // namespace lumenharp::voiceconstants
