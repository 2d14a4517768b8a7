#pragma once

#include "voice/BarTakes.h"
#include "voice/SampleData.h"

#include <array>

namespace lumenharp
{
// Which of a bar's takes its next note plays, when the player asks for strikes that differ: each
// bar goes through its takes in turn (1, 2, 3, 1, ...), so no take follows itself, and every bar
// keeps its own turn, shared by all the voices that play it. The turn depends on nothing but the
// notes played since the last restart, so the same notes always play the same takes.
class TakeRotation
{
public:
    explicit TakeRotation(BarTakes& barTakes) noexcept : takes(barTakes) {}

    // The take to play for a note whose bar's first recording is `recording`; the recording itself
    // while the takes are not decoded yet (and they are asked for), and for a bar without takes.
    // For the audio thread: allocates nothing, locks nothing.
    const SampleData& next(const SampleData& recording) noexcept;

    // Every bar's next note plays its first take again.
    void restart() noexcept { turns.fill(0); }

private:
    static constexpr int midiNotes = 128;

    BarTakes& takes;
    std::array<int, midiNotes> turns {}; // by the recording's root note: 0 for take 1, 1 for take 2, ...
};
} // namespace lumenharp
