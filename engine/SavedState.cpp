#include "engine/SavedState.h"

#include "engine/ScaleState.h"
#include "engine/PlayingOptionsState.h"
#include "engine/StateBlockWriter.h"
#include "engine/UntrustedXml.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

namespace lumenharp::savedstate
{
namespace
{
// The framework's names for a parameter's child in the state tree.
const juce::Identifier parameterType { "PARAM" };
const juce::Identifier parameterIdProperty { "id" };
const juce::Identifier parameterValueProperty { "value" };

// A saved value in any decimal spelling ("0.4", "+4e-1", " 0.40 "), read the same in every
// locale. Nothing for anything else: "nan", "inf", "abc", "0.4x", or a number beyond what a
// double holds ("1e999"). A large but finite number is left to the range limit like any other.
std::optional<double> finiteValue(const juce::var& saved)
{
    const auto text = saved.toString().trim().toStdString();
    const auto* first = text.data();
    const auto* last = first + text.size();
    if (first != last && *first == '+')
        ++first;

    double value = 0.0;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error != std::errc() || stop != last || ! std::isfinite(value))
        return std::nullopt;

    return value;
}

// A child's value that is not a finite number is read as if the child were not there: its
// parameter keeps what it has. A NaN would otherwise reach the voices and every sample after it.
// A value written with an exponent is handed to the framework as the number it spells: the
// framework's own reading of an exponent overflows an int on a long run of digits ("0.E600000143").
void replaceUnreadableValues(juce::ValueTree& state, const juce::RangedAudioParameter& parameter)
{
    for (auto child : state)
        if (child.getProperty(parameterIdProperty).toString() == parameter.paramID
            && child.hasProperty(parameterValueProperty))
        {
            const auto saved = child.getProperty(parameterValueProperty);
            if (const auto value = finiteValue(saved); ! value)
                child.setProperty(parameterValueProperty, parameter.convertFrom0to1(parameter.getValue()), nullptr);
            else if (saved.toString().containsAnyOf("eE"))
                child.setProperty(parameterValueProperty, *value, nullptr);
        }
}

// The saved preset index read as the framework reads an integer, where text that does not begin
// with a number is 0 ("abc", "+3"), but without its wrap: a number beyond the range of an int is
// held at the nearest end instead of wrapping back into the preset list ("4294967297" would show
// the second preset), and "-2147483648" is read without overflow. An index outside the list is
// kept as it is; the editor then shows no preset.
int presetIndexFrom(const juce::var& saved)
{
    if (! saved.isString())
        return 0; // missing, or binary data under the framework's prefix, which reads as no number

    const auto text = saved.toString().trimStart().toStdString();
    long long number = 0;
    const auto error = std::from_chars(text.data(), text.data() + text.size(), number).ec;
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    if (error != std::errc())
        return 0;

    return static_cast<int>(juce::jlimit<long long>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), number));
}

// True when some node holds two properties of one name: an attribute given twice, or given both
// plainly and with the framework's "base64:" prefix for binary data. The tree keeps both, the
// restore reads the first, yet a save writes the name once with the last value, so the next load
// would read something else.
bool hasRepeatedPropertyName(const juce::ValueTree& node)
{
    std::unordered_set<juce::String> names;
    names.reserve(static_cast<size_t>(node.getNumProperties()));
    for (int i = 0; i < node.getNumProperties(); ++i)
        if (! names.insert(node.getPropertyName(i).toString()).second)
            return true;

    for (const auto& child : node)
        if (hasRepeatedPropertyName(child))
            return true;
    return false;
}
} // namespace

juce::ValueTree readTree(const void* data, int sizeInBytes)
{
    // Read through the scan that refuses text nested too deep for the parser.
    const auto xml = untrustedxml::parseStateBlock(data, sizeInBytes);
    if (xml == nullptr)
        return {};

    auto state = juce::ValueTree::fromXml(*xml);
    if (! state.isValid() || hasRepeatedPropertyName(state))
        return {};
    return state;
}

juce::ValueTree savedTree(juce::AudioProcessorValueTreeState& apvts, const std::atomic<int>& factoryPresetIndex,
                          const playing::SharedOptions& options, const tuning::SharedTuning* tuning)
{
    auto state = apvts.copyState();
    state.setProperty(factoryPresetProperty, factoryPresetIndex.load(), nullptr);
    // The options first: the scale's text joins their element, which they leave as it was.
    optionsstate::write(state, options);
    if (tuning != nullptr)
        writeScale(*tuning, state);
    return state;
}

void write(juce::AudioProcessorValueTreeState& apvts, const std::atomic<int>& factoryPresetIndex,
           const playing::SharedOptions& options, juce::MemoryBlock& destination,
           const tuning::SharedTuning* tuning)
{
    writeBlock(savedTree(apvts, factoryPresetIndex, options, tuning), destination);
}

bool restore(juce::AudioProcessorValueTreeState& apvts, std::atomic<int>& factoryPresetIndex,
             playing::SharedOptions& options, const void* data, int sizeInBytes, tuning::SharedTuning* tuning)
{
    auto state = readTree(data, sizeInBytes);
    if (! state.isValid())
        return false;

    // A state saved without some parameter keeps that parameter's present value. The framework
    // would reset it to its default, so such a parameter is carried into the new tree first.
    for (auto* parameter : apvts.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
        {
            replaceUnreadableValues(state, *ranged);

            if (! state.getChildWithProperty(parameterIdProperty, ranged->paramID).isValid())
            {
                juce::ValueTree child(parameterType);
                child.setProperty(parameterIdProperty, ranged->paramID, nullptr);
                child.setProperty(parameterValueProperty, ranged->convertFrom0to1(ranged->getValue()), nullptr);
                state.appendChild(child, nullptr);
            }
        }

    factoryPresetIndex.store(presetIndexFrom(state.getProperty(factoryPresetProperty)));
    optionsstate::read(state, options);
    if (tuning != nullptr)
        restoreScale(*tuning, state);
    apvts.replaceState(state);
    return true;
}
} // namespace lumenharp::savedstate
