#pragma once

#include "host/au/Component.h"
#include "host/au/Properties.h"
#include "host/au/Status.h"

#include <cstdint>

// The table of functions through which a host drives an Audio Unit instance, and the two
// exported factories that hand one out.
namespace lumenharp::au
{
// The calls a music device answers, looked up one by one.
enum class Selector
{
    initialize,
    uninitialize,
    getProperty,
    setProperty,
    getParameter,
    setParameter,
    render,
    midiEvent,
};

// The host's output buffers for one render: one non-interleaved channel per pointer.
struct OutputBuffers
{
    std::uint32_t numChannels;
    float* const* channels;
};

// `self` is the instance record the factory returned.
using InitializeMethod = Status (*)(void* self);
using UninitializeMethod = Status (*)(void* self);
using GetPropertyMethod = Status (*)(void* self, Property property, PropertyValue& value);
using SetPropertyMethod = Status (*)(void* self, Property property, const PropertyValue& value);
using GetParameterMethod = Status (*)(void* self, std::uint32_t id, float& normalisedValue);
using SetParameterMethod = Status (*)(void* self, std::uint32_t id, float normalisedValue);
using RenderMethod = Status (*)(void* self, std::uint32_t outputBus, std::uint32_t numFrames, OutputBuffers& outputs);
using MidiEventMethod = Status (*)(void* self, std::uint32_t status, std::uint32_t data1, std::uint32_t data2,
                                   std::uint32_t offsetSampleFrame);

// What a lookup gives: a function to be cast to the type of its selector, or nullptr for a
// selector the unit does not answer.
using Method = void (*)();

struct PlugInInterface
{
    // Builds the instrument inside the record; `host` is the host's handle for the instance.
    Status (*open)(void* self, void* host);
    // Destroys the instrument and frees the record.
    Status (*close)(void* self);
    Method (*lookup)(Selector selector);
    void* reserved;
};

template <Selector> struct MethodOf;
template <> struct MethodOf<Selector::initialize> { using Type = InitializeMethod; };
template <> struct MethodOf<Selector::uninitialize> { using Type = UninitializeMethod; };
template <> struct MethodOf<Selector::getProperty> { using Type = GetPropertyMethod; };
template <> struct MethodOf<Selector::setProperty> { using Type = SetPropertyMethod; };
template <> struct MethodOf<Selector::getParameter> { using Type = GetParameterMethod; };
template <> struct MethodOf<Selector::setParameter> { using Type = SetParameterMethod; };
template <> struct MethodOf<Selector::render> { using Type = RenderMethod; };
template <> struct MethodOf<Selector::midiEvent> { using Type = MidiEventMethod; };

// The typed method for a selector, as a host casts what the lookup returns.
template <Selector selector>
typename MethodOf<selector>::Type find(const PlugInInterface& plugIn)
{
    return reinterpret_cast<typename MethodOf<selector>::Type>(plugIn.lookup(selector));
}

// How many instruments are open at this moment, in every record of this process.
int openInstances();
} // namespace lumenharp::au

// The exported factories, either of which the bundle's registration may name: the framework's
// fixed name and the one built from our export prefix. Each ignores the description, allocates
// a new instance record and returns its interface, which is also the record's `self`.
#if defined(_WIN32)
 #define LUMENHARP_AU_EXPORT __declspec(dllexport)
#else
 #define LUMENHARP_AU_EXPORT __attribute__((visibility("default")))
#endif

extern "C"
{
LUMENHARP_AU_EXPORT lumenharp::au::PlugInInterface* JuceAUFactory(const lumenharp::au::ComponentDescription* description);
LUMENHARP_AU_EXPORT lumenharp::au::PlugInInterface*
LumenharpAUFactory(const lumenharp::au::ComponentDescription* description);
}
