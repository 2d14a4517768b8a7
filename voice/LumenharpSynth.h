#pragma once

#include "voice/SampleBank.h"
#include "voice/VoiceParameters.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumenharp
{
// The framework's polyphonic synthesiser with the sample bank, the shared voice parameters,
// 24 voices and one sound. MIDI handling, voice allocation and stealing are the framework's.
class LumenharpSynth final : public juce::Synthesiser
{
public:
    // Decodes the recordings; throws std::runtime_error if one cannot be decoded.
    LumenharpSynth();
    ~LumenharpSynth() override = default;

    SampleBank sampleBank;
    VoiceParameters voiceParameters;
};
} // namespace lumenharp
