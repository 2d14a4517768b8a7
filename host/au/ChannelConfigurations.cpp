#include "host/au/ChannelConfigurations.h"

#include <algorithm>
#include <set>
#include <utility>

namespace lumenharp::au::channelconfigurations
{
namespace
{
using Counts = std::pair<int, int>; // (inputs, outputs)

constexpr int anyCount = -1;
constexpr int anyUnmatchedCount = -2;

// Whether the bus takes some layout of `channels` channels; if so, `layout` becomes the
// processor's whole layout with it.
bool busAccepts(const juce::AudioProcessor::Bus* bus, int channels, juce::AudioProcessor::BusesLayout& layout)
{
    for (const auto& set : juce::AudioChannelSet::channelSetsWithNumberOfChannels(channels))
    {
        auto candidate = layout;
        if (bus->isLayoutSupported(set, &candidate))
        {
            layout = candidate;
            return true;
        }
    }
    return false;
}

// Every (inputs, outputs) pair the processor can be set to, the present one among them.
std::set<Counts> acceptedCounts(const juce::AudioProcessor& processor, bool hasInput, bool hasOutput)
{
    std::set<Counts> accepted;
    const Counts present { processor.getChannelCountOfBus(true, 0), processor.getChannelCountOfBus(false, 0) };
    if (present != Counts { 0, 0 })
        accepted.insert(present);

    const auto tried = [](bool hasBus) { return hasBus ? mostChannelsProbed : 0; };
    for (int ins = hasInput ? 1 : 0; ins <= tried(hasInput); ++ins)
    {
        auto withInputs = processor.getBusesLayout();
        if (const auto* bus = processor.getBus(true, 0); bus != nullptr && ! busAccepts(bus, ins, withInputs))
            continue;

        for (int outs = hasOutput ? 1 : 0; outs <= tried(hasOutput); ++outs)
        {
            auto layout = withInputs;
            if (const auto* bus = processor.getBus(false, 0); bus != nullptr && ! busAccepts(bus, outs, layout))
                continue;
            accepted.insert({ hasInput ? layout.getMainInputChannels() : 0,
                              hasOutput ? layout.getMainOutputChannels() : 0 });
        }
    }
    return accepted;
}
} // namespace

std::vector<ChannelInfo> of(const juce::AudioProcessor& processor)
{
    const bool hasInput = processor.getBusCount(true) > 0;
    const bool hasOutput = processor.getBusCount(false) > 0;
    if (! hasInput && ! hasOutput)
        return { { 0, 0 } }; // a MIDI effect: no audio at all

    const auto accepted = acceptedCounts(processor, hasInput, hasOutput);

    bool mismatched = false;
    for (const auto& [ins, outs] : accepted)
        mismatched = mismatched || ins != outs;

    // A side takes every count when each one is accepted (against the other side's present count
    // if the sides may differ, else against the same count).
    const auto everyCount = [&](bool input) {
        const int other = processor.getChannelCountOfBus(! input, 0);
        for (int n = 1; n <= mostChannelsProbed; ++n)
        {
            const int partner = mismatched ? other : n;
            if (accepted.count(input ? Counts { n, partner } : Counts { partner, n }) == 0)
                return false;
        }
        return true;
    };
    const bool anyInputs = hasInput && everyCount(true);
    const bool anyOutputs = hasOutput && everyCount(false);

    std::vector<ChannelInfo> configurations;
    for (const auto& [ins, outs] : accepted)
    {
        ChannelInfo info { ! hasInput ? 0 : ! anyInputs ? ins : (mismatched && anyOutputs ? anyUnmatchedCount : anyCount),
                           ! hasOutput ? 0 : ! anyOutputs ? outs : (mismatched && anyInputs ? anyUnmatchedCount : anyCount) };
        if (info.inputs == anyUnmatchedCount && info.outputs == anyUnmatchedCount)
            info.inputs = anyCount;

        if (std::find(configurations.begin(), configurations.end(), info) == configurations.end())
            configurations.push_back(info);
    }
    return configurations;
}
} // namespace lumenharp::au::channelconfigurations
