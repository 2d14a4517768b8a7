#pragma once

#include "parameters/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The parameter set as the host sees it: each parameter of the table, under its identifier.
namespace lumenharp::parameters
{
// Parameter identifiers carry version hint 1 for every host format that asks for one.
inline constexpr int versionHint = 1;

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// The parameter's entry in the table, or nullptr for an identifier the instrument does not have.
const ParameterInfo* find(const juce::String& identifier);

// Sets a parameter as a host's automation does: the value, in the parameter's own units, goes
// through the parameter's mapping to 0..1 and setValueNotifyingHost, so it is limited to the
// range and snapped to the step. Returns the parameter, or nullptr (and changes nothing) when the
// tree has no parameter under `identifier`.
juce::RangedAudioParameter* setPlainValue(juce::AudioProcessorValueTreeState& tree, const juce::String& identifier,
                                          float plainValue);
} // namespace lumenharp::parameters
