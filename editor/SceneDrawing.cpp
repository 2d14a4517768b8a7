#include "editor/SceneDrawing.h"

#include "editor/Palette.h"
#include "editor/StarField.h"

#include <cmath>

namespace lumenharp::painting
{
namespace
{
using palette::cosmicCyan;
using palette::cosmicMagenta;
using palette::cosmicText;

const juce::Colour woodenText { 0xFFECDEC3u };

// A linear gradient from the top-left to the bottom-right corner of r.
juce::ColourGradient diagonal(juce::Rectangle<float> r, juce::uint32 from, juce::uint32 to)
{
    return { juce::Colour(from), r.getTopLeft(), juce::Colour(to), r.getBottomRight(), false };
}

// A circular glow centred in the ellipse e, fading to transparent black at its horizontal radius.
void fillRadialGlow(juce::Graphics& g, juce::Rectangle<float> e, juce::uint32 colour)
{
    const auto centre = e.getCentre();
    g.setGradientFill({ juce::Colour(colour), centre, juce::Colour(0x00000000u),
                        { centre.x + e.getWidth() / 2.0f, centre.y }, true });
    g.fillEllipse(e);
}

juce::Font plainFont(float height) { return juce::Font(height, juce::Font::plain); }
juce::Font boldFont(float height) { return juce::Font(height, juce::Font::bold); }

void drawCosmicBackdrop(juce::Graphics& g, int width, int height)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Night blue through deep navy to violet, corner to corner.
    juce::ColourGradient sky { juce::Colour(0xFF020413u), 0.0f, 0.0f, juce::Colour(0xFF190530u), w, h, false };
    sky.addColour(0.48, juce::Colour(0xFF060F2Fu));
    g.setGradientFill(sky);
    g.fillAll();

    // Faint cyan from the left, magenta from the top right, violet from below the middle.
    fillRadialGlow(g, { -80.0f, 30.0f, 0.58f * w, 0.42f * h }, 0x1C44E0FFu);
    fillRadialGlow(g, { 0.55f * w, -70.0f, 0.55f * w, 0.47f * h }, 0x21F63DE7u);
    fillRadialGlow(g, { 0.24f * w, 0.55f * h, 0.62f * w, 0.5f * h }, 0x1A7E4BFFu);

    // The brightest stars reach 78 % opacity.
    drawStarField(g, { 0.0f, 0.0f, w, h }, seeds::background, backgroundStarCount(width), 0.78f);
}

void drawWoodenBackdrop(juce::Graphics& g, int width, int height)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    g.setGradientFill({ juce::Colour(0xFF110A07u), 0.0f, 0.0f, juce::Colour(0xFF4A2614u), w, h, false });
    g.fillAll();

    // Eighteen gently waving grain lines from the top edge to the bottom, each its own wave.
    constexpr int grainLines = 18;
    g.setColour(juce::Colour(0x0E000000u));
    for (int i = 0; i < grainLines; ++i)
    {
        const auto fi = static_cast<float>(i);
        const auto y = h * fi / static_cast<float>(grainLines - 1);
        juce::Path grain;
        grain.startNewSubPath(0.0f, y);
        grain.cubicTo(0.28f * w, y + 5.0f * std::sin(fi), 0.68f * w, y - 4.0f * std::cos(0.7f * fi), w, y + 2.0f);
        g.strokePath(grain, juce::PathStrokeType(1.0f));
    }
}

// The drawn subtitle's and the header's shared lettering.
void drawSubtitleText(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.drawText(subtitleText(), area, juce::Justification::centredRight, true);
}
} // namespace

juce::String subtitleText()
{
    // Three spaces set the version apart from the instrument's description.
    return juce::String("FIELD-RESONANCE INSTRUMENT   v") + LUMENHARP_VERSION_STRING;
}

int backgroundStarCount(int windowWidth)
{
    // One star per 7 pixels of width, never fewer than 90.
    return juce::jmax(90, windowWidth / 7);
}

int barPlateStarCount(int windowWidth)
{
    // One star per 18 pixels of the window's width, never fewer than 36.
    return juce::jmax(36, windowWidth / 18);
}

int panelStarSeed(juce::Rectangle<float> panel)
{
    // Each panel its own sky, from where it starts.
    return static_cast<int>(17.0f * panel.getX()) + 313;
}

