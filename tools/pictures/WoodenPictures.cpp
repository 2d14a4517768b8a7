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
constexpr std::uint32_t barWoodSeed = 0x524F5345u;      // "ROSE"
constexpr std::uint64_t ditherSeed = 0x44495457u;       // "DITW"

// How one kind of wood looks: its early-wood and late-wood colours, the mean distance between
// growth lines, how dark a line gets, and how far and how slowly the lines bend.
struct WoodLook
{
    Rgb early;
    Rgb late;
    float spacing;
    float lineWeight;
    float bendInSpacings;
    float bendLength;
    // Darker streaks a few lines wide running the board's length, as rosewood has; 0 none.
    float streaks = 0.0f;
};

// One board of wood at a point: long growth lines along the board that bend gently together,
// each line its own weight, fine fibres and pores drawn out along the grain, a few ray flecks
// across it and a slow shimmer of figure. `along` runs with the grain, `across` against it.
// Every feature's size below is in pixels (divided into the noise's coordinates); every amount is
// a fraction of the colour, tuned by eye at the design size and at 1280 x 768.
Rgb woodAt(const Noise& noise, float along, float across, const WoodLook& look)
{
    // Bends vary slowly across the board, so that neighbouring lines bend together and never
    // close into contours.
    const auto sway = look.bendInSpacings * look.spacing
                      * noise.fractal(along / look.bendLength, across / (30.0f * look.spacing), 3);
    // Some years grew wider than others: the lines crowd and spread across the board.
    const auto years = 0.45f * noise.fractal(across / (7.0f * look.spacing) + 3.3f, along / 3000.0f, 2);
    const auto ring = (across + sway) / look.spacing + years;
    const auto line = std::floor(ring);
    const auto phase = ring - line;
    const auto index = static_cast<std::int32_t>(line);
    // Late wood: a narrow band that darkens slowly and ends sharply where the next year begins.
    const auto width = 0.16f + 0.22f * noise.uniform(index, 29);
    const auto late = smoothstep(1.0f - 2.2f * width, 1.0f - 0.3f * width, phase) * (1.0f - smoothstep(0.96f, 1.0f, phase));
    // Each line its own darkness, strong or faint, fading in and out along its length.
    const auto weight = look.lineWeight * (0.25f + 0.75f * noise.uniform(index, 17))
                        * (0.7f + 0.3f * noise.fractal(along / 500.0f, static_cast<float>(index) * 1.7f, 2));
    auto colour = lerp(look.early, look.late, std::clamp(weight * late, 0.0f, 1.0f));

    // Fibres: fine streaks drawn out along the grain.
    const auto fibre = noise.fractal(along / 240.0f + 13.0f, across / 1.7f, 2);
    // Pores: short dark dashes, one pixel wide.
    const auto pore = smoothstep(0.45f, 0.85f, noise.at(along / 6.0f + 3.0f, across / 0.9f));
    // Ray flecks: short pale flakes across the grain, in patches.
    const auto patch = smoothstep(0.0f, 0.5f, noise.fractal(along / 220.0f + 70.0f, across / 160.0f, 2));
    const auto fleck = smoothstep(0.55f, 0.9f, noise.at(along / 2.6f + 41.0f, across / 15.0f)) * patch;
    // Figure: a slow shimmer of shade that runs across the grain.
    const auto shimmer = noise.fractal(along / 70.0f + 5.0f, across / 700.0f, 2);
    // And the whole board a little lighter or darker in broad patches.
    const auto tone = noise.fractal(along / 800.0f + 21.0f, across / 400.0f, 2);
    const auto streak = look.streaks * smoothstep(0.1f, 0.7f, noise.fractal(along / 900.0f + 33.0f, across / 22.0f, 3));
    const auto shade = (1.0f + 0.05f * fibre + 0.045f * shimmer + 0.08f * tone) * (1.0f - 0.2f * pore) * (1.0f - streak);
    const auto lift = 0.05f * fleck;
    return { colour.r * shade + lift, colour.g * shade + lift * 0.85f, colour.b * shade + lift * 0.7f };
}

