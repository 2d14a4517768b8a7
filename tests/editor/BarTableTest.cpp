/*
 * Compares the editor's static bar notes and labels, index by index, with a separately typed list,
 * so changing either table means changing this list too.
 */
#include "editor/LumenharpAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <string>

// The bars as the player sees them, left to right, written out here on their own.
TEST(EditorBars, RunTheGMajorScaleFromC4ToA5UnderTheirNoteNames)
{
    struct Bar
    {
        int note;
        const char* label;
    };
    constexpr Bar expected[] = { { 60, "C4" }, { 62, "D4" }, { 64, "E4" }, { 66, "F#4" }, { 67, "G4" },
                                 { 69, "A4" }, { 71, "B4" }, { 72, "C5" }, { 74, "D5" }, { 76, "E5" },
                                 { 78, "F#5" }, { 79, "G5" }, { 81, "A5" } };

    // Fatal checks, because the loop indexes both tables up to the expected 13 entries and would
    // read past the end of a shorter one.
    ASSERT_EQ(LumenharpAudioProcessorEditor::rootNotes.size(), std::size(expected));
    ASSERT_EQ(LumenharpAudioProcessorEditor::noteLabels.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(LumenharpAudioProcessorEditor::rootNotes[i], expected[i].note) << "bar " << i;
        EXPECT_EQ(std::string(LumenharpAudioProcessorEditor::noteLabels[i]), expected[i].label) << "bar " << i;
    }
}
