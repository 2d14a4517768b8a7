#include "editor/EditorLayout.h"
#include "editor/PictureCaptions.h"
#include "editor/PicturePanels.h"
#include "editor/StretchedPicture.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <cmath>
#include <cstring>
#include <functional>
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

// The frame the picture draws around a panel, on the design canvas.
const layout::DesignRect& frameTableOf(Skin skin, pictures::Panel panel)
{
    const auto& frames = pictures::panelFramesFor(skin);
    return panel == pictures::Panel::performance ? frames.performance
           : panel == pictures::Panel::tone      ? frames.tone
                                                 : frames.ambience;
}

juce::Rectangle<float> frameOf(Skin skin, pictures::Panel panel) { return toRect(frameTableOf(skin, panel)); }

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
        const auto panel = frameOf(GetParam(), caption.panel);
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

// ---- the panels' frames clear every control at every window size ----------------------------

// The smallest, the usual and the largest window.
const juce::Point<int> windowSizes[] { { 960, 570 }, { 1280, 768 }, { 1600, 960 } };

// Each panel's controls and read-outs, as the window places them.
struct PanelContents
{
    pictures::Panel panel;
    std::vector<layout::DesignRect> controls;
};

std::vector<PanelContents> contentsOf(const layout::SkinLayout& canvas)
{
    PanelContents performance { pictures::Panel::performance,
                                { canvas.presetBox, canvas.velocitySensitivitySlider, canvas.dynamicsSlider } };
    PanelContents tone { pictures::Panel::tone, {} };
    PanelContents ambience { pictures::Panel::ambience, {} };
    // Timbre to damping in the tone panel, reverb mix to stereo spread in the ambience panel.
    constexpr size_t knobsInTone = 4;
    for (size_t k = 0; k < canvas.knobs.size(); ++k)
    {
        auto& contents = k < knobsInTone ? tone : ambience;
        contents.controls.push_back(canvas.knobs[k]);
        contents.controls.push_back(canvas.readOuts[k]);
    }
    return { performance, tone, ambience };
}

class FramesAtWindowSize : public testing::TestWithParam<std::tuple<Skin, juce::Point<int>>>
{
};