// Walnut boards across the whole canvas, each cut from its own log, with a lacquer sheen.
FloatCanvas paintBoards(int width, int height, std::uint32_t seed, int boardHeight, const WoodLook& look)
{
    FloatCanvas canvas(width, height);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    for (int y = 0; y < height; ++y)
    {
        const auto board = y / boardHeight;
        const Noise noise(seed + static_cast<std::uint32_t>(board) * 977u);
        // Each board its own line spacing, shade and a slightly different cut.
        auto boardLook = look;
        boardLook.spacing = look.spacing * (0.8f + 0.5f * noise.uniform(board, 1));
        const auto slope = 0.012f * (noise.uniform(board, 2) - 0.5f);
        const auto offset = 1000.0f * noise.uniform(board, 3);
        const auto boardShade = 0.88f + 0.22f * noise.uniform(board, 4);
        const auto boardWarmth = 0.04f * (noise.uniform(board, 5) - 0.5f);
        const auto local = static_cast<float>(y - board * boardHeight);
        for (int x = 0; x < width; ++x)
        {
            const auto fx = static_cast<float>(x);
            auto p = woodAt(noise, fx + offset, local + offset + slope * fx, boardLook);
            // Lacquer: a broad soft reflection from the upper left, and darker edges.
            const auto dx = (fx - 0.32f * w) / (0.55f * w);
            const auto dy = (static_cast<float>(y) - 0.2f * h) / (0.6f * h);
            const auto sheen = 0.07f * std::exp(-(dx * dx + dy * dy));
            const auto ex = fx / w - 0.5f;
            const auto ey = static_cast<float>(y) / h - 0.5f;
            const auto vignette = boardShade * (1.0f - 0.5f * (ex * ex + ey * ey));
            p = { p.r * vignette * (1.0f + boardWarmth) + sheen, p.g * vignette + sheen * 0.8f,
                  p.b * vignette * (1.0f - boardWarmth) + sheen * 0.55f };
            // The joint between two boards: a dark seam with a faint lit lip under it.
            if (local < 2.0f && board > 0)
                p = { p.r * 0.4f, p.g * 0.4f, p.b * 0.4f };
            else if (local < 3.0f && board > 0)
                p = { p.r * 1.12f, p.g * 1.1f, p.b * 1.08f };
            canvas.at(x, y) = p;
        }
    }
    return canvas;
}

// Grain laid over a surface the editor's routine has drawn: the routine's colours multiplied by
// the wood's own light and dark, lines running along x.
std::function<Rgb(int, int, Rgb)> grainOver(std::uint32_t seed, const WoodLook& look)
{
    // The average pixel lies about an eighth of the way from early to late wood.
    const auto mean = lerp(look.early, look.late, 0.12f);
    return [noise = Noise(seed), look, mean](int x, int y, Rgb current) {
        const auto wood = woodAt(noise, static_cast<float>(x), static_cast<float>(y), look);
        return Rgb { current.r * wood.r / mean.r, current.g * wood.g / mean.g, current.b * wood.b / mean.b };
    };
}

// Backdrop walnut, the header's figured plank, the logo's plaque and the panels' recessed wood:
// early and late wood, line spacing in pixels, line weight, bend in line spacings, bend length.
const WoodLook walnut { rgbOf(0x5C321Bu), rgbOf(0x24110Au), 11.0f, 0.75f, 2.5f, 1100.0f };
const WoodLook headerPlank { rgbOf(0x8A5230u), rgbOf(0x3A1C0Eu), 9.0f, 0.7f, 2.0f, 900.0f };
const WoodLook plaqueWood { rgbOf(0x6A3A1Eu), rgbOf(0x2A140Au), 9.0f, 0.7f, 2.0f, 900.0f };
const WoodLook panelWood { rgbOf(0x7A5A40u), rgbOf(0x3A2A1Eu), 8.0f, 0.6f, 1.8f, 800.0f };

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

