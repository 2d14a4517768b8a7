#include "editor/LumenharpAudioProcessorEditor.h"

#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
using Editor = LumenharpAudioProcessorEditor;

// The application-data folder lies below $HOME on Linux; both it and XDG_CONFIG_HOME point into a
// fresh folder so that the user's own settings are never read or written.
class EditorSnapshot : public testing::TestWithParam<Skin>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lumenharp::skinsettings::skinSettingsFile().isAChildOf(home));

        const auto settings = lumenharp::skinsettings::skinSettingsFile();
        ASSERT_TRUE(settings.getParentDirectory().createDirectory());
        ASSERT_TRUE(settings.replaceWithText("<LumenharpUI defaultSkin=\"" + lumenharp::skins::name(GetParam()) + "\"/>"));
    }

    // The whole window as the user sees it, also kept as a PNG for a person to look at.
    juce::Image render(Editor& editor) const
    {
        auto image = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
        const auto* folder = std::getenv("LUMENHARP_TEST_OUTPUT_DIR");
        const juce::File outputFolder(folder != nullptr && *folder != 0 ? folder : "/tmp");
        outputFolder.createDirectory();
        const auto file = outputFolder.getChildFile("editor-" + lumenharp::skins::name(GetParam()) + ".png");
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

TEST_P(EditorSnapshot, WindowShowsTheSkinsBackdropWithLegibleReadOutsAndVisibleControls)
{
    Editor editor(processor);
    ASSERT_EQ(editor.getBounds(), juce::Rectangle<int>(0, 0, 1280, 768));
    editor.timerCallback();
    const auto image = render(editor);
    ASSERT_EQ(image.getBounds(), editor.getLocalBounds());

    // The backdrop near the bottom left corner, away from every control: night blue in the cosmic
    // skin, brown wood in the wooden.
    const auto backdrop = image.getPixelAt(4, editor.getHeight() - 28);
    EXPECT_EQ(backdrop.getAlpha(), 255);
    if (GetParam() == Skin::cosmic)
    {
        EXPECT_GT(backdrop.getBlue(), backdrop.getRed());
    }
    else
    {
        EXPECT_GT(backdrop.getRed(), backdrop.getBlue());
    }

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

INSTANTIATE_TEST_SUITE_P(EditorSnapshot, EditorSnapshot, testing::Values(Skin::cosmic, Skin::wooden),
                         [](const testing::TestParamInfo<Skin>& skin) {
                             return lumenharp::skins::name(skin.param).toStdString();
                         });
} // namespace
