/*
 * Paints single bars in either skin from a rectangle and an index, keeping no changing state
 * between calls. The two full painters work from back to front, from the shadow and body up to the
 * note name, so a step moved earlier may be covered by a later one. drawBarGlow() adds only light
 * and edge lines, for a bar that is already there. Cloud and grain positions come from the index
 * and the rectangle, so a repaint at the same size puts them back in the same places.
 */
#include "editor/BarDrawing.h"

#include "editor/EditorLayout.h"
#include "editor/LumenharpAudioProcessorEditor.h"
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

// Every third bar carries ember orange in its nebula and its glow.
constexpr juce::uint32 emberRgb = 0xFF7E36u;
constexpr juce::uint32 nebulaCyanRgb = 0x44E0FFu;
constexpr juce::uint32 nebulaMagentaRgb = 0xF63DE7u;

// The mask clears the top byte before the alpha goes in: 0x44E0FF with alpha 0x36 becomes
// 0x3644E0FF.
juce::Colour withAlphaByte(juce::uint32 rgb, juce::uint8 alpha)
{
    return juce::Colour((static_cast<juce::uint32>(alpha) << 24) | (rgb & 0x00FFFFFFu));
}

juce::Font labelFont(float barWidth) { return juce::Font(barLabelFontHeight(barWidth), juce::Font::bold); }

const char* labelOf(unsigned long index)
{
    return LumenharpAudioProcessorEditor::noteLabels[static_cast<size_t>(index)];
}
} // namespace

float barLabelFontHeight(float barWidth)
{
    // A bar 60 pixels wide gets 14.4; from 75 pixels up the height stays at 18, and below about 46
    // at 11.
    return juce::jlimit(11.0f, 18.0f, barWidth * 0.24f);
}

int barStarCount(float barHeight)
{
    // One star for each whole 18 pixels of height, so 400 pixels give 22; anything under 234 gets
    // the minimum of 12.
    return juce::jmax(12, static_cast<int>(barHeight / 18.0f));
}

// Exactly one of the three streaks is ember, because index, index + 1 and index + 2 leave
// different remainders by 3. Bar 0 gets ember, magenta, cyan; bar 1 cyan, magenta, ember; bar 2
// cyan, ember, cyan.
std::array<juce::uint32, 3> barNebulaColours(unsigned long index)
{
    return { index % 3 == 0 ? emberRgb : nebulaCyanRgb, (index + 1) % 3 == 0 ? emberRgb : nebulaMagentaRgb,
             (index + 2) % 3 == 0 ? emberRgb : nebulaCyanRgb };
}

