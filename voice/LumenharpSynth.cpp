#include "voice/LumenharpSynth.h"

#include "voice/LumenharpSound.h"
#include "voice/LumenharpVoice.h"
#include "voice/SharedSampleBank.h"
#include "voice/VoiceConstants.h"

namespace lumenharp
{
LumenharpSynth::LumenharpSynth() : sharedSampleBank(acquireSharedSampleBank()), sampleBank(*sharedSampleBank)
{
    for (int i = 0; i < voiceconstants::numVoices; ++i)
        addVoice(new LumenharpVoice(sampleBank, voiceParameters));

    addSound(new LumenharpSound());
}
} // namespace lumenharp
