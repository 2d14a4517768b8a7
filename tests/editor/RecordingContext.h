/*
 * Stands in for a real renderer so that a test can inspect what a paint asked for. Drawing calls
 * pass through record, or add to the lists directly, with the transform, fill and font of the
 * current state; saveState and restoreState keep those on a stack. The clip is ignored and
 * reported as large and never empty, so painting code that asks about it doesn't skip its shapes.
 * The fills stay in the order in which they were drawn.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace lumenharp::testing
{
// A graphics context that draws nothing and remembers every filled shape (its bounds and its
// colour) and every font text was set in: what a paint put on screen, shape by shape.
class RecordingContext final : public juce::LowLevelGraphicsContext
{
public:
    struct Fill
    {
        juce::Rectangle<float> bounds;
        juce::Colour colour; // transparent black for gradients and images
        bool isGradient = false;
        bool isImage = false;
    };

    std::vector<Fill> fills;
    std::vector<juce::Font> fontsOfText;

    bool isVectorDevice() const override { return false; }
    void setOrigin(juce::Point<int> o) override { state().transform = state().transform.translated(o); }
    // The new transform applies first and the existing ones after it. With the origin at (10, 20),
    // adding a scale of 2 takes the point (3, 4) to (6, 8) and then to (16, 28).
    void addTransform(const juce::AffineTransform& t) override { state().transform = t.followedBy(state().transform); }
    float getPhysicalPixelScaleFactor() override { return 1.0f; }
    bool clipToRectangle(const juce::Rectangle<int>&) override { return true; }
    bool clipToRectangleList(const juce::RectangleList<int>&) override { return true; }
    void excludeClipRectangle(const juce::Rectangle<int>&) override {}
    void clipToPath(const juce::Path&, const juce::AffineTransform&) override {}
    void clipToImageAlpha(const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects(const juce::Rectangle<int>&) override { return true; }
    juce::Rectangle<int> getClipBounds() const override { return { 0, 0, 4096, 4096 }; }
    bool isClipEmpty() const override { return false; }
    // Pushing a copy of the vector's own last element is allowed, even when the vector has to
    // grow.
    void saveState() override { states.push_back(states.back()); }
    void restoreState() override
    {
        // The first state stays for good, so state() has an element to return even after a restore
        // without a save.
        if (states.size() > 1)
            states.pop_back();
    }
    void beginTransparencyLayer(float) override { saveState(); }
    void endTransparencyLayer() override { restoreState(); }
    void setFill(const juce::FillType& f) override { state().fill = f; }
    void setOpacity(float) override {}
    void setInterpolationQuality(juce::Graphics::ResamplingQuality) override {}
    void fillRect(const juce::Rectangle<int>& r, bool) override { record(r.toFloat()); }
    void fillRect(const juce::Rectangle<float>& r) override { record(r); }
    // A list counts as one shape with its overall bounds: rectangles at x 0 to 10 and 90 to 100
    // are recorded as 0 to 100.
    void fillRectList(const juce::RectangleList<float>& list) override { record(list.getBounds()); }
    void fillPath(const juce::Path& p, const juce::AffineTransform& t) override { record(p.getBoundsTransformed(t)); }
    void drawImage(const juce::Image& image, const juce::AffineTransform& t) override
    {
        fills.push_back({ image.getBounds().toFloat().transformedBy(t.followedBy(state().transform)), {}, false, true });
    }
    void drawLine(const juce::Line<float>& line) override
    {
        // The box spanned by the two ends, so a level line has height 0.
        record(juce::Rectangle<float>(line.getStart(), line.getEnd()));
    }
    void setFont(const juce::Font& f) override { state().font = f; }
    const juce::Font& getFont() override { return state().font; }
    // Called once for each glyph, so a text of five glyphs adds its font five times.
    void drawGlyph(int, const juce::AffineTransform&) override { fontsOfText.push_back(state().font); }

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::FillType fill;
        juce::Font font;
    };
    std::vector<State> states { State {} };
    State& state() { return states.back(); }

    void record(juce::Rectangle<float> bounds)
    {
        const auto& fill = state().fill;
        fills.push_back({ bounds.transformedBy(state().transform), fill.isColour() ? fill.colour : juce::Colour(),
                          fill.isGradient(), false });
    }
};
} // namespace lumenharp::testing