// The index goes unchecked into the colour tables, so it must be below layout::numBars.
void drawCosmicBar(juce::Graphics& g, juce::Rectangle<float> r, unsigned long index, bool lit)
{
    // Each bar's upper and lower colour, C4 to A5: warm and cool in turn across the scale.
    static const std::array<juce::Colour, layout::numBars> topColours { {
        juce::Colour(0xFFFF5069u), juce::Colour(0xFFCA36F6u), juce::Colour(0xFF3DBAFFu), juce::Colour(0xFF4669FFu),
        juce::Colour(0xFFFF5F77u), juce::Colour(0xFFB83EFFu), juce::Colour(0xFF30CEFFu), juce::Colour(0xFFEA37EEu),
        juce::Colour(0xFFFF43A3u), juce::Colour(0xFF37ADFFu), juce::Colour(0xFF30D7FFu), juce::Colour(0xFF2895FFu),
        juce::Colour(0xFFFF704Bu) } };
    static const std::array<juce::Colour, layout::numBars> bottomColours { {
        juce::Colour(0xFF430D66u), juce::Colour(0xFF280B5Bu), juce::Colour(0xFF0E2A6Cu), juce::Colour(0xFF2A0D68u),
        juce::Colour(0xFF500E51u), juce::Colour(0xFF201270u), juce::Colour(0xFF084872u), juce::Colour(0xFF440C6Eu),
        juce::Colour(0xFF4D0B63u), juce::Colour(0xFF0A3F75u), juce::Colour(0xFF095473u), juce::Colour(0xFF08306Bu),
        juce::Colour(0xFF57144Au) } };

    const auto x = r.getX();
    const auto y = r.getY();
    const auto w = r.getWidth();
    const auto h = r.getHeight();

    auto top = topColours[index];
    auto bottom = bottomColours[index];
    if (lit)
    {
        top = top.brighter(0.35f);
        bottom = bottom.brighter(0.28f);
    }
    const juce::uint8 glowAlpha = lit ? 0x13 : 0x0A;
    // Mixed after the brightening above, so the rings and the inner edge of a lit bar gain from it
    // too.
    const auto glow = top.interpolatedWith(cosmicCyan, 0.38f);

    // A shadow cast down and to the right.
    g.setColour(juce::Colour(0xB8000000u));
    g.fillRoundedRectangle(r.translated(3.0f, 5.0f), 6.0f);

    // Four faint rings of the bar's own light, widest first.
    g.setColour(glow.withAlpha(glowAlpha));
    constexpr std::array<std::pair<float, float>, 4> glowRings { { { 5.2f, 10.0f }, { 3.9f, 9.0f }, { 2.6f, 8.0f }, { 1.3f, 7.0f } } };
    for (const auto& [expansion, corner] : glowRings)
        g.drawRoundedRectangle(r.expanded(expansion), corner, 1.8f);

    juce::ColourGradient body { top, x, y, bottom, x + w, y + h, false };
    // Just before the middle the colour is already 58 % of the way to the lower one, so the bar
    // darkens sooner than an even blend would.
    body.addColour(0.48, top.interpolatedWith(bottom, 0.58f));
    g.setGradientFill(body);
    g.fillRoundedRectangle(r, 6.0f);

    // Three horizontal streaks of nebula, wider than the bar and not clipped to it.
    const auto inner = r.reduced(4.0f);
    // Seeded from the index and not from the light, so striking a bar brightens its clouds without
    // moving them.
    juce::Random random(static_cast<juce::int64>(static_cast<int>(index) * seeds::barNebulaStep + seeds::barNebula));
    const auto cloudAlpha = static_cast<juce::uint8>(lit ? 0x52 : 0x36);
    for (const auto rgb : barNebulaColours(index))
    {
        // Each streak takes four numbers in this order; one draw more or less would shift all the
        // streaks after it.
        const auto f1 = random.nextFloat();
        const auto f2 = random.nextFloat();
        const auto f3 = random.nextFloat();
        const auto f4 = random.nextFloat();
        const juce::Point<float> centre { inner.getX() + f1 * inner.getWidth(), inner.getY() + f2 * inner.getHeight() };
        // Width runs from 0.75 to 1.6 times the inner width, height from 0.18 to 0.4 times the
        // inner height.
        const auto cloudWidth = (0.75f + 0.85f * f3) * inner.getWidth();
        const auto cloudHeight = (0.18f + 0.22f * f4) * inner.getHeight();
        // The fade is a circle of radius cloudWidth / 2 whatever the ellipse's height, so an
        // ellipse taller than it is wide shows nothing beyond that circle.
        g.setGradientFill({ withAlphaByte(rgb, cloudAlpha), centre, juce::Colour(0x00000000u),
                            { centre.x + cloudWidth / 2.0f, centre.y }, true });
        g.fillEllipse(juce::Rectangle<float>(cloudWidth, cloudHeight).withCentre(centre));
    }

    drawStarField(g, inner, seeds::bar + seeds::barStep * static_cast<int>(index), barStarCount(h), lit ? 1.0f : 0.83f);

    // A gloss over the upper 38 %.
    g.setGradientFill({ juce::Colour(0x2EFFFFFFu), x, y, juce::Colour(0x00FFFFFFu), x, y + 0.38f * h, false });
    // The fill covers nearly the whole bar, but below the gradient's end its last colour, fully
    // transparent, carries on.
    g.fillRoundedRectangle(r.reduced(2.2f), 5.0f);

    g.setColour(juce::Colour(lit ? 0xF5F0EFFFu : 0xA8F0EFFFu));
    g.drawRoundedRectangle(r.reduced(1.0f), 6.0f, lit ? 2.2f : 1.2f);
    // The cast picks the 0 to 255 form of withAlpha(); a plain int would suit the float form
    // equally and not compile.
    g.setColour(glow.withAlpha(static_cast<juce::uint8>(0xEB)));
    g.drawRoundedRectangle(r.reduced(2.5f), 5.0f, lit ? 2.0f : 1.0f);

    // The note name on a dark plate in the bar's lowest 32 pixels.
    const auto lh = juce::jmin(h, 32.0f);
    g.setColour(juce::Colour(0x7A000000u));
    // In a bar 400 pixels high the plate starts at 371 and is 26 high, leaving 3 pixels free at
    // the foot. The jmax keeps the height from going negative in a bar under 6 pixels.
    g.fillRoundedRectangle({ inner.getX(), y + h - lh + 3.0f, inner.getWidth(), juce::jmax(lh - 6.0f, 0.0f) }, 4.0f);
    g.setFont(labelFont(w));
    g.setColour(cosmicText);
    g.drawText(labelOf(index), juce::Rectangle<float>(x, y + h - lh, w, lh), juce::Justification::centred, true);
}

