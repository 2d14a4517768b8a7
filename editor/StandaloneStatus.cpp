#include "editor/StandaloneStatus.h"

#include "editor/ComputerKeyboard.h"
#include "editor/Palette.h"
#include "editor/SceneDrawing.h"

namespace lumenharp::standalone
{
namespace
{
// The text shrinks as a whole until the longest line fits the width.
constexpr float largestFontHeight = 15.0f;
constexpr float lineHeightToFontHeight = 1.2f;

// The plates sit where the subtitle plate sits, mirrored to the left edge of the canvas, 80
// design pixels tall and 320 wide so that they keep clear of the logo.
constexpr layout::DesignRect cosmicPlate { 38, 29, 320, 80 };
constexpr layout::DesignRect woodenPlate { 41, 74, 320, 80 };

// The framework's default typeface, as everywhere in the window.
juce::Font fontFitting(const juce::StringArray& lines, juce::Rectangle<float> area)
{
    const auto rows = static_cast<float>(juce::jmax(lines.size(), 1));
    auto height = juce::jmin(largestFontHeight, area.getHeight() / (rows * lineHeightToFontHeight));
    juce::Font font(height);
    float widest = 0.0f;
    for (const auto& line : lines)
        widest = juce::jmax(widest, font.getStringWidthFloat(line));
    if (widest > area.getWidth() && widest > 0.0f)
        font.setHeight(height * area.getWidth() / widest);
    return font;
}
} // namespace

layout::DesignRect plateArea(Skin skin)
{
    return skin == Skin::wooden ? woodenPlate : cosmicPlate;
}

StatusPlate::StatusPlate()
{
    // Clicks go to the window below, as on the picture around it.
    setInterceptsMouseClicks(false, false);
}

void StatusPlate::refresh()
{
    if (followServer != nullptr)
        followServer();
    const auto open = outputIsOpen();
    const auto gone = ! open && outputWaitsForItsServer != nullptr && outputWaitsForItsServer();
    if (open == outputOpen && gone == serverGone)
        return;
    outputOpen = open;
    serverGone = gone;
    repaint();
}

void StatusPlate::setSkin(Skin newSkin)
{
    skin = newSkin;
    repaint();
}

juce::StringArray StatusPlate::lines() const
{
    if (! outputOpen && serverGone)
        return { "The JACK server has stopped: nothing sounds.", "The output opens again by itself",
                 "as soon as the server is back." };
    if (! outputOpen)
        return { "No audio output is open: nothing sounds.", "Choose a device under",
                 "Options > Audio/MIDI Settings..." };
    return computerkeys::helpLines();
}

void StatusPlate::paint(juce::Graphics& g)
{
    const auto plate = getLocalBounds().toFloat();
    painting::drawInfoPlate(g, skin, plate);

    const auto text = lines();
    const auto area = plate.reduced(painting::infoPlateTextInset.x, painting::infoPlateTextInset.y);
    const auto font = fontFitting(text, area);
    g.setFont(font);
    g.setColour((outputOpen ? palette::standaloneStatus::help : palette::standaloneStatus::warning).in(skin));

    const auto lineHeight = font.getHeight() * lineHeightToFontHeight;
    auto row = area.withSizeKeepingCentre(area.getWidth(), lineHeight * static_cast<float>(text.size()));
    for (const auto& line : text)
        g.drawText(line, row.removeFromTop(lineHeight), juce::Justification::centredLeft, false);
}
} // namespace lumenharp::standalone
