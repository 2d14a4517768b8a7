#pragma once

#include <cstdint>

// What every call into the instrument's Audio Unit answers. The numbers are the ones a Mac host
// receives for the same outcome, so a log from either platform reads the same.
namespace lumenharp::au
{
enum class Status : std::int32_t
{
    ok = 0,
    invalidInstance = -50,           // a call on an instance record that is not open
    initialized = -10849,            // a change that is only allowed while the unit is uninitialised
    invalidPropertyValue = -10851,   // a value the unit refuses, or one of the wrong kind
    propertyNotWritable = -10865,    // a property the host may read but not set
    uninitialized = -10867,          // rendering before the host initialised the unit
    formatNotSupported = -10868,     // output buffers that do not match the unit's output bus
    tooManyFramesToProcess = -10874, // a render larger than the agreed maximum slice
    failedInitialization = -10875,   // the instrument could not be built
    invalidElement = -10877,         // a bus the unit does not have
    invalidParameter = -10878,       // a parameter identifier the unit does not publish
    invalidProperty = -10879,        // a property the unit does not answer
};
} // namespace lumenharp::au
