#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// XML that comes from outside the instrument: a host's project, a preset file, the per-user
// settings file. The framework's parser descends one call per level of nesting and follows a
// document type's entity definitions, so a damaged or hostile text could exhaust the host's
// stack or expand without end, and it reads past the end of text whose UTF-8 is broken. Text is
// checked and scanned before it reaches the parser, and refused when it
// nests deeper than any file of ours does or declares a document type (none of ours has one).
namespace lumenharp::untrustedxml
{
// Our files nest two levels (a root and its children); unknown children may ride along in a
// state and come back with it, so a good margin is left. At this depth the parser and the value
// tree conversions use a few tens of kilobytes of stack at most, well within any thread a host runs.
inline constexpr int deepestNesting = 32;

// What the scan found in a text.
struct Shape
{
    int deepestLevel = 0;      // stops counting once past deepestNesting
    bool hasDocumentType = false;
    bool hasInnerInstruction = false; // a "<?...?>" inside an element, on which the parser loops
};

Shape scan(const char* utf8, size_t numBytes);

// True when the text may be handed to the parser: valid UTF-8 with every character in its
// shortest form, shallow enough, no document type and no processing instruction inside an
// element (ours have only the declaration before the root).
bool isSafeToParse(const char* utf8, size_t numBytes);

// The document element, or nothing when the text is refused or does not parse.
std::unique_ptr<juce::XmlElement> parse(const juce::String& text);

// The same for raw bytes, read up to the first zero byte. Broken UTF-8 is refused before it
// becomes a string: the framework's conversion would carry a broken sequence over in a form the
// parser can run past the end of, or loop on.
std::unique_ptr<juce::XmlElement> parseUtf8(const char* bytes, size_t numBytes);

// The element inside a saved block in the framework's form ("VC2!", a 32-bit little-endian
// length, the UTF-8 text, a zero byte), read exactly as the framework reads it but through the
// scan above. Nothing when the block is too short, lacks the header, has a length of zero or
// less, or holds no acceptable element. A length beyond the block reads the bytes present.
std::unique_ptr<juce::XmlElement> parseStateBlock(const void* data, int sizeInBytes);
} // namespace lumenharp::untrustedxml