// Quarter-sawn rosewood for bar `index`: fine, nearly straight lines down its length and darker
// streaks along it, each bar its own shade and line spacing.
WoodLook barLook(size_t index)
{
    const Noise pick(barWoodSeed);
    const auto i = static_cast<std::int32_t>(index);
    const auto shade = 0.96f + 0.06f * pick.uniform(i, 1);
    // Some bars redder, some browner, as boards from different logs are.
    const auto warmth = 0.08f * (pick.uniform(i, 4) - 0.5f);
    const auto early = rgbOf(0xD87A4Cu);
    WoodLook look { { early.r * shade * (1.0f + warmth), early.g * shade, early.b * shade * (1.0f - 1.5f * warmth) },
                    rgbOf(0x4E180Cu),
                    5.0f + 2.0f * pick.uniform(i, 2), 0.7f, 1.3f, 380.0f };
    look.streaks = 0.18f;
    return look;
}

// A bar's own board, lacquered: the wood, a rounded top that darkens towards both long edges, a
// soft reflection down its left third, lit edges above and left, and end grain a shade darker at
// both ends.
void paintBar(juce::Image& picture, juce::Rectangle<float> bar, size_t index)
{
    const Noise noise(barWoodSeed + static_cast<std::uint32_t>(index) * 7919u);
    const auto offset = 300.0f * noise.uniform(0, 9);
    const auto look = barLook(index);
    reshadeInside(picture, bar.reduced(1.2f), 3.0f, [&](int x, int y, Rgb) {
        const auto px = static_cast<float>(x) + 0.5f;
        const auto py = static_cast<float>(y) + 0.5f;
        const auto p = woodAt(noise, py - bar.getY() + offset, px - bar.getX(), look);
        const auto u = (px - bar.getCentreX()) / (0.5f * bar.getWidth());
        const auto v = (py - bar.getY()) / bar.getHeight();
        const auto crown = 1.0f - 0.16f * u * u * u * u;
        // End grain: the last few per cent at either end.
        const auto ends = 1.0f - 0.10f * (std::exp(-v / 0.025f) + std::exp(-(1.0f - v) / 0.025f));
        const auto glint = (u + 0.42f) / 0.2f;
        const auto sheen = 0.085f * std::exp(-glint * glint) * (0.6f + 0.4f * (1.0f - v));
        // The lacquered edges catch the light along the top and left and fall away at the right.
        const auto lip = 0.09f * (std::exp(-(px - bar.getX()) / 1.6f) + std::exp(-(py - bar.getY()) / 1.6f));
        const auto fall = 1.0f - 0.14f * std::exp(-(bar.getRight() - px) / 2.0f);
        const auto k = crown * ends * fall;
        const auto light = sheen + lip;
        return Rgb { p.r * k + light, p.g * k + light * 0.9f, p.b * k + light * 0.8f };
    });
}

// The note name burnt into the foot of the bar: a scorched halo and the charred letters.
void burnLabel(juce::Image& picture, const Typefaces& typefaces, juce::Rectangle<float> bar, size_t index)
{
    // The foot of the bar, where the drawn bars print their names too.
    constexpr float footHeight = 31.0f;
    const auto font = fontOf(typefaces.woodenCaptions, 24.0f, 0.04f);
    const auto letters = textOutline(font, LumenharpAudioProcessorEditor::noteLabels[index],
                                     { bar.getCentreX(), bar.getBottom() - footHeight / 2.0f });
    spreadAround(picture, letters, juce::Colour(0xFF4A1C0Au), 2, 0.55f);
    juce::Graphics g(picture);
    // Charred a little past the letters' edges, so the strokes stay dark when the window is smaller.
    g.setColour(juce::Colour(0xFF120502u));
    g.fillPath(letters);
    g.strokePath(letters, juce::PathStrokeType(1.4f));
}

