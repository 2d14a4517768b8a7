#include "tools/pictures/Pictures.h"

#include "editor/BarDrawing.h"
#include "editor/LumenharpAudioProcessorEditor.h"
#include "editor/SceneDrawing.h"
#include "tools/pictures/Canvas.h"
#include "tools/pictures/Noise.h"

#include <cmath>

namespace lumenharp::pictures
{
namespace
{
// Seeds of the wooden pictures' layers, fixed so that every run makes the same bytes.
constexpr std::uint32_t backdropWoodSeed = 0x57414C4Eu; // "WALN"
constexpr std::uint32_t plaqueWoodSeed = 0x504C4151u;   // "PLAQ"
constexpr std::uint32_t surfaceSeed = 0x47524149u;      // "GRAI"
constexpr std::uint64_t ditherSeed = 0x44495457u;       // "DITW"

// One board of wood: growth rings bent by noise, a slow figure, fine pores along the grain.
// `along` runs with the grain, `across` against it, both in pixels; light and dark are the
// early-wood and late-wood colours, `ringContrast` how far a ring goes from one to the other.
Rgb woodAt(const Noise& noise, float along, float across, float ringSpacing, Rgb light, Rgb dark, float ringContrast)
{
    // Rings: the across position, bent by a long slow wave and a shorter wobble.
    const auto bend = 3.2f * ringSpacing * noise.fractal(along / 650.0f, across / 240.0f, 4)
                      + 0.45f * ringSpacing * noise.fractal(along / 110.0f, across / 50.0f + 7.0f, 3);
    // Rings wander wider and narrower along the board, as a tree grows faster some years.
    const auto growth = 1.0f + 0.35f * noise.fractal(along / 900.0f + 40.0f, across / 300.0f, 2);
    const auto ring = (across + bend) / (ringSpacing * growth);
    const auto phase = ring - std::floor(ring);
    // Late wood is a narrow dark band with a soft edge on the early side.
    const auto late = smoothstep(0.55f, 0.85f, phase) * (1.0f - smoothstep(0.92f, 1.0f, phase));
    auto colour = lerp(light, dark, ringContrast * late);

    // Figure: broad, slow changes of shade along the board.
    const auto figure = noise.fractal(along / 260.0f + 11.0f, across / 90.0f, 4);
    const auto shade = 1.0f + 0.13f * figure;
    // Pores: short dark flecks drawn out along the grain.
    const auto pore = smoothstep(0.45f, 0.8f, noise.at(along / 5.0f + 3.0f, across / 1.3f));
    const auto streak = 0.5f + 0.5f * noise.fractal(along / 40.0f, across / 3.0f + 20.0f, 2);
    const auto darken = shade * (1.0f - 0.22f * pore) * (0.94f + 0.06f * streak);
    colour.r *= darken;
    colour.g *= darken;
    colour.b *= darken;
    return colour;
}

// Walnut boards across the whole canvas, each with its own rings, and a lacquer sheen.
FloatCanvas paintBoards(int width, int height, std::uint32_t seed, int boardHeight, Rgb light, Rgb dark,
                        float ringContrast)
{
    FloatCanvas canvas(width, height);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    for (int y = 0; y < height; ++y)
    {
        const auto board = y / boardHeight;
        const Noise noise(seed + static_cast<std::uint32_t>(board) * 977u);
        // Rings a little wider or narrower per board, and each board cut at its own angle.
        const auto spacing = 26.0f + 9.0f * noise.uniform(board, 1);
        const auto slope = 0.05f * (noise.uniform(board, 2) - 0.5f);
        const auto offset = 1000.0f * noise.uniform(board, 3);
        const auto local = static_cast<float>(y - board * boardHeight);
        for (int x = 0; x < width; ++x)
        {
            const auto fx = static_cast<float>(x);
            auto p = woodAt(noise, fx + offset, local + offset + slope * fx, spacing, light, dark, ringContrast);
            // Lacquer: a broad soft reflection from the upper left, and darker edges.
            const auto dx = (fx - 0.32f * w) / (0.55f * w);
            const auto dy = (static_cast<float>(y) - 0.2f * h) / (0.6f * h);
            const auto sheen = 0.10f * std::exp(-(dx * dx + dy * dy));
            const auto ex = fx / w - 0.5f;
            const auto ey = static_cast<float>(y) / h - 0.5f;
            const auto vignette = 1.0f - 0.45f * (ex * ex + ey * ey);
            p = { p.r * vignette + sheen, p.g * vignette + sheen * 0.8f, p.b * vignette + sheen * 0.55f };
            // The seam between two boards: a dark joint with a faint lit lip under it.
            if (local < 2.0f && board > 0)
                p = { p.r * 0.45f, p.g * 0.45f, p.b * 0.45f };
            else if (local < 3.0f && board > 0)
                p = { p.r * 1.12f, p.g * 1.1f, p.b * 1.08f };
            canvas.at(x, y) = p;
        }
    }
    return canvas;
}

// Grain laid over a surface the editor's routine has drawn: rings running along `vertical` or
// across, as a factor around 1.
std::function<float(int, int)> grainFactor(std::uint32_t seed, bool vertical, float depth, float spacing)
{
    return [noise = Noise(seed), vertical, depth, spacing](int x, int y) {
        const auto along = static_cast<float>(vertical ? y : x);
        const auto across = static_cast<float>(vertical ? x : y);
        const auto light = Rgb { 1.0f, 1.0f, 1.0f };
        const auto dark = Rgb { 1.0f - depth, 1.0f - depth, 1.0f - depth };
        const auto c = woodAt(noise, along * 1.3f, across * 1.3f, spacing, light, dark, 0.65f);
        return 0.08f + c.r;
    };
}

// Honey-coloured bars stained to rosewood: red kept, green and blue taken down.
const Rgb rosewoodTint { 0.92f, 0.68f, 0.60f };

// A recessed panel: shadow along the top and left inside edges, light along the bottom and right.
void drawRecessBevel(juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto inner = r.reduced(2.0f);
    g.setColour(juce::Colour(0x90000000u));
    g.drawLine(inner.getX() + 6.0f, inner.getY(), inner.getRight() - 6.0f, inner.getY(), 2.0f);
    g.drawLine(inner.getX(), inner.getY() + 6.0f, inner.getX(), inner.getBottom() - 6.0f, 2.0f);
    g.setColour(juce::Colour(0x30FFE6B8u));
    g.drawLine(inner.getX() + 6.0f, inner.getBottom(), inner.getRight() - 6.0f, inner.getBottom(), 1.2f);
    g.drawLine(inner.getRight(), inner.getY() + 6.0f, inner.getRight(), inner.getBottom() - 6.0f, 1.2f);
    // A second pale-gold inlay line inside the routine's own.
    g.setColour(juce::Colour(0x4CCDAE70u));
    g.drawRoundedRectangle(r.reduced(6.0f), 4.0f, 0.8f);
}

// The logo plaque set into the header: a dark joint all round, lit along its lower edge.
void drawPlaqueSetting(juce::Graphics& g, juce::Rectangle<float> logoArea)
{
    const auto plaque = logoArea.toNearestInt().toFloat();
    g.setColour(juce::Colour(0xB0000000u));
    g.drawRect(plaque.expanded(1.5f), 2.0f);
    g.setColour(juce::Colour(0x40FFE6B8u));
    g.drawLine(plaque.getX(), plaque.getBottom() + 2.5f, plaque.getRight(), plaque.getBottom() + 2.5f, 1.0f);
}

// Cords through the bars along both rails, and a brass pin in each gap holding them.
void drawCords(juce::Graphics& g, const painting::SceneGeometry& scene)
{
    const auto& plate = scene.barPlate;
    for (const auto at : { painting::upperRailAt, painting::lowerRailAt })
    {
        const auto y = plate.getY() + at * plate.getHeight() - 3.0f;
        const auto x1 = plate.getX() + painting::railInset;
        const auto x2 = plate.getRight() - painting::railInset;
        g.setColour(juce::Colour(0xFF1A0A04u));
        g.drawLine(x1, y + 1.0f, x2, y + 1.0f, 3.4f);
        g.setColour(juce::Colour(0xFFB99A6Cu));
        g.drawLine(x1, y, x2, y, 2.2f);
        // The twist of the cord: a short dark slant every 4 pixels.
        g.setColour(juce::Colour(0x8C3A2410u));
        for (auto x = x1; x < x2; x += 4.0f)
            g.drawLine(x, y + 1.0f, x + 2.0f, y - 1.0f, 0.8f);
    }
}

void drawPinsAndHoles(juce::Graphics& g, const painting::SceneGeometry& scene)
{
    const auto& plate = scene.barPlate;
    for (const auto at : { painting::upperRailAt, painting::lowerRailAt })
    {
        const auto y = plate.getY() + at * plate.getHeight() - 3.0f;
        for (size_t i = 0; i + 1 < scene.bars.size(); ++i)
        {
            const auto gapCentre = (scene.bars[i].getRight() + scene.bars[i + 1].getX()) / 2.0f;
            const auto pin = juce::Rectangle<float>(7.0f, 7.0f).withCentre({ gapCentre, y });
            g.setColour(juce::Colour(0x90000000u));
            g.fillEllipse(pin.translated(1.0f, 1.5f));
            g.setGradientFill({ juce::Colour(0xFFF3DA9Au), pin.getTopLeft(), juce::Colour(0xFF6F4E1Du), pin.getBottomRight(), false });
            g.fillEllipse(pin);
            g.setColour(juce::Colour(0xA0FFF6D8u));
            g.fillEllipse(pin.reduced(2.4f).translated(-0.8f, -0.8f));
        }
        // Where the cord passes through each bar: a small dark hole with the cord inside.
        for (const auto& bar : scene.bars)
        {
            const auto hole = juce::Rectangle<float>(9.0f, 6.0f).withCentre({ bar.getCentreX(), y });
            g.setColour(juce::Colour(0xC0180A04u));
            g.fillEllipse(hole);
            g.setColour(juce::Colour(0xFF9E8058u));
            g.fillEllipse(hole.reduced(2.5f, 1.8f));
        }
    }
}

// The note name burnt deeper into the bar: a scorched halo round the routine's lettering.
void drawBurntLabel(juce::Graphics& g, juce::Rectangle<float> bar, size_t index)
{
    const auto lh = juce::jmin(bar.getHeight(), 31.0f);
    const auto area = juce::Rectangle<float>(bar.getX(), bar.getBottom() - lh, bar.getWidth(), lh);
    g.setFont(juce::Font(painting::barLabelFontHeight(bar.getWidth()), juce::Font::bold));
    g.setColour(juce::Colour(0x30200A02u));
    for (const auto offset : { juce::Point<float>(-0.8f, 0.0f), juce::Point<float>(0.8f, 0.0f),
                               juce::Point<float>(0.0f, -0.8f), juce::Point<float>(0.0f, 0.8f) })
        g.drawText(LumenharpAudioProcessorEditor::noteLabels[index], area.translated(offset.x, offset.y),
                   juce::Justification::centred, true);
    g.setColour(juce::Colour(0xC8240D04u));
    g.drawText(LumenharpAudioProcessorEditor::noteLabels[index], area, juce::Justification::centred, true);
}

// Lacquer on a bar: a soft highlight down its left third.
void drawLacquer(juce::Graphics& g, juce::Rectangle<float> bar)
{
    const auto strip = juce::Rectangle<float>(bar.getX() + 0.12f * bar.getWidth(), bar.getY() + 4.0f,
                                              0.22f * bar.getWidth(), bar.getHeight() - 8.0f);
    juce::ColourGradient sheen { juce::Colour(0x00FFF0D0u), strip.getX(), 0.0f, juce::Colour(0x00FFF0D0u),
                                 strip.getRight(), 0.0f, false };
    sheen.addColour(0.5, juce::Colour(0x26FFF0D0u));
    g.setGradientFill(sheen);
    g.fillRect(strip);
}
} // namespace

juce::Image makeWoodenLogo(const Typefaces& typefaces)
{
    constexpr int width = 1400;
    constexpr int height = 340;
    // A rosewood plaque with rings running its length.
    auto logo = paintBoards(width, height, plaqueWoodSeed, height, rgbOf(0x6A3A1Eu), rgbOf(0x2A140Au), 0.5f)
                    .toImage(juce::Image::RGB, ditherSeed + 1);

    juce::Graphics g(logo);
    // Two pale-gold inlay lines round the plaque.
    g.setColour(juce::Colour(0xE0CDAE70u));
    g.drawRect(juce::Rectangle<float>(14.0f, 14.0f, width - 28.0f, height - 28.0f), 3.0f);
    g.setColour(juce::Colour(0x90CDAE70u));
    g.drawRect(juce::Rectangle<float>(26.0f, 26.0f, width - 52.0f, height - 52.0f), 1.2f);

    // Stretched to 810 x 164 in the window (4.94 : 1 against 4.12 : 1 here).
    constexpr float narrowing = 0.84f;
    const auto font = fontOf(typefaces.woodenWordmark, 196.0f, 0.07f, narrowing);
    const auto letters = textOutline(font, "LUMENHARP", { width / 2.0f, height / 2.0f + 4.0f });
    const auto ink = letters.getBounds();

    // Cut into the wood: a dark recess offset down and right, then the gold leaf in it.
    g.setColour(juce::Colour(0xC0140803u));
    g.fillPath(letters, juce::AffineTransform::translation(3.0f, 4.0f));
    juce::ColourGradient gold { juce::Colour(0xFFF8E2A6u), 0.0f, ink.getY(), juce::Colour(0xFF8E6428u), 0.0f,
                                ink.getBottom(), false };
    gold.addColour(0.45, juce::Colour(0xFFD8B472u));
    gold.addColour(0.55, juce::Colour(0xFFB48A45u));
    gold.addColour(0.85, juce::Colour(0xFFE4C47Eu));
    g.setGradientFill(gold);
    g.fillPath(letters);
    g.setColour(juce::Colour(0xB0301A08u));
    g.strokePath(letters, juce::PathStrokeType(1.6f));
    // Light catching the upper edges of the leaf.
    g.saveState();
    g.reduceClipRegion(letters);
    g.setColour(juce::Colour(0x50FFFFFFu));
    g.strokePath(letters, juce::PathStrokeType(2.0f), juce::AffineTransform::translation(1.0f, 1.5f));
    g.restoreState();
    return logo;
}

juce::Image makeWoodenBackground(const Typefaces& typefaces, const juce::Image& logo)
{
    namespace painting = lumenharp::painting;
    const auto scene = painting::designGeometry(Skin::wooden);
    // Walnut boards about 160 pixels wide, between the backdrop's dark and mid browns.
    auto picture = paintBoards(scene.width, scene.height, backdropWoodSeed, 162, rgbOf(0x5A3019u), rgbOf(0x1E0E07u), 0.32f)
                       .toImage(juce::Image::ARGB, ditherSeed);

    {
        juce::Graphics g(picture);
        painting::drawHeaderPlate(g, Skin::wooden, scene.header);
    }
    modulateInside(picture, scene.header.reduced(1.5f), 8.0f, grainFactor(surfaceSeed, false, 0.35f, 24.0f));

    {
        juce::Graphics g(picture);
        painting::drawLogoOrTitle(g, Skin::wooden, logo, scene.logo);
        drawPlaqueSetting(g, scene.logo);
        for (const auto& [panel, title] : { std::pair { scene.performancePanel, painting::performanceTitle },
                                            std::pair { scene.tonePanel, painting::toneTitle },
                                            std::pair { scene.ambiencePanel, painting::ambienceTitle } })
            painting::drawPanel(g, Skin::wooden, panel, title);
    }
    std::uint32_t surface = surfaceSeed;
    for (const auto& panel : { scene.performancePanel, scene.tonePanel, scene.ambiencePanel })
        modulateInside(picture, panel.reduced(1.5f), 5.0f, grainFactor(++surface, false, 0.30f, 22.0f));

    {
        juce::Graphics g(picture);
        for (const auto& panel : { scene.performancePanel, scene.tonePanel, scene.ambiencePanel })
            drawRecessBevel(g, panel);
        painting::drawMallet(g, Skin::wooden, scene.mallet);
        painting::drawBarPlate(g, Skin::wooden, scene.barPlate, scene.width);
    }
    modulateInside(picture, scene.barPlate.reduced(5.0f), 6.0f, grainFactor(++surface, false, 0.35f, 30.0f));

    {
        juce::Graphics g(picture);
        drawRecessBevel(g, scene.barPlate);
        painting::drawRails(g, Skin::wooden, scene.barPlate);
        drawCords(g, scene);
        for (size_t i = 0; i < scene.bars.size(); ++i)
            painting::drawWoodenBar(g, scene.bars[i], i, false);
    }
    // Each bar its own rosewood board, the rings running down its length; the label, already
    // drawn, darkens with the wood as if burnt into it.
    for (const auto& bar : scene.bars)
        modulateInside(picture, bar.reduced(1.2f), 3.0f, grainFactor(++surface, true, 0.38f, 14.0f), rosewoodTint);

    juce::Graphics g(picture);
    for (size_t i = 0; i < scene.bars.size(); ++i)
    {
        drawLacquer(g, scene.bars[i]);
        drawBurntLabel(g, scene.bars[i], i);
    }
    drawPinsAndHoles(g, scene);
    drawCaptions(g, Skin::wooden, typefaces.woodenCaptions, juce::Colour(0xFFEEDFC0u));
    return picture;
}
} // namespace lumenharp::pictures
