#pragma once

#include "host/au/Component.h"
#include "host/au/Properties.h"
#include "host/au/Status.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <mutex>

namespace lumenharp::au
{
struct OutputBuffers;

// One open instance: the Audio Unit object that turns a host's calls into calls on one
// processor, as the framework's client does on a Mac.
class MusicDevice
{
public:
    // Builds the processor through the framework's plug-in factory; throws if it cannot be built.
    explicit MusicDevice(const ComponentDescription& component);
    ~MusicDevice();

    Status initialize();
    Status uninitialize();
    Status getProperty(Property property, PropertyValue& value);
    Status setProperty(Property property, const PropertyValue& value);
    Status getParameter(std::uint32_t id, float& normalisedValue) const;
    Status setParameter(std::uint32_t id, float normalisedValue);
    Status render(std::uint32_t outputBus, std::uint32_t numFrames, OutputBuffers& outputs);
    Status midiEvent(std::uint32_t status, std::uint32_t data1, std::uint32_t data2, std::uint32_t offsetSampleFrame);

    static int liveInstances();

private:
    Dictionary saveClassInfo();
    Status restoreClassInfo(const Dictionary& dictionary);
    Status choosePreset(const Preset& preset);

    const ComponentDescription component;
    std::unique_ptr<juce::AudioProcessor> processor;
    const std::vector<ChannelInfo> channelConfigurations; // fixed once the processor exists

    bool initialized = false;
    double sampleRate = 44100.0;           // until the host sets the stream format
    std::uint32_t maximumFramesPerSlice = 1156; // the size a Mac host assumes until it sets one
    Preset presentPreset { -1, "Untitled" };    // a new unit's present state, named by no preset

    // Events from the host's MIDI thread, taken by the next render.
    std::mutex midiLock;
    juce::MidiBuffer incomingMidi;
    juce::MidiBuffer blockMidi;
};
} // namespace lumenharp::au
