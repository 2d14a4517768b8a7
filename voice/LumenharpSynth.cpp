/*
 * Sets up a fixed pool of voices that share one set of parameters, options, tuning and take
 * rotation, and leaves choosing among them to the framework. A strike or all-notes-off raises a
 * flag on every voice around the framework's call, since a voice letting its bar ring otherwise
 * ignores a stop with tail-off. A plain key release leaves the flag down, so the bar rings on.
 */
#include "voice/LumenharpSynth.h"

#include "voice/LumenharpSound.h"
#include "voice/LumenharpVoice.h"
#include "voice/SharedSampleBank.h"
#include "voice/VoiceConstants.h"

#include <algorithm>

namespace lumenharp
{
LumenharpSynth::LumenharpSynth()
    : sharedSampleBank(acquireSharedSampleBank()), sampleBank(*sharedSampleBank),
      concertBank(acquireSharedConcertBank(*sharedSampleBank)), sharedTakes(acquireSharedBarTakes()),
      takeRotation(*sharedTakes)
{
    for (int i = 0; i < voiceconstants::numVoices; ++i)
        addVoice(new LumenharpVoice(sampleBank, voiceParameters, playingOptions, sharedTuning, &takeRotation,
                                    concertBank.get()));

    addSound(new LumenharpSound());
}

void LumenharpSynth::setCurrentPlaybackSampleRate(double sampleRate)
{
    juce::Synthesiser::setCurrentPlaybackSampleRate(sampleRate);
    concertBank->startMaking();
}

void LumenharpSynth::setEndingRingingNotes(bool ending) noexcept
{
    // Every voice is one of ours: the constructor adds no other kind.
    for (auto* voice : voices)
        static_cast<LumenharpVoice*>(voice)->setEndingRingingNotes(ending);
}

void LumenharpSynth::allNotesOff(int midiChannel, bool allowTailOff)
{
    // The lock is re-entrant, so the framework can take it again inside; holding it throughout
    // keeps a block or a plain note-off from meeting the raised flag.
    const juce::ScopedLock sl(lock);
    setEndingRingingNotes(true);
    juce::Synthesiser::allNotesOff(midiChannel, allowTailOff);
    setEndingRingingNotes(false);
}

void LumenharpSynth::noteOn(int midiChannel, int midiNoteNumber, float velocity)
{
    // Returning before the framework's call means a silent key neither takes a voice nor ends one
    // already ringing.
    if (sharedTuning.pitchOf(midiNoteNumber).kind == tuning::NotePitch::Kind::silent)
        return;
    const juce::ScopedLock sl(lock);
    setEndingRingingNotes(true);
    juce::Synthesiser::noteOn(midiChannel, midiNoteNumber, velocity);
    setEndingRingingNotes(false);
}

bool LumenharpSynth::isSounding() const noexcept
{
    // Every voice is one of ours: the constructor adds no other kind.
    return std::any_of(voices.begin(), voices.end(),
                       [](const juce::SynthesiserVoice* voice) { return static_cast<const LumenharpVoice*>(voice)->isSounding(); });
}

void LumenharpSynth::restartTakes()
{
    // Any decoding happens before the lock is taken, so rendering never waits for it.
    if (playingOptions.isOn(playing::Option::takes))
        sharedTakes->loadNow();
    else
        sharedTakes->watchForRequests(); // should a player switch them on while playing
    const juce::ScopedLock sl(lock);
    takeRotation.restart();
}
} // namespace lumenharp
