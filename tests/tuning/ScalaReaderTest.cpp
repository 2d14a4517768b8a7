/*
 * Feeds Scala scale and keyboard mapping texts to the readers and checks the parsed numbers, then
 * the exact message for each malformed text. The first tests call readScale and
 * readKeyboardMapping directly, with no tuning state involved. The table-driven test goes through
 * loadScale on a SharedTuning that already plays a scale, so it also shows that a refusal leaves
 * that scale in force. The well-formed sample files come from TuningFiles.h, which also brings in
 * the cmath and vector headers used here.
 */
#include "TuningFiles.h"
#include "tuning/KeyboardMapping.h"
#include "tuning/ScalaScale.h"
#include "tuning/SharedTuning.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

using namespace lumenharp::tuning;
namespace files = lumenharp::testing::tuningfiles;

// A point makes a pitch a value in cents, even with no digits on one side of it, and a pitch
// without one is a ratio. So "-5." is -5 cents and ".5" half a cent, while "2" means 2/1, which is
// 1200 cents. Text after the number is dropped, on the count line ("5 notes") as on the pitch
// lines.
TEST(ScalaScaleReader, ReadsCentsRatiosAndWholeNumbersWithTheirLabelsIgnored)
{
    const auto reading = readScale("! a comment\n"
                                   "  Mixed pitches  \n"
                                   "! another comment between the lines\n"
                                   "5 notes\n"
                                   "100.5 cents, with a label\n"
                                   "3/2\tthe fifth\n"
                                   " -5.\n"
                                   ".5\n"
                                   "2\n"
                                   "lines after the last degree are not read\n");
    ASSERT_TRUE(reading.isScale()) << reading.error;
    EXPECT_EQ(reading.scale.description, "Mixed pitches");
    // Stops the test on a wrong count, because the checks below index the vector up to 4.
    ASSERT_EQ(reading.scale.cents.size(), 5u);
    EXPECT_DOUBLE_EQ(reading.scale.cents[0], 100.5);
    // 3/2 is 1200 * log2(1.5), about 701.955 cents; the tolerance covers the digits that the
    // three-place literal leaves out.
    EXPECT_NEAR(reading.scale.cents[1], 701.955, 0.0005);
    EXPECT_DOUBLE_EQ(reading.scale.cents[2], -5.0);
    EXPECT_DOUBLE_EQ(reading.scale.cents[3], 0.5);
    EXPECT_DOUBLE_EQ(reading.scale.cents[4], 1200.0);
}

TEST(ScalaScaleReader, TakesWindowsLineEndsAnEmptyDescriptionAndLatin1)
{
    // The empty second line is the description and must not be skipped as blank. If it were, "2"
    // would become the description and "150.0" would be read as the count.
    const auto reading = readScale("!\r\n\r\n2\r\n150.0\r\n2/1\r\n");
    ASSERT_TRUE(reading.isScale()) << reading.error;
    EXPECT_EQ(reading.scale.description, "");
    EXPECT_EQ(reading.scale.cents.size(), 2u);

    // "Ré" in Latin-1, as older files from the archive are written: kept as UTF-8.
    const auto latin = readScale("R\xE9 scale\n1\n2/1\n");
    ASSERT_TRUE(latin.isScale()) << latin.error;
    EXPECT_EQ(latin.scale.description, "R\xC3\xA9 scale");
}

// Degree 0 is the implied 1/1, which the file does not list, so the 13 listed pitches are degrees
// 1 to 13 and the last of them, 3/1, is the period. Other degrees are reached by adding or taking
// away whole periods of about 1901.955 cents.
TEST(ScalaScaleReader, CountsDegreesPastThePeriodAndBelowTheFirst)
{
    const auto reading = readScale(files::bohlenPierce);
    ASSERT_TRUE(reading.isScale()) << reading.error;
    const auto tritave = 1200.0 * std::log2(3.0);
    EXPECT_DOUBLE_EQ(centsOfDegree(reading.scale, 0), 0.0);
    EXPECT_NEAR(centsOfDegree(reading.scale, 13), tritave, 1e-9);
    EXPECT_NEAR(centsOfDegree(reading.scale, 14), tritave + 1200.0 * std::log2(27.0 / 25), 1e-9);
    // Degree -1 is degree 12 (25/9, about 1768.717 cents) one period lower: 1768.717 - 1901.955 =
    // -133.238 cents.
    EXPECT_NEAR(centsOfDegree(reading.scale, -1), -tritave + 1200.0 * std::log2(25.0 / 9), 1e-9);
}

