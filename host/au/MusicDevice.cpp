/*
 * Carries out a host's Audio Unit calls on one JUCE processor. The stream settings are stored
 * first, initialize hands them to the processor, and render is accepted only between initialize
 * and uninitialize. MIDI events gather in one buffer under a lock; each render swaps that buffer
 * out and gives its events to the processor together with the host's output memory. State is saved
 * as the standard dictionary entries plus the processor's own block.
 */
#include "host/au/MusicDevice.h"

#include "host/au/ChannelConfigurations.h"
#include "host/au/ClassInfo.h"
#include "host/au/ParameterIds.h"
#include "host/au/PlugInInterface.h"

#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>

#include <atomic>

namespace lumenharp::au
{
namespace
{
// The key under which the framework's client keeps the processor's own state block.
constexpr const char* pluginStateKey = "jucePluginState";

// Shared by the instances of the whole process; atomic, so that devices built or destroyed on
// different threads keep the count right.
std::atomic<int> instanceCount { 0 };

// The held type must match exactly, with no conversion: a std::uint32_t offered where a double is
// expected is refused. On refusal `into` keeps its old value.
template <typename T>
Status read(const PropertyValue& value, T& into)
{
    const auto* held = std::get_if<T>(&value);
    if (held == nullptr)
        return Status::invalidPropertyValue;
    into = *held;
    return Status::ok;
}
} // namespace

// Members are initialised in the order the class declares them, so the processor exists before its
// channel layouts are probed.
MusicDevice::MusicDevice(const ComponentDescription& description)
    : component(description),
      processor(juce::createPluginFilterOfType(juce::AudioProcessor::wrapperType_AudioUnit)),
      channelConfigurations(channelconfigurations::of(*processor))
{
    // Reached only when the processor was built; a constructor that throws runs no destructor, so
    // the count stays balanced.
    ++instanceCount;
}

MusicDevice::~MusicDevice()
{
    if (initialized)
        processor->releaseResources();
    --instanceCount;
}

int MusicDevice::liveInstances() { return instanceCount.load(); }

Status MusicDevice::initialize()
{
    // A repeated call must not prepare the processor a second time.
    if (initialized)
        return Status::ok;

    const auto maximumFrames = static_cast<int>(maximumFramesPerSlice);
    processor->setRateAndBufferSizeDetails(sampleRate, maximumFrames);
    processor->prepareToPlay(sampleRate, maximumFrames);
    // The MIDI thread may be adding an event while the buffers grow.
    const std::scoped_lock lock(midiLock);
    // A short event takes under 16 bytes in a MIDI buffer: room for one per frame, so that
    // queueing and rendering never allocate.
    constexpr int bytesPerEvent = 16;
    // With the default of 1156 frames this reserves 1156 x 16 = 18496 bytes.
    incomingMidi.ensureSize(static_cast<size_t>(maximumFrames * bytesPerEvent));
    // Both buffers need the room, because render swaps their storage.
    blockMidi.ensureSize(static_cast<size_t>(maximumFrames * bytesPerEvent));
    initialized = true;
    return Status::ok;
}

// The rate and slice size are kept, so the next initialize prepares with the same values unless
// the host changes them in between.
Status MusicDevice::uninitialize()
{
    if (initialized)
        processor->releaseResources();
    initialized = false;
    return Status::ok;
}

Status MusicDevice::getProperty(Property property, PropertyValue& value)
{
    switch (property)
    {
        case Property::classInfo:
            value = saveClassInfo();
            return Status::ok;
        case Property::parameterList:
            value = parameterids::of(*processor);
            return Status::ok;
        case Property::supportedNumChannels:
            value = channelConfigurations;
            return Status::ok;
        case Property::tailTime:
            // The client always supports a tail; the unit then answers the processor's length.
            value = processor->getTailLengthSeconds();
            return Status::ok;
        case Property::latency:
            // The rate is a double, so the fraction survives: 441 samples at 44100 Hz give 0.01
            // seconds.
            value = processor->getLatencySamples() / sampleRate;
            return Status::ok;
        case Property::factoryPresets:
        {
            std::vector<Preset> presets;
            // The program index becomes the preset number, which choosePreset later hands back to
            // the processor.
            for (int i = 0; i < processor->getNumPrograms(); ++i)
                presets.push_back({ i, processor->getProgramName(i).toStdString() });
            value = presets;
            return Status::ok;
        }
        case Property::presentPreset:
            value = presentPreset;
            return Status::ok;
        case Property::sampleRate:
            value = sampleRate;
            return Status::ok;
        case Property::maximumFramesPerSlice:
            value = maximumFramesPerSlice;
            return Status::ok;
    }
    return Status::invalidProperty;
}

Status MusicDevice::setProperty(Property property, const PropertyValue& value)
{
    switch (property)
    {
        case Property::classInfo:
        {
            Dictionary dictionary;
            if (const auto status = read(value, dictionary); status != Status::ok)
                return status;
            return restoreClassInfo(dictionary);
        }
        case Property::presentPreset:
        {
            Preset preset;
            if (const auto status = read(value, preset); status != Status::ok)
                return status;
            return choosePreset(preset);
        }
        case Property::sampleRate:
        {
            double rate = 0.0;
            if (const auto status = read(value, rate); status != Status::ok)
                return status;
            // Written as a negation so that NaN is refused too; `rate <= 0.0` would let it
            // through.
            if (! (rate > 0.0))
                return Status::invalidPropertyValue;
            // The processor was prepared for the old rate, so a different one has to wait for
            // uninitialize. Setting the same rate again is accepted.
            if (initialized && rate != sampleRate)
                return Status::initialized;
            sampleRate = rate;
            return Status::ok;
        }
        case Property::maximumFramesPerSlice:
        {
            std::uint32_t frames = 0;
            if (const auto status = read(value, frames); status != Status::ok)
                return status;
            if (frames == 0)
                return Status::invalidPropertyValue;
            // The MIDI buffers and the processor were prepared for the old size; as with the rate,
            // only an unchanged value passes.
            if (initialized && frames != maximumFramesPerSlice)
                return Status::initialized;
            maximumFramesPerSlice = frames;
            return Status::ok;
        }
        // Readable but fixed by the processor, so the write is refused without looking at the
        // value.
        case Property::parameterList:
        case Property::supportedNumChannels:
        case Property::tailTime:
        case Property::latency:
        case Property::factoryPresets:
            return Status::propertyNotWritable;
    }
    return Status::invalidProperty;
}

Status MusicDevice::getParameter(std::uint32_t id, float& normalisedValue) const
{
    const auto* parameter = parameterids::find(*processor, id);
    if (parameter == nullptr)
        return Status::invalidParameter;
    normalisedValue = parameter->getValue();
    return Status::ok;
}

Status MusicDevice::setParameter(std::uint32_t id, float normalisedValue)
{
    auto* parameter = parameterids::find(*processor, id);
    if (parameter == nullptr)
        return Status::invalidParameter;
    // Listeners to the parameter hear of the change as well, which setValue alone would not bring
    // about.
    parameter->setValueNotifyingHost(normalisedValue);
    return Status::ok;
}

Status MusicDevice::render(std::uint32_t outputBus, std::uint32_t numFrames, OutputBuffers& outputs)
{
    if (! initialized)
        return Status::uninitialized;
    if (outputBus != 0)
        return Status::invalidElement;
    // Shorter slices are fine; a longer one would exceed what prepareToPlay was told to expect.
    if (numFrames > maximumFramesPerSlice)
        return Status::tooManyFramesToProcess;
    if (static_cast<int>(outputs.numChannels) != processor->getTotalNumOutputChannels())
        return Status::formatNotSupported;

    {
        // Held only for the swap, so the MIDI thread never waits for a whole block to be
        // processed.
        const std::scoped_lock lock(midiLock);
        // The swap exchanges storage without copying events. The block buffer was emptied after
        // the last render, so the MIDI thread gets an empty one to fill.
        blockMidi.swapWith(incomingMidi);
        incomingMidi.clear();
    }

    // Wraps the host's channel pointers without copying, so the processor writes straight into the
    // host's memory.
    juce::AudioBuffer<float> buffer(outputs.channels, static_cast<int>(outputs.numChannels),
                                    static_cast<int>(numFrames));
    processor->processBlock(buffer, blockMidi);
    // Also drops events the processor itself left in the buffer; they are not passed on to the
    // host.
    blockMidi.clear();
    return Status::ok;
}

Status MusicDevice::midiEvent(std::uint32_t status, std::uint32_t data1, std::uint32_t data2,
                              std::uint32_t offsetSampleFrame)
{
    const juce::MidiMessage message(static_cast<int>(status), static_cast<int>(data1), static_cast<int>(data2));
    const std::scoped_lock lock(midiLock);
    // The offset counts frames from the start of the next render. The buffer keeps its events
    // ordered by position, so they need not arrive in order.
    incomingMidi.addEvent(message, static_cast<int>(offsetSampleFrame));
    return Status::ok;
}

Dictionary MusicDevice::saveClassInfo()
{
    // The identifiers come in the processor's parameter order, so index i names the same parameter
    // in both lists below.
    const auto ids = parameterids::of(*processor);
    std::vector<classinfo::ParameterValue> values;
    for (size_t i = 0; i < ids.size(); ++i)
        values.push_back({ ids[i], processor->getParameters()[static_cast<int>(i)]->getValue() });
    auto dictionary = classinfo::writeStandardEntries(component, values, presentPreset.name);

    juce::MemoryBlock state;
    processor->getStateInformation(state);
    // A processor without state gets no entry, and restoring such a dictionary then leaves the
    // processor's state alone.
    if (state.getSize() > 0)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(state.getData());
        dictionary[pluginStateKey] = Bytes(bytes, bytes + state.getSize());
    }
    return dictionary;
}

