/*
 * Carries the tuning's scale into and out of the state tree as text, in the element that also
 * holds the playing options. Saving takes the texts from the loaded scale and edits that shared
 * element in place, touching just its own two attributes; restoring hands the texts back to the
 * tuning to be loaded again.
 */
#include "engine/ScaleState.h"

#include "parameters/PlayingOptions.h"

#include <optional>
#include <string>

namespace lumenharp::savedstate
{
namespace
{
const juce::Identifier optionsType { playing::stateElement };
const juce::Identifier scaleProperty { scaleAttribute };
const juce::Identifier keyboardMappingProperty { keyboardMappingAttribute };
} // namespace

void writeScale(const tuning::SharedTuning& tuning, juce::ValueTree& state)
{
    const auto scale = tuning.loadedScale();
    auto options = state.getChildWithName(optionsType);
    if (! scale)
    {
        // The tree may still carry attributes from an earlier restore; left in, they would bring
        // back a scale no longer in use.
        if (! options.isValid())
            return;
        options.removeProperty(scaleProperty, nullptr);
        options.removeProperty(keyboardMappingProperty, nullptr);
        // An element that held just "scale" is now empty and goes; one that still has a playing
        // option stays.
        if (options.getNumProperties() == 0 && options.getNumChildren() == 0)
            state.removeChild(options, nullptr);
        return;
    }

    if (! options.isValid())
    {
        options = juce::ValueTree(optionsType);
        state.appendChild(options, nullptr);
    }
    options.setProperty(scaleProperty, juce::String::fromUTF8(scale->scaleText.data(), static_cast<int>(scale->scaleText.size())),
                        nullptr);
    // A mapping left from an earlier scale would otherwise be read back with this one.
    if (scale->keyboardMappingText.empty())
        options.removeProperty(keyboardMappingProperty, nullptr);
    else
        options.setProperty(keyboardMappingProperty,
                            juce::String::fromUTF8(scale->keyboardMappingText.data(),
                                                   static_cast<int>(scale->keyboardMappingText.size())),
                            nullptr);
}

void restoreScale(tuning::SharedTuning& tuning, const juce::ValueTree& state)
{
    const auto options = state.getChildWithName(optionsType);
    // An invalid element has no properties, so a missing element also ends here.
    if (! options.hasProperty(scaleProperty))
    {
        tuning.clear();
        return;
    }
    // Text only: binary data under the framework's "base64:" prefix is no file's text.
    const auto& scaleText = options.getProperty(scaleProperty);
    if (! scaleText.isString())
        return;

    std::optional<std::string> mappingText;
    if (options.hasProperty(keyboardMappingProperty))
    {
        const auto& mapping = options.getProperty(keyboardMappingProperty);
        // An unreadable mapping rejects the scale too, rather than loading it without its mapping.
        if (! mapping.isString())
            return;
        mappingText = mapping.toString().toStdString();
    }

    tuning::loadScale(tuning, scaleText.toString().toStdString(), mappingText);
}
} // namespace lumenharp::savedstate
