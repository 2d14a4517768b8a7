#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// What the renderer plays when no MIDI file is given: a run that touches every one of the 13
// bars (MIDI notes 60 to 81, the notes of G major), four chords and a short echo. Its last
// note-off is at 8 seconds; the tail rings on after that.
namespace lumenharp::render
{
inline constexpr double demoPhraseSeconds = 8.0;

// Note-ons and note-offs on MIDI channel 1, stamped in seconds.
juce::MidiMessageSequence makeDemoPhrase();
} // namespace lumenharp::render
