#pragma once

#include "ModalBar.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumenharp::recordings
{
// How much of the strike's first 5 ms lies above 2.5 kHz is what makes one bar sound clickier
// than its neighbours. A knock is a few milliseconds of noise, so that share differs by chance
// from strike to strike, by a factor of ten, and the knock adds to or cancels against the bar's
// upper modes up there. So, as a recording engineer keeps the strike that matches its
// neighbours, the bar is struck again (a knock from the next seed) until the share lies close to
// one smooth line over the range: 2.5 % on the lowest bar, rising evenly in log to 8 % on the
// highest, whose modes lie higher up.
//
// modes: the bar's sound at the microphone over it, at least its first 5 ms; knockLevel: the
// knock's peak against it; place: 0 for the lowest bar, 1 for the highest. Gives both
// microphones' knock at peak one, as makeMalletKnock does; the same on every run.
//
// The concert range's bars lie below 0 (C2 at -8/7), where the line goes on down, darker still,
// and above 1 (C7 at 12/7), whose fundamentals climb to 2 kHz, past where a strike of them could
// keep under 2.5 kHz: there the split rises with the pitch over the highest recorded bar's, and
// the share keeps to that bar's 8 %, so each high bar clicks as that one does, transposed.
std::array<std::vector<double>, numMicrophones> chooseKnock(const std::vector<double>& modes, std::uint64_t seed,
                                                            double thudBottomHz, double knockLevel, double place,
                                                            double sampleRate);
} // namespace lumenharp::recordings
