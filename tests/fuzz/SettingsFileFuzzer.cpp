// The per-user settings file, which any program of the user may have written. Whatever it
// holds, reading returns sizes inside the window's limits, and a write afterwards leaves a file
// that reads back exactly what was written.

#include "editor/SkinSettings.h"

#include <cstdint>
#include <cstdlib>

namespace
{
namespace settings = lumenharp::skinsettings;

void check(bool holds)
{
    if (! holds)
        __builtin_trap();
}

bool withinLimits(const settings::Settings& read)
{
    return read.windowWidth >= settings::minimumWidth && read.windowWidth <= settings::maximumWidth
           && read.windowHeight >= settings::minimumHeight && read.windowHeight <= settings::maximumHeight;
}
} // namespace

// The settings live below a home folder of the fuzzer's own, never the user's.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const auto home = juce::File::createTempFile("lumenharp-fuzz-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    settings::skinSettingsFile().getParentDirectory().createDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int width = 1234;  // inside the limits, and unlike the built-in size
    constexpr int height = 654;

    const auto file = settings::skinSettingsFile();
    check(file.replaceWithData(data, size));
    check(withinLimits(settings::readSettings()));

    settings::writeWindowSize(width, height);
    const auto reread = settings::readSettings();
    check(reread.windowWidth == width && reread.windowHeight == height);
    return 0;
}
