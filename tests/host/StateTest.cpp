/*
 * Checks the byte layout of a saved state, its transfer to a second instance, the correction of
 * out-of-range and off-step values, and that repeated restores leave the bytes unchanged. State
 * travels through the host's own save and restore calls. To change what the host's parameters do
 * not offer, a test unwraps the instrument's block, edits its XML and wraps it again before
 * restoring. A block is processed after a restore or parameter change before the result is read or
 * saved.
 */
#include "tests/host/HostedParameters.h"
#include "tests/host/HostedTest.h"
#include "tests/host/InstrumentFacts.h"
#include "tests/host/SessionValues.h"
#include "tests/host/StateBlocks.h"

#include <array>
#include <cstring>

namespace lumenharp::host
{
namespace
{
using namespace stateblocks;

// A factory preset other than the first; the editor's preset selector stores it, hosts only
// carry it in the saved state.
constexpr int chosenPreset = 4;

// Restores the instrument's block with its root's "factoryPreset" changed.
void restorePresetIndex(juce::AudioPluginInstance& plugin, Format format, int preset)
{
    // The whole host state is kept, because the edited block goes back into this same wrapping. A
    // failed assertion leaves only this function, and the calling test carries on.
    const auto hostState = save(plugin);
    auto xml = xmlOf(instrumentBlock(format, hostState));
    ASSERT_NE(xml, nullptr);
    xml->setAttribute("factoryPreset", preset);
    const auto edited = replacingInstrumentBlock(format, hostState, blockOf(*xml));
    ASSERT_GT(edited.getSize(), 0u);
    plugin.setStateInformation(edited.getData(), static_cast<int>(edited.getSize()));
}

using StateTest = HostedTest;

TEST_P(StateTest, SavesTheInstrumentsOwnBlock)
{
    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    const auto block = instrumentBlock(format(), save(*plugin));
    ASSERT_GT(block.getSize(), 0u) << "no instrument block in the host's state";

    // Four bytes of magic, the text's length as a little-endian 32-bit number, the text, a zero.
    constexpr size_t magicBytes = 4;
    constexpr size_t textOffset = magicBytes + sizeof(juce::uint32);
    // 4 + 4 + 1 = 9 bytes surround the text, so a block of 509 bytes must announce a length of
    // 500.
    constexpr size_t framingBytes = textOffset + 1;
    const auto* bytes = static_cast<const char*>(block.getData());
    juce::uint32 length = 0;
    std::memcpy(&length, bytes + magicBytes, sizeof(length));
    // The copied bytes are in little-endian order; the swap changes them only on a big-endian
    // machine.
    length = juce::ByteOrder::swapIfBigEndian(length);
    EXPECT_EQ(std::memcmp(bytes, "VC2!", magicBytes), 0);
    EXPECT_EQ(length, block.getSize() - framingBytes);
    EXPECT_EQ(bytes[block.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8(bytes + textOffset, static_cast<int>(length));
    EXPECT_TRUE(text.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?> <LumenharpState factoryPreset="0">)"))
        << text;
    EXPECT_FALSE(text.containsAnyOf("\r\n")) << "the text is one line";

    const auto xml = xmlOf(block);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getNumAttributes(), 1);
    const auto values = parameterValues(*xml);
    // Together with the lookup of each identifier below, the size rules out both missing and extra
    // parameters.
    EXPECT_EQ(values.size(), static_cast<size_t>(facts::numParameters));
    for (int i = 0; i < facts::numParameters; ++i)
    {
        const auto& parameter = facts::parameters[static_cast<size_t>(i)];
        // Stops the test before at(), which would throw for a missing identifier.
        ASSERT_EQ(values.count(parameter.identifier), 1u) << parameter.identifier;
        EXPECT_NEAR(values.at(parameter.identifier), parameter.defaultValue, valueTolerance(i)) << parameter.identifier;
    }
}

TEST_P(StateTest, AFreshInstanceRestoresEveryParameterAndThePreset)
{
    const auto source = loadPrepared();
    ASSERT_NE(source, nullptr);
    // The preset goes first: restoring brings back the parameter values saved with it, so doing
    // this after setSessionValues would rest on those values surviving the round trip within the
    // source.
    restorePresetIndex(*source, format(), chosenPreset);
    setSessionValues(*source, format());
    const auto saved = save(*source);

    const auto target = loadPrepared();
    ASSERT_NE(target, nullptr);
    target->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    processOneBlock(*target);

    const auto hosted = findHostedParameters(*target, format());
    for (int i = 0; i < facts::numParameters; ++i)
    {
        ASSERT_NE(hosted[static_cast<size_t>(i)], nullptr);
        EXPECT_NEAR(plainValue(i, hosted[static_cast<size_t>(i)]->getValue()), sessionValues[static_cast<size_t>(i)],
                    valueTolerance(i))
            << facts::parameters[static_cast<size_t>(i)].identifier;
    }

    const auto sourceBlock = instrumentBlock(format(), saved);
    const auto targetBlock = instrumentBlock(format(), save(*target));
    ASSERT_GT(sourceBlock.getSize(), 0u);
    // Only the instrument's own block is compared, so the host's wrapping has no say in the
    // result.
    EXPECT_EQ(targetBlock, sourceBlock) << "the restored instance saves other bytes";
    const auto xml = xmlOf(targetBlock);
    ASSERT_NE(xml, nullptr);
    // A missing attribute reads as -1, which can never match the chosen preset.
    EXPECT_EQ(xml->getIntAttribute("factoryPreset", -1), chosenPreset);
}

TEST_P(StateTest, RestoredValuesStayInTheirRangesAndOnTheirSteps)
{
    struct Case
    {
        const char* identifier;
        const char* savedText; // as a hand-edited or foreign session may hold it
        double restored;
    };
    // The rows must follow the order of facts::parameters, since the checks below use one index
    // for both. Values beyond a limit end at that limit (0.9 becomes 0.75), the others at the
    // nearest step: 0.12345 goes down to 0.123, 0.4567 up to 0.457.
    const Case cases[facts::numParameters] {
        { "velocitySensitivity", "-0.5", 0.0 }, { "dynamics", "1.7", 1.0 },      { "timbre", "0.12345", 0.123 },
        { "brightness", "0.4567", 0.457 },      { "malletHardness", "2", 1.0 }, { "damping", "0.0004", 0.0 },
        { "reverbMix", "0.9", 0.75 },           { "delayTime", "333.4", 333.0 }, { "stereoSpread", "2.5", 2.0 },
    };

    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    const auto hostState = save(*plugin);
    auto xml = xmlOf(instrumentBlock(format(), hostState));
    ASSERT_NE(xml, nullptr);
    // Matched by identifier, so the order of the children in the XML does not matter. The text is
    // stored as written, leaving all correction to the plug-in.
    for (auto* child : xml->getChildWithTagNameIterator("PARAM"))
        for (const auto& c : cases)
            if (child->getStringAttribute("id") == c.identifier)
                child->setAttribute("value", c.savedText);
    const auto edited = replacingInstrumentBlock(format(), hostState, blockOf(*xml));
    plugin->setStateInformation(edited.getData(), static_cast<int>(edited.getSize()));
    processOneBlock(*plugin);

    const auto resaved = xmlOf(instrumentBlock(format(), save(*plugin)));
    ASSERT_NE(resaved, nullptr);
    const auto values = parameterValues(*resaved);
    for (int i = 0; i < facts::numParameters; ++i)
    {
        const auto& c = cases[i];
        auto* hosted = findHostedParameter(*plugin, format(), i);
        ASSERT_NE(hosted, nullptr) << c.identifier;
        // The tolerance is too tight to hide a skipped correction: for a range of 1 it is 0.00001,
        // while 0.12345 left unrounded would be off by 0.00045.
        EXPECT_NEAR(plainValue(i, hosted->getValue()), c.restored, valueTolerance(i)) << c.identifier << " as the host sees it";
        EXPECT_NEAR(values.at(c.identifier), c.restored, valueTolerance(i)) << c.identifier << " as saved again";
    }
}

TEST_P(StateTest, SavingAgainAfterRestoringGivesTheSameBytes)
{
    // Sessions are saved and reopened again and again; nothing may drift.
    constexpr int rounds = 10;
    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    // With values away from their defaults, a restore that fell back to the defaults would change
    // the bytes.
    setSessionValues(*plugin, format());

    const auto first = save(*plugin);
    EXPECT_EQ(save(*plugin), first) << "saved twice in a row";
    for (int round = 0; round < rounds; ++round)
    {
        // Restoring the first save equals restoring the latest one, as the assertion has shown the
        // two to be identical. Here the host's complete state is compared, wrapping included.
        plugin->setStateInformation(first.getData(), static_cast<int>(first.getSize()));
        processOneBlock(*plugin);
        ASSERT_EQ(save(*plugin), first) << "after restoring " << round + 1 << " times";
    }
}

LUMENHARP_FOR_EACH_FORMAT(StateTest);
} // namespace
} // namespace lumenharp::host
