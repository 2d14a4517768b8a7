#include "tools/pictures/Pictures.h"

#include "editor/BarDrawing.h"
#include "editor/Palette.h"
#include "editor/SceneDrawing.h"
#include "tools/pictures/Canvas.h"
#include "editor/PictureCaptions.h"
#include "tools/pictures/Noise.h"

#include <cmath>

namespace lumenharp::pictures
{
namespace
{
// Seeds of the cosmic pictures' layers, fixed so that every run makes the same bytes.
constexpr std::uint32_t nebulaSeed = 0x4E454231u;   // "NEB1"
constexpr std::uint64_t starDustSeed = 0x44555354u; // "DUST"
constexpr std::uint64_t ditherSeed = 0x44495448u;   // "DITH"

const Rgb cyan = rgbOf(0x44E0FFu);
const Rgb magenta = rgbOf(0xF63DE7u);
const Rgb violet = rgbOf(0x7E4BFFu);
const Rgb starWhite = rgbOf(0xF0EFFFu);

// Light added over what is there, the way a glowing cloud brightens the sky behind it.
void screen(Rgb& p, Rgb colour, float amount)
{
    p.r = 1.0f - (1.0f - p.r) * (1.0f - colour.r * amount);
    p.g = 1.0f - (1.0f - p.g) * (1.0f - colour.g * amount);
    p.b = 1.0f - (1.0f - p.b) * (1.0f - colour.b * amount);
}

// The deep sky: navy to violet corner to corner, three broad glows, nebulae of warped fractal
// noise in cyan, magenta and violet, dark dust lanes, and three depths of stars.
FloatCanvas paintSky(int width, int height)
{
    FloatCanvas sky(width, height);
    const Noise nebula(nebulaSeed);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const auto top = rgbOf(0x020413u);
    const auto middle = rgbOf(0x060F2Fu);
    const auto bottom = rgbOf(0x190530u);
    // Features about 500 pixels across, so that a few large clouds fill the window.
    constexpr float cloudScale = 1.0f / 520.0f;

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            const auto t = std::clamp((fx * w + fy * h) / (w * w + h * h), 0.0f, 1.0f);
            auto p = t < 0.48f ? lerp(top, middle, t / 0.48f) : lerp(middle, bottom, (t - 0.48f) / 0.52f);

            const auto u = fx * cloudScale;
            const auto v = fy * cloudScale;
            const auto cyanCloud = smoothstep(0.05f, 0.75f, nebula.warped(u, v, 6, 1.4f));
            const auto magentaCloud = smoothstep(0.10f, 0.80f, nebula.warped(u + 31.7f, v - 12.4f, 6, 1.6f));
            const auto violetCloud = smoothstep(-0.25f, 0.70f, nebula.warped(u * 0.7f - 7.1f, v * 0.7f + 3.3f, 5, 1.2f));
            // Where the clouds are allowed at all: a slow field, so that open sky remains.
            const auto presence = smoothstep(-0.35f, 0.45f, nebula.fractal(u * 0.45f + 50.0f, v * 0.45f, 3));
            const auto lane = smoothstep(0.15f, 0.65f, nebula.warped(u * 1.8f + 90.0f, v * 1.8f, 5, 1.0f));

            screen(p, violet, 0.42f * violetCloud * (0.4f + 0.6f * presence));
            screen(p, cyan, 0.36f * cyanCloud * presence);
            screen(p, magenta, 0.34f * magentaCloud * presence);
            // Dust lanes dim the clouds, never the deep sky itself below a third.
            const auto dim = 1.0f - 0.38f * lane * presence;
            p.r *= dim;
            p.g *= dim;
            p.b *= dim;
            sky.at(x, y) = p;
        }

