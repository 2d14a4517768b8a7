#include "support/Deadline.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <thread>

using namespace lumenharp::testing;

namespace
{
juce::MemoryBlock save(LumenharpAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

std::string textOf(const juce::MemoryBlock& block)
{
    return std::string(static_cast<const char*>(block.getData()) + 8, block.getSize() - 9);
}

// A block as the framework frames it: magic, a length field, the text and a zero byte.
juce::MemoryBlock frame(const std::string& text, int lengthField)
{
    juce::MemoryOutputStream out;
    out.write("VC2!", 4);
    out.writeInt(lengthField);
    out.write(text.data(), text.size());
    out.writeByte(0);
    return out.getMemoryBlock();
}

juce::MemoryBlock frame(const std::string& text) { return frame(text, static_cast<int>(text.size()) + 1); }

void restore(LumenharpAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
}
} // namespace

TEST(SavedState, BlockIsTheHeaderOneLineOfXmlAndAZeroByte)
{
    LumenharpAudioProcessor processor;
    processor.factoryPresetIndex = 3;
    setPlainValue(processor, "delayTime", 250.0f);
    const auto block = save(processor);
    const auto* bytes = static_cast<const unsigned char*>(block.getData());

    ASSERT_GT(block.getSize(), 9u);
    EXPECT_EQ(std::memcmp(bytes, "VC2!", 4), 0);
    const auto length = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (bytes[7] << 24);
    EXPECT_EQ(static_cast<size_t>(length), block.getSize() - 9);
    EXPECT_EQ(bytes[block.getSize() - 1], 0);

    const auto text = textOf(block);
    const std::string start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <LumenharpState factoryPreset=\"3\"><PARAM id=\"";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("<PARAM id=\"delayTime\" value=\"250.0\"/>"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 17), "</LumenharpState>");

    EXPECT_NE(text.find("<PARAM id=\"velocitySensitivity\" value=\"0.8600000143051147\"/>"), std::string::npos);

    // Each of the nine parameters once, identifier before value.
    for (const char* id : { "velocitySensitivity", "dynamics", "timbre", "brightness", "malletHardness", "damping",
                            "reverbMix", "delayTime", "stereoSpread" })
    {
        const auto element = std::string("<PARAM id=\"") + id + "\" value=\"";
        const auto found = text.find(element);
        ASSERT_NE(found, std::string::npos) << id;
        EXPECT_EQ(text.find(element, found + 1), std::string::npos) << id;
    }
    size_t elements = 0;
    for (auto at = text.find("<PARAM "); at != std::string::npos; at = text.find("<PARAM ", at + 1))
        ++elements;
    EXPECT_EQ(elements, 9u);

    EXPECT_EQ(save(processor), block) << "saving twice gives the same bytes";
    EXPECT_FALSE(processor.apvts.state.hasProperty("factoryPreset")) << "the live tree is not touched";
}

TEST(SavedState, RestoreBringsBackEveryValueAndThePreset)
{
    LumenharpAudioProcessor source;
    const std::pair<const char*, float> values[] = {
        { "velocitySensitivity", 0.3f }, { "dynamics", 0.9f },   { "timbre", 0.111f }, { "brightness", 0.2f },
        { "malletHardness", 0.95f },     { "damping", 0.6f },    { "reverbMix", 0.7f }, { "delayTime", 612.0f },
        { "stereoSpread", 0.25f },
    };
    for (const auto& [id, value] : values)
        setPlainValue(source, id, value);
    source.factoryPresetIndex = 6;

    LumenharpAudioProcessor restored;
    restore(restored, save(source));
    for (const auto& [id, value] : values)
        EXPECT_FLOAT_EQ(plainValue(restored, id), value) << id;
    EXPECT_EQ(restored.factoryPresetIndex.load(), 6);
    EXPECT_EQ(save(restored), save(source));
}

