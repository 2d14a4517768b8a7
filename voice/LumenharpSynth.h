#pragma once

#include "parameters/PlayingOptions.h"
#include "voice/ConcertBank.h"
#include "voice/SampleBank.h"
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

    // Whether any voice adds sound to the mix: a note playing or releasing, or a cut note fading.
    bool isSounding() const noexcept;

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
};
} // namespace lumenharp
