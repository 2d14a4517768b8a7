#pragma once

#include "editor/Skin.h"

#include <juce_core/juce_core.h>

// The per-user settings file "ui-settings.xml": the default skin and the last window size,
// shared by every instance of the instrument in every host of that user. Message thread only.
namespace lumenharp::skinsettings
{
// The window's size limits, which the file's sizes are brought into, and its size when no usable
// file holds one.
inline constexpr int minimumWidth = 960;
inline constexpr int maximumWidth = 1600;
inline constexpr int minimumHeight = 570;
inline constexpr int maximumHeight = 960;
inline constexpr int defaultWidth = 1280;
inline constexpr int defaultHeight = 768;

// The file that is read first and the only one ever written. Built anew at each call; touches
// nothing on disk.
juce::File skinSettingsFile();
// An older location, read when the primary file is not usable and taken as the starting content
// of the first write; never written, moved or deleted.
juce::File legacySkinSettingsFile();

struct Settings
{
    Skin defaultSkin = Skin::cosmic;
    int windowWidth = defaultWidth;
    int windowHeight = defaultHeight;
};

// The primary file if usable, else the legacy file if usable, else the built-in values; sizes
// are brought within the window's limits.
Settings readSettings();

// Each write re-reads the file, sets its own attributes and keeps every other one; failures to
// create the folder or write the file are ignored.
void writeDefaultSkin(Skin skin);
// The size is brought within the window's limits first.
void writeWindowSize(int width, int height);
} // namespace lumenharp::skinsettings
