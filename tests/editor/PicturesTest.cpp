#include "editor/EditorLayout.h"
#include "editor/PictureCaptions.h"
#include "editor/StretchedPicture.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
namespace layout = lumenharp::layout;
namespace pictures = lumenharp::pictures;

juce::Image decode(const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom(data, static_cast<size_t>(size));
}

juce::Image backgroundOf(Skin skin)
{
    return skin == Skin::wooden ? decode(BinaryData::wooden_interface_bg_png, BinaryData::wooden_interface_bg_pngSize)
                                : decode(BinaryData::cosmic_interface_bg_png, BinaryData::cosmic_interface_bg_pngSize);
}

std::uint32_t bigEndian32(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
}

struct PictureFile
{
    const char* name;
    const char* data;
    int size;
    bool isPng;
    int width;
    int height;
    int pngColourType; // 2 RGB, 6 RGBA; unused for JPEG
};

const PictureFile pictureFiles[] = {
    { "cosmic_interface_bg.png", BinaryData::cosmic_interface_bg_png, BinaryData::cosmic_interface_bg_pngSize, true, 1619, 932, 2 },
    { "cosmic_logo.png", BinaryData::cosmic_logo_png, BinaryData::cosmic_logo_pngSize, true, 1400, 340, 6 },
    { "wooden_interface_bg.png", BinaryData::wooden_interface_bg_png, BinaryData::wooden_interface_bg_pngSize, true, 1619, 971, 6 },
    { "wooden_logo.jpg", BinaryData::wooden_logo_jpg, BinaryData::wooden_logo_jpgSize, false, 1400, 340, 0 },
};

TEST(Pictures, EachFileHasItsSizeAndFormat)
{
    for (const auto& file : pictureFiles)
    {
        SCOPED_TRACE(file.name);
        ASSERT_GT(file.size, 1000);
        // Small enough that the plug-in stays a sensible size.
        EXPECT_LT(file.size, 3 * 1024 * 1024);
        if (file.isPng)
        {
            ASSERT_EQ(std::string(file.data + 1, 3), "PNG");
            ASSERT_EQ(std::string(file.data + 12, 4), "IHDR");
            EXPECT_EQ(bigEndian32(file.data + 16), static_cast<std::uint32_t>(file.width));
            EXPECT_EQ(bigEndian32(file.data + 20), static_cast<std::uint32_t>(file.height));
            EXPECT_EQ(file.data[24], 8) << "8 bits a channel";
            EXPECT_EQ(file.data[25], file.pngColourType);
        }
        else
        {
            ASSERT_EQ(static_cast<unsigned char>(file.data[0]), 0xFF);
            ASSERT_EQ(static_cast<unsigned char>(file.data[1]), 0xD8);
            // The frame header: baseline (C0) from the framework's writer; height, width, 3 components.
            const auto* bytes = reinterpret_cast<const unsigned char*>(file.data);
            int frame = -1;
            for (int i = 2; i + 9 < file.size; ++i)
                if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2))
                {
                    frame = i;
                    break;
                }
            ASSERT_GE(frame, 0);
            EXPECT_EQ((bytes[frame + 5] << 8) | bytes[frame + 6], file.height);
            EXPECT_EQ((bytes[frame + 7] << 8) | bytes[frame + 8], file.width);
            EXPECT_EQ(bytes[frame + 9], 3);
        }
        const auto image = decode(file.data, file.size);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), file.width);
        EXPECT_EQ(image.getHeight(), file.height);
    }
}

float luminance(juce::Colour c)
{
    // Relative luminance of sRGB, as contrast ratios are defined on.
    const auto linear = [](juce::uint8 v) {
        const auto s = static_cast<float>(v) / 255.0f;
        return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.getRed()) + 0.7152f * linear(c.getGreen()) + 0.0722f * linear(c.getBlue());
}

class PictureOfSkin : public testing::TestWithParam<Skin>
{
};