int panelStarCount(juce::Rectangle<float> panel)
{
    // One star per 34 pixels of width, never fewer than 12.
    return juce::jmax(12, static_cast<int>(panel.getWidth() / 34.0f));
}

void drawBackdrop(juce::Graphics& g, Skin skin, int width, int height)
{
    if (skin == Skin::cosmic)
        drawCosmicBackdrop(g, width, height);
    else
        drawWoodenBackdrop(g, width, height);
}

void drawHeaderPlate(juce::Graphics& g, Skin skin, juce::Rectangle<float> header)
{
    if (skin == Skin::cosmic)
    {
        g.setGradientFill(diagonal(header, 0xF205081Du, 0xED190730u));
        g.fillRoundedRectangle(header, 10.0f);
        // A soft magenta halo just outside, a crisp cyan edge just inside.
        g.setColour(juce::Colour(0x61F63DE7u));
        g.drawRoundedRectangle(header.expanded(1.5f), 11.0f, 2.0f);
        g.setColour(juce::Colour(0x9E44E0FFu));
        g.drawRoundedRectangle(header.reduced(0.8f), 10.0f, 1.2f);
        drawStarField(g, header.reduced(5.0f), seeds::header, 42, 0.82f);
    }
    else
    {
        g.setGradientFill(diagonal(header, 0xFF5C3219u, 0xFF2F160Cu));
        g.fillRoundedRectangle(header, 9.0f);
        // A dark rim and a pale-gold inlay line 3 pixels in.
        g.setColour(juce::Colour(0xC7000000u));
        g.drawRoundedRectangle(header.reduced(0.5f), 9.0f, 1.5f);
        g.setColour(juce::Colour(0x7ACDAE70u));
        g.drawRoundedRectangle(header.reduced(3.0f), 7.0f, 1.0f);
    }
}

void drawLogoOrTitle(juce::Graphics& g, Skin skin, const juce::Image& logo, juce::Rectangle<float> logoArea)
{
    if (logo.isValid())
    {
        const auto target = logoArea.toNearestInt();
        // Images are drawn at the opacity of the colour last set, which here would be the alpha
        // of the header's last star: the logo is always shown at full strength.
        g.setOpacity(1.0f);
        g.drawImage(logo, target.toFloat(), juce::RectanglePlacement::stretchToFit);
        return;
    }
    g.setFont(boldFont(32.0f));
    g.setColour(skin == Skin::cosmic ? cosmicText : woodenText);
    g.drawText("LUMENHARP", logoArea, juce::Justification::centred, true);
}

void drawHeaderSubtitle(juce::Graphics& g, Skin skin, juce::Rectangle<float> header, juce::Rectangle<float> logoArea)
{
    // 9 % of the header's height, between 9.5 and 12 pixels.
    g.setFont(plainFont(juce::jlimit(9.5f, 12.0f, header.getHeight() * 0.09f)));
    // From 8 pixels right of the logo to 16 pixels short of the header's right edge.
    const auto left = logoArea.getRight() + 8.0f;
    const auto right = header.getX() + 16.0f + juce::jmax(header.getWidth() - 32.0f, 0.0f);
    const juce::Rectangle<float> area { left, header.getY(), juce::jmax(right - left, 0.0f),
                                        juce::jmax(header.getHeight(), 0.0f) };
    g.setColour(juce::Colour(skin == Skin::cosmic ? 0xC2F0EFFFu : 0xC2ECDEC3u));
    drawSubtitleText(g, area);
}

float subtitlePlateFontHeight(juce::Rectangle<float> subtitleArea)
{
    return juce::jlimit(10.0f, 17.0f, subtitleArea.getHeight() * 0.34f);
}

void drawSubtitlePlate(juce::Graphics& g, Skin skin, juce::Rectangle<float> subtitleArea)
{
    if (subtitleArea.getWidth() <= 0.0f || subtitleArea.getHeight() <= 0.0f)
        return;
    drawInfoPlate(g, skin, subtitleArea.expanded(infoPlateTextInset.x, infoPlateTextInset.y));
    g.setFont(plainFont(subtitlePlateFontHeight(subtitleArea)));
    g.setColour(palette::subtitle.in(skin));
    drawSubtitleText(g, subtitleArea);
}

