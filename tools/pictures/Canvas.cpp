/*
 * Builds soft light in floating-point RGB, converts it to 8-bit images, and edits finished images
 * in place. On a canvas, spots add up without a ceiling, and values are cut to the 8-bit range at
 * conversion. The glow path runs from a shape through a white stencil and its alpha mask to a
 * blur, whose result sets how far each pixel moves towards one colour. The two functions that edit
 * an image keep its alpha.
 */
#include "tools/pictures/Canvas.h"

#include "tools/pictures/Noise.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::pictures
{
// Bits above the low 24 are ignored, so 0x44E0FF gives about 0.27, 0.88 and 1.0.
Rgb rgbOf(juce::uint32 rgb)
{
    return { static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
             static_cast<float>(rgb & 0xFFu) / 255.0f };
}

// t is not clamped: values outside 0 to 1 run past a or b.
Rgb lerp(Rgb a, Rgb b, float t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

float smoothstep(float edge0, float edge1, float x)
{
    const auto t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The radius is the Gaussian's standard deviation and must be above zero. Sums may pass 1, which
// keeps overlapping lights additive until toImage clips them.
void FloatCanvas::addSpot(float cx, float cy, float radius, Rgb colour, float intensity)
{
    // Three radii out the light is below a hundredth of its peak.
    const auto reach = static_cast<int>(std::ceil(3.0f * radius));
    // The box is cut to the canvas; for a spot wholly outside, a start lies beyond its end and the
    // loops do nothing. A radius of 0.45 reaches 2 pixels, so at most 5 x 5 are touched.
    const auto x0 = std::max(0, static_cast<int>(cx) - reach);
    const auto x1 = std::min(width - 1, static_cast<int>(cx) + reach);
    const auto y0 = std::max(0, static_cast<int>(cy) - reach);
    const auto y1 = std::min(height - 1, static_cast<int>(cy) + reach);
    const auto inverse = 1.0f / (2.0f * radius * radius);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            // Distances are taken from pixel centres: a spot at cx = 10.5 peaks in column 10.
            const auto dx = static_cast<float>(x) + 0.5f - cx;
            const auto dy = static_cast<float>(y) + 0.5f - cy;
            const auto k = intensity * std::exp(-(dx * dx + dy * dy) * inverse);
            auto& p = at(x, y);
            p.r += colour.r * k;
            p.g += colour.g * k;
            p.b += colour.b * k;
        }
}

juce::Image FloatCanvas::toImage(juce::Image::PixelFormat format, std::uint64_t ditherSeed) const
{
    juce::Image image(format, width, height, false, juce::SoftwareImageType());
    juce::Image::BitmapData data(image, juce::Image::BitmapData::writeOnly);
    Scatter dither(ditherSeed);
    const auto quantise = [&dither](float value) {
        // Triangular dither of one step: the mean stays exact and no band survives.
        const auto noise = dither.next() - dither.next();
        // Clamping comes before the cast because noise can push black below 0 and added light can
        // exceed 1. Noise of -0.8 on black gives floor(-0.3) = -1, stored as 0.
        return static_cast<juce::uint8>(std::clamp(std::floor(value * 255.0f + 0.5f + noise), 0.0f, 255.0f));
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto& p = pixels[static_cast<size_t>(y * width + x)];
            // Separate statements fix the order in which channels draw noise; as arguments of one
            // call their order would be unspecified, and the bytes could vary between compilers.
            const auto r = quantise(p.r);
            const auto g = quantise(p.g);
            const auto b = quantise(p.b);
            data.setPixelColour(x, y, juce::Colour(r, g, b));
        }
    return image;
}

FloatMask FloatMask::fromImageAlpha(const juce::Image& image)
{
    FloatMask mask(image.getWidth(), image.getHeight());
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            mask.at(x, y) = data.getPixelColour(x, y).getFloatAlpha();
    return mask;
}

// A sliding sum makes the cost per pixel independent of the radius. Samples beyond an end repeat
// the end value, so a uniform mask stays uniform up to its border. Radius 0 leaves the values as
// they are.
void FloatMask::blur(int radius)
{
    std::vector<float> line;
    const auto boxPass = [&](int count, int stride, int lines, int lineStride) {
        line.resize(static_cast<size_t>(count));
        const auto window = static_cast<float>(2 * radius + 1);
        for (int l = 0; l < lines; ++l)
        {
            auto* base = values.data() + l * lineStride;
            // The line is copied first because results overwrite the source, and later sums still
            // need the unblurred values.
            for (int i = 0; i < count; ++i)
                line[static_cast<size_t>(i)] = base[i * stride];
            float sum = 0.0f;
            // The sum for position 0: with radius 2 it holds entry 0 three times, then entries 1
            // and 2.
            for (int i = -radius; i <= radius; ++i)
                sum += line[static_cast<size_t>(std::clamp(i, 0, count - 1))];
            for (int i = 0; i < count; ++i)
            {
                base[i * stride] = sum / window;
                // Moves the window one step on: after position 0 with radius 2, entry 3 comes in
                // and one copy of entry 0 goes out.
                sum += line[static_cast<size_t>(std::clamp(i + radius + 1, 0, count - 1))];
                sum -= line[static_cast<size_t>(std::clamp(i - radius, 0, count - 1))];
            }
        }
    };
    for (int pass = 0; pass < 3; ++pass)
    {
        // Rows first, with neighbours 1 apart, then columns, with neighbours a whole width apart.
        boxPass(width, 1, height, width);
        boxPass(height, width, width, 1);
    }
}

void reshadeInside(juce::Image& image, juce::Rectangle<float> area, float corner,
                   const std::function<Rgb(int x, int y, Rgb current)>& shade)
{
    // Inside the rectangle and, near a corner, within the corner's radius of its centre.
    const auto inside = [area, corner](float px, float py) {
        if (! area.contains(px, py))
            return false;
        // The nearest point of the area shrunk by the corner radius, which must not exceed half of
        // either side. With an area from 0,0 and corner 10, pixel 0,0 is 9.5 off both ways: 180.5
        // is over 100, so it stays untouched. Pixel 3,3 gives 84.5 and is shaded.
        const auto cx = std::clamp(px, area.getX() + corner, area.getRight() - corner);
        const auto cy = std::clamp(py, area.getY() + corner, area.getBottom() - corner);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= corner * corner;
    };
    const auto toByte = [](float v) {
        return static_cast<juce::uint8>(std::clamp(std::floor(v * 255.0f + 0.5f), 0.0f, 255.0f));
    };
    // Cutting to the image keeps the pixel access in bounds when the area sticks out.
    const auto bounds = area.getSmallestIntegerContainer().getIntersection(image.getBounds());
    juce::Image::BitmapData data(image, juce::Image::BitmapData::readWrite);
    for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
        for (int x = bounds.getX(); x < bounds.getRight(); ++x)
        {
            if (! inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
                continue;
            const auto c = data.getPixelColour(x, y);
            // The callback gets image coordinates, not ones relative to the area, and may return
            // channels outside 0 to 1, since toByte clamps them.
            const auto p = shade(x, y, { c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue() });
            data.setPixelColour(x, y, juce::Colour(toByte(p.r), toByte(p.g), toByte(p.b), c.getAlpha()));
        }
}

// The blurred copy also covers the shape's own inside, so a shape that should stay crisp has to be
// drawn after this call.
void spreadAround(juce::Image& image, const juce::Path& shape, juce::Colour colour, int radius, float strength,
                  juce::Point<float> offset)
{
    // Three box blurs reach about three radii out.
    const auto reach = 3 * radius + 2;
    const auto region = shape.getBounds().translated(offset.x, offset.y).getSmallestIntegerContainer().expanded(reach)
                            .getIntersection(image.getBounds());
    if (region.isEmpty())
        return;
    juce::Image stencil(juce::Image::ARGB, region.getWidth(), region.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g(stencil);
        g.setColour(juce::Colours::white);
        // Moves the path from picture coordinates, offset included, into the stencil, whose origin
        // is the region's corner.
        g.fillPath(shape, juce::AffineTransform::translation(offset.x - static_cast<float>(region.getX()),
                                                             offset.y - static_cast<float>(region.getY())));
    }
    auto mask = FloatMask::fromImageAlpha(stencil);
    mask.blur(radius);
    const Rgb tone { colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue() };
    const auto toByte = [](float v) {
        return static_cast<juce::uint8>(std::clamp(std::floor(v * 255.0f + 0.5f), 0.0f, 255.0f));
    };
    juce::Image::BitmapData data(image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
        {
            // A strength above 1 widens the fully coloured core. With strength 0.6 and mask 0.5, k
            // is 0.3, and a channel at 0.2 blended towards 1.0 becomes 0.44.
            const auto k = std::clamp(strength * mask.at(x, y), 0.0f, 1.0f);
            if (k <= 0.0f)
                continue;
            const auto px = region.getX() + x;
            const auto py = region.getY() + y;
            const auto c = data.getPixelColour(px, py);
            const auto blend = [k](float from, float to) { return from + (to - from) * k; };
            data.setPixelColour(px, py, juce::Colour(toByte(blend(c.getFloatRed(), tone.r)),
                                                     toByte(blend(c.getFloatGreen(), tone.g)),
                                                     toByte(blend(c.getFloatBlue(), tone.b)), c.getAlpha()));
        }
}
} // namespace lumenharp::pictures
