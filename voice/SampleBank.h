#pragma once

#include "voice/SampleData.h"

#include <optional>
#include <vector>

namespace lumenharp
{
// The 13 recordings, decoded once when the instrument is built and read-only afterwards.
class SampleBank
{
public:
    // Decodes every embedded recording; throws std::runtime_error if one cannot be decoded.
    SampleBank();

    // Decodes one file held in memory and appends it. Throws std::runtime_error, leaving
    // `samples` unchanged, when no decoder accepts the data.
    void loadSample(const char* name, const void* data, int size, int rootNote, double rootFrequency);

    // The entry whose bar is nearest to the note; of two equally near bars the lower one.
    // The bank must not be empty.
    const SampleData& sampleForNote(int midiNote) const;

    std::vector<SampleData> samples;
};

// One embedded recording (a WAV file held in memory) decoded as the bar on `rootNote`, both
// channels (a mono file's one channel in both); nothing when no decoder accepts the data.
std::optional<SampleData> decodeRecording(const char* name, const void* data, int size, int rootNote,
                                          double rootFrequency);
} // namespace lumenharp
