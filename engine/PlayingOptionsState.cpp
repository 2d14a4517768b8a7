#include "engine/PlayingOptionsState.h"

#include "parameters/PlayingOptionValues.h"

namespace lumenharp::optionsstate
{
namespace
{
const juce::Identifier elementType { playing::stateElement };

// A saved attribute as a number: plain decimal text only. Binary data (the framework's
// "base64:" form), words, "nan" and "inf" read as nothing.
std::optional<float> savedNumber(const juce::var& saved)
{
    if (! saved.isString())
        return std::nullopt;
    return playing::decimalNumber(saved.toString().trim().toStdString());
}
} // namespace

void write(juce::ValueTree& state, const playing::SharedOptions& options)
{
    auto element = state.getChildWithName(elementType);
    // The options are the first such element; no build writes a second. One that a damaged
    // state brings goes, or each save would uncover it and read back as other options.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (state.getChild(i).hasType(elementType) && state.getChild(i) != element)
            state.removeChild(i, nullptr);
    for (int i = 0; i < playing::numOptions; ++i)
    {
        const auto option = playing::optionAt(i);
        const juce::Identifier name { playing::infoOf(option).identifier };
        if (options.isDefault(option))
        {
            if (element.isValid())
                element.removeProperty(name, nullptr);
            continue;
        }

        if (! element.isValid())
        {
            element = juce::ValueTree(elementType);
            state.appendChild(element, nullptr);
        }
        // Written as the framework writes a parameter's value: a float as decimal text.
        element.setProperty(name, options.get(option), nullptr);
    }

    if (element.isValid() && element.getNumProperties() == 0 && element.getNumChildren() == 0)
        state.removeChild(element, nullptr);
}

void read(const juce::ValueTree& state, playing::SharedOptions& options)
{
    const auto element = state.getChildWithName(elementType);
    for (int i = 0; i < playing::numOptions; ++i)
    {
        const auto option = playing::optionAt(i);
        const auto& info = playing::infoOf(option);
        auto value = info.defaultValue;
        if (element.isValid())
            if (const auto saved = savedNumber(element.getProperty(juce::Identifier(info.identifier))))
                if (playing::isValidValue(info, *saved))
                    value = *saved;
        options.set(option, value);
    }
}
} // namespace lumenharp::optionsstate