TEST_P(PictureOfSkin, EveryBarsEdgesLieOnItsAreaWithinAPixel)
{
    const auto picture = backgroundOf(GetParam());
    const auto& canvas = layout::forSkin(GetParam());
    ASSERT_EQ(picture.getWidth(), static_cast<int>(canvas.designWidth));
    ASSERT_EQ(picture.getHeight(), static_cast<int>(canvas.designHeight));

    // The strongest step in brightness near an expected edge, summed over a few rows of the bar's
    // upper half (clear of the rails and the note name).
    const auto strongestStep = [&picture](int expected, const std::vector<int>& rows) {
        int best = expected;
        float bestStep = -1.0f;
        for (int x = expected - 4; x <= expected + 4; ++x)
        {
            float step = 0.0f;
            for (const auto y : rows)
                step += std::abs(luminance(picture.getPixelAt(x, y)) - luminance(picture.getPixelAt(x - 1, y)));
            if (step > bestStep)
            {
                bestStep = step;
                best = x;
            }
        }
        return best;
    };

    for (size_t i = 0; i < canvas.bars.size(); ++i)
    {
        const auto& bar = canvas.bars[i];
        SCOPED_TRACE(i);
        std::vector<int> rows;
        for (const auto at : { 0.12f, 0.2f, 0.45f, 0.55f })
            rows.push_back(static_cast<int>(bar.y + at * bar.height));
        const auto left = static_cast<int>(bar.x);
        const auto right = static_cast<int>(bar.x + bar.width);
        EXPECT_LE(std::abs(strongestStep(left, rows) - left), 1);
        EXPECT_LE(std::abs(strongestStep(right, rows) - right), 1);

        // And the top edge, down the middle of the bar.
        const auto top = static_cast<int>(bar.y);
        const auto column = static_cast<int>(bar.x + 0.3f * bar.width);
        int bestY = top;
        float bestStep = -1.0f;
        for (int y = top - 4; y <= top + 4; ++y)
        {
            const auto step = std::abs(luminance(picture.getPixelAt(column, y)) - luminance(picture.getPixelAt(column, y - 1)));
            if (step > bestStep)
            {
                bestStep = step;
                bestY = y;
            }
        }
        EXPECT_LE(std::abs(bestY - top), 1);
    }
}

juce::Rectangle<float> toRect(const layout::DesignRect& r) { return { r.x, r.y, r.width, r.height }; }

TEST_P(PictureOfSkin, EveryCaptionLiesInItsPanelClearOfEveryControlAndReadOut)
{
    const auto& canvas = layout::forSkin(GetParam());
    const auto scale = layout::scaleFor(canvas, 1280, 768);
    std::vector<layout::DesignRect> controls { canvas.presetBox, canvas.velocitySensitivitySlider, canvas.dynamicsSlider };
    controls.insert(controls.end(), canvas.knobs.begin(), canvas.knobs.end());
    controls.insert(controls.end(), canvas.readOuts.begin(), canvas.readOuts.end());

    for (const auto& caption : pictures::captionsFor(GetParam()))
    {
        SCOPED_TRACE(caption.text);
        const auto panel = toRect(caption.panel == pictures::Panel::performance ? canvas.performancePanel
                                  : caption.panel == pictures::Panel::tone      ? canvas.tonePanel
                                                                                : canvas.ambiencePanel);
        EXPECT_TRUE(panel.reduced(2.0f).contains(toRect(caption.area)));
        // The mallet ornament stays clear too.
        EXPECT_FALSE(toRect(caption.area).intersects(toRect(canvas.mallet)));
        const auto shown = layout::toWindow(caption.area, scale);
        for (const auto& control : controls)
        {
            EXPECT_FALSE(toRect(caption.area).intersects(toRect(control)));
            // Where the window puts the control, rounded to whole pixels.
            EXPECT_FALSE(shown.intersects(layout::toBounds(control, scale).toFloat()))
                << shown.toString() << " against " << layout::toBounds(control, scale).toString();
        }
    }
}

