#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumenharp
{
// Every note on every channel may sound; the sound only marks which voices may play it.
class LumenharpSound final : public juce::SynthesiserSound
{
public:
    ~LumenharpSound() override = default;
    bool appliesToNote(int) override { return true; }
    bool appliesToChannel(int) override { return true; }
};
} // namespace lumenharp
