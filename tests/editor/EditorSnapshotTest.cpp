#include "editor/LumenharpAudioProcessorEditor.h"

#include "editor/StretchedPicture.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{
using Editor = LumenharpAudioProcessorEditor;

// The smallest, the usual and the largest window.
struct WindowSize
{
    int width;
    int height;
};
constexpr WindowSize usualSize { 1280, 768 };
constexpr WindowSize windowSizes[] { { 960, 570 }, usualSize, { 1600, 960 } };

// The application-data folder lies below $HOME on Linux; both it and XDG_CONFIG_HOME point into a
// fresh folder so that the user's own settings are never read or written.
class EditorSnapshot : public testing::TestWithParam<std::tuple<Skin, WindowSize>>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lumenharp::skinsettings::skinSettingsFile().isAChildOf(home));

        const auto settings = lumenharp::skinsettings::skinSettingsFile();
        ASSERT_TRUE(settings.getParentDirectory().createDirectory());
        ASSERT_TRUE(settings.replaceWithText("<LumenharpUI defaultSkin=\"" + lumenharp::skins::name(skin()) + "\" windowWidth=\""
                                             + juce::String(size().width) + "\" windowHeight=\"" + juce::String(size().height)
                                             + "\"/>"));
    }

    static Skin skin() { return std::get<0>(GetParam()); }
    static WindowSize size() { return std::get<1>(GetParam()); }

    // "editor-cosmic.png" for the usual size, "editor-cosmic-960x570.png" for the others.
    static juce::String fileName()
    {
        const auto usual = size().width == usualSize.width && size().height == usualSize.height;
        return "editor-" + lumenharp::skins::name(skin())
               + (usual ? juce::String() : "-" + juce::String(size().width) + "x" + juce::String(size().height)) + ".png";
    }

    // The whole window as the user sees it, also kept as a PNG for a person to look at.
    juce::Image render(Editor& editor) const
    {
        auto image = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
        const auto* folder = std::getenv("LUMENHARP_TEST_OUTPUT_DIR");
        const juce::File outputFolder(folder != nullptr && *folder != 0 ? folder : "/tmp");
        outputFolder.createDirectory();
        const auto file = outputFolder.getChildFile(fileName());
        file.deleteFile();
        if (auto stream = file.createOutputStream())
            juce::PNGImageFormat().writeImageToStream(image, *stream);
        return image;
    }

    LumenharpAudioProcessor processor;
    lumenharp::testing::TemporaryHome temporaryHome;
    juce::File home = temporaryHome.folder();

};

// Pixels of `area` that stand out from `background` by more than a faint shade.
int pixelsDifferingFrom(const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    // Summed over red, green and blue (0 to 255 each), 40 is a step the eye sees at once.
    constexpr int noticeableStep = 40;
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            const auto difference = std::abs(pixel.getRed() - background.getRed())
                                    + std::abs(pixel.getGreen() - background.getGreen())
                                    + std::abs(pixel.getBlue() - background.getBlue());
            if (difference > noticeableStep)
                ++count;
        }
    return count;
}

TEST_P(EditorSnapshot, WindowShowsTheSkinsPictureWithTheSubtitleLegibleReadOutsAndVisibleControls)
{
    Editor editor(processor);
    // The host shows the window, so that hit tests see the children.
    editor.setVisible(true);
    ASSERT_EQ(editor.getBounds(), juce::Rectangle<int>(0, 0, size().width, size().height));
    editor.timerCallback();
    const auto image = render(editor);
    ASSERT_EQ(image.getBounds(), editor.getLocalBounds());

    // Everywhere no control covers it, the window shows the skin's picture stretched to the
    // window, exactly, and the subtitle plate over it.
    const auto& picture = skin() == Skin::wooden ? editor.woodenBackground : editor.cosmicBackground;
    ASSERT_TRUE(picture.isValid());
    juce::Image pictureAlone(juce::Image::ARGB, image.getWidth(), image.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g(pictureAlone);
        lumenharp::painting::drawStretchedPicture(g, picture, image.getWidth(), image.getHeight());
    }
    const auto plate = editor.subtitleArea.expanded(11.0f, 8.0f).getSmallestIntegerContainer();
    int compared = 0;
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
        {
            const juce::Point<int> point { x, y };
            const auto children = editor.getChildren();
            // The bars and the logo as a screen reader meets them lie over their pictures but
            // draw nothing.
            const auto covered = std::any_of(children.begin(), children.end(), [point](const juce::Component* child) {
                const bool drawsNothing = dynamic_cast<const lumenharp::accessibility::AccessibleBar*>(child) != nullptr
                                          || dynamic_cast<const lumenharp::accessibility::AccessibleLogo*>(child) != nullptr;
                return child->isVisible() && ! drawsNothing && child->getBounds().contains(point);
            });
            if (plate.contains(point) || covered)
                continue;
            ++compared;
            ASSERT_EQ(image.getPixelAt(x, y), pictureAlone.getPixelAt(x, y)) << point.toString();
        }
    EXPECT_GT(compared, image.getWidth() * image.getHeight() / 9 / 2);
    // On the plate, the subtitle's lettering stands out from the plate's dark fill.
    const auto backdrop = image.getPixelAt(plate.getX() + 3, plate.getY() + 3);
    EXPECT_GT(pixelsDifferingFrom(image, editor.subtitleArea.toNearestInt(), backdrop), 100);

    for (const auto* readOut : { &editor.timbreLabel, &editor.brightnessLabel, &editor.malletHardnessLabel,
                                 &editor.dampingLabel, &editor.reverbMixLabel, &editor.delayTimeLabel,
                                 &editor.stereoSpreadLabel })
    {
        SCOPED_TRACE(readOut->getText());
        const auto bounds = readOut->getBounds();
        const auto fill = readOut->findColour(juce::Label::backgroundColourId);
        // Filled with its own background colour just inside its outline...
        EXPECT_EQ(image.getPixelAt(bounds.getX() + 3, bounds.getY() + 3), fill);
        // ...with its value written across the middle (the central three fifths of its width and
        // half of its height): a few dozen pixels of lettering at least.
        const auto textBand = bounds.reduced(bounds.getWidth() / 5, bounds.getHeight() / 4);
        constexpr int minimumLetteringPixels = 20;
        EXPECT_GT(pixelsDifferingFrom(image, textBand, fill), minimumLetteringPixels);
    }

    // Knobs, sliders and the selector are drawn over the backdrop, covering a tenth of their
    // bounds at least (thin slider tracks and thumbs among them).
    for (const auto* control : std::initializer_list<const juce::Component*> {
             &editor.presetBox, &editor.velocitySensitivitySlider, &editor.dynamicsSlider, &editor.timbreSlider,
             &editor.delayTimeSlider, &editor.stereoSpreadSlider })
    {
        const auto bounds = control->getBounds();
        EXPECT_GT(pixelsDifferingFrom(image, bounds, backdrop), bounds.getWidth() * bounds.getHeight() / 10);
    }
}

INSTANTIATE_TEST_SUITE_P(EditorSnapshot, EditorSnapshot,
                         testing::Combine(testing::Values(Skin::cosmic, Skin::wooden), testing::ValuesIn(windowSizes)),
                         [](const testing::TestParamInfo<std::tuple<Skin, WindowSize>>& info) {
                             const auto size = std::get<1>(info.param);
                             return (lumenharp::skins::name(std::get<0>(info.param)) + "_" + juce::String(size.width)
                                     + "x" + juce::String(size.height))
                                 .toStdString();
                         });
} // namespace
