#include "editor/SkinSettings.h"

#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <sys/stat.h>
#include <optional>
#include <string>

namespace
{
namespace settings = lumenharp::skinsettings;

constexpr const char* header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

// Every test runs in a fresh home folder, so the user's real settings are never touched.
class SkinSettings : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings::skinSettingsFile().isAChildOf(home));
        ASSERT_TRUE(settings::legacySkinSettingsFile().isAChildOf(home));
    }

    static void put(const juce::File& file, const std::string& bytes)
    {
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
    }

    static std::string bytesOf(const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData(data);
        return data.toString().toStdString();
    }

    juce::File appData() const { return home.getChildFile(".config"); }
    juce::File primary() const { return appData().getChildFile("Outerfold/Lumenharp/ui-settings.xml"); }
    juce::File legacy() const { return appData().getChildFile("Outerfold Audio/Lumenharp/ui-settings.xml"); }

    lumenharp::testing::TemporaryHome temporaryHome;
    juce::File home = temporaryHome.folder();

};

TEST_F(SkinSettings, LocationsLieBelowTheApplicationDataFolderAndAreNotCreatedByAsking)
{
    EXPECT_EQ(settings::skinSettingsFile(), primary());
    EXPECT_EQ(settings::legacySkinSettingsFile(), legacy());
    EXPECT_FALSE(appData().exists());
}

TEST_F(SkinSettings, WithoutFilesTheWindowOpensCosmicAt1280By768)
{
    const auto read = settings::readSettings();
    EXPECT_EQ(read.defaultSkin, Skin::cosmic);
    EXPECT_EQ(read.windowWidth, 1280);
    EXPECT_EQ(read.windowHeight, 768);
}

struct ReadCase
{
    const char* name;
    const char* primaryText; // nullptr: no primary file; "<folder>": a folder in its place
    const char* legacyText;  // nullptr: no legacy file
    Skin skin;
    int width;
    int height;
};

class SkinSettingsReading : public SkinSettings, public testing::WithParamInterface<ReadCase>
{
};

TEST_P(SkinSettingsReading, GivesTheSkinAndSizeTheWindowOpensWith)
{
    const auto& c = GetParam();

    if (c.primaryText != nullptr && std::string(c.primaryText) == "<folder>")
        ASSERT_TRUE(primary().createDirectory());
    else if (c.primaryText != nullptr)
        put(primary(), c.primaryText);

    if (c.legacyText != nullptr)
        put(legacy(), c.legacyText);

    const auto read = settings::readSettings();
    EXPECT_EQ(read.defaultSkin, c.skin);
    EXPECT_EQ(read.windowWidth, c.width);
    EXPECT_EQ(read.windowHeight, c.height);
}

const char* const woodenLegacy = "<LumenharpUI defaultSkin=\"wooden\" windowWidth=\"1400\"/>";

INSTANTIATE_TEST_SUITE_P(
    SkinSettings, SkinSettingsReading,
    testing::Values(
        ReadCase { "PrimaryWins", "<LumenharpUI defaultSkin=\"wooden\" windowWidth=\"1300\" windowHeight=\"700\"/>",
                   "<LumenharpUI defaultSkin=\"cosmic\" windowWidth=\"1000\"/>", Skin::wooden, 1300, 700 },
        ReadCase { "LowerCaseRootAndCapitalValue", "<lumenharpui defaultSkin=\"WOODEN\"/>", nullptr,
                   Skin::wooden, 1280, 768 },
        ReadCase { "AttributeNameInOtherCaseIsIgnored", "<LumenharpUI defaultskin=\"wooden\" WindowWidth=\"1400\"/>",
                   nullptr, Skin::cosmic, 1280, 768 },
        ReadCase { "MissingAttributeDoesNotFallBackToLegacy", "<LumenharpUI windowWidth=\"1100\"/>", woodenLegacy,
                   Skin::cosmic, 1100, 768 },
        ReadCase { "LegacyAlone", nullptr, woodenLegacy, Skin::wooden, 1400, 768 },
        ReadCase { "PrimaryNotXml", "defaultSkin=wooden", woodenLegacy, Skin::wooden, 1400, 768 },
        ReadCase { "PrimaryWithAnotherRoot", "<LumenharpState defaultSkin=\"cosmic\"/>", woodenLegacy,
                   Skin::wooden, 1400, 768 },
        ReadCase { "PrimaryIsAFolder", "<folder>", woodenLegacy, Skin::wooden, 1400, 768 },
        ReadCase { "BothDamaged", "<LumenharpUI", "not xml", Skin::cosmic, 1280, 768 },
        ReadCase { "UnknownSkinName", "<LumenharpUI defaultSkin=\"marble\"/>", nullptr, Skin::cosmic, 1280, 768 },
        ReadCase { "SizesOutOfRange", "<LumenharpUI windowWidth=\"500\" windowHeight=\"2000\"/>", nullptr,
                   Skin::cosmic, 960, 960 },
        ReadCase { "NonNumericWidthCountsAsZero", "<LumenharpUI windowWidth=\"wide\" windowHeight=\"\"/>", nullptr,
                   Skin::cosmic, 960, 570 },
        ReadCase { "LeadingSpaceSignAndTrailingText", "<LumenharpUI windowWidth=\" +1400px\" windowHeight=\"-700\"/>",
                   nullptr, Skin::cosmic, 1400, 570 },
        ReadCase { "NumbersBeyondIntRangeStayHuge",
                   "<LumenharpUI windowWidth=\"2147483648\" windowHeight=\"99999999999999999999\"/>", nullptr,
                   Skin::cosmic, 1600, 960 }),
    [](const testing::TestParamInfo<ReadCase>& readCase) { return std::string(readCase.param.name); });