TEST(ScalaKeyboardMappingReader, ReadsEveryFieldAndTheUnmappedKeys)
{
    const auto reading = readKeyboardMapping(files::whiteKeysMapping);
    ASSERT_TRUE(reading.isMapping()) << reading.error;
    const auto& mapping = reading.mapping;
    EXPECT_EQ(mapping.size, 12);
    EXPECT_EQ(mapping.firstNote, 0);
    EXPECT_EQ(mapping.lastNote, 127);
    EXPECT_EQ(mapping.middleNote, 60);
    EXPECT_EQ(mapping.referenceNote, 69);
    EXPECT_DOUBLE_EQ(mapping.referenceFrequency, 432.0);
    // The formal octave is a scale degree, not a number of keys: the map repeats after 12 keys,
    // but the seven-note scale moves on by 7 degrees.
    EXPECT_EQ(mapping.octaveDegree, 7);
    // One entry for each key upwards from the middle note 60, so the unmapped ones, written x in
    // the file, fall on the black keys.
    const std::vector<long long> expected { 0, unmappedKey, 1, unmappedKey, 2, 3, unmappedKey, 4, unmappedKey, 5, unmappedKey, 6 };
    EXPECT_EQ(mapping.degrees, expected);
    EXPECT_TRUE(mapping.fromFile);
}

TEST(ScalaKeyboardMappingReader, LetsEntriesAtTheEndBeLeftOutAndALinearMapHaveNone)
{
    // The header promises 12 entries but only 0, 1 and 2 follow. The blank lines among them are
    // skipped and do not count as unmapped keys, so degrees can be shorter than size, and size is
    // no bound for indexing it.
    const auto shortMap = readKeyboardMapping("12\n0\n127\n60\n69\n440.0\n12\n0\n\n1\n2\n\n");
    ASSERT_TRUE(shortMap.isMapping()) << shortMap.error;
    EXPECT_EQ(shortMap.mapping.degrees.size(), 3u);

    // A size of 0 is valid and means no entry list at all, unlike a scale's note count, where 0 is
    // refused.
    const auto linear = readKeyboardMapping("0\n0\n127\n60\n60\n261.625565\n0\n");
    ASSERT_TRUE(linear.isMapping()) << linear.error;
    EXPECT_EQ(linear.mapping.size, 0);
    EXPECT_TRUE(linear.mapping.degrees.empty());
}

