#pragma once

#include "parameters/PlayingOptions.h"

#include <juce_data_structures/juce_data_structures.h>

// The playing options in the saved state: one child element of the state tree, its attributes
// the options that differ from their defaults. A state with every option at its default has no
// such child, so it saves byte for byte as the instrument did before the options existed.
namespace lumenharp::optionsstate
{
// Brings the state's options element up to date with `options`: sets the options that differ
// from their defaults, removes those at their defaults, and removes the element when nothing is
// left in it. What the element holds that this build does not know (attributes of a later build,
// children) is kept and written again.
void write(juce::ValueTree& state, const playing::SharedOptions& options);

// Sets every option from the state's options element. A saved state is outside input: an option
// that is missing, not a number, not finite, outside its range, or not a whole number where it
// must be one, takes its default, as an option the project never set. A state without the
// element leaves every option at its default: a project saved without options plays plain.
void read(const juce::ValueTree& state, playing::SharedOptions& options);
} // namespace lumenharp::optionsstate
