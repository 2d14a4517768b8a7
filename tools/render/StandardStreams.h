#pragma once

#include <juce_core/juce_core.h>

// The three standard descriptors as the renderer was started with them. A closed one would be
// the first free number when the framework opens its own files and sockets, and the WAV or a
// message would then go into those: so each closed one is filled with /dev/null before anything
// else runs, and standard output remembers that it was closed.
namespace lumenharp::render
{
// Called first thing in main, before the framework opens any descriptor.
void occupyClosedStandardDescriptors();

// Why the WAV cannot go to standard output ("it is closed", "it is open only for reading"),
// or nothing when it can.
std::optional<juce::String> standardOutputProblem();
} // namespace lumenharp::render
