#include "host/au/Component.h"

namespace lumenharp::au
{
std::string codeText(std::uint32_t code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) // four characters, one byte each, highest first
        text += static_cast<char>((code >> shift) & 0xFF);
    return text;
}

std::uint32_t codeFromText(const char* text)
{
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) // four characters, one byte each, first in the highest byte
        code = (code << 8) | static_cast<std::uint8_t>(text[i]);
    return code;
}

// The main type comes from the build as text (the framework's own definition of it is a
// multi-character literal); the other codes and the version come from the framework's build
// definitions for the plug-in.
const ComponentRegistration& registration()
{
    static const ComponentRegistration entry {
        { codeFromText(LUMENHARP_AU_MAIN_TYPE), static_cast<std::uint32_t>(JucePlugin_AUSubType),
          static_cast<std::uint32_t>(JucePlugin_AUManufacturerCode) },
        std::string(JucePlugin_Manufacturer) + ": " + JucePlugin_Name,
        static_cast<std::uint32_t>(JucePlugin_VersionCode),
        std::string(JucePlugin_AUExportPrefixQuoted) + "Factory",
    };
    return entry;
}
} // namespace lumenharp::au
