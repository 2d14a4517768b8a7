#pragma once

#include "host/au/ChannelConfigurations.h"
#include "host/au/ClassInfo.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The properties a host reads and sets on the instrument's Audio Unit, all in the unit's global
// scope, and the value each one carries.
namespace lumenharp::au
{
enum class Property
{
    classInfo,             // Dictionary: the whole state, read and written
    parameterList,         // std::vector<std::uint32_t>: the published parameter identifiers
    supportedNumChannels,  // std::vector<ChannelInfo>
    tailTime,              // double, seconds; answered only by units that support a tail
    latency,               // double, seconds
    factoryPresets,        // std::vector<Preset>
    presentPreset,         // Preset, read and written
    sampleRate,            // double, hertz; written only while uninitialised
    maximumFramesPerSlice, // std::uint32_t; written only while uninitialised
};

struct Preset
{
    std::int32_t number; // a factory preset's index, or -1 for a state the host named itself
    std::string name;

    bool operator==(const Preset& other) const { return number == other.number && name == other.name; }
};

using PropertyValue = std::variant<std::monostate, double, std::uint32_t, Dictionary, std::vector<std::uint32_t>,
                                   std::vector<ChannelInfo>, std::vector<Preset>, Preset>;
} // namespace lumenharp::au
