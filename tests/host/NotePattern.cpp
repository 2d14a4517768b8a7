#include "tests/host/NotePattern.h"

#include <algorithm>

namespace lumenharp::host
{
namespace
{
struct Strike
{
    int note;
    float velocity;
};

// MIDI notes 0 and 127 are the extremes, 21 and 108 the ends of a piano, the rest bars; the
// velocities go from a whisper (0.05) to full strength (1).
constexpr Strike strikes[] { { 0, 0.3f }, { 21, 0.5f }, { 60, 0.8f }, { 69, 1.0f },
                             { 81, 0.65f }, { 108, 0.9f }, { 127, 0.05f } };
} // namespace

void playSegment(HostCallback& callback, int segmentSamples, int blockSize)
{
    for (const auto& strike : strikes)
        callback.noteOn(strike.note, strike.velocity);

    const auto releaseAt = segmentSamples / 2;
    for (int done = 0; done < segmentSamples;)
    {
        const auto n = std::min(blockSize, segmentSamples - done);
        if (done <= releaseAt && releaseAt < done + n)
            for (const auto& strike : strikes)
                callback.noteOff(strike.note, releaseAt - done);
        callback.process(n);
        done += n;
    }
}
} // namespace lumenharp::host