// One malformed or unsupported file, the message the user reads, and the file it is in.
struct MalformedCase
{
    // Becomes part of the test's name, so it must stay unique once spaces turn into underscores.
    // The test body also looks for "binary file" by this text, so renaming that row would cut its
    // scale at the zero byte.
    const char* name;
    const char* scale;
    const char* keyboardMapping; // nullptr: the scale alone
    // Compared in full, so a change of wording in the readers has to be made here too.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// MalformedCase. Without it, a failure would print the struct as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

const MalformedCase malformedCases[] = {
    { "empty", "", nullptr, "not a usable Scala scale: the file holds no scale: it is empty or all comments" },
    { "only comments", "! a.scl\n!\n", nullptr,
      "not a usable Scala scale: the file holds no scale: it is empty or all comments" },
    { "no count", "A description\n", nullptr,
      "not a usable Scala scale: the number of notes is missing after the description (line 1)" },
    { "count not a number", "Desc\ntwelve\n100.0\n", nullptr,
      "not a usable Scala scale: line 2: the number of notes should be a whole number, not 'twelve'" },
    { "negative count", "Desc\n-3\n100.0\n", nullptr,
      "not a usable Scala scale: line 2: the number of notes should be a whole number, not '-3'" },
    { "no notes", "Desc\n0\n", nullptr, "not a usable Scala scale: line 2: the scale has no notes" },
    { "huge count", "Desc\n1000000\n2/1\n", nullptr,
      "not a usable Scala scale: line 2: a scale of 1000000 notes is not supported (at most 65536)" },
    { "too few pitches", "Desc\n3\n100.0\n2/1\n", nullptr,
      "not a usable Scala scale: the scale should have 3 notes but the file gives only 2" },
    { "blank pitch line", "Desc\n2\n\n2/1\n", nullptr,
      "not a usable Scala scale: line 3: a pitch is missing (a value in cents such as 701.955, or a ratio such as "
      "3/2)" },
    { "word for a pitch", "Desc\n1\nfifth\n", nullptr,
      "not a usable Scala scale: line 3: 'fifth' is neither a value in cents nor a ratio of whole numbers" },
    { "bad cents", "Desc\n1\n1.2.3\n", nullptr, "not a usable Scala scale: line 3: '1.2.3' is not a value in cents" },
    { "exponent cents", "Desc\n1\n1.2e3\n", nullptr, "not a usable Scala scale: line 3: '1.2e3' is not a value in cents" },
    { "negative ratio", "Desc\n1\n-3/2\n", nullptr,
      "not a usable Scala scale: line 3: '-3/2' is neither a value in cents nor a ratio of whole numbers" },
    { "zero ratio", "Desc\n1\n0/1\n", nullptr, "not a usable Scala scale: line 3: the ratio '0/1' is not above zero" },
    { "zero denominator", "Desc\n1\n3/0\n", nullptr, "not a usable Scala scale: line 3: the ratio '3/0' is not above zero" },
    { "half a ratio", "Desc\n1\n3/\n", nullptr,
      "not a usable Scala scale: line 3: '3/' is neither a value in cents nor a ratio of whole numbers" },
    { "ratio beyond 32 bits", "Desc\n1\n99999999999/1\n", nullptr,
      "not a usable Scala scale: line 3: '99999999999/1' is neither a value in cents nor a ratio of whole numbers" },
    { "binary file", "Desc\n1\n2/1\0junk", nullptr,
      "not a usable Scala scale: the file is not a text file (a control character on line 3)" },
    { "mapping too short", files::twelveToneEqual, "12\n0\n127\n60\n",
      "not a usable Scala keyboard mapping: the mapping ends before the reference key (a mapping begins with 7 lines "
      "of numbers)" },
    { "mapping size not a number", files::twelveToneEqual, "twelve\n0\n127\n60\n69\n440.0\n12\n",
      "not a usable Scala keyboard mapping: line 1: the size of the map should be a whole number from 0 to 65536, not "
      "'twelve'" },
    { "key beyond MIDI", files::twelveToneEqual, "12\n0\n128\n60\n69\n440.0\n12\n",
      "not a usable Scala keyboard mapping: line 3: the last key to retune should be a MIDI key from 0 to 127, not "
      "'128'" },
    { "last below first", files::twelveToneEqual, "12\n64\n60\n60\n69\n440.0\n12\n",
      "not a usable Scala keyboard mapping: line 3: the last key to retune (60) lies below the first (64)" },
    { "reference frequency zero", files::twelveToneEqual, "12\n0\n127\n60\n69\n0.0\n12\n",
      "not a usable Scala keyboard mapping: line 6: the reference frequency should be a number of hertz from 1 to "
      "100000, not '0.0'" },
    { "reference frequency a word", files::twelveToneEqual, "12\n0\n127\n60\n69\nA440\n12\n",
      "not a usable Scala keyboard mapping: line 6: the reference frequency should be a number of hertz from 1 to "
      "100000, not 'A440'" },
    { "bad entry", files::twelveToneEqual, "12\n0\n127\n60\n69\n440.0\n12\n0\n1\ny\n",
      "not a usable Scala keyboard mapping: line 10: an entry should be a scale degree from 0 to 65536 or x for a key "
      "that plays nothing, not 'y'" },
    { "more entries than the size", files::twelveToneEqual, "2\n0\n127\n60\n69\n440.0\n12\n0\n1\n2\n",
      "not a usable Scala keyboard mapping: line 10: more entries than the map's size of 2" },
    { "unmapped reference key", files::twelveToneEqual, "12\n0\n127\n60\n69\n440.0\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\nx\n",
      "the keyboard mapping does not fit the scale: the reference key 69 is unmapped, so no key's frequency follows "
      "from it" },
};

class MalformedScalaFile : public ::testing::TestWithParam<MalformedCase>
{
};

// Each is refused with its own message, and the scale that was playing goes on playing.
TEST_P(MalformedScalaFile, IsRefusedWithItsMessageAndNothingChanges)
{
    const auto& c = GetParam();
    SharedTuning tuning;
    // Meantone is loaded first because it differs from equal temperament: C# lies 76.049 cents
    // above C instead of 100. A refused load that fell back to equal temperament, or kept the
    // row's twelve-tone scale without its mapping, would therefore move key 61.
    ASSERT_EQ(loadScale(tuning, files::quarterCommaMeantone, std::nullopt).problem, LoadedScaleReading::Problem::none);
    const auto before = tuning.loadedScale();
    const auto pitchBefore = tuning.pitchOf(61);

    // The binary case holds a zero byte, so its length is given.
    const std::string scale = std::string(c.name) == "binary file" ? std::string(c.scale, 15) : std::string(c.scale);
    // The view points into a string literal, which outlives the load.
    const auto mapping = c.keyboardMapping != nullptr ? std::optional<std::string_view>(c.keyboardMapping) : std::nullopt;
    const auto reading = loadScale(tuning, scale, mapping);

    EXPECT_NE(reading.problem, LoadedScaleReading::Problem::none);
    EXPECT_EQ(describeProblem(reading), c.message);

    const auto after = tuning.loadedScale();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->scaleText, before->scaleText);
    EXPECT_EQ(after->keyboardMappingText, before->keyboardMappingText);
    // Compared without a tolerance, since a tuning that was left alone gives the very same number.
    EXPECT_EQ(tuning.pitchOf(61).hz, pitchBefore.hz);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedScalaFile, ::testing::ValuesIn(malformedCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "no count" becomes "no_count". The cast to
                             // unsigned char matters because std::isalnum is undefined for
                             // negative values.
                             std::string name;
                             for (const auto c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(MalformedScalaFile, ATextFarLargerThanAnyScaleIsRefused)
{
    // 300 KB of spaces is over the 256 KB limit, and the text placed before it is a valid one-note
    // scale, so size is the only ground for refusal.
    const std::string huge(300 * 1024, ' ');
    const auto reading = readLoadedScale("Desc\n1\n2/1\n" + huge, std::nullopt);
    EXPECT_EQ(describeProblem(reading), "not a usable Scala scale: the file is larger than 256 KB, far more than any scale");
}
