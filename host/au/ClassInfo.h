#pragma once

#include "host/au/Component.h"
#include "host/au/Status.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The class-info dictionary, the form in which a host keeps an Audio Unit's state in its
// projects and preset files, and the standard entries that the Audio Unit base class writes
// and checks.
namespace lumenharp::au
{
using Bytes = std::vector<std::uint8_t>;
using DictionaryValue = std::variant<std::int32_t, std::string, Bytes>;
using Dictionary = std::map<std::string, DictionaryValue>;

namespace classinfo
{
inline constexpr const char* versionKey = "version";
inline constexpr const char* typeKey = "type";
inline constexpr const char* subtypeKey = "subtype";
inline constexpr const char* manufacturerKey = "manufacturer";
inline constexpr const char* dataKey = "data"; // the published parameter values
inline constexpr const char* nameKey = "name"; // the present preset's name

// The layout of the standard entries; a dictionary of any other version is refused.
inline constexpr std::int32_t presetVersion = 0;

struct ParameterValue
{
    std::uint32_t id;
    float value; // normalised, as published
};

// What the base class takes from an accepted dictionary.
struct StandardEntries
{
    std::optional<std::vector<ParameterValue>> parameters; // only when "data" is present
    std::optional<std::string> presetName;                 // only when "name" is present
};

Dictionary writeStandardEntries(const ComponentDescription& component, const std::vector<ParameterValue>& parameters,
                                const std::string& presetName);

// Refuses, with Status::invalidPropertyValue, a dictionary of another version, one that names
// another component, or one whose "data" entry is damaged.
Status readStandardEntries(const Dictionary& dictionary, const ComponentDescription& component,
                           StandardEntries& entries);
} // namespace classinfo
} // namespace lumenharp::au
