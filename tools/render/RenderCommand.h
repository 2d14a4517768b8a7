#pragma once

#include "RenderOptions.h"

// The whole render the command line asks for, from reading the MIDI file to publishing the WAV.
namespace lumenharp::render
{
struct RenderSummary
{
    juce::File outputFile;
    bool toStandardOutput;
    juce::int64 frames;
    double sampleRate;
};

// Every input is read and checked, and every output opened, before the instrument plays a note;
// the outputs appear only after everything has succeeded. Throws RenderFailure,
// RenderInterrupted, or whatever the instrument throws when it cannot start.
RenderSummary runRender(const RenderOptions& options);
} // namespace lumenharp::render