    Scatter scatter(starDustSeed);
    const auto tint = [&scatter] {
        const auto k = scatter.next();
        return k < 0.15f ? lerp(starWhite, cyan, 0.5f) : k < 0.25f ? lerp(starWhite, magenta, 0.4f) : starWhite;
    };
    // Dust: thousands of faint specks. Mid stars: sharper and brighter. A few bright ones with a
    // soft halo and a faint cross of light.
    constexpr int dustCount = 9000;
    constexpr int midCount = 650;
    constexpr int brightCount = 28;
    for (int i = 0; i < dustCount; ++i)
    {
        const auto x = scatter.next() * w;
        const auto y = scatter.next() * h;
        sky.addSpot(x, y, 0.45f, tint(), 0.10f + 0.30f * scatter.next());
    }
    for (int i = 0; i < midCount; ++i)
    {
        const auto x = scatter.next() * w;
        const auto y = scatter.next() * h;
        const auto radius = 0.55f + 0.5f * scatter.next();
        sky.addSpot(x, y, radius, tint(), 0.35f + 0.55f * scatter.next());
    }
    for (int i = 0; i < brightCount; ++i)
    {
        const auto x = scatter.next() * w;
        const auto y = scatter.next() * h;
        const auto colour = tint();
        const auto strength = 0.7f + 0.3f * scatter.next();
        sky.addSpot(x, y, 7.0f, colour, 0.10f * strength);
        sky.addSpot(x, y, 2.2f, colour, 0.45f * strength);
        sky.addSpot(x, y, 0.9f, starWhite, 1.2f * strength);
        for (int k = 1; k <= 9; ++k)
        {
            const auto d = static_cast<float>(k) * 1.6f;
            const auto fadeOut = 0.22f * strength * (1.0f - static_cast<float>(k) / 10.0f);
            sky.addSpot(x + d, y, 0.6f, colour, fadeOut);
            sky.addSpot(x - d, y, 0.6f, colour, fadeOut);
            sky.addSpot(x, y + d, 0.6f, colour, fadeOut);
            sky.addSpot(x, y - d, 0.6f, colour, fadeOut);
        }
    }
    return sky;
}

// A faint neon halo around a panel or plate, widest and faintest outside.
void drawHalo(juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour colour)
{
    constexpr int rings = 8;
    for (int k = rings; k >= 1; --k)
    {
        const auto spread = 1.6f * static_cast<float>(k);
        g.setColour(colour.withAlpha(0.035f * static_cast<float>(rings + 1 - k) / rings));
        g.drawRoundedRectangle(area.expanded(spread), corner + spread, 2.0f);
    }
}

// Smoked glass: a reflection across the upper part of a panel, brightest at its top edge.
void drawGlassReflection(juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    g.setGradientFill({ juce::Colour(0x16FFFFFFu), area.getX(), area.getY(), juce::Colour(0x00FFFFFFu), area.getX(),
                        area.getY() + 0.45f * area.getHeight(), false });
    g.fillRoundedRectangle(area.reduced(1.5f), corner);
}

// Smoked glass lets a little of the sky behind it through: the nebulae stay faintly visible.
void showThroughGlass(juce::Graphics& g, const juce::Image& sky, juce::Rectangle<float> area, float corner)
{
    constexpr float clarity = 0.22f;
    juce::Path shape;
    shape.addRoundedRectangle(area.reduced(1.5f), corner);
    g.saveState();
    g.reduceClipRegion(shape);
    g.setOpacity(clarity);
    g.drawImageAt(sky, 0, 0);
    g.restoreState();
}

// A glossy bar: a narrow highlight down its left third, as on polished glass.
void drawBarSpecular(juce::Graphics& g, juce::Rectangle<float> bar)
{
    const auto strip = juce::Rectangle<float>(bar.getX() + 0.16f * bar.getWidth(), bar.getY() + 6.0f,
                                              0.14f * bar.getWidth(), bar.getHeight() - 44.0f);
    g.setGradientFill({ juce::Colour(0x30FFFFFFu), strip.getX(), strip.getY(), juce::Colour(0x00FFFFFFu), strip.getX(),
                        strip.getBottom(), false });
    g.fillRoundedRectangle(strip, strip.getWidth() / 2.0f);
}
// A panel's title as a neon heading: letters spread wide, cyan to magenta, in a soft glow of both.
void drawNeonHeading(juce::Image& picture, const Typefaces& typefaces, juce::Rectangle<float> panel, const char* title)
{
    const auto font = fontOf(typefaces.cosmicWordmark, headingHeight, 0.24f);
    const auto letters = textOutline(font, title, headingCentre(panel));
    const auto ink = letters.getBounds();
    spreadAround(picture, letters, palette::cosmicMagenta, 7, 0.45f);
    spreadAround(picture, letters, palette::cosmicCyan, 2, 0.6f);
    juce::Graphics g(picture);
    g.setGradientFill({ juce::Colour(0xFFA6F5FFu), ink.getX(), 0.0f, juce::Colour(0xFFFF9CF4u), ink.getRight(), 0.0f, false });
    g.fillPath(letters);

    // A short line of light either side, fading away from the heading: cyan left, magenta right.
    constexpr float gap = 14.0f;
    constexpr float reach = 60.0f;
    const auto y = ink.getCentreY();
    for (const auto side : { -1.0f, 1.0f })
    {
        const auto from = side < 0.0f ? ink.getX() - gap : ink.getRight() + gap;
        const auto to = from + side * reach;
        const auto colour = side < 0.0f ? palette::cosmicCyan : palette::cosmicMagenta;
        juce::Path dash;
        dash.addRectangle(juce::jmin(from, to), y - 0.75f, reach, 1.5f);
        spreadAround(picture, dash, colour, 2, 0.35f);
        g.setGradientFill({ colour.withAlpha(0.9f), from, y, colour.withAlpha(0.0f), to, y, false });
        g.fillPath(dash);
    }
}

// More light round the mallet's head and along its handle than the drawn one gives.
void drawMalletGlow(juce::Image& picture, juce::Rectangle<float> m)
{
    const auto centre = m.getCentre();
    const auto w = m.getWidth();
    const auto h = m.getHeight();
    juce::Path head;
    head.addEllipse(juce::Rectangle<float>(0.36f * w, 0.25f * h).withCentre({ centre.x + 0.18f * w, centre.y - 0.25f * h }));
    juce::Path handle;
    handle.startNewSubPath(centre.x - 0.23f * w, centre.y + 0.30f * h);
    handle.lineTo(centre.x + 0.15f * w, centre.y - 0.21f * h);
    juce::Path stroke;
    juce::PathStrokeType(6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath(stroke, handle);
    spreadAround(picture, stroke, palette::cosmicCyan, 5, 0.5f);
    spreadAround(picture, head, palette::cosmicMagenta, 9, 0.75f);
}

// The picture's setting for the subtitle plate the window draws: a shadow and a faint magenta
// light round it, soft enough to fit the plate at every window size.
void drawSubtitleSetting(juce::Image& picture, juce::Rectangle<float> subtitle)
{
    juce::Path plate;
    plate.addRoundedRectangle(subtitle.expanded(12.0f, 9.0f), 5.0f);
    spreadAround(picture, plate, palette::cosmicMagenta, 10, 0.3f);
    spreadAround(picture, plate, juce::Colours::black, 4, 0.7f, { 0.0f, 2.0f });
}
} // namespace

juce::Image makeCosmicLogo(const Typefaces& typefaces)
{
    constexpr int width = 1400;
    constexpr int height = 340;
    // The logo is stretched to a wider box in the window (724 x 158 design pixels, 4.58 : 1
    // against 4.12 : 1 here); narrower letters here look true there.
    constexpr float narrowing = 0.9f;
    const auto font = fontOf(typefaces.cosmicWordmark, 200.0f, 0.08f, narrowing);
    const auto letters = textOutline(font, "LUMENHARP", { width / 2.0f, height / 2.0f });

    juce::Image mask(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g(mask);
        g.setColour(juce::Colours::white);
        g.fillPath(letters);
    }
    auto wideGlow = FloatMask::fromImageAlpha(mask);
    auto tightGlow = wideGlow;
    wideGlow.blur(16);
    tightGlow.blur(5);

    // The glow, premultiplied: magenta far out, cyan close in, across the word from left to right.
    juce::Image logo(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Image::BitmapData data(logo, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto across = static_cast<float>(x) / static_cast<float>(width);
                const auto far = 0.85f * wideGlow.at(x, y);
                const auto near = 0.9f * tightGlow.at(x, y);
                const auto farColour = lerp(magenta, violet, across);
                const auto nearColour = lerp(cyan, magenta, across);
                const auto alpha = std::clamp(far + near - far * near, 0.0f, 1.0f);
                if (alpha <= 0.0f)
                    continue;
                const auto r = (farColour.r * far * (1.0f - near) + nearColour.r * near);
                const auto gr = (farColour.g * far * (1.0f - near) + nearColour.g * near);
                const auto b = (farColour.b * far * (1.0f - near) + nearColour.b * near);
                data.setPixelColour(x, y, juce::Colour::fromFloatRGBA(std::clamp(r / alpha, 0.0f, 1.0f),
                                                                      std::clamp(gr / alpha, 0.0f, 1.0f),
                                                                      std::clamp(b / alpha, 0.0f, 1.0f), alpha));
            }
    }

    juce::Graphics g(logo);
    const auto ink = letters.getBounds();
    // Neon letters: cyan through violet to magenta, lit from above, with a bright core line.
    juce::ColourGradient fill { juce::Colour(0xFF7FF0FFu), ink.getX(), ink.getY(), juce::Colour(0xFFFF6FEFu),
                                ink.getRight(), ink.getBottom(), false };
    fill.addColour(0.5, juce::Colour(0xFF9A7BFFu));
    g.setGradientFill(fill);
    g.fillPath(letters);
    g.saveState();
    g.reduceClipRegion(letters);
    g.setGradientFill({ juce::Colour(0x70FFFFFFu), 0.0f, ink.getY(), juce::Colour(0x00FFFFFFu), 0.0f,
                        ink.getCentreY(), false });
    g.fillRect(ink);
    g.restoreState();
    g.setColour(juce::Colour(0xC0FFFFFFu));
    g.strokePath(letters, juce::PathStrokeType(2.0f));

    // A thin line of light under the word, fading at both ends.
    const auto underline = juce::Rectangle<float>(ink.getX() + 40.0f, ink.getBottom() + 22.0f, ink.getWidth() - 80.0f, 3.0f);
    juce::ColourGradient line { juce::Colour(0x0044E0FFu), underline.getX(), 0.0f, juce::Colour(0x00F63DE7u),
                                underline.getRight(), 0.0f, false };
    line.addColour(0.5, juce::Colour(0xE0FFFFFFu));
    g.setGradientFill(line);
    g.fillRoundedRectangle(underline, 1.5f);
    return logo;
}

juce::Image makeCosmicBackground(const Typefaces& typefaces, const juce::Image& logo)
{
    namespace painting = lumenharp::painting;
    const auto scene = painting::designGeometry(Skin::cosmic);
    const auto sky = paintSky(scene.width, scene.height).toImage(juce::Image::RGB, ditherSeed);
    auto picture = sky.createCopy();

    {
        juce::Graphics g(picture);
        painting::drawHeaderPlate(g, Skin::cosmic, scene.header);
        showThroughGlass(g, sky, scene.header, 10.0f);
        drawGlassReflection(g, scene.header, 10.0f);
        painting::drawLogoOrTitle(g, Skin::cosmic, logo, scene.logo);

        // The routine's panels without their small titles: the neon headings follow.
        for (const auto& panel : { scene.performancePanel, scene.tonePanel, scene.ambiencePanel })
        {
            drawHalo(g, panel, 8.0f, palette::cosmicCyan);
            painting::drawPanel(g, Skin::cosmic, panel, {});
            showThroughGlass(g, sky, panel, 8.0f);
            drawGlassReflection(g, panel, 8.0f);
        }
    }
    drawSubtitleSetting(picture, scene.subtitle);
    for (const auto& [panel, title] : { std::pair { scene.performancePanel, painting::performanceTitle },
                                        std::pair { scene.tonePanel, painting::toneTitle },
                                        std::pair { scene.ambiencePanel, painting::ambienceTitle } })
        drawNeonHeading(picture, typefaces, panel, title);
    drawMalletGlow(picture, scene.mallet);

    juce::Graphics g(picture);
    painting::drawMallet(g, Skin::cosmic, scene.mallet);

    drawHalo(g, scene.barPlate, 12.0f, palette::cosmicMagenta);
    painting::drawBarPlate(g, Skin::cosmic, scene.barPlate, scene.width);
    showThroughGlass(g, sky, scene.barPlate, 12.0f);
    painting::drawRails(g, Skin::cosmic, scene.barPlate);
    for (size_t i = 0; i < scene.bars.size(); ++i)
    {
        // The bar's clouds kept to the bar and its own faint light, not strewn over the plate.
        juce::Path keep;
        keep.addRoundedRectangle(scene.bars[i].expanded(6.0f), 10.0f);
        g.saveState();
        g.reduceClipRegion(keep);
        painting::drawCosmicBar(g, scene.bars[i], i, false);
        g.restoreState();
        drawBarSpecular(g, scene.bars[i]);
    }

    drawCaptions(g, Skin::cosmic, typefaces.cosmicCaptions, juce::Colour(0xFFE9E6FFu));
    return picture;
}

namespace
{
// The wooden skin's serif captions are all set a tenth narrower to fit under their knobs.
float captionNarrowing(Skin skin) { return skin == Skin::wooden ? 0.9f : 1.0f; }

// Capitals spaced a little, as engraved panel lettering is; "PRESET" a little more.
float captionKerning(CaptionRow row) { return row == CaptionRow::preset ? 0.08f : 0.02f; }

juce::Font captionFont(Skin skin, const juce::Typeface::Ptr& typeface, CaptionRow row, float height)
{
    return fontOf(typeface, height, captionKerning(row), captionNarrowing(skin));
}
} // namespace

void drawCaptions(juce::Graphics& g, Skin skin, const juce::Typeface::Ptr& typeface, juce::Colour colour)
{
    g.setColour(colour);
    for (const auto row : { CaptionRow::preset, CaptionRow::sliders, CaptionRow::knobs })
    {
        // One font for the whole row: shrunk as a whole where a caption needs it.
        const auto fullHeight = captionFontHeight(skin, row);
        const auto fullSize = captionFont(skin, typeface, row, fullHeight);
        const auto scale = rowScale(skin, row, [&fullSize](const Caption& caption) {
            return fullSize.getStringWidthFloat(caption.text);
        });
        g.setFont(captionFont(skin, typeface, row, fullHeight * scale));

        for (const auto& caption : captionsFor(skin))
        {
            if (caption.row != row)
                continue;
            const juce::Rectangle<float> area { caption.area.x, caption.area.y, caption.area.width, caption.area.height };
            // Centred on the area and never cut short: a knob's caption may reach past its ends
            // (the row's gap keeps it clear of its neighbours), so it is laid out in a box wider
            // than any caption.
            constexpr float unlimitedWidth = 1000.0f;
            g.drawText(caption.text, area.withSizeKeepingCentre(unlimitedWidth, area.getHeight()),
                       juce::Justification::centred, false);
        }
    }
}
} // namespace lumenharp::pictures
