/*
 * Hands a host a table of functions for one Audio Unit instance and routes its calls to the device
 * behind it. A factory allocates only the record; open then builds the device inside it, and
 * lookup gives one function per selector, which finds the device through `self` and forwards the
 * call. Before a successful open those functions answer invalidInstance. Closing frees the record,
 * so the host's pointer must not be used afterwards.
 */
#include "host/au/MusicDevice.h"
#include "host/au/PlugInInterface.h"

#include <memory>
#include <type_traits>

namespace lumenharp::au
{
namespace
{
// What a factory allocates: the interface first, so that the pointer a host holds is both the
// interface and the `self` of every call.
struct InstanceRecord
{
    PlugInInterface plugIn;
    ComponentDescription component;
    std::unique_ptr<MusicDevice> device;
};
// The casts from `self` to the record rely on the interface lying at offset zero, which standard
// layout guarantees for a first member.
static_assert(std::is_standard_layout_v<InstanceRecord>, "the record must start at its interface");

MusicDevice* deviceOf(void* self)
{
    return self == nullptr ? nullptr : static_cast<InstanceRecord*>(self)->device.get();
}

Status open(void* self, void*)
{
    auto* record = static_cast<InstanceRecord*>(self);
    // A repeated open keeps the existing device and its state.
    if (record->device != nullptr)
        return Status::ok;
    // A throw becomes a status here instead of crossing the host's function pointer. The
    // assignment is then never made, so `device` stays null and open can be tried again.
    try
    {
        record->device = std::make_unique<MusicDevice>(record->component);
        return Status::ok;
    }
    catch (...) // an embedded recording that cannot be decoded: the instance does not open
    {
        return Status::failedInitialization;
    }
}

Status close(void* self)
{
    delete static_cast<InstanceRecord*>(self);
    return Status::ok;
}

// Each selector's entry: finds the open device and passes the call on.
template <auto member, typename... Arguments>
Status call(void* self, Arguments... arguments)
{
    auto* device = deviceOf(self);
    if (device == nullptr)
        return Status::invalidInstance;
    return (device->*member)(arguments...);
}

// The erased pointer may be called only after a cast back to its real type.
template <typename MethodType>
Method erase(MethodType method)
{
    return reinterpret_cast<Method>(method);
}

// Naming the method type in each erase makes the compiler check that the forwarding function has
// exactly the signature the host will cast to.
Method lookup(Selector selector)
{
    switch (selector)
    {
        case Selector::initialize: return erase<InitializeMethod>(&call<&MusicDevice::initialize>);
        case Selector::uninitialize: return erase<UninitializeMethod>(&call<&MusicDevice::uninitialize>);
        case Selector::getProperty:
            return erase<GetPropertyMethod>(&call<&MusicDevice::getProperty, Property, PropertyValue&>);
        case Selector::setProperty:
            return erase<SetPropertyMethod>(&call<&MusicDevice::setProperty, Property, const PropertyValue&>);
        case Selector::getParameter:
            return erase<GetParameterMethod>(&call<&MusicDevice::getParameter, std::uint32_t, float&>);
        case Selector::setParameter:
            return erase<SetParameterMethod>(&call<&MusicDevice::setParameter, std::uint32_t, float>);
        case Selector::render:
            return erase<RenderMethod>(
                &call<&MusicDevice::render, std::uint32_t, std::uint32_t, OutputBuffers&>);
        case Selector::midiEvent:
            return erase<MidiEventMethod>(
                &call<&MusicDevice::midiEvent, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>);
    }
    return nullptr;
}

PlugInInterface* newInstance()
{
    auto* record = new InstanceRecord { { &open, &close, &lookup, nullptr }, registration().description, nullptr };
    return &record->plugIn;
}
} // namespace

// Counts devices, not records: an instance that was never opened is not included.
int openInstances() { return MusicDevice::liveInstances(); }
} // namespace lumenharp::au

extern "C" lumenharp::au::PlugInInterface* JuceAUFactory(const lumenharp::au::ComponentDescription*)
{
    return lumenharp::au::newInstance();
}

extern "C" lumenharp::au::PlugInInterface* LumenharpAUFactory(const lumenharp::au::ComponentDescription*)
{
    return lumenharp::au::newInstance();
}
