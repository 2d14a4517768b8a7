#include "editor/StarField.h"

#include "editor/Palette.h"

namespace lumenharp::painting
{
namespace
{
// Diameters run from 0.45 to just under 2 pixels; alphas start 0.12 up and never drop below 0.08.
constexpr float smallestDiameter = 0.45f;
constexpr float diameterRange = 1.55f;
constexpr float alphaFloor = 0.12f;
constexpr float faintestAlpha = 0.08f;

// Every fifth star is cyan, every seventh (not fifth) magenta, the rest starlight white; every
// fourth star larger than 1.45 pixels twinkles with a cross 3.2 diameters long.
constexpr int cyanEvery = 5;
constexpr int magentaEvery = 7;
constexpr int twinkleEvery = 4;
constexpr float twinkleMinimumDiameter = 1.45f;
constexpr float twinkleReach = 1.6f;
constexpr float twinkleThickness = 0.6f;

juce::Colour starColour(int index)
{
    if (index % cyanEvery == 0)
        return palette::cosmicCyan;
    if (index % magentaEvery == 0)
        return palette::cosmicMagenta;
    return palette::cosmicText;
}
} // namespace

void drawStarField(juce::Graphics& g, juce::Rectangle<float> area, int seed, int count, float brightness)
{
    juce::Random random(static_cast<juce::int64>(seed));
    for (int i = 0; i < count; ++i)
    {
        const auto fx = random.nextFloat();
        const auto fy = random.nextFloat();
        const auto fs = random.nextFloat();
        const auto fa = random.nextFloat();

        const juce::Point<float> centre { area.getX() + fx * area.getWidth(), area.getY() + fy * area.getHeight() };
        const auto diameter = smallestDiameter + diameterRange * fs;
        const auto rawAlpha = alphaFloor + brightness * fa;
        const auto alpha = rawAlpha < faintestAlpha ? faintestAlpha : juce::jmin(rawAlpha, brightness);

        g.setColour(starColour(i).withAlpha(alpha));
        g.fillEllipse(juce::Rectangle<float>(diameter, diameter).withCentre(centre));

        if (i % twinkleEvery == 0 && diameter > twinkleMinimumDiameter)
        {
            const auto reach = twinkleReach * diameter;
            g.drawLine(centre.x - reach, centre.y, centre.x + reach, centre.y, twinkleThickness);
            g.drawLine(centre.x, centre.y - reach, centre.x, centre.y + reach, twinkleThickness);
        }
    }
}
} // namespace lumenharp::painting
