/*
 * Checks the generated BinaryData table against two hand-kept lists, recordings and pictures,
 * which together must fill it. The recordings come first, so a picture's place in the table is the
 * number of recordings plus its own index. Recording sizes are worked out from frame counts, while
 * picture sizes are also checked against the files on disk. The tests cover lookup by name, the
 * order of the list and the answer to unknown names.
 */
#include <BinaryData.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace
{
struct Resource
{
    // The key the table is searched by, with an underscore where the file name has its dot.
    const char* name;
    const char* originalFilename;
    const char* data;
    // Bytes of the file alone, without the zero that follows them in `data`: A4.wav gives 44 + 6 *
    // 70045 = 420314.
    int size;
};

// The recordings, in the table's byte order of names; each is a 44-byte header and 6 bytes a frame.
const Resource recordings[] = {
    { "A4_wav", "A4.wav", BinaryData::A4_wav, 44 + 6 * 70045 },
    { "A5_wav", "A5.wav", BinaryData::A5_wav, 44 + 6 * 48761 },
    { "B4_wav", "B4.wav", BinaryData::B4_wav, 44 + 6 * 66486 },
    { "C4_wav", "C4.wav", BinaryData::C4_wav, 44 + 6 * 131783 },
    { "C5_wav", "C5.wav", BinaryData::C5_wav, 44 + 6 * 63645 },
    { "D4_wav", "D4.wav", BinaryData::D4_wav, 44 + 6 * 121189 },
    { "D5_wav", "D5.wav", BinaryData::D5_wav, 44 + 6 * 61254 },
    { "E4_wav", "E4.wav", BinaryData::E4_wav, 44 + 6 * 98165 },
    { "E5_wav", "E5.wav", BinaryData::E5_wav, 44 + 6 * 61089 },
    { "Fs4_wav", "Fs4.wav", BinaryData::Fs4_wav, 44 + 6 * 83924 },
    { "Fs5_wav", "Fs5.wav", BinaryData::Fs5_wav, 44 + 6 * 57979 },
    { "G4_wav", "G4.wav", BinaryData::G4_wav, 44 + 6 * 86590 },
    { "G5_wav", "G5.wav", BinaryData::G5_wav, 44 + 6 * 55609 },
};
// The pictures follow the recordings, in the same order; their sizes are the generated constants,
// which must also be the sizes of the files in resources/.
const Resource pictures[] = {
    { "cosmic_interface_bg_png", "cosmic_interface_bg.png", BinaryData::cosmic_interface_bg_png,
      BinaryData::cosmic_interface_bg_pngSize },
    { "cosmic_logo_png", "cosmic_logo.png", BinaryData::cosmic_logo_png, BinaryData::cosmic_logo_pngSize },
    { "wooden_interface_bg_png", "wooden_interface_bg.png", BinaryData::wooden_interface_bg_png,
      BinaryData::wooden_interface_bg_pngSize },
    { "wooden_logo_jpg", "wooden_logo.jpg", BinaryData::wooden_logo_jpg, BinaryData::wooden_logo_jpgSize },
};
} // namespace

TEST(ResourceTable, HoldsTheThirteenRecordingsAndFourPicturesInByteOrderOfNames)
{
    // An ASSERT, because the indexes below run up to 16 (13 recordings, then pictures 0 to 3) and
    // must not pass the end of the list.
    ASSERT_EQ(BinaryData::namedResourceListSize, 17);
    for (size_t i = 0; i < std::size(pictures); ++i)
    {
        const auto& picture = pictures[i];
        SCOPED_TRACE(picture.name);
        const auto index = static_cast<int>(std::size(recordings) + i);
        EXPECT_STREQ(BinaryData::namedResourceList[index], picture.name);
        EXPECT_STREQ(BinaryData::originalFilenames[index], picture.originalFilename);
        // No resource has size -1, so a lookup that left `size` alone would show.
        int size = -1;
        // Compares addresses, not contents: the lookup must hand back the very array the list
        // names.
        EXPECT_EQ(BinaryData::getNamedResource(picture.name, size), picture.data);
        EXPECT_EQ(size, picture.size);
        EXPECT_EQ(picture.data[picture.size], 0) << "the byte after a resource is zero";
        // Throws if the file is missing, which also fails the test.
        EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(LUMENHARP_RESOURCE_DIR) / picture.originalFilename),
                  static_cast<std::uintmax_t>(picture.size));
    }
    // The table's own example hash: a name whose hash has the top bit set is still found.
    int size = 0;
    EXPECT_NE(BinaryData::getNamedResource("wooden_interface_bg_png", size), nullptr);
}

TEST(ResourceTable, EveryRecordingIsFoundByNameWithItsSizeAndTrailingZero)
{
    for (const auto& resource : recordings)
    {
        SCOPED_TRACE(resource.name);
        int size = -1;
        EXPECT_EQ(BinaryData::getNamedResource(resource.name, size), resource.data);
        EXPECT_EQ(size, resource.size);
        EXPECT_EQ(resource.data[resource.size], 0) << "the byte after a resource is zero";
        // Compares four bytes only, as the data runs on after the tag and is no C string.
        EXPECT_EQ(std::memcmp(resource.data, "RIFF", 4), 0);
        EXPECT_STREQ(BinaryData::getNamedResourceOriginalFilename(resource.name), resource.originalFilename);
    }
}

TEST(ResourceTable, ListsNamesInByteOrderWithTheirFileNames)
{
    ASSERT_EQ(BinaryData::namedResourceListSize, static_cast<int>(std::size(recordings) + std::size(pictures)));
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        // The first name has none before it. Strictly less also rules out duplicates, and capitals
        // sort before small letters, so G5_wav comes before cosmic_interface_bg_png.
        if (i > 0)
        {
            EXPECT_LT(std::strcmp(BinaryData::namedResourceList[i - 1], BinaryData::namedResourceList[i]), 0);
        }
        int size = 0;
        EXPECT_NE(BinaryData::getNamedResource(BinaryData::namedResourceList[i], size), nullptr);
        EXPECT_GT(size, 0);
        EXPECT_NE(BinaryData::originalFilenames[i], nullptr);
    }
    for (size_t i = 0; i < std::size(recordings); ++i)
        EXPECT_STREQ(BinaryData::namedResourceList[i], recordings[i].name);
}

TEST(ResourceTable, UnknownNamesGiveNothing)
{
    // A null, an empty name, a file name instead of a key, the wrong case, one character too many
    // and an unrelated word. The cast gives the list a single element type, which a bare nullptr
    // would not.
    for (const char* name : { static_cast<const char*>(nullptr), "", "A4.wav", "a4_wav", "A4_wav_", "Lumenharp" })
    {
        SCOPED_TRACE(name == nullptr ? "null" : name);
        // Starts away from zero, so the 0 expected below can only come from the failed lookup.
        int size = 123;
        EXPECT_EQ(BinaryData::getNamedResource(name, size), nullptr);
        EXPECT_EQ(size, 0);
    }
    // The lookup goes from key to file name only, so a file name is itself an unknown key.
    EXPECT_EQ(BinaryData::getNamedResourceOriginalFilename("A4.wav"), nullptr);
    EXPECT_EQ(BinaryData::getNamedResourceOriginalFilename("nothing"), nullptr);
}
