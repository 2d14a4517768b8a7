#pragma once

#include <juce_core/juce_core.h>

// The instrument's two complete looks. A zero-initialised Skin is cosmic.
enum class Skin
{
    cosmic = 0,
    wooden = 1
};

namespace lumenharp::skins
{
// How a skin is spelled in the settings file.
inline juce::String name(Skin skin)
{
    return skin == Skin::wooden ? "wooden" : "cosmic";
}

// Wooden when the text says "wooden" in any letter case; cosmic for anything else, empty included.
inline Skin fromName(const juce::String& text)
{
    return text.equalsIgnoreCase("wooden") ? Skin::wooden : Skin::cosmic;
}

// The skin a click on the logo switches to.
inline Skin other(Skin skin)
{
    return skin == Skin::cosmic ? Skin::wooden : Skin::cosmic;
}
} // namespace lumenharp::skins
