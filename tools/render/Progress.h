#pragma once

#include <juce_core/juce_core.h>

// A one-line progress bar on stderr, "Rendering [#####.....]  52%", for renders long enough to
// wait for. Nothing at all is printed when stderr is not a terminal, so logs and pipes stay clean.
namespace lumenharp::render
{
class Progress
{
public:
    Progress(juce::int64 totalFrames, double sampleRate);

    // Ends an unfinished bar's line, so a message printed after it starts on a line of its own.
    ~Progress();

    void update(juce::int64 framesDone);

    // Shows 100% and ends the line.
    void finish();

private:
    void draw(int percent);

    const juce::int64 totalFrames;
    const bool visible;
    int shownPercent = -1;
    bool lineOpen = false;

    JUCE_DECLARE_NON_COPYABLE(Progress)
};
} // namespace lumenharp::render
