#pragma once

#include "host/au/PlugInInterface.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace lumenharp::testing
{
using Factory = au::PlugInInterface* (*)(const au::ComponentDescription*);

// One instance of the instrument's Audio Unit, driven only through what a factory returns, as
// a host drives it: opened on construction, closed on destruction.
class HostedUnit
{
public:
    explicit HostedUnit(Factory factory = &LumenharpAUFactory);
    ~HostedUnit();
    HostedUnit(const HostedUnit&) = delete;
    HostedUnit& operator=(const HostedUnit&) = delete;

    au::PlugInInterface& plugIn() { return *interface; }
    void* self() { return interface; }

    au::Status get(au::Property property, au::PropertyValue& value);
    au::Status set(au::Property property, const au::PropertyValue& value);

    // The property's value, which must be answered and of type T.
    template <typename T>
    T get(au::Property property)
    {
        au::PropertyValue value;
        EXPECT_EQ(get(property, value), au::Status::ok);
        const auto* held = std::get_if<T>(&value);
        EXPECT_NE(held, nullptr);
        return held != nullptr ? *held : T {};
    }

    au::Status setParameter(std::uint32_t id, float normalisedValue);
    float parameter(std::uint32_t id); // must be published

    au::Status prepare(double sampleRate, std::uint32_t maximumFrames); // rate, slice size, initialise
    au::Status midi(int status, int data1, int data2, int offset = 0);
    // Renders one slice of left.size() frames into the first `channels` of the two buffers.
    au::Status render(std::vector<float>& left, std::vector<float>& right, std::uint32_t bus = 0,
                      std::uint32_t channels = 2);

    // Renders `frames` in slices of `sliceSize` and returns the left channel.
    std::vector<float> renderLeft(int frames, int sliceSize);

private:
    au::PlugInInterface* interface;
};

// The processor's own state block inside a class-info dictionary, as parameter values by
// identifier (an empty map if the dictionary holds none).
std::map<std::string, double> savedParameters(const au::Dictionary& dictionary);
} // namespace lumenharp::testing