// The mallet on the same axis as the drawn one: a turned handle with a grip knob, a bead and a
// collar, and a yarn-wrapped head, lit from the upper left and casting a soft shadow.
void drawTurnedMallet(juce::Image& picture, juce::Rectangle<float> m)
{
    const auto centre = m.getCentre();
    const auto w = m.getWidth();
    const auto h = m.getHeight();
    // The drawn handle's lower end, pushed a little further out for the grip, and the head's centre.
    const juce::Point<float> lowEnd { centre.x - 0.23f * w, centre.y + 0.30f * h };
    const juce::Point<float> highEnd { centre.x + 0.15f * w, centre.y - 0.21f * h };
    const auto grip = lowEnd + (lowEnd - highEnd) * 0.12f;
    const juce::Point<float> head { centre.x + 0.18f * w, centre.y - 0.24f * h };
    const auto radius = 0.2f * w;
    const auto length = grip.getDistanceFrom(head);
    const auto along = (head - grip) / length;
    const juce::Point<float> across { -along.y, along.x };
    const auto at = [&](float u, float v) { return grip + along * u + across * v; };

    // The turned profile: distance along the handle and its radius there.
    const std::vector<std::pair<float, float>> profile {
        { 0.0f, 0.0f }, { 0.8f, 3.2f }, { 2.0f, 4.8f }, { 4.0f, 5.6f }, { 6.5f, 5.4f }, { 8.5f, 4.2f },
        { 10.0f, 3.4f }, { 11.5f, 3.4f }, { 12.5f, 4.1f }, { 13.5f, 3.5f }, { 16.0f, 3.6f },
        { length - 30.0f, 3.0f }, { length - 28.0f, 3.1f }, { length - 26.0f, 4.4f }, { length - 23.0f, 4.6f },
        { length - 21.0f, 3.6f }, { length - 19.0f, 3.0f }, { length - radius + 3.0f, 3.0f } };
    juce::Path handle;
    handle.startNewSubPath(at(profile.front().first, 0.0f));
    for (const auto& [u, r] : profile)
        handle.lineTo(at(u, -r));
    for (auto it = profile.rbegin(); it != profile.rend(); ++it)
        handle.lineTo(at(it->first, it->second));
    handle.closeSubPath();
    juce::Path ball;
    ball.addEllipse(juce::Rectangle<float>(2.0f * radius, 2.0f * radius).withCentre(head));

    juce::Path silhouette(handle);
    silhouette.addPath(ball);
    spreadAround(picture, silhouette, juce::Colours::black, 4, 0.6f, { 5.0f, 7.0f });

    juce::Graphics g(picture);
    // Light from the upper left: the handle's upper edge bright, its far edge in shadow.
    const auto middle = length / 2.0f;
    juce::ColourGradient turned { juce::Colour(0xFF5A3418u), at(middle, -6.0f), juce::Colour(0xFF3E200Cu),
                                  at(middle, 6.0f), false };
    turned.addColour(0.3, juce::Colour(0xFFF2CE94u));
    turned.addColour(0.45, juce::Colour(0xFFD6A064u));
    turned.addColour(0.75, juce::Colour(0xFF8E5A2Eu));
    g.setGradientFill(turned);
    g.fillPath(handle);
    g.setColour(juce::Colour(0x90301808u));
    for (const auto u : { 10.5f, 14.0f, length - 27.0f, length - 21.5f })
        g.drawLine({ at(u, -4.6f), at(u, 4.6f) }, 0.8f);
    g.setColour(juce::Colour(0xA0200E05u));
    g.strokePath(handle, juce::PathStrokeType(0.8f));

    // The yarn: a cream ball lit from the upper left, wound round in two directions.
    const auto ballArea = ball.getBounds();
    juce::ColourGradient yarn { juce::Colour(0xFFFFF2D8u), head + juce::Point<float>(-0.35f, -0.4f) * radius,
                                juce::Colour(0xFF6A4826u), head + juce::Point<float>(0.95f, 0.0f) * radius, true };
    yarn.addColour(0.45, juce::Colour(0xFFE0C290u));
    g.setGradientFill(yarn);
    g.fillPath(ball);
    g.saveState();
    g.reduceClipRegion(ball);
    constexpr int windings = 26;
    for (int k = 0; k < windings; ++k)
    {
        const auto fk = static_cast<float>(k);
        // Each winding a great circle seen at its own tilt, in two crossing families.
        const auto tilt = (k % 2 == 0 ? 0.55f : -0.75f) + 0.05f * std::sin(3.1f * fk);
        const auto lean = std::abs(std::cos(0.37f * fk + 0.2f));
        juce::Path winding;
        winding.addEllipse(-radius, -radius * lean, 2.0f * radius, 2.0f * radius * lean);
        const auto place = juce::AffineTransform::rotation(tilt).translated(head.x, head.y);
        g.setColour(juce::Colour(0x40503C22u));
        g.strokePath(winding, juce::PathStrokeType(1.0f), place);
        g.setColour(juce::Colour(0x28FFFFFFu));
        g.strokePath(winding, juce::PathStrokeType(0.7f), place.translated(-0.6f, -0.6f));
    }
    // The ball's shading over its windings: its rim falls into shadow.
    juce::ColourGradient rim { juce::Colour(0x00000000u), head + juce::Point<float>(-0.2f, -0.25f) * radius,
                               juce::Colour(0xA0301E0Cu), head + juce::Point<float>(1.05f, 0.0f) * radius, true };
    rim.addColour(0.55, juce::Colour(0x00000000u));
    g.setGradientFill(rim);
    g.fillRect(ballArea);
    g.restoreState();
    g.setColour(juce::Colour(0x90281808u));
    g.strokePath(ball, juce::PathStrokeType(0.8f));
}

