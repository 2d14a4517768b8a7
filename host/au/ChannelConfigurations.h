#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// The (inputs, outputs) channel counts an Audio Unit offers its host, found by asking the
// processor which layouts it accepts.
namespace lumenharp::au
{
// A count of -1 stands for "any number", and -2 for "any number, not necessarily the same on
// both sides" (the Audio Unit convention for wildcard configurations).
struct ChannelInfo
{
    int inputs;
    int outputs;

    bool operator==(const ChannelInfo& other) const { return inputs == other.inputs && outputs == other.outputs; }
};

namespace channelconfigurations
{
// Channel counts from one up to this are tried on each side; beyond it a host is assumed to ask
// for a named surround layout, not a count.
inline constexpr int mostChannelsProbed = 9;

std::vector<ChannelInfo> of(const juce::AudioProcessor& processor);
} // namespace channelconfigurations
} // namespace lumenharp::au