void drawInfoPlate(juce::Graphics& g, Skin skin, juce::Rectangle<float> plate)
{
    if (skin == Skin::cosmic)
    {
        g.setGradientFill(diagonal(plate, 0xFF05071Cu, 0xFF14072Au));
        g.fillRoundedRectangle(plate, 5.0f);
        g.setColour(juce::Colour(0x47F63DE7u));
        g.drawRoundedRectangle(plate, 5.0f, 1.0f);
    }
    else
    {
        g.setGradientFill(diagonal(plate, 0xFF361A0Du, 0xFF1D100Au));
        g.fillRoundedRectangle(plate, 4.0f);
        g.setColour(juce::Colour(0x4CCDAE70u));
        g.drawRoundedRectangle(plate, 4.0f, 1.0f);
    }
}

void drawPanel(juce::Graphics& g, Skin skin, juce::Rectangle<float> panel, const juce::String& title)
{
    if (skin == Skin::cosmic)
    {
        g.setGradientFill(diagonal(panel, 0xE0170F3Fu, 0xF007091Fu));
        g.fillRoundedRectangle(panel, 8.0f);
        g.setColour(juce::Colour(0x40F63DE7u));
        g.drawRoundedRectangle(panel.expanded(1.2f), 9.0f, 2.2f);
        g.setColour(juce::Colour(0xA844E0FFu));
        g.drawRoundedRectangle(panel.reduced(0.6f), 8.0f, 1.0f);
        // Faint stars, at most 45 % opaque, behind the controls.
        drawStarField(g, panel.reduced(6.0f), panelStarSeed(panel), panelStarCount(panel), 0.45f);
    }
    else
    {
        g.setGradientFill(diagonal(panel, 0xFF3E3022u, 0xFF1E1914u));
        g.fillRoundedRectangle(panel, 6.0f);
        g.setColour(juce::Colour(0x70CDAE70u));
        g.drawRoundedRectangle(panel.reduced(0.5f), 6.0f, 1.0f);
    }

    // The title band: 10 pixels in from the top and the sides, 27 pixels high at most.
    const juce::Rectangle<float> band { panel.getX() + 10.0f, panel.getY() + 10.0f,
                                        juce::jmax(panel.getWidth() - 20.0f, 0.0f),
                                        juce::jmin(panel.getHeight(), 27.0f) };
    g.setFont(boldFont(13.0f));
    g.setColour(skin == Skin::cosmic ? cosmicCyan : juce::Colour(0xEDECDEC3u));
    g.drawText(title, band, juce::Justification::centred, true);

    g.setColour(juce::Colour(skin == Skin::cosmic ? 0x57F63DE7u : 0x4CCDAE70u));
    if (band.getX() < band.getRight())
        g.drawHorizontalLine(static_cast<int>(band.getBottom()), band.getX(), band.getRight());
}

void drawMallet(juce::Graphics& g, Skin skin, juce::Rectangle<float> m)
{
    const auto centre = m.getCentre();
    const auto w = m.getWidth();
    const auto h = m.getHeight();
    // The handle runs from low left to high right, the head sits at its upper end.
    juce::Path handle;
    handle.startNewSubPath(centre.x - 0.23f * w, centre.y + 0.30f * h);
    handle.lineTo(centre.x + 0.15f * w, centre.y - 0.21f * h);
    const auto roundStroke = [](float thickness) {
        return juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    };

    if (skin == Skin::wooden)
    {
        g.setColour(juce::Colour(0xFFCD8946u));
        g.strokePath(handle, roundStroke(7.0f));
        const auto head = juce::Rectangle<float>(0.34f * w, 0.24f * h).withCentre({ centre.x + 0.18f * w, centre.y - 0.24f * h });
        g.setGradientFill(diagonal(head, 0xFFE5B576u, 0xFF6F3C1Fu));
        g.fillEllipse(head);
        g.setColour(juce::Colour(0xB8000000u));
        g.drawEllipse(head, 1.0f);
        return;
    }

    g.setColour(juce::Colour(0x3BF63DE7u));
    g.strokePath(handle, roundStroke(12.0f));
    g.setGradientFill({ juce::Colour(0xFFFF65BDu), m.getBottomLeft(), cosmicCyan, m.getTopRight(), false });
    g.strokePath(handle, roundStroke(6.0f));

    const auto head = juce::Rectangle<float>(0.36f * w, 0.25f * h).withCentre({ centre.x + 0.18f * w, centre.y - 0.25f * h });
    g.setColour(juce::Colour(0x2EF63DE7u));
    g.fillEllipse(head.expanded(7.0f));
    g.setGradientFill(diagonal(head, 0xFFFF6A4Cu, 0xFF7E4BFFu));
    g.fillEllipse(head);
    g.setColour(juce::Colour(0xD944E0FFu));
    g.drawEllipse(head, 1.2f);
    drawStarField(g, head.reduced(3.0f), seeds::malletHead, 8, 0.9f);
}

