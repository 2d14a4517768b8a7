/*
 * Drives a plug-in record the way a host does, so the tests can call plain methods. Every call
 * looks up its selector on the record and passes the record back as the instance. The constructor
 * opens it and the destructor closes it; prepare must succeed before render can. The free function
 * at the end decodes the state block of a class-info dictionary for comparison.
 */
#include "HostedUnit.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace lumenharp::testing
{
using namespace lumenharp::au;

HostedUnit::HostedUnit(Factory factory) : interface(factory(nullptr))
{
    // GoogleTest's ASSERT macros return from the function, which a constructor does not allow, so
    // a failure is recorded and construction continues.
    EXPECT_EQ(interface->open(interface, nullptr), Status::ok);
}

HostedUnit::~HostedUnit() { interface->close(interface); }

Status HostedUnit::get(Property property, PropertyValue& value)
{
    return find<Selector::getProperty>(*interface)(interface, property, value);
}

Status HostedUnit::set(Property property, const PropertyValue& value)
{
    return find<Selector::setProperty>(*interface)(interface, property, value);
}

Status HostedUnit::setParameter(std::uint32_t id, float normalisedValue)
{
    return find<Selector::setParameter>(*interface)(interface, id, normalisedValue);
}

float HostedUnit::parameter(std::uint32_t id)
{
    float value = -1.0f; // outside every normalised range: shows a call that failed
    EXPECT_EQ(find<Selector::getParameter>(*interface)(interface, id, value), Status::ok);
    return value;
}

Status HostedUnit::prepare(double sampleRate, std::uint32_t maximumFrames)
{
    // Rate and slice size have to come before initialise, since an initialised unit refuses both.
    // The first refusal is returned and the remaining steps are skipped.
    if (const auto status = set(Property::sampleRate, sampleRate); status != Status::ok)
        return status;
    if (const auto status = set(Property::maximumFramesPerSlice, maximumFrames); status != Status::ok)
        return status;
    return find<Selector::initialize>(*interface)(interface);
}

Status HostedUnit::midi(int status, int data1, int data2, int offset)
{
    return find<Selector::midiEvent>(*interface)(interface, static_cast<std::uint32_t>(status),
                                                 static_cast<std::uint32_t>(data1), static_cast<std::uint32_t>(data2),
                                                 static_cast<std::uint32_t>(offset));
}

Status HostedUnit::render(std::vector<float>& left, std::vector<float>& right, std::uint32_t bus,
                          std::uint32_t channels)
{
    // The pointers refer to the caller's vectors and are valid for this call only. With channels
    // at 1, only the left one is described.
    float* buffers[] = { left.data(), right.data() };
    OutputBuffers outputs { channels, buffers };
    // The frame count comes from the left buffer, so the right one must be at least as long.
    return find<Selector::render>(*interface)(interface, bus, static_cast<std::uint32_t>(left.size()), outputs);
}

std::vector<float> HostedUnit::renderLeft(int frames, int sliceSize)
{
    std::vector<float> all;
    // sliceSize must be positive or the loop never ends. The last slice may be short: 1000 frames
    // in slices of 512 render as 512 and then 488.
    for (int done = 0; done < frames; done += sliceSize)
    {
        std::vector<float> left(static_cast<size_t>(std::min(sliceSize, frames - done)));
        std::vector<float> right(left.size());
        EXPECT_EQ(render(left, right), Status::ok);
        all.insert(all.end(), left.begin(), left.end());
    }
    return all;
}

std::map<std::string, double> savedParameters(const Dictionary& dictionary)
{
    std::map<std::string, double> values;
    const auto found = dictionary.find("jucePluginState");
    if (found == dictionary.end())
        return values;
    const auto& bytes = std::get<Bytes>(found->second);
    const auto xml = juce::AudioProcessor::getXmlFromBinary(bytes.data(), static_cast<int>(bytes.size()));
    // Bytes that do not decode to XML give an empty map, the same result as a missing entry.
    if (xml == nullptr)
        return values;
    for (const auto* param : xml->getChildWithTagNameIterator("PARAM"))
        values[param->getStringAttribute("id").toStdString()] = param->getDoubleAttribute("value");
    return values;
}
} // namespace lumenharp::testing
