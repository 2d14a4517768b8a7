#pragma once

#include "tuning/SharedTuning.h"

#include <juce_data_structures/juce_data_structures.h>

// A loaded scale in the saved state: the texts of its .scl and .kbm files as two attributes of the
// playing options' element, so that a project reopens in tune on a machine without the files.
namespace lumenharp::savedstate
{
inline constexpr const char* scaleAttribute = "scale";
inline constexpr const char* keyboardMappingAttribute = "keyboardMapping";

// Writes the scale in use into the state's playing options element (made if missing), or, under
// equal temperament, takes both attributes away (and the element with them when nothing else is
// left in it), so that a state without a scale is written exactly as before.
void writeScale(const tuning::SharedTuning& tuning, juce::ValueTree& state);

// Plays the state's scale. A state without one goes back to equal temperament; a text that is no
// longer a usable scale (a damaged or hostile state) is ignored, and the tuning stays as it was.
void restoreScale(tuning::SharedTuning& tuning, const juce::ValueTree& state);
} // namespace lumenharp::savedstate