// A panel's title engraved in pale gold: the cut's upper wall in shadow, its lower lip lit.
void engraveHeading(juce::Image& picture, const Typefaces& typefaces, juce::Rectangle<float> panel, const char* title)
{
    const auto font = fontOf(typefaces.woodenWordmark, headingHeight, 0.18f);
    const auto letters = textOutline(font, title, headingCentre(panel));
    const auto ink = letters.getBounds();
    juce::Graphics g(picture);
    g.setColour(juce::Colour(0xD0100804u));
    g.fillPath(letters, juce::AffineTransform::translation(-0.8f, -1.0f));
    g.setColour(juce::Colour(0x60FFE8C0u));
    g.fillPath(letters, juce::AffineTransform::translation(0.6f, 0.9f));
    juce::ColourGradient gold { juce::Colour(0xFFF6E2A8u), 0.0f, ink.getY(), juce::Colour(0xFFBE9656u), 0.0f,
                                ink.getBottom(), false };
    gold.addColour(0.55, juce::Colour(0xFFD9B978u));
    g.setGradientFill(gold);
    g.fillPath(letters);

    // A small gold lozenge either side, set in the same way, and a fine line fading outwards.
    constexpr float gap = 16.0f;
    constexpr float reach = 46.0f;
    for (const auto side : { -1.0f, 1.0f })
    {
        const auto x = side < 0.0f ? ink.getX() - gap : ink.getRight() + gap;
        const auto y = ink.getCentreY();
        juce::Path lozenge;
        lozenge.addQuadrilateral(x - 4.0f, y, x, y - 4.0f, x + 4.0f, y, x, y + 4.0f);
        g.setColour(juce::Colour(0xD0100804u));
        g.fillPath(lozenge, juce::AffineTransform::translation(-0.6f, -0.8f));
        g.setGradientFill(gold);
        g.fillPath(lozenge);
        const auto from = x + side * 7.0f;
        const auto to = x + side * reach;
        g.setGradientFill({ juce::Colour(0xC0D9B978u), from, y, juce::Colour(0x00D9B978u), to, y, false });
        g.fillRect(juce::Rectangle<float>(juce::jmin(from, to), y - 0.6f, std::abs(to - from), 1.2f));
    }
}