// The picture as the default 1280 x 768 window shows it.
juce::Image defaultWindowOf(Skin skin)
{
    juce::Image window(juce::Image::ARGB, 1280, 768, true, juce::SoftwareImageType());
    juce::Graphics g(window);
    lumenharp::painting::drawStretchedPicture(g, backgroundOf(skin), 1280, 768);
    return window;
}

// Brightness levels of every pixel in an area, darkest first.
std::vector<float> sortedLevels(const juce::Image& image, juce::Rectangle<int> area)
{
    std::vector<float> levels;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            levels.push_back(luminance(image.getPixelAt(x, y)));
    std::sort(levels.begin(), levels.end());
    return levels;
}

float contrastRatio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

TEST_P(PictureOfSkin, EveryCaptionReadsClearlyInTheDefaultWindow)
{
    const auto window = defaultWindowOf(GetParam());
    const auto scale = layout::scaleFor(layout::forSkin(GetParam()), 1280, 768);

    for (const auto& caption : pictures::captionsFor(GetParam()))
    {
        SCOPED_TRACE(caption.text);
        const auto area = layout::toWindow(caption.area, scale).getSmallestIntegerContainer();
        const auto levels = sortedLevels(window, area);
        // Most of the area is what lies behind the letters; their strokes are the brightest.
        const auto behind = levels[levels.size() / 2];
        const auto contrast = contrastRatio(levels.back(), behind);
        RecordProperty(caption.text, juce::String(contrast, 2).toStdString());
        EXPECT_GE(contrast, 4.5f);

        // The letters' height: the rows holding ink that stands out at least 3 : 1.
        int first = -1;
        int last = -1;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if ((luminance(window.getPixelAt(x, y)) + 0.05f) / (behind + 0.05f) >= 3.0f)
                {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        ASSERT_GE(first, 0);
        EXPECT_GE(last - first + 1, 11);
    }
}

// The note names at the foot of the bars: light on the cosmic bars' dark plates, burnt dark into
// the wooden bars.
struct BarLabels
{
    Skin skin;
    bool lettersAreDark;
};

class BarLabelsOfSkin : public testing::TestWithParam<BarLabels>
{
};

TEST_P(BarLabelsOfSkin, EveryNoteNameReadsClearlyInTheDefaultWindow)
{
    const auto window = defaultWindowOf(GetParam().skin);
    const auto& canvas = layout::forSkin(GetParam().skin);
    const auto scale = layout::scaleFor(canvas, 1280, 768);
    // The foot of a bar where its name stands, clear of the bar's rim.
    constexpr float footHeight = 31.0f;
    constexpr float rim = 4.0f;

    for (size_t i = 0; i < canvas.bars.size(); ++i)
    {
        const auto& bar = canvas.bars[i];
        SCOPED_TRACE(i);
        const layout::DesignRect foot { bar.x + rim, bar.y + bar.height - footHeight, bar.width - 2.0f * rim, footHeight };
        const auto levels = sortedLevels(window, layout::toWindow(foot, scale).getSmallestIntegerContainer());
        // The median is the surface behind the name; the letters' strokes are the darkest (or
        // brightest) hundredth of the area, well inside them.
        const auto behind = levels[levels.size() / 2];
        const auto letters = GetParam().lettersAreDark ? levels[levels.size() / 100] : levels[levels.size() - 1 - levels.size() / 100];
        EXPECT_EQ(letters < behind, GetParam().lettersAreDark);
        const auto contrast = contrastRatio(letters, behind);
        RecordProperty("bar" + std::to_string(i), juce::String(contrast, 2).toStdString());
        EXPECT_GE(contrast, 4.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BarLabelsOfSkin, testing::Values(BarLabels { Skin::cosmic, false }, BarLabels { Skin::wooden, true }),
                         [](const testing::TestParamInfo<BarLabels>& labels) {
                             return lumenharp::skins::name(labels.param.skin).toStdString();
                         });

INSTANTIATE_TEST_SUITE_P(Pictures, PictureOfSkin, testing::Values(Skin::cosmic, Skin::wooden),
                         [](const testing::TestParamInfo<Skin>& skin) { return lumenharp::skins::name(skin.param).toStdString(); });
} // namespace
