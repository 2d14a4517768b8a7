#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// A value the user types into a read-out, in the parameter's own units. The read-outs read what
// is typed with lumenharp::parameters::readTypedValue, which also takes seconds and percentages.
namespace lumenharp::typedvalue
{
// The number in `text` in the parameter's own unit only: "0.4", "-1", ".25", "250", "250 ms", with
// spaces around it allowed. `unit` (the parameter's own, "ms" for the delay time) may follow the
// number, in any letter case. Nothing for anything else ("abc", "1.2.3", "12 s", "", "0,4").
std::optional<double> parse(const juce::String& text, const juce::String& unit);

// Sets `parameter` to `plainValue`, limited to its range, as one gesture: the host sees the
// change begin, the value and the change end, as after a drag. A value the parameter already
// holds changes nothing and tells the host nothing.
void setAsOneGesture(juce::RangedAudioParameter& parameter, double plainValue);
} // namespace lumenharp::typedvalue
