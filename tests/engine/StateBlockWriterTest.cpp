// The instrument writes its saved block itself, in time proportional to its size; the bytes must
// be the framework's own, which hosts and earlier versions read. Each tree here is written both
// ways and compared byte for byte.

#include "engine/StateBlockWriter.h"
#include "support/ProcessorHarness.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace lumenharp::testing;

namespace
{
juce::MemoryBlock frameworkBlock(const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    if (const auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary(*xml, block);
    return block;
}

juce::ValueTree treeFromText(const std::string& xml)
{
    const auto element = juce::parseXML(juce::String(xml));
    if (element == nullptr)
        throw std::runtime_error("the test's XML does not parse: " + xml);
    return juce::ValueTree::fromXml(*element);
}

// Three bytes in the framework's base-64 form, which it reads from an attribute named "base64:...".
std::string binaryText() { return juce::MemoryBlock("\x01\x02\x03", 3).toBase64Encoding().toStdString(); }

// Every character from 1 to 127 once, and some beyond: the framework writes most as they stand
// and the rest as references.
juce::String everyAsciiCharacterAndSomeBeyond()
{
    juce::String text;
    for (juce::juce_wchar c = 1; c < 0x80; ++c)
        text += juce::String::charToString(c);
    for (const juce::juce_wchar c : { 0x80, 0xe9, 0x2028, 0xd800, 0xfffe, 0x10ffff })
        text += juce::String::charToString(c);
    return text;
}

// Compared as strings of bytes, which also shows where they differ; the framework's own
// comparison of two empty blocks passes a null pointer to memcmp.
std::string bytesOf(const juce::MemoryBlock& block)
{
    return block.isEmpty() ? std::string() : std::string(static_cast<const char*>(block.getData()), block.getSize());
}

struct WriterCase
{
    const char* name;
    std::function<juce::ValueTree()> make;
};

void PrintTo(const WriterCase& row, std::ostream* stream) { *stream << row.name; }

class StateBlockWriter : public testing::TestWithParam<WriterCase>
{
};

TEST_P(StateBlockWriter, WritesTheFrameworksBytes)
{
    const auto tree = GetParam().make();
    juce::MemoryBlock written("stale bytes", 11);
    lumenharp::savedstate::writeBlock(tree, written);

    EXPECT_EQ(bytesOf(written), bytesOf(frameworkBlock(tree)));
}

INSTANTIATE_TEST_SUITE_P(
    SavedState, StateBlockWriter,
    testing::Values(
        WriterCase { "TheInstrumentsOwnState",
                     [] {
                         LumenharpAudioProcessor processor;
                         setPlainValue(processor, "delayTime", 612.0f);
                         auto state = processor.apvts.copyState();
                         state.setProperty("factoryPreset", 3, nullptr);
                         return state;
                     } },
        WriterCase { "EveryKindOfValue",
                     [] {
                         juce::ValueTree tree("Root");
                         tree.setProperty("int", -42, nullptr);
                         tree.setProperty("large", static_cast<juce::int64>(1) << 40, nullptr);
                         tree.setProperty("double", 0.1, nullptr);
                         tree.setProperty("tiny", 1.0e-300, nullptr);
                         tree.setProperty("yes", true, nullptr);
                         tree.setProperty("empty", juce::String(), nullptr);
                         tree.setProperty("nothing", juce::var(), nullptr);
                         tree.setProperty("binary", juce::var(juce::MemoryBlock("\x01\x00\xff", 3)), nullptr);
                         tree.setProperty("noBytes", juce::var(juce::MemoryBlock()), nullptr);
                         return tree;
                     } },
        WriterCase { "CharactersWrittenAsReferences",
                     [] {
                         juce::ValueTree tree("Root");
                         tree.setProperty("text", everyAsciiCharacterAndSomeBeyond(), nullptr);
                         return tree;
                     } },
        WriterCase { "NestedChildrenWithAndWithoutAttributes",
                     [] {
                         return treeFromText("<a x=\"1\"><b/><c y=\"2\"><d><e z=\"&amp;\"/></d></c><b/></a>");
                     } },
        WriterCase { "NamesBeyondAscii",
                     [] {
                         juce::ValueTree tree(juce::String::fromUTF8("k\xc3\xa9"));
                         tree.setProperty(juce::String::fromUTF8("\xe2\x82\xac\xf0\x9f\x8e\xb5"), 1, nullptr);
                         return tree;
                     } },
        WriterCase { "BinaryReadFromText", [] { return treeFromText("<a base64:b=\"" + binaryText() + "\"/>"); } },
        // The framework keeps a name given twice in the XML twice in the tree, and writes it once:
        // where it first stood, with its last value.
        WriterCase { "NameGivenTwice", [] { return treeFromText("<a x=\"1\" y=\"2\" x=\"3\"/>"); } },
        WriterCase { "NameGivenPlainlyAndAsBinary", [] { return treeFromText("<a x=\"1\" base64:x=\"" + binaryText() + "\"/>"); } },
        WriterCase { "ThousandsOfAttributes",
                     [] {
                         juce::ValueTree tree("Root");
                         constexpr int count = 3000; // enough to fill many pages, few enough for the framework's save
                         for (int i = 0; i < count; ++i)
                             tree.setProperty("a" + juce::String(i), i, nullptr);
                         return tree;
                     } },
        WriterCase { "NoTree", [] { return juce::ValueTree(); } }),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
