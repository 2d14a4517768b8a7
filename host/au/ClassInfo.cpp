/*
 * Converts between an Audio Unit's standard state entries and the dictionary a host stores.
 * Writing packs the parameter values into one byte block beside the version, the component's codes
 * and the preset name. Reading checks the version and the three codes first, then decodes the
 * block and takes the name. Both directions share one record layout, so a change to the encoder
 * needs the same change in the decoder.
 */
#include "host/au/ClassInfo.h"

#include <cstring>

namespace lumenharp::au::classinfo
{
namespace
{
// The "data" entry: one record per parameter, its identifier and then its value's IEEE bits,
// each as four bytes with the highest byte first.
constexpr size_t bytesPerWord = 4;
constexpr size_t bytesPerRecord = 2 * bytesPerWord;

void appendWord(Bytes& bytes, std::uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8) // highest byte first
        bytes.push_back(static_cast<std::uint8_t>((word >> shift) & 0xFF));
}

// Needs four bytes from `offset` on, as the indexing is unchecked. Bytes 00 00 01 02 build up 0,
// 0, 1 and then 1 x 256 + 2 = 258.
std::uint32_t readWord(const Bytes& bytes, size_t offset)
{
    std::uint32_t word = 0;
    for (size_t i = 0; i < bytesPerWord; ++i)
        word = (word << 8) | bytes[offset + i]; // eight bits per byte
    return word;
}

Bytes encode(const std::vector<ParameterValue>& parameters)
{
    Bytes bytes;
    for (const auto& parameter : parameters)
    {
        std::uint32_t bits;
        // Copying the bits keeps the value exact through a save and a load; 1.0f is stored as 3F
        // 80 00 00.
        std::memcpy(&bits, &parameter.value, sizeof bits);
        appendWord(bytes, parameter.id);
        appendWord(bytes, bits);
    }
    return bytes;
}

std::optional<std::vector<ParameterValue>> decode(const Bytes& bytes)
{
    // A partial record would send readWord past the end: 12 bytes are refused, 16 give two
    // records, and none gives an empty list.
    if (bytes.size() % bytesPerRecord != 0)
        return std::nullopt;

    std::vector<ParameterValue> parameters;
    for (size_t offset = 0; offset < bytes.size(); offset += bytesPerRecord)
    {
        const auto bits = readWord(bytes, offset + bytesPerWord);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        parameters.push_back({ readWord(bytes, offset), value });
    }
    return parameters;
}

// A missing key and a value of another type both give nullptr.
template <typename T>
const T* entry(const Dictionary& dictionary, const char* key)
{
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : std::get_if<T>(&found->second);
}

// Codes are stored signed; the cast back restores those with the top bit set.
bool holdsCode(const Dictionary& dictionary, const char* key, std::uint32_t code)
{
    const auto* value = entry<std::int32_t>(dictionary, key);
    return value != nullptr && static_cast<std::uint32_t>(*value) == code;
}
} // namespace

Dictionary writeStandardEntries(const ComponentDescription& component, const std::vector<ParameterValue>& parameters,
                                const std::string& presetName)
{
    return {
        { versionKey, presetVersion },
        { typeKey, static_cast<std::int32_t>(component.type) },
        { subtypeKey, static_cast<std::int32_t>(component.subtype) },
        { manufacturerKey, static_cast<std::int32_t>(component.manufacturer) },
        { dataKey, encode(parameters) },
        { nameKey, presetName },
    };
}

Status readStandardEntries(const Dictionary& dictionary, const ComponentDescription& component,
                           StandardEntries& entries)
{
    const auto* version = entry<std::int32_t>(dictionary, versionKey);
    if (version == nullptr || *version != presetVersion)
        return Status::invalidPropertyValue;

    if (! holdsCode(dictionary, typeKey, component.type) || ! holdsCode(dictionary, subtypeKey, component.subtype)
        || ! holdsCode(dictionary, manufacturerKey, component.manufacturer))
        return Status::invalidPropertyValue;

    // Filled aside, so that a refusal leaves the caller's `entries` untouched.
    StandardEntries read;
    // Asking for the key first separates an absent entry, which is accepted, from one of the wrong
    // type, which is refused.
    if (dictionary.count(dataKey) != 0)
    {
        const auto* data = entry<Bytes>(dictionary, dataKey);
        read.parameters = data != nullptr ? decode(*data) : std::nullopt;
        if (! read.parameters)
            return Status::invalidPropertyValue;
    }
    if (const auto* name = entry<std::string>(dictionary, nameKey))
        read.presetName = *name;

    entries = std::move(read);
    return Status::ok;
}
} // namespace lumenharp::au::classinfo
