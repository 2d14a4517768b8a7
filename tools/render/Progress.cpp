#include "Progress.h"

#include <cstdio>
#include <unistd.h>

namespace lumenharp::render
{
namespace
{
// A render of less audio than this is over before a bar would be worth reading.
constexpr double shortestRenderWorthABarSeconds = 2.0;

// Thirty cells, one per 3.3 percent: fine enough to see it move, short enough for any terminal.
constexpr int barCells = 30;
constexpr int wholePercent = 100;

bool stderrIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}
} // namespace

Progress::Progress(juce::int64 frames, double sampleRate)
    : totalFrames(frames),
      visible(stderrIsTerminal() && static_cast<double>(frames) > shortestRenderWorthABarSeconds * sampleRate)
{
}

Progress::~Progress()
{
    if (lineOpen)
        std::fputc('\n', stderr);
}

void Progress::update(juce::int64 framesDone)
{
    if (! visible || totalFrames <= 0)
        return;

    const auto percent = static_cast<int>(framesDone * wholePercent / totalFrames);
    if (percent != shownPercent)
        draw(percent);
}

void Progress::finish()
{
    if (! visible)
        return;

    if (shownPercent != wholePercent)
        draw(wholePercent);
    std::fputc('\n', stderr);
    lineOpen = false;
}

void Progress::draw(int percent)
{
    const auto filled = percent * barCells / wholePercent;
    const auto bar = juce::String::repeatedString("#", filled) + juce::String::repeatedString(".", barCells - filled);

    // Carriage return: the bar redraws itself on the same line.
    std::fprintf(stderr, "\rRendering [%s] %3d%%", bar.toRawUTF8(), percent);
    std::fflush(stderr);

    shownPercent = percent;
    lineOpen = true;
}
} // namespace lumenharp::render
