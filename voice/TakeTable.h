#pragma once

#include "voice/BarTable.h"
#include "voice/RecordedTakes.h"

namespace lumenharp
{
// Where each bar's further takes are embedded, in the order of recordedBars and then of the
// takes (2 to takesPerBar). A take that is not embedded gives no data and size 0.
using EmbeddedTakes = std::array<EmbeddedRecording, numExtraTakes>;

const std::array<EmbeddedTakes, numRecordedBars>& embeddedTakes();
} // namespace lumenharp
