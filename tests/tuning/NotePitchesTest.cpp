#include "TuningFiles.h"
#include "tuning/LoadedScale.h"
#include "tuning/SharedTuning.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace lumenharp::tuning;
namespace files = lumenharp::testing::tuningfiles;

namespace
{
double cents(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

LoadedScale loaded(const char* scale, const char* mapping = nullptr)
{
    const auto reading = readLoadedScale(scale, mapping != nullptr ? std::optional<std::string_view>(mapping) : std::nullopt);
    EXPECT_EQ(reading.problem, LoadedScaleReading::Problem::none) << reading.error;
    return reading.scale;
}
} // namespace

// The instrument's own formula, A4 = 440 Hz times 2^((note - 69) / 12), to the last bit: a
// twelve-tone equal scale plays exactly as the instrument does without one.
TEST(NotePitches, TwelveToneEqualGivesEveryKeyTheInstrumentsOwnFrequencyToTheBit)
{
    const auto scale = loaded(files::twelveToneEqual);
    for (int note = 0; note < numNotes; ++note)
    {
        const auto& pitch = scale.notes[static_cast<std::size_t>(note)];
        ASSERT_EQ(pitch.kind, NotePitch::Kind::scale);
        EXPECT_EQ(pitch.hz, 440.0 * std::pow(2.0, (note + 0.0 - 69) / 12.0)) << "note " << note;
        EXPECT_TRUE(pitch.followsReferencePitch);
    }
}

TEST(NotePitches, MeantoneWithoutAMappingHasA4At440AndEveryKeyOnItsFifths)
{
    const auto scale = loaded(files::quarterCommaMeantone);
    EXPECT_EQ(scale.description, "1/4-comma meantone scale. Pietro Aaron's temperament (1523)");
    EXPECT_EQ(scale.numDegrees, 12);
    EXPECT_DOUBLE_EQ(scale.notes[69].hz, 440.0);
    for (int note = 0; note < numNotes; ++note)
        EXPECT_NEAR(cents(scale.notes[static_cast<std::size_t>(note)].hz, files::meantoneFrequency(note)), 0.0, 0.001)
            << "note " << note;
}

TEST(NotePitches, AMappingPutsTheSevenNotesOnTheWhiteKeysAtItsOwnFrequency)
{
    const auto scale = loaded(files::justMajor, files::whiteKeysMapping);
    for (int note = 0; note < numNotes; ++note)
    {
        const auto& pitch = scale.notes[static_cast<std::size_t>(note)];
        if (! files::isWhiteKey(note))
        {
            EXPECT_EQ(pitch.kind, NotePitch::Kind::silent) << "note " << note;
            continue;
        }
        ASSERT_EQ(pitch.kind, NotePitch::Kind::scale) << "note " << note;
        EXPECT_NEAR(cents(pitch.hz, files::justMajorFrequency(note)), 0.0, 1e-9) << "note " << note;
        EXPECT_FALSE(pitch.followsReferencePitch);
    }
    EXPECT_DOUBLE_EQ(scale.notes[69].hz, 432.0);
}

TEST(NotePitches, ANonOctaveScaleRepeatsAtItsTritave)
{
    const auto scale = loaded(files::bohlenPierce);
    for (int note = 30; note < 110; ++note)
        EXPECT_NEAR(cents(scale.notes[static_cast<std::size_t>(note)].hz, files::bohlenPierceFrequency(note)), 0.0, 1e-9)
            << "note " << note;
    EXPECT_NEAR(scale.notes[73].hz / scale.notes[60].hz, 3.0, 1e-12);
}

// Keys outside the mapping's first and last keep equal temperament; keys whose pitch falls out of
// reach are silent rather than stuck on a bar read a thousand times too slowly.
TEST(NotePitches, KeysOutsideTheRetunedRangeStayEqualTemperedAndUnreachableOnesAreSilent)
{
    const auto ranged = loaded(files::justMajor, "7\n48\n83\n60\n60\n264.0\n7\n0\n1\n2\n3\n4\n5\n6\n");
    EXPECT_EQ(ranged.notes[47].kind, NotePitch::Kind::equalTempered);
    EXPECT_EQ(ranged.notes[84].kind, NotePitch::Kind::equalTempered);
    EXPECT_EQ(ranged.notes[48].kind, NotePitch::Kind::scale);
    EXPECT_DOUBLE_EQ(ranged.notes[60].hz, 264.0);
    EXPECT_DOUBLE_EQ(ranged.notes[67].hz, 528.0); // a linear pattern of seven keys: C5 is seven keys up

    // A step of an octave per key: four keys above A4 is 7 kHz, twelve is past 100 kHz.
    const auto octaves = loaded("Octaves\n1\n2/1\n");
    EXPECT_DOUBLE_EQ(octaves.notes[73].hz, 440.0 * 16);
    EXPECT_EQ(octaves.notes[81].kind, NotePitch::Kind::silent);
    EXPECT_EQ(octaves.notes[50].kind, NotePitch::Kind::silent);
}

TEST(SharedTuning, StartsEqualTemperedAndGoesBackWhenCleared)
{
    SharedTuning tuning;
    EXPECT_EQ(tuning.pitchOf(60).kind, NotePitch::Kind::equalTempered);
    EXPECT_FALSE(tuning.loadedScale().has_value());

    tuning.use(loaded(files::quarterCommaMeantone));
    EXPECT_EQ(tuning.pitchOf(60).kind, NotePitch::Kind::scale);
    EXPECT_EQ(tuning.loadedScale()->scaleText, files::quarterCommaMeantone);
    EXPECT_EQ(tuning.pitchOf(-1).kind, NotePitch::Kind::equalTempered);
    EXPECT_EQ(tuning.pitchOf(128).kind, NotePitch::Kind::equalTempered);

    tuning.clear();
    EXPECT_EQ(tuning.pitchOf(60).kind, NotePitch::Kind::equalTempered);
    EXPECT_FALSE(tuning.loadedScale().has_value());
}

// A voice that reads while the player swaps scales gets a key of one whole table or the other,
// never one being written: the thread sanitizer reports any read that overlaps a write, and each
// table here holds one frequency throughout, so a read of anything else would be a torn one.
TEST(SharedTuningThreading, AReadDuringSwapsGivesAWholeOldOrNewTableNeverAMix)
{
    SharedTuning tuning;
    auto flat = [](double hz) {
        LoadedScale scale;
        for (auto& pitch : scale.notes)
            pitch = { NotePitch::Kind::scale, hz, false };
        return scale;
    };
    const auto first = flat(100.0);
    const auto second = flat(200.0);
    tuning.use(first);

    std::atomic<bool> stop { false };
    std::thread writer([&] {
        for (int swap = 0; swap < 2000; ++swap)
            tuning.use(swap % 2 == 0 ? second : first);
        stop = true;
    });

    long long reads = 0;
    bool onlyWholeTables = true;
    while (! stop.load() || reads < 1000)
    {
        const auto hz = tuning.pitchOf(static_cast<int>(reads % numNotes)).hz;
        onlyWholeTables = onlyWholeTables && (hz == 100.0 || hz == 200.0);
        ++reads;
    }
    writer.join();
    EXPECT_TRUE(onlyWholeTables);
}
