#pragma once

#include "ModalBar.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumenharp::recordings
{
// The dull knock of a yarn mallet meeting the bar: noise that swells within half a millisecond
// and dies within some tens, between thudBottomHz and a couple of kilohertz, coloured by two
// broad resonances of the wood and the frame whose places and strengths are the bar's own. Both
// microphones hear the same knock at the same moment, each through its own colouring. Every
// channel starts at exactly zero at the strike; the loudest channel's peak is one.
std::array<std::vector<double>, numMicrophones> makeMalletKnock(std::uint64_t seed, double thudBottomHz, double sampleRate);
} // namespace lumenharp::recordings
