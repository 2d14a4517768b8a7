#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <vector>

// Pixels in floating point for the smooth layers (sky, nebulae, wood), turned into 8-bit pixels
// with dithering so that no gradient shows bands.
namespace lumenharp::pictures
{
struct Rgb
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

Rgb rgbOf(juce::uint32 rgb);
Rgb lerp(Rgb a, Rgb b, float t);
float smoothstep(float edge0, float edge1, float x);

class FloatCanvas
{
public:
    FloatCanvas(int widthInPixels, int heightInPixels)
        : width(widthInPixels), height(heightInPixels), pixels(static_cast<size_t>(widthInPixels * heightInPixels))
    {
    }

    Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    // Adds light in a soft round spot (a Gaussian of the given radius), for stars and glows.
    void addSpot(float cx, float cy, float radius, Rgb colour, float intensity);
    // Opaque 8-bit pixels, each channel dithered by up to one step from a fixed seed.
    juce::Image toImage(juce::Image::PixelFormat format, std::uint64_t ditherSeed) const;

    const int width;
    const int height;

private:
    std::vector<Rgb> pixels;
};

// One channel in floating point: a mask (letters) to blur into a glow.
struct FloatMask
{
    FloatMask(int widthInPixels, int heightInPixels)
        : width(widthInPixels), height(heightInPixels), values(static_cast<size_t>(widthInPixels * heightInPixels))
    {
    }
    static FloatMask fromImageAlpha(const juce::Image& image);
    float& at(int x, int y) { return values[static_cast<size_t>(y * width + x)]; }
    float at(int x, int y) const { return values[static_cast<size_t>(y * width + x)]; }
    // Three box passes each way: close to a Gaussian of about this radius.
    void blur(int radius);

    int width;
    int height;
    std::vector<float> values;
};

// Repaints the pixels inside a rounded rectangle from what is there: wood laid into a surface
// that a vector routine has drawn, keeping its edges. Channels run 0 to 1.
void reshadeInside(juce::Image& image, juce::Rectangle<float> area, float corner,
                   const std::function<Rgb(int x, int y, Rgb current)>& shade);

// Light or shadow spread softly round a shape (a blurred copy of it, `radius` pixels wide),
// moved by `offset` and laid over the picture at up to `strength` of `colour`.
void spreadAround(juce::Image& image, const juce::Path& shape, juce::Colour colour, int radius, float strength,
                  juce::Point<float> offset = {});
} // namespace lumenharp::pictures
