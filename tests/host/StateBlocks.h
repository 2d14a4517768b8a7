#pragma once

#include "tests/host/HostedFormats.h"

#include <map>
#include <memory>

// The instrument saves itself as one block: "VC2!", the length of the XML text, the text and a
// zero byte. Hosts keep that block inside their own wrapping: a VST3 host inside the XML of its
// component states, an LV2 host inside the Turtle text of the plug-in's state. These find it
// there and put another in its place, as a preset file or a session edited by hand would.
namespace lumenharp::host::stateblocks
{
// What the host saves for the instance (the host's own wrapping included).
juce::MemoryBlock save(juce::AudioPluginInstance& instance);

// The instrument's block inside a host's saved state; empty when there is none.
juce::MemoryBlock instrumentBlock(Format format, const juce::MemoryBlock& hostState);

// The host's saved state with the instrument's block replaced; empty when it holds none.
juce::MemoryBlock replacingInstrumentBlock(Format format, const juce::MemoryBlock& hostState,
                                           const juce::MemoryBlock& newInstrumentBlock);

// The XML in an instrument block (nullptr when there is none), and a block holding XML.
std::unique_ptr<juce::XmlElement> xmlOf(const juce::MemoryBlock& instrumentBlock);
juce::MemoryBlock blockOf(const juce::XmlElement& xml);

// The "value" of every PARAM child by its "id", as numbers.
std::map<juce::String, double> parameterValues(const juce::XmlElement& xml);
} // namespace lumenharp::host::stateblocks
