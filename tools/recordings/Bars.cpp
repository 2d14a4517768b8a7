#include "Bars.h"

namespace lumenharp::recordings
{
const std::array<Bar, numBars>& bars()
{
    // The bars are tuned a little flat of equal temperament (7 to 31 cents); the root frequencies
    // are what each one really sounds at, and the frame counts are the lengths the sample bank
    // expects.
    static const std::array<Bar, numBars> table { {
        { "C4.wav", 60, 257.1, 42340 },
        { "D4.wav", 62, 290.7, 39410 },
        { "E4.wav", 64, 327.0, 36200 },
        { "Fs4.wav", 66, 363.4, 35328 },
        { "G4.wav", 67, 388.9, 42821 },
        { "A4.wav", 69, 433.4, 43008 },
        { "B4.wav", 71, 487.2, 27583 },
        { "C5.wav", 72, 518.1, 26500 },
        { "D5.wav", 74, 580.1, 41984 },
        { "E5.wav", 76, 651.4, 39424 },
        { "Fs5.wav", 78, 734.8, 33280 },
        { "G5.wav", 79, 780.6, 25600 },
        { "A5.wav", 81, 868.1, 48640 },
    } };
    return table;
}
} // namespace lumenharp::recordings