TEST_F(SkinSettings, ChoosingWoodenWithoutAnyFileCreatesThePrimaryFileWithThatAttributeOnly)
{
    settings::writeDefaultSkin(Skin::wooden);

    EXPECT_EQ(bytesOf(primary()), std::string(header) + "<LumenharpUI defaultSkin=\"wooden\"/>\r\n");
    EXPECT_FALSE(legacy().getParentDirectory().getParentDirectory().exists());
}

TEST_F(SkinSettings, SkinThenSizeAreWrittenInThatOrderOnOneLine)
{
    settings::writeDefaultSkin(Skin::wooden);
    settings::writeWindowSize(1300, 700);
    settings::writeDefaultSkin(Skin::cosmic);

    EXPECT_EQ(bytesOf(primary()),
              std::string(header)
                  + "<LumenharpUI defaultSkin=\"cosmic\" windowWidth=\"1300\" windowHeight=\"700\"/>\r\n");
}

TEST_F(SkinSettings, SizeIsLimitedAndEverythingElseInTheFileSurvives)
{
    put(primary(), "<?xml version=\"1.0\"?>\n<LumenharpUI windowHeight=\"800\" colour=\"teal\" defaultSkin=\"wooden\">"
                   "<Recent name=\"Glass\"/></LumenharpUI>\n");

    settings::writeWindowSize(2000, 100);

    EXPECT_EQ(bytesOf(primary()),
              std::string(header)
                  + "<LumenharpUI windowHeight=\"570\" colour=\"teal\" defaultSkin=\"wooden\" windowWidth=\"1600\">\r\n"
                    "  <Recent name=\"Glass\"/>\r\n"
                    "</LumenharpUI>\r\n");
}

TEST_F(SkinSettings, FirstWriteStartsFromTheLegacyFileAndLeavesItAlone)
{
    const std::string legacyBytes = "<LumenharpUI windowWidth=\"1400\"/>";
    put(legacy(), legacyBytes);

    settings::writeDefaultSkin(Skin::wooden);

    EXPECT_EQ(bytesOf(primary()),
              std::string(header) + "<LumenharpUI windowWidth=\"1400\" defaultSkin=\"wooden\"/>\r\n");
    EXPECT_EQ(bytesOf(legacy()), legacyBytes);

    // From now on the primary file is the one read: a later change to the legacy file is not seen.
    put(legacy(), "<LumenharpUI windowWidth=\"1000\" defaultSkin=\"cosmic\"/>");
    const auto read = settings::readSettings();
    EXPECT_EQ(read.defaultSkin, Skin::wooden);
    EXPECT_EQ(read.windowWidth, 1400);
}

TEST_F(SkinSettings, DamagedPrimaryFileIsReplacedByAFreshElement)
{
    put(primary(), "<LumenharpUI windowWidth=\"1400\"");
    put(legacy(), "<LumenharpUI windowWidth=\"1100\" defaultSkin=\"wooden\"/>");

    settings::writeWindowSize(1300, 700);

    EXPECT_EQ(bytesOf(primary()),
              std::string(header) + "<LumenharpUI windowWidth=\"1300\" windowHeight=\"700\"/>\r\n");
}

TEST_F(SkinSettings, RootTagReadInSmallLettersIsWrittenBackProperly)
{
    put(primary(), "<lumenharpui windowWidth=\"1100\"/>");

    settings::writeDefaultSkin(Skin::wooden);

    EXPECT_EQ(bytesOf(primary()),
              std::string(header) + "<LumenharpUI windowWidth=\"1100\" defaultSkin=\"wooden\"/>\r\n");
}

TEST_F(SkinSettings, WriteThatCannotCreateTheFolderIsIgnored)
{
    // A plain file where the company folder should be makes the folder impossible to create.
    put(appData().getChildFile("Outerfold"), "in the way");

    settings::writeDefaultSkin(Skin::wooden);

    EXPECT_EQ(bytesOf(appData().getChildFile("Outerfold")), "in the way");
    EXPECT_EQ(settings::readSettings().defaultSkin, Skin::cosmic);
}
std::string nested(int depth)
{
    std::string text;
    for (int level = 0; level < depth; ++level)
        text += "<n>";
    for (int level = 0; level < depth; ++level)
        text += "</n>";
    return text;
}

