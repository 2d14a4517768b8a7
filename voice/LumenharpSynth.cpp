#include "voice/LumenharpSynth.h"

#include "voice/LumenharpSound.h"
#include "voice/LumenharpVoice.h"
#include "voice/SharedSampleBank.h"
#include "voice/VoiceConstants.h"

#include <algorithm>

namespace lumenharp
{
LumenharpSynth::LumenharpSynth() : sharedSampleBank(acquireSharedSampleBank()), sampleBank(*sharedSampleBank)
{
    for (int i = 0; i < voiceconstants::numVoices; ++i)
        addVoice(new LumenharpVoice(sampleBank, voiceParameters, playingOptions));

    addSound(new LumenharpSound());
}

void LumenharpSynth::setEndingRingingNotes(bool ending) noexcept
{
    // Every voice is one of ours: the constructor adds no other kind.
    for (auto* voice : voices)
        static_cast<LumenharpVoice*>(voice)->setEndingRingingNotes(ending);
}

void LumenharpSynth::allNotesOff(int midiChannel, bool allowTailOff)
{
    const juce::ScopedLock sl(lock);
    setEndingRingingNotes(true);
    juce::Synthesiser::allNotesOff(midiChannel, allowTailOff);
    setEndingRingingNotes(false);
}

void LumenharpSynth::noteOn(int midiChannel, int midiNoteNumber, float velocity)
{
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
} // namespace lumenharp
