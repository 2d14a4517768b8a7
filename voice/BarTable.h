#pragma once

#include "barmodel/RecordedBars.h"

namespace lumenharp
{
// Where each recorded bar's WAV file is embedded, in the order of recordedBars. A file that is
// not embedded gives no data and size 0, which the sample bank refuses to decode.
struct EmbeddedRecording
{
    const char* data;
    int size; // in bytes
};

const std::array<EmbeddedRecording, numRecordedBars>& embeddedRecordings();
} // namespace lumenharp
