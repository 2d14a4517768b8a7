#include "StateFile.h"

#include "BoundedInput.h"
#include "RenderError.h"
#include "engine/SavedState.h"
#include "engine/UntrustedXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>

namespace lumenharp::render
{
namespace
{
// The framework's block: four bytes "VC2!", a little-endian 32-bit length of the XML text,
// the text, and a closing zero byte.
constexpr size_t headerBytes = 8;
constexpr size_t lengthOffset = 4;
constexpr const char magic[] = "VC2!";
constexpr size_t magicBytes = 4;

// The instrument's block is under a kilobyte; anything near this size is some other file.
constexpr size_t largestStateBytes = 1024 * 1024;

[[noreturn]] void fail(const juce::File& file, const juce::String& problem)
{
    throw RenderFailure(("state file '" + file.getFullPathName() + "' " + problem).toStdString());
}
} // namespace

SavedStateFile readStateFile(const juce::File& file)
{
    auto input = readBoundedInput(file, largestStateBytes);
    switch (input.problem)
    {
        case InputProblem::missing: fail(file, "does not exist");
        case InputProblem::folder: fail(file, "is a folder, not a state file");
        case InputProblem::unreadable: fail(file, "cannot be read");
        case InputProblem::tooLarge: fail(file, "is not a saved Lumenharp state (far too large)");
        case InputProblem::none: break;
    }
    auto& block = input.bytes;

    if (block.getSize() <= headerBytes || std::memcmp(block.getData(), magic, magicBytes) != 0)
        fail(file, "is not a saved Lumenharp state (no VC2! header)");

    const auto* bytes = static_cast<const char*>(block.getData());
    const auto textLength = static_cast<size_t>(juce::ByteOrder::littleEndianInt(bytes + lengthOffset));
    if (textLength == 0 || textLength > block.getSize() - headerBytes)
        fail(file, "is damaged: its length does not match the file");

    const auto shape = untrustedxml::scan(bytes + headerBytes, textLength);
    if (shape.hasDocumentType)
        fail(file, "is damaged: its XML declares a document type");
    if (shape.hasInnerInstruction)
        fail(file, "is damaged: its XML holds a processing instruction inside an element");
    if (shape.deepestLevel > untrustedxml::deepestNesting)
        fail(file, "is damaged: its XML nests more than " + juce::String(untrustedxml::deepestNesting) + " levels deep");

    // The instrument's own reading, which also refuses what its save would not write back the same.
    if (! savedstate::readTree(block.getData(), static_cast<int>(block.getSize())).isValid())
        fail(file, "is damaged: its XML does not parse");

    return { file, std::move(block) };
}

juce::String stateRootTag(const juce::MemoryBlock& block)
{
    const auto xml = untrustedxml::parseStateBlock(block.getData(), static_cast<int>(block.getSize()));
    return xml != nullptr ? xml->getTagName() : juce::String();
}
} // namespace lumenharp::render