TEST(SavedState, DamagedBlocksChangeNothing)
{
    LumenharpAudioProcessor source;
    setPlainValue(source, "damping", 0.9f);
    source.factoryPresetIndex = 2;
    const auto good = save(source);

    std::vector<juce::MemoryBlock> damaged;
    damaged.emplace_back(good.getData(), 8);                                   // header only
    damaged.emplace_back(good.getData(), 3);                                   // shorter still
    auto badMagic = good;
    static_cast<char*>(badMagic.getData())[0] = 'X';
    damaged.push_back(badMagic);
    const auto text = textOf(good);
    damaged.push_back(frame(text, 0));                                         // zero length
    damaged.push_back(frame(text, -5));                                        // negative length
    damaged.push_back(frame("<LumenharpState factoryPreset=\"4\"><PARAM id=")); // malformed XML
    damaged.push_back(frame(""));                                              // no text at all

    for (size_t i = 0; i < damaged.size(); ++i)
    {
        LumenharpAudioProcessor target;
        target.factoryPresetIndex = 5;
        const auto before = save(target);
        restore(target, damaged[i]);
        EXPECT_EQ(save(target), before) << "damaged block " << i;
    }

    LumenharpAudioProcessor target;
    target.setStateInformation(nullptr, 0);
    EXPECT_EQ(target.factoryPresetIndex.load(), 0);
}

TEST(SavedState, LengthBeyondTheBytesReadsWhatIsThere)
{
    LumenharpAudioProcessor target;
    restore(target, frame("<LumenharpState factoryPreset=\"1\"><PARAM id=\"damping\" value=\"0.5\"/></LumenharpState>",
                          100000));
    EXPECT_EQ(target.factoryPresetIndex.load(), 1);
    EXPECT_FLOAT_EQ(plainValue(target, "damping"), 0.5f);
}

TEST(SavedState, RestoreRulesForPresetAndParameters)
{
    LumenharpAudioProcessor target;
    setPlainValue(target, "timbre", 0.9f);
    setPlainValue(target, "brightness", 0.1f);
    target.factoryPresetIndex = 4;

    restore(target, frame("<LumenharpState>"
                          "<PARAM id=\"reverbMix\" value=\"3.5\"/>"      // beyond its range
                          "<PARAM id=\"delayTime\" value=\"-20\"/>"
                          "<PARAM id=\"timbre\"/>"                       // no value: its default
                          "<PARAM id=\"damping\" value=\"4.0e-1\"/>"     // any decimal spelling
                          "<PARAM id=\"notAParameter\" value=\"1\"/>"
                          "</LumenharpState>"));
    EXPECT_EQ(target.factoryPresetIndex.load(), 0) << "a state without a preset means the first";
    EXPECT_FLOAT_EQ(plainValue(target, "reverbMix"), 0.75f);
    EXPECT_FLOAT_EQ(plainValue(target, "delayTime"), 0.0f);
    EXPECT_FLOAT_EQ(plainValue(target, "timbre"), 0.5f);
    EXPECT_FLOAT_EQ(plainValue(target, "damping"), 0.4f);
    EXPECT_FLOAT_EQ(plainValue(target, "brightness"), 0.1f) << "a parameter without a child keeps its value";
    EXPECT_NE(textOf(save(target)).find("notAParameter"), std::string::npos) << "unknown children are kept";

    restore(target, frame("<LumenharpState factoryPreset=\"42\"/>"));
    EXPECT_EQ(target.factoryPresetIndex.load(), 42) << "stored as given";
    restore(target, frame("<LumenharpState factoryPreset=\"abc\"/>"));
    EXPECT_EQ(target.factoryPresetIndex.load(), 0);
}

