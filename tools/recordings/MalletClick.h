#pragma once

#include <cstdint>
#include <vector>

namespace lumenharp::recordings
{
// The small broadband click of the mallet's head meeting the wood: a burst of noise a fraction
// of a millisecond long, band-passed to the few kilohertz where it is heard. Its samples start
// at exactly zero at the strike and peak at one.
std::vector<double> makeMalletClick(std::uint64_t seed, double sampleRate);
} // namespace lumenharp::recordings
