#pragma once

#include <cmath>
#include <vector>

// Scala files the tuning tests play, with each one's frequencies worked out from its theory
// (fifths, ratios), not from the reader, so that the reader is checked against the files' meaning.
namespace lumenharp::testing::tuningfiles
{
// Twelve-tone equal temperament, written as Scala's archive writes it.
inline constexpr const char* twelveToneEqual = "! 12-tet.scl\n"
                                               "!\n"
                                               "12 tone equal temperament\n"
                                               " 12\n"
                                               "!\n"
                                               " 100.0\n 200.0\n 300.0\n 400.0\n 500.0\n 600.0\n"
                                               " 700.0\n 800.0\n 900.0\n 1000.0\n 1100.0\n 2/1\n";

// Quarter-comma meantone: every fifth a quarter of a syntonic comma narrow, 5^(1/4), so that
// four fifths make a pure major third; in cents to three places, as the archive's file gives it.
inline constexpr const char* quarterCommaMeantone = "! meanquar.scl\n"
                                                    "!\n"
                                                    "1/4-comma meantone scale. Pietro Aaron's temperament (1523)\n"
                                                    " 12\n"
                                                    "!\n"
                                                    " 76.049\n 193.157\n 310.265\n 386.314\n 503.422\n 579.471\n"
                                                    " 696.578\n 772.627\n 889.735\n 1006.843\n 1082.892\n 2/1\n";

// The fifths from C that make each of the twelve notes, C# to B.
inline constexpr int meantoneFifths[12] = { 0, 7, 2, -3, 4, -1, 6, 1, 8, 3, -2, 5 };

// The frequency of a key under the meantone file with no mapping: A4 at `a4`, C4 nine keys below.
inline double meantoneFrequency(int note, double a4 = 440.0)
{
    auto centsOfStep = [](int step) {
        const auto fifth = 1200.0 * std::log2(5.0) / 4.0;
        auto cents = std::fmod(meantoneFifths[step] * fifth, 1200.0);
        return cents < 0.0 ? cents + 1200.0 : cents;
    };
    const auto offset = note - 60;
    const auto octaves = static_cast<int>(std::floor(offset / 12.0));
    const auto step = offset - 12 * octaves;
    const auto c4 = a4 / std::pow(2.0, centsOfStep(9) / 1200.0);
    return c4 * std::pow(2.0, octaves + centsOfStep(step) / 1200.0);
}

// Just intonation's major scale, with labels after the ratios as many files have.
inline constexpr const char* justMajor = "! justmajor.scl\n"
                                         "Just major scale\n"
                                         "7\n"
                                         "9/8    D\n5/4    E\n4/3    F\n3/2    G\n5/3    A\n15/8   B\n2/1    C\n";

// The seven notes on the white keys, the black keys silent, A4 at 432 Hz.
inline constexpr const char* whiteKeysMapping = "! white keys, A = 432 Hz\n"
                                                "! Size of map:\n12\n"
                                                "! First MIDI note number to retune:\n0\n"
                                                "! Last MIDI note number to retune:\n127\n"
                                                "! Middle note where the first entry of the mapping is mapped to:\n60\n"
                                                "! Reference note for which frequency is given:\n69\n"
                                                "! Frequency to tune the above note to\n432.0\n"
                                                "! Scale degree to consider as formal octave:\n7\n"
                                                "! Mapping.\n0\nx\n1\nx\n2\n3\nx\n4\nx\n5\nx\n6\n";

inline constexpr double justMajorRatios[7] = { 1.0, 9.0 / 8, 5.0 / 4, 4.0 / 3, 3.0 / 2, 5.0 / 3, 15.0 / 8 };
// The degree of each key of the octave from C, or -1 for a black key.
inline constexpr int whiteKeyDegrees[12] = { 0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6 };

inline bool isWhiteKey(int note) { return whiteKeyDegrees[((note % 12) + 12) % 12] >= 0; }

inline double justMajorFrequency(int note)
{
    const auto c4 = 432.0 / justMajorRatios[5];
    const auto octaves = static_cast<int>(std::floor((note - 60) / 12.0));
    const auto degree = whiteKeyDegrees[note - 60 - 12 * octaves];
    return c4 * std::pow(2.0, octaves) * justMajorRatios[degree];
}

// Bohlen-Pierce in just intonation: thirteen steps to the tritave, 3/1, not to the octave.
inline constexpr const char* bohlenPierce = "! bohlen-p.scl\n"
                                            "!\n"
                                            "Bohlen-Pierce, just: 13 steps of the tritave 3/1\n"
                                            " 13\n"
                                            "!\n"
                                            " 27/25\n 25/21\n 9/7\n 7/5\n 75/49\n 5/3\n 9/5\n"
                                            " 49/25\n 15/7\n 7/3\n 63/25\n 25/9\n 3/1\n";

inline constexpr double bohlenPierceRatios[13] = { 1.0,        27.0 / 25, 25.0 / 21, 9.0 / 7,  7.0 / 5,
                                                   75.0 / 49,  5.0 / 3,   9.0 / 5,   49.0 / 25, 15.0 / 7,
                                                   7.0 / 3,    63.0 / 25, 25.0 / 9 };

// Without a mapping: 1/1 on C4, A4 (nine steps up, 15/7) at `a4`.
inline double bohlenPierceFrequency(int note, double a4 = 440.0)
{
    const auto c4 = a4 / bohlenPierceRatios[9];
    const auto tritaves = static_cast<int>(std::floor((note - 60) / 13.0));
    const auto step = note - 60 - 13 * tritaves;
    return c4 * std::pow(3.0, tritaves) * bohlenPierceRatios[step];
}
} // namespace lumenharp::testing::tuningfiles
