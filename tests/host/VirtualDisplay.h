#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

namespace lumenharp::host
{
// The display the editor tests open their windows on: the one named by DISPLAY, or else a
// virtual X server (Xvfb, from the Debian package xvfb) started by this program, which picks a
// free display number itself, so that parallel test processes never collide. The server is
// stopped when this object goes, and also dies with the program should it crash.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts the server unless DISPLAY is already set; true when a display is then available.
    bool ensureAvailable();

private:
    pid_t server = -1;
};

// True when DISPLAY names a display (given by the user or started here).
bool displayIsSet();

// Starts the display before the first test when any test about to run opens an editor (its
// suite's name contains "Editor"); otherwise the run stays away from every display.
class DisplayForEditorTests : public testing::Environment
{
public:
    explicit DisplayForEditorTests(VirtualDisplay& displayToUse) : display(displayToUse) {}
    void SetUp() override;

private:
    VirtualDisplay& display;
};
} // namespace lumenharp::host
