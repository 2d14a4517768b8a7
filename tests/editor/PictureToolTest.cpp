#include "tests/support/PlainMaths.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>

namespace
{
// What could differ between two machines of one release: the fonts the framework would find (its
// own search with JUCE_FONT_PATH unset, so fontconfig's folders; or a folder that holds nothing
// but the URW faces, where another sans-serif becomes the default), and the processor features
// behind the maths library, whose fused multiply-add versions of exp, sin, pow and the like round
// differently from the plain ones (switched off through the C library's tunables, so that this
// machine takes the path of a processor without them). The tool letters everything in faces it
// loads from named files and rounds every value to a pixel, so none of these may change a byte.
struct FontSetting
{
    const char* name;
    const char* environment; // prefixed to the command
};

constexpr FontSetting fontSettings[] = {
    { "MachineFonts", "env -u JUCE_FONT_PATH" },
    { "OnlyTheUrwFaces", "env JUCE_FONT_PATH=/usr/share/fonts/opentype/urw-base35" },
    { "MathsWithoutFusedMultiplyAdd", plainMathsEnvironment },
};

void PrintTo(const FontSetting& setting, std::ostream* out) { *out << setting.environment; }

class PictureTool : public testing::TestWithParam<FontSetting>
{
};

// The committed pictures are the tool's output: a fresh run from the same seeds gives the same
// bytes (about six seconds of drawing), whatever fonts the machine has.
TEST_P(PictureTool, RemakesTheFourPicturesByteForByte)
{
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("lumenharp-pictures", "", false);
    ASSERT_TRUE(folder.createDirectory());
    const std::string command = std::string(GetParam().environment) + " \"" + LUMENHARP_MAKE_PICTURES_PATH
                                + "\" \"" + folder.getFullPathName().toStdString() + "\"";
    const auto status = std::system(command.c_str());

    for (const auto* name : { "cosmic_interface_bg.png", "cosmic_logo.png", "wooden_interface_bg.png", "wooden_logo.jpg" })
    {
        SCOPED_TRACE(name);
        juce::MemoryBlock made;
        juce::MemoryBlock committed;
        ASSERT_TRUE(juce::File(LUMENHARP_RESOURCE_DIR).getChildFile(name).loadFileAsData(committed));
        ASSERT_TRUE(folder.getChildFile(name).loadFileAsData(made)) << "the tool wrote no file";
        EXPECT_EQ(made.getSize(), committed.getSize());
        EXPECT_TRUE(made == committed);
    }
    folder.deleteRecursively();
    EXPECT_EQ(status, 0) << command;
}

INSTANTIATE_TEST_SUITE_P(OnAnyMachine, PictureTool, testing::ValuesIn(fontSettings),
                         [](const testing::TestParamInfo<FontSetting>& info) { return std::string(info.param.name); });

TEST(PictureToolCommandLine, RefusesAWrongCommandLine)
{
    const std::string command = std::string("\"") + LUMENHARP_MAKE_PICTURES_PATH + "\" > /dev/null 2>&1";
    const auto status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
} // namespace