// What stands at the primary file's place in a hostile case.
enum class PrimaryKind
{
    text,      // a file holding the text
    namedPipe, // a pipe no one writes to: reading it would wait for ever
    endless    // a link to /dev/zero, which never ends
};

struct HostileCase
{
    const char* name;
    PrimaryKind kind;
    std::string text;
    bool primaryUsed; // false: the primary file is treated as absent and the legacy file is read
};

void PrintTo(const HostileCase& row, std::ostream* stream) { *stream << row.name; }

class SkinSettingsFromAHostileFile : public SkinSettings, public testing::WithParamInterface<HostileCase>
{
};

// The settings file is shared by every host of the user and anyone may put anything there: the
// editor must open, quickly, whatever it finds.
TEST_P(SkinSettingsFromAHostileFile, IsReadOrSetAsideWithoutHarm)
{
    const auto& row = GetParam();
    ASSERT_TRUE(primary().getParentDirectory().createDirectory());
    if (row.kind == PrimaryKind::namedPipe)
        ASSERT_EQ(mkfifo(primary().getFullPathName().toRawUTF8(), 0600), 0);
    else if (row.kind == PrimaryKind::endless)
        ASSERT_TRUE(juce::File("/dev/zero").createSymbolicLink(primary(), true));
    else
        put(primary(), row.text);
    put(legacy(), "<LumenharpUI windowWidth=\"1100\"/>");

    const auto read = settings::readSettings();
    EXPECT_EQ(read.windowWidth, row.primaryUsed ? 1400 : 1100);
    EXPECT_EQ(read.defaultSkin, row.primaryUsed ? Skin::wooden : Skin::cosmic);
}

const std::string woodenAt1400 = "<LumenharpUI defaultSkin=\"wooden\" windowWidth=\"1400\">";

INSTANTIATE_TEST_SUITE_P(
    SkinSettings, SkinSettingsFromAHostileFile,
    testing::Values(
        HostileCase { "NestedFiftyThousandDeep", PrimaryKind::text, woodenAt1400 + nested(50000) + "</LumenharpUI>",
                      false },
        HostileCase { "NestedOneLevelTooDeep", PrimaryKind::text, woodenAt1400 + nested(32) + "</LumenharpUI>", false },
        HostileCase { "NestedToTheLimit", PrimaryKind::text, woodenAt1400 + nested(31) + "</LumenharpUI>", true },
        HostileCase { "DocumentTypeReadingAnotherFile", PrimaryKind::text,
                      "<!DOCTYPE LumenharpUI SYSTEM \"/dev/zero\"><LumenharpUI defaultSkin=\"&a;\"/>", false },
        HostileCase { "FarTooLarge", PrimaryKind::text,
                      woodenAt1400 + "<pad v=\"" + std::string(100000, 'x') + "\"/></LumenharpUI>", false },
        // Found by the fuzzer: the parser looped for ever on text like this.
        HostileCase { "BrokenUtf8", PrimaryKind::text,
                      "<LumenharpUI defaultSkin=\"wooden\" windowWidth=\"1400\"><R\xff\xff\xff\xffec\xa4nt/></LumenharpUI>",
                      false },
        // Found by the fuzzer: the parser looped for ever on an instruction followed by text.
        HostileCase { "InstructionInsideAnElement", PrimaryKind::text, woodenAt1400 + "<?x y?>text</LumenharpUI>", false },
        // "<!-->" opens a comment that the next "-->" closes, hiding the instruction from a
        // scan that took it for a whole comment.
        HostileCase { "CommentOpenedByItsOwnEnd", PrimaryKind::text,
                      woodenAt1400 + "<!-->x<!-->y<?z?>text</LumenharpUI>", false },
        // Found by the fuzzer: an attribute name runs into a character the parser takes for no
        // letter (U+52254, unassigned), so the parser gives up on the tag and reads its quoted
        // value as text, where the instruction made it loop; the scan had skipped that value.
        HostileCase { "InstructionInAValueAfterANameTheParserGivesUpOn", PrimaryKind::text,
                      woodenAt1400 + "<k a\xf1\x92\x89\x94=\"<?x y?>text\"/></LumenharpUI>", false },
        HostileCase { "ByteOrderMarkFirst", PrimaryKind::text, "\xEF\xBB\xBF" + woodenAt1400 + "</LumenharpUI>", true },
        HostileCase { "NamedPipe", PrimaryKind::namedPipe, "", false },
        HostileCase { "EndlessDevice", PrimaryKind::endless, "", false }),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });
} // namespace
