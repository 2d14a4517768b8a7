#pragma once

#include "CommittedRecordings.h"
#include "voice/RecordedTakes.h"

#include <filesystem>

// The bars' takes as committed: take 1 is the recording in resources/, the others lie in
// resources/takes/.
namespace lumenharp::testing
{
std::filesystem::path committedTakeFile(const RecordedBar& bar, int take);
FloatChannels readTakeChannels(const RecordedBar& bar, int take);
} // namespace lumenharp::testing
