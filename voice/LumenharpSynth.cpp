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
      concertBank(acquireSharedConcertBank(*sharedSampleBank))
{
    for (int i = 0; i < voiceconstants::numVoices; ++i)
        addVoice(new LumenharpVoice(sampleBank, voiceParameters, playingOptions, concertBank.get()));

    addSound(new LumenharpSound());
}

void LumenharpSynth::setCurrentPlaybackSampleRate(double sampleRate)
{
    juce::Synthesiser::setCurrentPlaybackSampleRate(sampleRate);
    concertBank->startMaking();
}

bool LumenharpSynth::isSounding() const noexcept
{
    // Every voice is one of ours: the constructor adds no other kind.
    return std::any_of(voices.begin(), voices.end(),
                       [](const juce::SynthesiserVoice* voice) { return static_cast<const LumenharpVoice*>(voice)->isSounding(); });
}
} // namespace lumenharp
