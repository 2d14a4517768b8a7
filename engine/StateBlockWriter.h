#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Writes a state tree as the framework's saved block: "VC2!", the text's length, the XML
// declaration, one space, the tree as one line of XML, and a zero byte. For a tree of text,
// numbers and binary data (all a state can hold; the framework cannot write objects as XML
// either), the bytes are exactly those of its own createXml and copyXmlToBinary. But the
// framework's element looks up every attribute it adds among all the earlier ones, so a state
// with tens of thousands of attributes took seconds to minutes to save, freezing the host at each
// project save. This writes straight from the tree, in time proportional to the text.
namespace lumenharp::savedstate
{
// Replaces the block's content. A property name given twice in one node is written once, where it
// first stands and with the value it last holds, as the framework writes it.
void writeBlock(const juce::ValueTree& state, juce::MemoryBlock& destination);
} // namespace lumenharp::savedstate
