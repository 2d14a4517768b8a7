#pragma once

#include <cstdint>
#include <string>

// Who the instrument is to an Audio Unit host: the codes under which the bundle registers it.
namespace lumenharp::au
{
struct ComponentDescription
{
    std::uint32_t type = 0;
    std::uint32_t subtype = 0;
    std::uint32_t manufacturer = 0;
};

// The bundle's registration entry, as the framework's build writes it from our juce_add_plugin
// arguments (a Mac host reads it before it ever calls the code).
struct ComponentRegistration
{
    ComponentDescription description;
    std::string name;            // "maker: product", as a host lists it
    std::uint32_t version;       // 0xMMmmpp
    std::string factoryFunction; // which exported factory the host calls
};

// The four characters of a code, first character in the highest byte, as hosts spell it.
std::string codeText(std::uint32_t code);
// The code spelled by the first four characters of `text`.
std::uint32_t codeFromText(const char* text);

const ComponentRegistration& registration();
} // namespace lumenharp::au