void drawWoodenBar(juce::Graphics& g, juce::Rectangle<float> r, unsigned long index, bool lit)
{
    const auto x = r.getX();
    const auto y = r.getY();
    const auto w = r.getWidth();
    const auto h = r.getHeight();

    g.setColour(juce::Colour(0xAD000000u));
    g.fillRoundedRectangle(r.translated(3.0f, 5.0f), 4.0f);

    // Honey to umber, or a warm glow while it sounds.
    g.setGradientFill({ juce::Colour(lit ? 0xFFFFD88Bu : 0xFFD69F69u), x, y,
                        juce::Colour(lit ? 0xFFBE5D23u : 0xFF80533Au), x + w, y + h, false });
    g.fillRoundedRectangle(r, 4.0f);
    g.setColour(juce::Colour(0x80000000u));
    g.drawRoundedRectangle(r, 4.0f, lit ? 2.0f : 1.1f);

    // Five grain lines along the bar, each bar's own from its index alone.
    g.setColour(juce::Colour(0x13000000u));
    const auto fi = static_cast<float>(index);
    for (int k = 1; k <= 5; ++k)
    {
        const auto fk = static_cast<float>(k);
        // The lines divide the width into six parts, each shifted by at most 2.1 pixels. In bar 0
        // at 60 pixels wide, the first stands at 10 and the second at about 18, since sin(5) is
        // near -0.96.
        const auto gx = x + w * fk / 6.0f + 2.1f * std::sin(7.0f * fi + 5.0f * (fk - 1.0f));
        juce::Path grain;
        grain.startNewSubPath(gx, y + 7.0f);
        grain.cubicTo(gx - 3.0f, y + h / 2.0f - 15.0f, gx + 3.0f, y + h / 2.0f + 15.0f, gx - 1.0f, y + h - 7.0f);
        g.strokePath(grain, juce::PathStrokeType(0.8f));
    }

    // The note name burnt into the foot of the bar.
    g.setFont(labelFont(w));
    g.setColour(juce::Colour(0xF0371B11u));
    const auto lh = juce::jmin(h, 31.0f);
    g.drawText(labelOf(index), juce::Rectangle<float>(x, y + h - lh, w, lh), juce::Justification::centred, true);
}

// The light reaches past the rectangle: 10 pixels in the cosmic skin (9 and half of a 2 pixel
// line), 1.5 in the wooden one. A repaint that puts the light out must cover that margin, or its
// outer rings stay on screen.
void drawBarGlow(juce::Graphics& g, Skin skin, juce::Rectangle<float> r, unsigned long index)
{
    if (skin == Skin::wooden)
    {
        g.setColour(juce::Colour(0x1FFFD380u));
        g.fillRoundedRectangle(r.reduced(1.5f), 4.0f);
        g.setColour(juce::Colour(0xF2FFDD96u));
        g.drawRoundedRectangle(r.reduced(1.0f), 4.0f, 2.0f);
        g.setColour(juce::Colour(0x807E3610u));
        g.drawRoundedRectangle(r.expanded(1.0f), 5.0f, 1.0f);
        return;
    }

    // The test by three comes first, so bar 3 is ember although it is odd. Of the rest, 1, 5, 7
    // and 11 are magenta and 2, 4, 8 and 10 cyan.
    const auto base = index % 3 == 0 ? juce::Colour(0xFFFF785Au) : index % 2 == 1 ? cosmicMagenta : cosmicCyan;
    // Five rings closing in on the bar, each a little brighter: expansion, corner, alpha.
    struct Ring
    {
        float expansion;
        float corner;
        juce::uint8 alpha;
    };
    // The rings lie 1.8 pixels apart and are drawn 2 wide, so they overlap slightly and leave no
    // gaps.
    constexpr std::array<Ring, 5> rings { { { 9.0f, 15.0f, 0x0B }, { 7.2f, 14.0f, 0x17 }, { 5.4f, 13.0f, 0x22 },
                                            { 3.6f, 12.0f, 0x2E }, { 1.8f, 11.0f, 0x39 } } };
    for (const auto& ring : rings)
    {
        g.setColour(base.withAlpha(ring.alpha));
        g.drawRoundedRectangle(r.expanded(ring.expansion), ring.corner, 2.0f);
    }
    g.setColour(juce::Colour(0x14FFFFFFu));
    g.fillRoundedRectangle(r.reduced(2.0f), 8.0f);
    g.setColour(juce::Colour(0xEBFFFFFFu));
    g.drawRoundedRectangle(r.reduced(1.0f), 8.0f, 2.1f);
    g.setColour(base.withAlpha(static_cast<juce::uint8>(0xF2)));
    g.drawRoundedRectangle(r.reduced(3.0f), 6.0f, 1.4f);
}
} // namespace lumenharp::painting