// The picture's setting for the subtitle plate the window draws: a soft shadow it rests in.
void drawSubtitleSetting(juce::Image& picture, juce::Rectangle<float> subtitle)
{
    juce::Path plate;
    plate.addRoundedRectangle(subtitle.expanded(12.0f, 9.0f), 5.0f);
    spreadAround(picture, plate, juce::Colours::black, 5, 0.6f, { 0.0f, 3.0f });
}
} // namespace

juce::Image makeWoodenLogo(const Typefaces& typefaces)
{
    constexpr int width = 1400;
    constexpr int height = 340;
    // A rosewood plaque with rings running its length.
    auto logo = paintBoards(width, height, plaqueWoodSeed, height, plaqueWood)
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
    // Walnut boards about 160 pixels wide.
    auto picture = paintBoards(scene.width, scene.height, backdropWoodSeed, 162, walnut).toImage(juce::Image::ARGB, ditherSeed);

    {
        juce::Graphics g(picture);
        painting::drawHeaderPlate(g, Skin::wooden, scene.header);
    }
    reshadeInside(picture, scene.header.reduced(1.5f), 8.0f, grainOver(surfaceSeed, headerPlank));
    drawSubtitleSetting(picture, scene.subtitle);

    {
        juce::Graphics g(picture);
        painting::drawLogoOrTitle(g, Skin::wooden, logo, scene.logo);
        drawPlaqueSetting(g, scene.logo);
        // The routine's panels without their small titles: the headings are engraved below.
        for (const auto& panel : { scene.performancePanel, scene.tonePanel, scene.ambiencePanel })
            painting::drawPanel(g, Skin::wooden, panel, {});
    }
    std::uint32_t surface = surfaceSeed;
    for (const auto& panel : { scene.performancePanel, scene.tonePanel, scene.ambiencePanel })
        reshadeInside(picture, panel.reduced(1.5f), 5.0f, grainOver(++surface, panelWood));

    {
        juce::Graphics g(picture);
        for (const auto& panel : { scene.performancePanel, scene.tonePanel, scene.ambiencePanel })
            drawRecessBevel(g, panel);
        painting::drawBarPlate(g, Skin::wooden, scene.barPlate, scene.width);
    }
    for (const auto& [panel, title] : { std::pair { scene.performancePanel, painting::performanceTitle },
                                        std::pair { scene.tonePanel, painting::toneTitle },
                                        std::pair { scene.ambiencePanel, painting::ambienceTitle } })
        engraveHeading(picture, typefaces, panel, title);
    drawTurnedMallet(picture, scene.mallet);
    reshadeInside(picture, scene.barPlate.reduced(5.0f), 6.0f, grainOver(++surface, walnut));

    {
        juce::Graphics g(picture);
        drawRecessBevel(g, scene.barPlate);
        painting::drawRails(g, Skin::wooden, scene.barPlate);
        drawCords(g, scene);
        for (size_t i = 0; i < scene.bars.size(); ++i)
            painting::drawWoodenBar(g, scene.bars[i], i, false);
    }
    // Each bar its own rosewood board, its name burnt into its foot.
    for (size_t i = 0; i < scene.bars.size(); ++i)
    {
        paintBar(picture, scene.bars[i], i);
        burnLabel(picture, typefaces, scene.bars[i], i);
    }

    juce::Graphics g(picture);
    drawPinsAndHoles(g, scene);
    drawCaptions(g, Skin::wooden, typefaces.woodenCaptions, juce::Colour(0xFFEEDFC0u));
    return picture;
}
} // namespace lumenharp::pictures
