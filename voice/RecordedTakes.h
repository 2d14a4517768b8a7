#pragma once

#include "barmodel/RecordedBars.h"

#include <string>

namespace lumenharp
{
// Every bar is recorded struck several times, so that repeated notes need not all be the same
// strike. Take 1 is the bar's recording in resources/ (the one the instrument plays by default);
// the others lie in resources/takes/, named after it with the take's number ("C4_2.wav" for C4's
// second take), each as long as the first. Standard C++ only, so the tool can read it.
inline constexpr int takesPerBar = 3;
inline constexpr int numExtraTakes = takesPerBar - 1;

// The file of take `take` (2 to takesPerBar) of the bar, inside resources/takes/.
inline std::string takeFileName(const RecordedBar& bar, int take)
{
    const std::string file = bar.fileName;
    return file.substr(0, file.rfind('.')) + "_" + std::to_string(take) + ".wav";
}
} // namespace lumenharp
