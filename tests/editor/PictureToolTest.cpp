#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>

namespace
{
// The committed pictures are the tool's output: a fresh run from the same seeds gives the same
// bytes (about six seconds of drawing).
TEST(PictureTool, RemakesTheFourPicturesByteForByte)
{
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("lumenharp-pictures", "", false);
    ASSERT_TRUE(folder.createDirectory());
    const std::string command = std::string("\"") + LUMENHARP_MAKE_PICTURES_PATH + "\" \""
                                + folder.getFullPathName().toStdString() + "\"";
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

TEST(PictureTool, RefusesAWrongCommandLine)
{
    const std::string command = std::string("\"") + LUMENHARP_MAKE_PICTURES_PATH + "\" > /dev/null 2>&1";
    const auto status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
} // namespace