Status MusicDevice::restoreClassInfo(const Dictionary& dictionary)
{
    // Parameter values travel in the processor's own block; the standard copy is never read.
    auto withoutData = dictionary;
    withoutData.erase(classinfo::dataKey);

    classinfo::StandardEntries entries;
    // The check comes before any change, so a refused dictionary leaves the preset and the
    // processor as they were.
    if (const auto status = classinfo::readStandardEntries(withoutData, component, entries); status != Status::ok)
        return status;

    if (entries.parameters)
        for (const auto& [id, value] : *entries.parameters)
            setParameter(id, value);
    // The dictionary holds only a name, so the number becomes -1: factory preset 3 comes back
    // under its name but no longer as number 3.
    if (entries.presetName)
        presentPreset = { -1, *entries.presetName };

    const auto found = dictionary.find(pluginStateKey);
    // A missing, empty or wrongly typed block is passed over, and the restore still succeeds.
    if (found != dictionary.end())
        if (const auto* bytes = std::get_if<Bytes>(&found->second); bytes != nullptr && ! bytes->empty())
            processor->setStateInformation(bytes->data(), static_cast<int>(bytes->size()));
    return Status::ok;
}

Status MusicDevice::choosePreset(const Preset& preset)
{
    if (preset.number < 0) // a state the host names itself: only the name is kept
    {
        presentPreset = preset;
        return Status::ok;
    }
    // Numbers run from 0: with four programs, 3 is accepted and 4 refused.
    if (preset.number >= processor->getNumPrograms())
        return Status::invalidPropertyValue;

    processor->setCurrentProgram(preset.number);
    // The name comes from the processor, not from the host's request, so a later read of the
    // present preset matches the factory list.
    presentPreset = { preset.number, processor->getProgramName(preset.number).toStdString() };
    return Status::ok;
}
} // namespace lumenharp::au