TEST(SavedState, AValueWithALongExponentReadsAsTheNumberItSpells)
{
    // The framework's own reading of such an exponent overflows an int; a sanitizer build stops.
    LumenharpAudioProcessor target;
    setPlainValue(target, "damping", 0.9f);
    setPlainValue(target, "timbre", 0.9f);
    restore(target, frame("<LumenharpState>"
                          "<PARAM id=\"damping\" value=\"0.E600000143051147\"/>"
                          "<PARAM id=\"timbre\" value=\"25e-00000000000000000000001\"/>"
                          "</LumenharpState>"));
    EXPECT_EQ(plainValue(target, "damping"), 0.0f);
    EXPECT_FLOAT_EQ(plainValue(target, "timbre"), 1.0f) << "2.5, limited to the range";
}

TEST(SavedState, AnyRootTagIsAppliedAndKept)
{
    LumenharpAudioProcessor target;
    restore(target, frame("<SomethingElse factoryPreset=\"2\"><PARAM id=\"dynamics\" value=\"0.25\"/></SomethingElse>"));
    EXPECT_EQ(target.factoryPresetIndex.load(), 2);
    EXPECT_FLOAT_EQ(plainValue(target, "dynamics"), 0.25f);
    EXPECT_NE(textOf(save(target)).find("<SomethingElse factoryPreset=\"2\">"), std::string::npos);
}

