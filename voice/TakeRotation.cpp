#include "voice/TakeRotation.h"

namespace lumenharp
{
const SampleData& TakeRotation::next(const SampleData& recording) noexcept
{
    if (recording.rootNote < 0 || recording.rootNote >= midiNotes)
        return recording;
    takes.request(); // nothing to do once they are decoded
    auto& turn = turns[static_cast<size_t>(recording.rootNote)];
    const int take = turn;
    turn = (turn + 1) % takesPerBar;

    if (take == 0)
        return recording;
    const SampleData* extra = takes.extraTakesOf(recording.rootNote);
    if (extra == nullptr)
    {
        // Not decoded yet (or a bar without takes): the first take stands in, and the bar's turn
        // moves on past it, so the takes, once there, never follow it with itself.
        turn = 1;
        return recording;
    }
    return extra[take - 1];
}
} // namespace lumenharp