void drawBarPlate(juce::Graphics& g, Skin skin, juce::Rectangle<float> plate, int windowWidth)
{
    if (skin == Skin::cosmic)
    {
        g.setGradientFill(diagonal(plate, 0xF50C092Au, 0xFA04081Bu));
        g.fillRoundedRectangle(plate, 12.0f);
        g.setColour(juce::Colour(0x47F63DE7u));
        g.drawRoundedRectangle(plate.expanded(1.5f), 13.0f, 2.5f);
        g.setColour(juce::Colour(0xB844E0FFu));
        g.drawRoundedRectangle(plate.reduced(0.8f), 12.0f, 1.2f);
        drawStarField(g, plate.reduced(8.0f), seeds::barPlate, barPlateStarCount(windowWidth), 0.52f);
    }
    else
    {
        g.setGradientFill(diagonal(plate, 0xFF472614u, 0xFF1C0D07u));
        g.fillRoundedRectangle(plate, 9.0f);
        g.setColour(juce::Colour(0xDB000000u));
        g.drawRoundedRectangle(plate.reduced(0.5f), 9.0f, 1.5f);
        g.setColour(juce::Colour(0x38CDAE70u));
        g.drawRoundedRectangle(plate.reduced(4.0f), 7.0f, 1.0f);
    }
}

void drawRails(juce::Graphics& g, Skin skin, juce::Rectangle<float> plate)
{
    const auto y1 = plate.getY() + upperRailAt * plate.getHeight();
    const auto y2 = plate.getY() + lowerRailAt * plate.getHeight();
    const auto x1 = plate.getX() + railInset;
    const auto x2 = plate.getRight() - railInset;
    if (skin == Skin::cosmic)
    {
        // A dark bed with a thin magenta-to-cyan light along it.
        g.setColour(juce::Colour(0xB8000000u));
        g.drawLine(x1, y1, x2, y1, 5.0f);
        g.drawLine(x1, y2, x2, y2, 5.0f);
        g.setGradientFill({ cosmicMagenta, x1, y1, cosmicCyan, x2, y1, false });
        g.drawLine(x1, y1, x2, y1, 1.5f);
        g.drawLine(x1, y2, x2, y2, 1.5f);
    }
    else
    {
        // Dark felt with a red-brown highlight one pixel above.
        g.setColour(juce::Colour(0xFF2B0808u));
        g.drawLine(x1, y1, x2, y1, 4.0f);
        g.drawLine(x1, y2, x2, y2, 4.0f);
        g.setColour(juce::Colour(0xE0891F15u));
        g.drawLine(x1, y1 - 1.0f, x2, y1 - 1.0f, 1.2f);
        g.drawLine(x1, y2 - 1.0f, x2, y2 - 1.0f, 1.2f);
    }
}

void drawSceneryBelowBars(juce::Graphics& g, const SceneGeometry& scene, const juce::Image& logo)
{
    drawBackdrop(g, scene.skin, scene.width, scene.height);
    drawHeaderPlate(g, scene.skin, scene.header);
    drawLogoOrTitle(g, scene.skin, logo, scene.logo);
    drawHeaderSubtitle(g, scene.skin, scene.header, scene.logo);
    drawPanel(g, scene.skin, scene.performancePanel, performanceTitle);
    drawPanel(g, scene.skin, scene.tonePanel, toneTitle);
    drawPanel(g, scene.skin, scene.ambiencePanel, ambienceTitle);
    drawMallet(g, scene.skin, scene.mallet);
    drawBarPlate(g, scene.skin, scene.barPlate, scene.width);
    drawRails(g, scene.skin, scene.barPlate);
}
} // namespace lumenharp::painting