TEST_P(FramesAtWindowSize, EveryControlAndReadOutStandsClearInsideItsPanelsInnermostLine)
{
    const auto [skin, size] = GetParam();
    const auto& canvas = layout::forSkin(skin);
    const auto scale = layout::scaleFor(canvas, size.x, size.y);
    // At least a whole window pixel of the panel shows between a control and the frame.
    constexpr float clearance = 1.0f;

    for (const auto& [panel, controls] : contentsOf(canvas))
    {
        const auto frame = layout::toWindow(frameTableOf(skin, panel), scale);
        const auto depth = pictures::frameDepth(skin);
        const auto inside = frame.withTrimmedLeft(depth * scale.sx + clearance)
                                .withTrimmedRight(depth * scale.sx + clearance)
                                .withTrimmedTop(depth * scale.sy + clearance)
                                .withTrimmedBottom(depth * scale.sy + clearance);
        for (const auto& control : controls)
        {
            const auto bounds = layout::toBounds(control, scale).toFloat();
            EXPECT_TRUE(inside.contains(bounds)) << bounds.toString() << " in " << inside.toString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, FramesAtWindowSize,
                         testing::Combine(testing::Values(Skin::cosmic, Skin::wooden), testing::ValuesIn(windowSizes)),
                         [](const testing::TestParamInfo<std::tuple<Skin, juce::Point<int>>>& info) {
                             const auto size = std::get<1>(info.param);
                             return (lumenharp::skins::name(std::get<0>(info.param)) + "_" + juce::String(size.x) + "x"
                                     + juce::String(size.y))
                                 .toStdString();
                         });

// The frames stand in the pictures where the table puts them: the strongest step in brightness
// near each side edge of a panel (half-way down) and near its bottom edge (20 pixels in from its
// left end, clear of the captions) lies within 2 pixels of the table's edge. The search reaches
// less than half-way to the next panel at the sides, and further up than down at the bottom,
// where the bars' plate lies 8 pixels below.
TEST_P(PictureOfSkin, EachPanelsFrameIsDrawnWhereItsTableSays)
{
    const auto picture = backgroundOf(GetParam());
    // The brightness step at an edge between `from` and `to`, summed over 7 rows (or columns)
    // across it.
    const auto strongestStep = [&picture](int from, int to, int across, bool vertical) {
        int best = from;
        float bestStep = -1.0f;
        for (int at = from; at <= to; ++at)
        {
            float step = 0.0f;
            for (int along = across - 3; along <= across + 3; ++along)
                step += vertical ? std::abs(luminance(picture.getPixelAt(at, along)) - luminance(picture.getPixelAt(at - 1, along)))
                                 : std::abs(luminance(picture.getPixelAt(along, at)) - luminance(picture.getPixelAt(along, at - 1)));
            if (step > bestStep)
            {
                bestStep = step;
                best = at;
            }
        }
        return best;
    };
    constexpr int sideSearch = 4;
    constexpr int searchAboveBottom = 12;
    constexpr int bottomColumnInset = 20;

    for (const auto panel : { pictures::Panel::performance, pictures::Panel::tone, pictures::Panel::ambience })
    {
        const auto frame = frameOf(GetParam(), panel);
        for (const auto edge : { frame.getX(), frame.getRight() })
        {
            SCOPED_TRACE("x " + std::to_string(edge));
            const auto expected = static_cast<int>(std::lround(edge));
            const auto found = strongestStep(expected - sideSearch, expected + sideSearch, static_cast<int>(frame.getCentreY()), true);
            EXPECT_LE(std::abs(found - expected), 2);
        }
        const auto bottom = static_cast<int>(std::lround(frame.getBottom()));
        SCOPED_TRACE("bottom " + std::to_string(bottom));
        const auto found = strongestStep(bottom - searchAboveBottom, bottom + sideSearch,
                                         static_cast<int>(frame.getX()) + bottomColumnInset, false);
        EXPECT_LE(std::abs(found - bottom), 2);
    }
}

// ---- the captions' lettering, as found in the pictures -------------------------------------

// The inside of a panel's frame: what lies within its innermost line.
juce::Rectangle<float> insideFrame(Skin skin, pictures::Panel panel)
{
    return frameOf(skin, panel).reduced(pictures::frameDepth(skin));
}

// A caption's lettering in a picture: the smallest rectangle holding it, and the height of its
// small letters (the rows at least half as busy as the busiest), which only the font's size sets.
struct CaptionInk
{
    juce::Rectangle<int> box;
    int smallLetterHeight = 0;
};

// Every caption's lettering, in table order. The captions side by side on one line of a panel
// are looked for together, in a band across the panel's inside 6 pixels above and below their areas: pixels that
// stand out at least 3 : 1 from the band's median are ink, and a column with two or more of them is
// a letter's (a lone star is not).
std::vector<CaptionInk> captionInk(const juce::Image& picture, Skin skin)
{
    const auto& captions = pictures::captionsFor(skin);
    std::vector<CaptionInk> found(captions.size());
    constexpr int pixelsOfALetter = 2;
    constexpr float bandMargin = 6.0f;

    for (size_t first = 0; first < captions.size(); ++first)
    {
        // One group: this caption and those of its row and panel after it.
        const auto sameLine = [&](size_t a, size_t b) {
            return captions[a].row == captions[b].row && captions[a].panel == captions[b].panel
                   && captions[a].area.y == captions[b].area.y;
        };
        if (first > 0 && sameLine(first - 1, first))
            continue;
        std::vector<size_t> group;
        for (auto i = first; i < captions.size() && sameLine(first, i); ++i)
            group.push_back(i);

        auto top = toRect(captions[first].area).getY(), bottom = toRect(captions[first].area).getBottom();
        for (const auto i : group)
        {
            top = std::min(top, captions[i].area.y);
            bottom = std::max(bottom, captions[i].area.y + captions[i].area.height);
        }
        const auto inside = insideFrame(skin, captions[first].panel).reduced(1.0f);
        const auto band = juce::Rectangle<float>::leftTopRightBottom(inside.getX(), top - bandMargin, inside.getRight(),
                                                                     bottom + bandMargin)
                              .getSmallestIntegerContainer();
        const auto levels = sortedLevels(picture, band);
        const auto behind = levels[levels.size() / 2];
        const auto isInk = [&](int x, int y) { return contrastRatio(luminance(picture.getPixelAt(x, y)), behind) >= 3.0f; };

        std::vector<int> inkInColumn(static_cast<size_t>(band.getWidth()));
        for (int x = band.getX(); x < band.getRight(); ++x)
            for (int y = band.getY(); y < band.getBottom(); ++y)
                inkInColumn[static_cast<size_t>(x - band.getX())] += isInk(x, y) ? 1 : 0;

        // Runs of letter columns, left to right; the group's captions are told apart at the widest
        // gaps between runs, one fewer than there are captions.
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < band.getWidth(); ++x)
        {
            if (inkInColumn[static_cast<size_t>(x)] < pixelsOfALetter)
                continue;
            const auto runStart = x;
            while (x + 1 < band.getWidth() && inkInColumn[static_cast<size_t>(x + 1)] >= pixelsOfALetter)
                ++x;
            runs.emplace_back(band.getX() + runStart, band.getX() + x);
        }
        std::vector<size_t> widestGaps(runs.empty() ? 0 : runs.size() - 1);
        std::iota(widestGaps.begin(), widestGaps.end(), size_t { 0 });
        std::sort(widestGaps.begin(), widestGaps.end(), [&runs](size_t a, size_t b) {
            return runs[a + 1].first - runs[a].second > runs[b + 1].first - runs[b].second;
        });
        widestGaps.resize(std::min(widestGaps.size(), group.size() - 1));
        std::vector<std::vector<int>> columnsOf(captions.size());
        size_t caption = 0;
        for (size_t r = 0; r < runs.size(); ++r)
        {
            for (auto column = runs[r].first; column <= runs[r].second; ++column)
                columnsOf[group[caption]].push_back(column);
            if (std::find(widestGaps.begin(), widestGaps.end(), r) != widestGaps.end())
                ++caption;
        }

        for (const auto i : group)
        {
            const auto& columns = columnsOf[i];
            if (columns.empty())
                continue;
            std::vector<int> inkInRow(static_cast<size_t>(band.getHeight()));
            for (const auto x : columns)
                for (int y = band.getY(); y < band.getBottom(); ++y)
                    inkInRow[static_cast<size_t>(y - band.getY())] += isInk(x, y) ? 1 : 0;
            int firstRow = -1, lastRow = -1, busiest = 0;
            for (int r = 0; r < band.getHeight(); ++r)
            {
                busiest = std::max(busiest, inkInRow[static_cast<size_t>(r)]);
                if (inkInRow[static_cast<size_t>(r)] >= pixelsOfALetter)
                {
                    firstRow = firstRow < 0 ? r : firstRow;
                    lastRow = r;
                }
            }
            found[i].box = juce::Rectangle<int>::leftTopRightBottom(columns.front(), band.getY() + firstRow, columns.back() + 1,
                                                                     band.getY() + lastRow + 1);
            found[i].smallLetterHeight = static_cast<int>(
                std::count_if(inkInRow.begin(), inkInRow.end(), [busiest](int n) { return 2 * n >= busiest; }));
        }
    }
    return found;
}

TEST_P(PictureOfSkin, EveryCaptionsLetteringStandsClearInsideItsPanelsInnermostLine)
{
    const auto& captions = pictures::captionsFor(GetParam());
    const auto inks = captionInk(backgroundOf(GetParam()), GetParam());
    // A few pixels of the panel show between the letters and the frame, even in the smallest window.
    constexpr float clearance = 4.0f;
    for (size_t i = 0; i < captions.size(); ++i)
    {
        SCOPED_TRACE(captions[i].text);
        ASSERT_FALSE(inks[i].box.isEmpty());
        const auto inside = insideFrame(GetParam(), captions[i].panel).reduced(clearance);
        EXPECT_TRUE(inside.contains(inks[i].box.toFloat())) << inks[i].box.toString() << " in " << inside.toString();
    }
}

TEST_P(PictureOfSkin, CaptionsOfARowAreSetAlikeAndNeighboursStandApartInTheSmallestWindow)
{
    const auto& captions = pictures::captionsFor(GetParam());
    const auto inks = captionInk(backgroundOf(GetParam()), GetParam());
    const auto smallest = layout::scaleFor(layout::forSkin(GetParam()), 960, 570);

    for (size_t i = 1; i < captions.size(); ++i)
    {
        if (captions[i].row != captions[i - 1].row)
            continue;
        SCOPED_TRACE(std::string(captions[i - 1].text) + " / " + captions[i].text);
        // One size: their small letters stand equally tall, within a pixel.
        EXPECT_LE(std::abs(inks[i].smallLetterHeight - inks[i - 1].smallLetterHeight), 1);
        if (captions[i].row != pictures::CaptionRow::knobs || captions[i].panel != captions[i - 1].panel)
            continue;
        // Side by side, neighbours leave a gap in the smallest window of at least the height of
        // their small letters: far wider than the space between two words of one caption.
        const auto gap = static_cast<float>(inks[i].box.getX() - inks[i - 1].box.getRight()) * smallest.sx;
        const auto smallLetters = static_cast<float>(inks[i].smallLetterHeight) * smallest.sy;
        RecordProperty(std::string(captions[i - 1].text) + " / " + captions[i].text, juce::String(gap, 1).toStdString());
        EXPECT_GE(gap, smallLetters) << gap << " against " << smallLetters;
    }
}

// ---- the rule a row of captions is set by, with made-up widths ------------------------------

// A face whose every letter is `letterWidth` of the height wide.
std::function<float(const pictures::Caption&)> evenFace(Skin skin, float letterWidth)
{
    return [skin, letterWidth](const pictures::Caption& caption) {
        return letterWidth * pictures::captionFontHeight(skin, caption.row) * static_cast<float>(std::strlen(caption.text));
    };
}

TEST_P(PictureOfSkin, AKnobRowIsShrunkAsAWholeUntilTheClosestNeighboursKeepTheirGap)
{
    const auto skin = GetParam();
    constexpr float letterWidth = 0.5f;
    const auto width = evenFace(skin, letterWidth);
    const auto scale = pictures::rowScale(skin, pictures::CaptionRow::knobs, width);
    ASSERT_GT(scale, 0.0f);
    ASSERT_LT(scale, 1.0f);

    // Set at that scale, every pair of neighbours keeps the gap, and the closest pair just so.
    const auto height = pictures::captionFontHeight(skin, pictures::CaptionRow::knobs) * scale;
    const auto& captions = pictures::captionsFor(skin);
    float closest = 1.0e9f;
    for (size_t i = 1; i < captions.size(); ++i)
        if (captions[i].row == pictures::CaptionRow::knobs && captions[i - 1].row == pictures::CaptionRow::knobs)
        {
            const auto between = toRect(captions[i].area).getCentreX() - toRect(captions[i - 1].area).getCentreX();
            const auto gap = between - scale * (width(captions[i]) + width(captions[i - 1])) / 2.0f;
            EXPECT_GE(gap, pictures::knobCaptionGap * height - 1.0e-3f) << captions[i].text;
            closest = std::min(closest, gap);
        }
    EXPECT_NEAR(closest, pictures::knobCaptionGap * height, 1.0e-3f);

    // A face narrow enough leaves the row at its full size.
    EXPECT_EQ(pictures::rowScale(skin, pictures::CaptionRow::knobs, evenFace(skin, 0.05f)), 1.0f);
}

TEST_P(PictureOfSkin, ACaptionTooWideForItsAreaShrinksItsRowRatherThanBeingSqueezed)
{
    const auto skin = GetParam();
    // "Velocity Sensitivity", 20 letters, is the widest under the sliders.
    constexpr float letterWidth = 1.0f;
    const auto width = evenFace(skin, letterWidth);
    const auto scale = pictures::rowScale(skin, pictures::CaptionRow::sliders, width);
    for (const auto& caption : pictures::captionsFor(skin))
    {
        if (caption.row != pictures::CaptionRow::sliders)
            continue;
        const auto room = caption.area.width - 2.0f * pictures::captionAreaMargin;
        EXPECT_LE(scale * width(caption), room + 1.0e-3f) << caption.text;
        // The widest fills its room exactly; the row is no smaller than it needs to be.
        if (juce::String(caption.text) == "Velocity Sensitivity")
            EXPECT_NEAR(scale * width(caption), room, 1.0e-3f);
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
