#pragma once

#include "parameters/PlayingOptions.h"
#include "tuning/SharedTuning.h"
#include "voice/BarTakes.h"
#include "voice/ConcertBank.h"
#include "voice/SampleBank.h"
#include "voice/TakeRotation.h"
#include "voice/VoiceParameters.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace lumenharp
{
// The framework's polyphonic synthesiser with the sample bank, the shared voice parameters,
// 24 voices and one sound. MIDI handling, voice allocation and stealing are the framework's.
class LumenharpSynth final : public juce::Synthesiser
{
public:
    // Takes the process's decoded recordings, decoding them if no other instrument holds them;
    // throws std::runtime_error if one cannot be decoded.
    LumenharpSynth();
    ~LumenharpSynth() override = default;

    // The framework's, and then the concert bank's thread is started (it makes nothing until a
    // note is played in the concert range): here, off the audio thread, before any block.
    void setCurrentPlaybackSampleRate(double sampleRate) override;
    // Ends every note on the channel (0: every channel), with the release or, without tail-off,
    // the cut fade, as the framework does, and also notes that the player lets ring.
    void allNotesOff(int midiChannel, bool allowTailOff) override;
    // Strikes a note as the framework does. A key a loaded scale's mapping leaves unmapped plays
    // nothing. A bar struck again while it still rings, its key let go and the player letting the
    // bars ring, fades with the release under the new strike, as the framework's own re-strike
    // ends it, rather than piling a second copy on the first.
    void noteOn(int midiChannel, int midiNoteNumber, float velocity) override;

    // Whether any voice adds sound to the mix: a note playing or releasing, or a cut note fading.
    bool isSounding() const noexcept;

    // For prepareToPlay (never during a block): every bar's next note plays its first take again,
    // so a render from the start is the same on every run. With strikes that differ switched on,
    // the bars' further takes are decoded first if they are not yet, on this thread; with them
    // off, a thread is readied to decode them should the player switch them on while playing.
    void restartTakes();

private:
    void setEndingRingingNotes(bool ending) noexcept;

public:
    // Keeps the read-only bank alive while this synthesiser exists; other instruments in the
    // process hold the same one.
    const std::shared_ptr<const SampleBank> sharedSampleBank;
    const SampleBank& sampleBank;
    // The concert range's bars, shared by every instrument in the process like the recordings;
    // none is made until a voice first plays in that range.
    const std::shared_ptr<ConcertBank> concertBank;
    VoiceParameters voiceParameters;
    // The player's options, read by every voice when it strikes; saved with the state.
    playing::SharedOptions playingOptions;
    // Equal temperament, or the scale the player loaded; saved with the state.
    tuning::SharedTuning sharedTuning;
    // The bars' further takes, shared like the bank, and which one each bar plays next.
    const std::shared_ptr<BarTakes> sharedTakes;
    TakeRotation takeRotation;
};
} // namespace lumenharp
