/*
 * Checks that the loaded scale and keyboard mapping travel with the instrument's saved state. Text
 * goes into a processor through the tuning loader, comes out as a state block, and is restored
 * into the same or another processor, whose tuning is then queried. Some tests compare the XML
 * inside the block, others edit that XML by hand to restore attributes a normal save would not
 * write. Restoring a state without a scale clears the tuning, while a scale that cannot be read
 * leaves the earlier one loaded.
 */
#include "engine/ScaleState.h"
#include "support/ProcessorHarness.h"
#include "tuning/TuningFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace lumenharp::testing;
namespace files = lumenharp::testing::tuningfiles;
namespace tuning = lumenharp::tuning;

namespace
{
juce::MemoryBlock save(LumenharpAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

void restore(LumenharpAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
}

// Cuts the XML out of a saved block: four marker bytes and a four-byte length come first, and one
// zero byte ends it, hence 8 skipped and 9 taken off the size. A 109-byte block gives 100
// characters. The block must hold at least 9 bytes, or the unsigned subtraction wraps.
std::string textOf(const juce::MemoryBlock& block)
{
    return std::string(static_cast<const char*>(block.getData()) + 8, block.getSize() - 9);
}

void useScale(LumenharpAudioProcessor& processor, const char* scale, const char* mapping = nullptr)
{
    // A null mapping has to become nullopt here, because a string_view cannot be built from a null
    // pointer.
    const auto reading = tuning::loadScale(processor.synth.sharedTuning, scale,
                                           mapping != nullptr ? std::optional<std::string_view>(mapping) : std::nullopt);
    ASSERT_EQ(reading.problem, tuning::LoadedScaleReading::Problem::none) << reading.error;
}

// The state a fresh instrument saves, with the playing options' element holding these attributes.
juce::MemoryBlock stateWithOptions(const juce::String& attributes)
{
    LumenharpAudioProcessor fresh;
    auto text = textOf(save(fresh));
    // Inserting before the root's closing tag makes the new element the root's last child. A root
    // written without a closing tag would give npos, and insert would then throw.
    const auto end = text.rfind("</LumenharpState>");
    text.insert(end, ("<PlayingOptions " + attributes + "/>").toStdString());
    juce::MemoryOutputStream out;
    out.write("VC2!", 4);
    // Taken after the insertion, so the length covers the added element; the extra one is the zero
    // byte written last.
    out.writeInt(static_cast<int>(text.size()) + 1);
    out.write(text.data(), text.size());
    out.writeByte(0);
    return out.getMemoryBlock();
}

bool keysAgree(const tuning::SharedTuning& a, const tuning::SharedTuning& b)
{
    for (int note = 0; note < tuning::numNotes; ++note)
    {
        const auto x = a.pitchOf(note);
        const auto y = b.pitchOf(note);
        // Exact comparison of the frequencies is intended: both tunings are read from the same
        // text, so even a rounding difference means something was lost.
        if (x.kind != y.kind || x.hz != y.hz || x.followsReferencePitch != y.followsReferencePitch)
            return false;
    }
    return true;
}
} // namespace

TEST(ScaleState, AScaleAndItsMappingComeBackFromTheStateAsTheyWere)
{
    LumenharpAudioProcessor saving;
    useScale(saving, files::justMajor, files::whiteKeysMapping);
    const auto block = save(saving);
    // Line breaks must be saved as &#10; references, since an XML reader may turn raw ones inside
    // an attribute into spaces.
    EXPECT_NE(textOf(block).find("<PlayingOptions scale=\"! justmajor.scl&#10;Just major scale&#10;7&#10;"), std::string::npos)
        << textOf(block);

    LumenharpAudioProcessor restoring;
    restore(restoring, block);
    const auto scale = restoring.synth.sharedTuning.loadedScale();
    ASSERT_TRUE(scale.has_value());
    EXPECT_EQ(scale->scaleText, files::justMajor);
    EXPECT_EQ(scale->keyboardMappingText, files::whiteKeysMapping);
    EXPECT_TRUE(keysAgree(saving.synth.sharedTuning, restoring.synth.sharedTuning));

    // The restored instrument sounds as the saved one, and saves the same bytes again.
    const auto a = renderNote(saving, 69, 0.8f, 48000.0, 512, 0.2);
    const auto b = renderNote(restoring, 69, 0.8f, 48000.0, 512, 0.2);
    EXPECT_EQ(a.left, b.left);
    // Saved after a note has been rendered, so this also shows that playing leaves the state
    // unchanged.
    const auto again = save(restoring);
    EXPECT_EQ(textOf(again), textOf(block));
}

TEST(ScaleState, AScaleWithoutAMappingSavesOnlyTheScale)
{
    LumenharpAudioProcessor processor;
    useScale(processor, files::bohlenPierce);
    const auto text = textOf(save(processor));
    EXPECT_NE(text.find("<PlayingOptions scale="), std::string::npos);
    EXPECT_EQ(text.find("keyboardMapping"), std::string::npos);
}

// Clearing the scale writes the state exactly as an instrument that never had one.
TEST(ScaleState, WithoutAScaleTheStateIsWrittenAsBefore)
{
    LumenharpAudioProcessor fresh;
    const auto plain = save(fresh);

    LumenharpAudioProcessor processor;
    useScale(processor, files::quarterCommaMeantone);
    restore(processor, save(processor)); // the live tree now carries the element
    // Clearing touches the tuning, so the next save has to remove the element the restore left in
    // the tree.
    processor.synth.sharedTuning.clear();
    EXPECT_EQ(textOf(save(processor)), textOf(plain));
}

TEST(ScaleState, AStateWithoutAScaleGoesBackToEqualTemperament)
{
    LumenharpAudioProcessor fresh;
    const auto plain = save(fresh);

    LumenharpAudioProcessor processor;
    useScale(processor, files::quarterCommaMeantone);
    restore(processor, plain);
    EXPECT_FALSE(processor.synth.sharedTuning.loadedScale().has_value());
    EXPECT_EQ(processor.synth.sharedTuning.pitchOf(64).kind, tuning::NotePitch::Kind::equalTempered);

    // The scale is loaded again because the restore above cleared it. This time the element is
    // present but has no scale attribute, which must clear the tuning too.
    useScale(processor, files::quarterCommaMeantone);
    restore(processor, stateWithOptions("letRing=\"1\""));
    EXPECT_FALSE(processor.synth.sharedTuning.loadedScale().has_value());
}

// A state is outside input: a scale in it that does not read is ignored, whatever it holds, and
// the rest of the state still applies.
class HostileScaleState : public ::testing::TestWithParam<const char*>
{
};

TEST_P(HostileScaleState, IsIgnoredAndTheTuningStaysAsItWas)
{
    LumenharpAudioProcessor processor;
    useScale(processor, files::bohlenPierce);
    // Moved away from the 0.18 a fresh instrument saves, so the last check can tell that the
    // parameters were restored.
    setPlainValue(processor, "damping", 0.9f);

    restore(processor, stateWithOptions(GetParam()));

    const auto scale = processor.synth.sharedTuning.loadedScale();
    ASSERT_TRUE(scale.has_value());
    EXPECT_EQ(scale->scaleText, files::bohlenPierce);
    EXPECT_NEAR(plainValue(processor, "damping"), 0.18f, 1e-6f) << "the parameters are restored all the same";
}

// Each value is the attribute text of one PlayingOptions element. Among them are a scale that
// promises 3 notes and lists one, a ratio of 0/1, and a control character inside a ratio. Where
// the scale 2/1 is good but its mapping stops after the first line, the pair is refused as a
// whole.
INSTANTIATE_TEST_SUITE_P(
    Attributes, HostileScaleState,
    ::testing::Values("scale=\"\"", "scale=\"Desc&#10;3&#10;100.0&#10;\"", "scale=\"Desc&#10;1&#10;0/1&#10;\"",
                      "scale=\"base64:AAAA\"", "scale=\"Desc&#10;1&#10;2/1&#10;\" keyboardMapping=\"12\"",
                      "scale=\"Desc&#10;1&#10;2/1&#10;\" keyboardMapping=\"base64:AAAA\"",
                      "scale=\"Desc&#10;1&#10;2&#1;/1&#10;\""));

// Without a tuning to fill, the pair leaves a state untouched.
TEST(ScaleState, WritingUnderEqualTemperamentLeavesAStateWithoutTheElementAlone)
{
    tuning::SharedTuning equal;
    juce::ValueTree state("LumenharpState");
    // Called on a bare tree without a processor, so any child found afterwards was added by this
    // call.
    lumenharp::savedstate::writeScale(equal, state);
    EXPECT_EQ(state.getNumChildren(), 0);
}
