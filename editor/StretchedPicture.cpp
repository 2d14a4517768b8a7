/*
 * Paints a picture stretched to the window and keeps the result as an unscaled copy for later
 * repaints. The draw method picks the route: at one pixel per unit it blits the cached copy,
 * otherwise it resamples directly. Both routes share one painting function, so they look alike.
 */
#include "editor/StretchedPicture.h"

namespace lumenharp::painting
{
void drawStretchedPicture(juce::Graphics& g, const juce::Image& picture, int width, int height)
{
    g.setColour(juce::Colours::black);
    g.fillAll();
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.drawImage(picture, juce::Rectangle<int>(width, height).toFloat(), juce::RectanglePlacement::stretchToFit);
}

const juce::Image& StretchedPicture::stretched(const juce::Image& picture, int width, int height)
{
    // Compares the identity of the pixel data, not its contents.
    if (copy.isNull() || source.getPixelData() != picture.getPixelData() || copy.getWidth() != width || copy.getHeight() != height)
    {
        // Opaque by construction (black under the picture), so kept without alpha: a repaint then
        // copies rows straight across instead of blending every pixel.
        copy = juce::Image(juce::Image::RGB, juce::jmax(width, 1), juce::jmax(height, 1), true,
                           juce::SoftwareImageType());
        juce::Graphics cg(copy);
        drawStretchedPicture(cg, picture, width, height);
        source = picture;
    }
    return copy;
}

void StretchedPicture::draw(juce::Graphics& g, const juce::Image& picture, int width, int height)
{
    auto& context = g.getInternalContext();
    // An empty size must skip the cache, whose image is at least 1 by 1.
    if (width <= 0 || height <= 0 || context.getPhysicalPixelScaleFactor() != 1.0f)
    {
        drawStretchedPicture(g, picture, width, height);
        return;
    }
    g.drawImageAt(stretched(picture, width, height), 0, 0);
}
} // namespace lumenharp::painting
