// The playing options in a saved state: written only when set, read back exactly, and read as
// outside input: a value that is not one the option can take leaves the option at its default.

#include "parameters/PlayingOptionValues.h"
#include "plugin/LumenharpAudioProcessor.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace playing = lumenharp::playing;
using playing::Option;

juce::MemoryBlock savedBlock(LumenharpAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

// The offsets undo the framing that JUCE's copyXmlToBinary puts round the text: 4 bytes of magic
// number and 4 of length before it, one terminating zero after it. The block must therefore hold
// at least 9 bytes, or the unsigned subtraction wraps round.
std::string xmlOf(const juce::MemoryBlock& block)
{
    return std::string(static_cast<const char*>(block.getData()) + 8, block.getSize() - 9);
}

// The default save with `element` put in before the root's end.
juce::MemoryBlock withElement(const std::string& element)
{
    LumenharpAudioProcessor plain;
    // The result goes through parseXML and copyXmlToBinary again, so the length in the header fits
    // the longer text. The element must be well formed, since the parse result is dereferenced
    // unchecked, and the root's end tag must be in the default save, or the insert has no
    // position.
    auto xml = xmlOf(savedBlock(plain));
    xml.insert(xml.rfind("</LumenharpState>"), element);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(*juce::parseXML(xml), block);
    return block;
}

// Setting `before` first tells a restore that writes the option from one that leaves it alone:
// with before 0.25 and an expected 0, an untouched option would come back as 0.25. Each call uses
// its own processor, so one restore can't colour the next.
float optionAfterRestoring(const juce::MemoryBlock& block, Option option, float before)
{
    LumenharpAudioProcessor processor;
    processor.synth.playingOptions.set(option, before);
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    return processor.synth.playingOptions.get(option);
}

TEST(PlayingOptionsState, ADefaultSaveHasNoOptionsElement)
{
    LumenharpAudioProcessor processor;
    EXPECT_EQ(xmlOf(savedBlock(processor)).find("PlayingOptions"), std::string::npos);

    // Set and set back: the save is today's, byte for byte.
    const auto before = savedBlock(processor);
    // Zero is the default of letRing, so the second call leaves nothing set and the comparison
    // below covers every byte of the state, not just the missing element.
    processor.synth.playingOptions.set(Option::letRing, 1.0f);
    processor.synth.playingOptions.set(Option::letRing, 0.0f);
    EXPECT_EQ(savedBlock(processor), before);
}

TEST(PlayingOptionsState, EveryOptionSetRoundTripsAndOnlyTheSetOnesAreWritten)
{
    LumenharpAudioProcessor processor;
    processor.synth.playingOptions.set(Option::letRing, 1.0f);
    processor.synth.playingOptions.set(Option::velocityTone, 0.75f);
    processor.synth.playingOptions.set(Option::range, 1.0f);
    processor.synth.playingOptions.set(Option::referencePitch, 442.0f);
    const auto block = savedBlock(processor);
    const auto xml = xmlOf(block);
    // The literal fixes the attributes' order and the number format, with at least one decimal. It
    // closes right after referencePitch, so an option left at its default, such as takes, would
    // break the match if it were written.
    EXPECT_NE(xml.find("<PlayingOptions letRing=\"1.0\" velocityTone=\"0.75\" range=\"1.0\" referencePitch=\"442.0\"/>"),
              std::string::npos)
        << xml;

    LumenharpAudioProcessor restored;
    restored.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    // The comparison runs over the whole option table, so the options never set are checked to
    // come back as defaults too. Exact equality is meant: 0.75 and 442 have exact float forms.
    for (int i = 0; i < playing::numOptions; ++i)
        EXPECT_EQ(restored.synth.playingOptions.get(playing::optionAt(i)),
                  processor.synth.playingOptions.get(playing::optionAt(i)))
            << playing::table[static_cast<size_t>(i)].identifier;
    EXPECT_EQ(savedBlock(restored), block);
}

// A state with no options element has to reset the options, not skip them. Otherwise loading an
// older project into an instrument in use would leave its let ring on and its pitch at 415.
TEST(PlayingOptionsState, AStateWithoutOptionsPlaysPlain)
{
    LumenharpAudioProcessor processor;
    const auto plain = savedBlock(processor);
    processor.synth.playingOptions.set(Option::letRing, 1.0f);
    processor.synth.playingOptions.set(Option::referencePitch, 415.0f);
    processor.setStateInformation(plain.getData(), static_cast<int>(plain.getSize()));
    EXPECT_FALSE(processor.synth.playingOptions.isOn(Option::letRing));
    EXPECT_EQ(processor.synth.playingOptions.get(Option::referencePitch), 440.0f);
}

TEST(PlayingOptionsState, WhatALaterBuildWroteIsKeptAndWrittenAgain)
{
    const auto block = withElement("<PlayingOptions letRing=\"1\" strikeZone=\"edge\"><Later a=\"b\"/></PlayingOptions>");
    LumenharpAudioProcessor processor;
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    EXPECT_TRUE(processor.synth.playingOptions.isOn(Option::letRing));

    // Let ring switched off: its attribute goes, the later build's stay.
    processor.synth.playingOptions.set(Option::letRing, 0.0f);
    // With letRing back at its default no known option is left to write, yet the element must
    // still appear, because strikeZone and the Later child need it as their home. Only an element
    // with nothing to carry may be left out.
    const auto xml = xmlOf(savedBlock(processor));
    EXPECT_NE(xml.find("<PlayingOptions strikeZone=\"edge\"><Later a=\"b\"/></PlayingOptions>"), std::string::npos)
        << xml;
}

TEST(PlayingOptionsState, ASecondOptionsElementIsDroppedSoThatASaveReadsBackAsTheSameSave)
{
    // Only the first element counts; a second, which no build writes, must not surface once the
    // first is saved away.
    const auto block = withElement("<PlayingOptions letRing=\"nan\"/><PlayingOptions letRing=\"1\"/>");
    LumenharpAudioProcessor processor;
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    EXPECT_FALSE(processor.synth.playingOptions.isOn(Option::letRing));

    // The first element holds nothing worth writing, as its "nan" was read as off. Were the second
    // one kept, it would be the only one in this save, and the next load would turn letRing on
    // from its "1".
    const auto saved = savedBlock(processor);
    EXPECT_EQ(xmlOf(saved).find("PlayingOptions"), std::string::npos) << xmlOf(saved);

    LumenharpAudioProcessor again;
    again.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    EXPECT_FALSE(again.synth.playingOptions.isOn(Option::letRing));
    EXPECT_EQ(savedBlock(again), saved);
}

struct HostileCase
{
    // Used as the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    Option option;
    const char* savedText; // nullptr: the attribute is absent
    float before;          // the option's value before the restore
    float after;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileOptionValue : public ::testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileOptionValue, IsReadAsTheDefaultAndTheRestOfTheStateStillApplies)
{
    const auto& c = GetParam();
    // The identifier comes from the option table, so a case names only the option. A null
    // savedText yields no attribute at all, while an empty one yields an attribute with an empty
    // value.
    const auto* identifier = playing::infoOf(c.option).identifier;
    const auto attribute = c.savedText == nullptr ? std::string()
                                                  : " " + std::string(identifier) + "=\"" + c.savedText + "\"";
    // A good option beside the bad one.
    const auto good = c.option == Option::velocityTone ? Option::referencePitch : Option::velocityTone;
    // The good value differs from its option's default (0.5 against 0, 442 against 440), so it can
    // only come from the saved state. For the NaN case on velocityTone, the good option is
    // referencePitch at 442.
    const auto goodValue = good == Option::velocityTone ? 0.5f : 442.0f;
    const auto block = withElement("<PlayingOptions " + std::string(playing::infoOf(good).identifier) + "=\""
                                   + playing::shortDecimal(goodValue) + "\"" + attribute + "/>");
    EXPECT_EQ(optionAfterRestoring(block, c.option, c.before), c.after);
    // Started from its default, the good option reaches goodValue only if the bad neighbour did
    // not stop the element from being read.
    EXPECT_EQ(optionAfterRestoring(block, good, playing::infoOf(good).defaultValue), goodValue);
}

// In each row `before` differs from `after`, so a restore that does nothing fails. "1e999"
// overflows a double, "0.5" is inside a toggle's range but not whole, and the Garbage text starts
// with a valid 1, so a reader that stops at the first bad character would wrongly give 1. Spaces
// round a good number are accepted.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileOptionValue,
    ::testing::Values(HostileCase { "NaN", Option::velocityTone, "nan", 0.25f, 0.0f },
                      HostileCase { "Infinite", Option::referencePitch, "inf", 442.0f, 440.0f },
                      HostileCase { "BeyondADouble", Option::referencePitch, "1e999", 442.0f, 440.0f },
                      HostileCase { "AboveTheRange", Option::referencePitch, "500", 442.0f, 440.0f },
                      HostileCase { "BelowTheRange", Option::velocityTone, "-0.5", 1.0f, 0.0f },
                      HostileCase { "ToggleNotWhole", Option::letRing, "0.5", 1.0f, 0.0f },
                      HostileCase { "ToggleAsWord", Option::letRing, "yes", 1.0f, 0.0f },
                      HostileCase { "ChoiceOutOfRange", Option::range, "2", 1.0f, 0.0f },
                      HostileCase { "Garbage", Option::mouseVelocity, "1x\xc3\xa9", 1.0f, 0.0f },
                      HostileCase { "BinaryData", Option::letRing, "base64:AAAAAA==", 1.0f, 0.0f },
                      HostileCase { "Empty", Option::takes, "", 1.0f, 0.0f },
                      HostileCase { "Absent", Option::letRing, nullptr, 1.0f, 0.0f },
                      HostileCase { "GoodWithSpaces", Option::velocityTone, " 0.25 ", 0.0f, 0.25f },
                      HostileCase { "GoodChoice", Option::range, "1", 0.0f, 1.0f }),
    [](const ::testing::TestParamInfo<HostileCase>& c) { return std::string(c.param.name); });
} // namespace