namespace
{
std::string nestedElements(int depth, const std::string& openingTag = "<n>")
{
    std::string text;
    for (int level = 0; level < depth; ++level)
        text += openingTag;
    for (int level = 0; level < depth; ++level)
        text += "</n>";
    return text;
}

// A state with a damping that should change and a preset, wrapped around the given extra text.
std::string stateAround(const std::string& inner)
{
    return "<LumenharpState factoryPreset=\"2\"><PARAM id=\"damping\" value=\"0.5\"/>" + inner + "</LumenharpState>";
}

// The state above with a preset index given as the text stands, and no other attribute.
std::string stateWithPreset(const std::string& presetText)
{
    return "<LumenharpState factoryPreset=\"" + presetText + "\"><PARAM id=\"damping\" value=\"0.5\"/></LumenharpState>";
}

// A root with attributes "a0" to "a<count - 1>" after the preset, each holding its own number.
std::string rootAttributes(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return text;
}

// Ninety thousand attributes on the root fill a megabyte: the framework's save of those looked up
// each among all earlier ones and took from seconds to a minute and a half.
constexpr int manyAttributes = 90000;

std::string stateWithManyAttributes(int count = manyAttributes)
{
    return "<LumenharpState factoryPreset=\"2\"" + rootAttributes(count)
           + "><PARAM id=\"damping\" value=\"0.5\"/></LumenharpState>";
}

// A binary value in the framework's own base-64 form, as it writes one after "base64:".
std::string binaryText() { return juce::MemoryBlock("\x01\x02\x03", 3).toBase64Encoding().toStdString(); }

struct HostileBlockCase
{
    const char* name;
    std::string text;
    bool applied; // false: the block is ignored as a whole
    int preset = 2; // the index an applied block leaves
};

void PrintTo(const HostileBlockCase& row, std::ostream* stream) { *stream << row.name; }

class SavedStateFromAHostileBlock : public testing::TestWithParam<HostileBlockCase>
{
};

// A damaged or hostile project file must never take the host down: a block the parser could not
// safely read is ignored whole, and one within the limits is applied as usual.
TEST_P(SavedStateFromAHostileBlock, IsIgnoredWholeOrAppliedWithoutHarm)
{
    const auto& row = GetParam();
    LumenharpAudioProcessor target;
    setPlainValue(target, "damping", 0.9f);
    const auto before = save(target);

    restore(target, frame(row.text));

    if (row.applied)
    {
        EXPECT_EQ(target.factoryPresetIndex.load(), row.preset);
        EXPECT_FLOAT_EQ(plainValue(target, "damping"), 0.5f);

        // Whatever is applied must come back from its own save, to the byte.
        const auto saved = save(target);
        restore(target, saved);
        EXPECT_EQ(save(target), saved) << textOf(saved).substr(0, 200);
        EXPECT_EQ(target.factoryPresetIndex.load(), row.preset);
    }
    else
    {
        EXPECT_EQ(save(target), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SavedState, SavedStateFromAHostileBlock,
    testing::Values(
        // Fifty thousand levels in 350 KB overflowed the stack of the thread restoring it.
        HostileBlockCase { "NestedFiftyThousandDeep", stateAround(nestedElements(50000)), false },
        HostileBlockCase { "NestedTwentyThousandDeep", stateAround(nestedElements(20000)), false },
        HostileBlockCase { "NestedOneLevelTooDeep", stateAround(nestedElements(32)), false },
        HostileBlockCase { "NestedToTheLimit", stateAround(nestedElements(31)), true },
        HostileBlockCase { "NestingHiddenInAQuotedValue",
                           stateAround("<m v=\"/>\">" + nestedElements(40) + "</m>"), false },
        // Found by the fuzzer: the parser read past the end of the text here.
        HostileBlockCase { "BrokenUtf8NearTheEnd", stateAround("<b c=\"\xe4\xd9amp;\"/>") + "</Lumenhar\xffState>",
                           false },
        HostileBlockCase { "InstructionInsideAnElement", stateAround("<?x y?>text"), false },
        // A tag the parser gives up on leaves its quoted value to be read as text and tags.
        HostileBlockCase { "NestingAfterATagThatBreaks", stateAround("<m ! v=\"" + nestedElements(40) + "\">"), false },
        // The parser skips a vertical tab or form feed inside a tag as white space, and any
        // other character the platform calls white space; the scan must open those tags too.
        HostileBlockCase { "NestingOpenedAfterAVerticalTab", stateAround(nestedElements(32, "<n\v>")), false },
        HostileBlockCase { "FiftyThousandOpenedAfterAFormFeed", stateAround(nestedElements(50000, "<n\f>")), false },
        HostileBlockCase { "NestingOpenedAfterAnIdeographicSpace",
                           stateAround(nestedElements(32, "<n\xe3\x80\x80>")), false },
        HostileBlockCase { "AttributesAfterAVerticalTabToTheLimit",
                           stateAround(nestedElements(31, "<n\va=\"1\"\f>")), true },
        // Found by the fuzzer: a decimal reference the parser reads across a CDATA opener, so the
        // nesting the scan took for CDATA text was read as tags.
        HostileBlockCase { "NestingBehindADecimalReference",
                           stateAround("&#6<![CDATA[" + nestedElements(40) + "]]>"), false },
        HostileBlockCase { "EveryReferenceTheFrameworkWrites",
                           stateAround("<k v=\"&amp;&QUOT;&apos;&lt;&gt;&#x10FFFF;&#123456789012;&#-1;\"/>&#; &#q"),
                           true },
        HostileBlockCase { "DocumentTypeWithEntities",
                           "<!DOCTYPE x [<!ENTITY a \"&b;&b;\"><!ENTITY b \"&a;&a;\">]>" + stateAround("<k v=\"&a;\"/>"),
                           false },
        // Found by the fuzzer: a letter spelt in more bytes than it needs ("O" as C1 8F) in a name
        // was written back cut short, and the next load refused the project's state.
        HostileBlockCase { "OverlongLetterInAnElementName", stateAround("<k\xc1\x8f/>"), false },
        HostileBlockCase { "OverlongLetterInAnAttributeName", stateAround("<k a\xc1\x8f=\"1\"/>"), false },
        HostileBlockCase { "OverlongZeroInAName", stateAround("<k\xc0\x80 a=\"1\"/>"), false },
        HostileBlockCase { "OverlongThreeAndFourByteFormsInAValue",
                           stateAround("<k v=\"\xe0\x81\x8f\xf0\x80\x81\x8f\"/>"), false },
        HostileBlockCase { "ShortestFormsOfEveryLength",
                           stateAround("<k v=\"\xc2\x80\xe0\xa0\x80\xf0\x90\x80\x80\xf4\x8f\xbf\xbf\"/>"), true },
        // Found by the fuzzer in the settings file, which the same scan reads: a name running into
        // a character the parser takes for no letter (U+52254, unassigned) makes the parser give
        // up on the tag and read its quoted value as text, where the instruction made it loop; the
        // scan had skipped that value.
        HostileBlockCase { "InstructionInAValueAfterANameTheParserGivesUpOn",
                           stateAround("<k a\xf1\x92\x89\x94=\"<?x y?>text\"/>"), false },
        // An attribute given twice was applied with its first value and saved with its last.
        HostileBlockCase { "PresetGivenTwice",
                           "<LumenharpState factoryPreset=\"2\" factoryPreset=\"5\"><PARAM id=\"damping\" "
                           "value=\"0.5\"/></LumenharpState>",
                           false },
        HostileBlockCase { "AttributeGivenTwice", stateAround("<k a=\"1\" a=\"2\"/>"), false },
        HostileBlockCase { "AttributeGivenPlainlyAndAsBinary",
                           stateAround("<k a=\"1\" base64:a=\"" + binaryText() + "\"/>"), false },
        HostileBlockCase { "BinaryAttribute", stateAround("<k base64:a=\"" + binaryText() + "\"/>"), true },
        // The editor added one to the largest index and overflowed; an index outside the list is
        // kept as it stands, and one beyond an integer no longer wraps back into the list.
        HostileBlockCase { "PresetIndexAtTheLargestInteger", stateWithPreset("2147483647"), true,
                           std::numeric_limits<int>::max() },
        HostileBlockCase { "PresetIndexAtTheSmallestInteger", stateWithPreset("-2147483648"), true,
                           std::numeric_limits<int>::min() },
        HostileBlockCase { "PresetIndexWrappingToTheSecondPreset", stateWithPreset("4294967297"), true,
                           std::numeric_limits<int>::max() },
        HostileBlockCase { "PresetIndexOfThirtyDigits", stateWithPreset("-000123456789012345678901234567890"), true,
                           std::numeric_limits<int>::min() },
        HostileBlockCase { "PresetIndexWithTextAfterIt", stateWithPreset(" 3rd"), true, 3 },
        HostileBlockCase { "ManyAttributesOnTheRoot", stateWithManyAttributes(), true }),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadBackCase
{
    const char* name;
    std::string earlier; // restored first, as a host may restore several projects in one session
    std::string later;
};

void PrintTo(const ReadBackCase& row, std::ostream* stream) { *stream << row.name; }

class SavedStateAfterTwoRestores : public testing::TestWithParam<ReadBackCase>
{
};

// Whatever a restore keeps, the next save must restore again: a project saved after it would
// otherwise come back with nothing of ours in it.
TEST_P(SavedStateAfterTwoRestores, SavesABlockThatRestoresTheSameState)
{
    const auto& row = GetParam();
    LumenharpAudioProcessor first;
    restore(first, frame(row.earlier));
    restore(first, frame(row.later));
    const auto saved = save(first);

    LumenharpAudioProcessor second;
    setPlainValue(second, "damping", 0.9f);
    restore(second, saved);

    EXPECT_FLOAT_EQ(plainValue(second, "damping"), plainValue(first, "damping")) << textOf(saved);
    EXPECT_EQ(second.factoryPresetIndex.load(), first.factoryPresetIndex.load());
    EXPECT_EQ(save(second), saved);
}

INSTANTIATE_TEST_SUITE_P(
    SavedState, SavedStateAfterTwoRestores,
    testing::Values(
        // Found by the fuzzer: the restore took a tree one level deeper than its own save may be.
        ReadBackCase { "NestingOpenedAfterAVerticalTab", stateAround(""),
                       "<LumenharpState factoryPreset=\"4\"><PARAM id=\"damping\" value=\"0.25\"/>"
                           + nestedElements(33, "<n\v>") + "</LumenharpState>" },
        ReadBackCase { "NestingOpenedAfterAFormFeed", stateAround(""),
                       "<LumenharpState factoryPreset=\"4\"><PARAM id=\"damping\" value=\"0.25\"/>"
                           + nestedElements(33, "<n\f>") + "</LumenharpState>" },
        ReadBackCase { "UnknownChildrenToTheLimit", stateAround(""),
                       "<LumenharpState factoryPreset=\"4\"><PARAM id=\"damping\" value=\"0.25\"/>"
                           + nestedElements(30, "<n\va=\"&#11;&#x3000;]]&gt;&lt;?\">") + "</LumenharpState>" },
        ReadBackCase { "UnknownAttributesWithEscapedCharacters", stateAround(""),
                       "<Other factoryPreset=\"4\" x=\"&#1;&#13;&#xD800;&#xFFFE;&#x10FFFF;&amp;#x41\">"
                       "<PARAM id=\"damping\" value=\"0.25\"/><k\xc3\xa9 v=\"\xe2\x80\xa8\"/></Other>" }),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreadableValueCase
{
    const char* name;
    const char* value;
};

void PrintTo(const UnreadableValueCase& row, std::ostream* stream) { *stream << row.name; }

class SavedStateWithAnUnreadableValue : public testing::TestWithParam<UnreadableValueCase>
{
};

// A value that is no finite number reads as if its parameter were missing from the block: the
// parameter keeps what it has, and everything else of the block is restored.
TEST_P(SavedStateWithAnUnreadableValue, KeepsThatParameterAndRestoresTheRest)
{
    LumenharpAudioProcessor target;
    setPlainValue(target, "damping", 0.9f);

    restore(target, frame(std::string("<LumenharpState factoryPreset=\"3\">") + "<PARAM id=\"damping\" value=\""
                          + GetParam().value + "\"/><PARAM id=\"reverbMix\" value=\"0.6\"/></LumenharpState>"));

    EXPECT_FLOAT_EQ(plainValue(target, "damping"), 0.9f);
    EXPECT_FLOAT_EQ(plainValue(target, "reverbMix"), 0.6f);
    EXPECT_EQ(target.factoryPresetIndex.load(), 3);
    const auto text = textOf(save(target));
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(SavedState, SavedStateWithAnUnreadableValue,
                         testing::Values(UnreadableValueCase { "NotANumber", "nan" },
                                         UnreadableValueCase { "NegativeNotANumber", "-nan" },
                                         UnreadableValueCase { "Letters", "abc" },
                                         UnreadableValueCase { "Infinity", "inf" },
                                         UnreadableValueCase { "BeyondDouble", "1e999" },
                                         UnreadableValueCase { "NumberWithTrailingText", "0.4x" },
                                         UnreadableValueCase { "Empty", "" }),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

// A host saves at every project save: a state of many attributes must not freeze it. With three
// times the attributes of the state above, a save whose time grows with their square takes
// minutes, far past the deadline for a stuck thread; one in proportion to the text takes well
// under a second. Either way the test ends within the deadline.
TEST(SavedState, SavingQuarterOfAMillionAttributesEndsAndKeepsThemInOrder)
{
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer every step runs several times slower, and this build is there to
    // watch memory: a third of the attributes of the state above keeps the run short.
    constexpr int attributes = manyAttributes / 3;
#else
    constexpr int attributes = 3 * manyAttributes;
#endif
    LumenharpAudioProcessor target;
    restore(target, frame(stateWithManyAttributes(attributes)));
    ASSERT_EQ(target.factoryPresetIndex.load(), 2);

    juce::MemoryBlock saved;
    std::atomic<bool> done { false };
    std::thread saving([&] {
        saved = save(target);
        done = true;
    });
    if (! waitUntil([&] { return done.load(); }))
        failStuckThread("saving a state of a quarter of a million attributes");
    saving.join();

    const auto expectedStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <LumenharpState factoryPreset=\"2\""
                               + rootAttributes(attributes) + "><PARAM id=\"damping\" value=\"0.5\"/>";
    const auto text = textOf(saved);
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
}
