#pragma once

#include <juce_core/juce_core.h>

// A saved state block on disk, as --save-state writes it and --state reads it.
namespace lumenharp::render
{
struct SavedStateFile
{
    juce::File file;
    juce::MemoryBlock block;
};

// The file's bytes, checked to be a whole saved block: the framework's "VC2!" header, a length
// that the file actually holds, and XML that parses. The instrument would ignore a damaged block
// without a word, which on the command line would render the wrong sound, so this throws
// RenderFailure instead.
SavedStateFile readStateFile(const juce::File& file);

// The root element a block holds, for checking it belongs to this instrument.
juce::String stateRootTag(const juce::MemoryBlock& block);
} // namespace lumenharp::render
