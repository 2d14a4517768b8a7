#pragma once

#include "editor/EditorLayout.h"
#include "editor/LumenharpLookAndFeel.h"
#include "editor/Skin.h"
#include "editor/SkinSettings.h"
#include "editor/StretchedPicture.h"
#include "engine/LumenharpAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The plug-in window: a preset selector, two horizontal sliders and seven knobs with value
// read-outs over the skin's background picture, and the 13 playable bars. Lives on the message
// thread; reaches only the processor's apvts, keyboardState and factoryPresetIndex.
class LumenharpAudioProcessorEditor final : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    explicit LumenharpAudioProcessorEditor(LumenharpAudioProcessor& instrument);
    // Writes a window size that is still waiting to be saved.
    ~LumenharpAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Every 33 ms: keeps the selector on the processor's preset, saves a settled window size,
    // refreshes the read-outs and repaints the window, which lights the bars of sounding notes.
    void timerCallback() override;

    // Whether bar barIndex (0 to 12) is sounding: its note is on for any channel in the keyboard
    // state, struck by the mouse or played by the host. Reads the per-note bits without the
    // keyboard state's lock; a race shows the old or the new value until the next tick.
    bool isBarSounding(int barIndex) const;

    // ---- painting (editor/EditorPainting.cpp) ----
    // One titled panel in the current skin.
    void drawPanel(juce::Graphics& g, juce::Rectangle<float> panel, const juce::String& title) const;
    // A reproducible scatter of small stars; see lumenharp::painting::drawStarField.
    void drawStarField(juce::Graphics& g, juce::Rectangle<float> area, int seed, int count, float brightness) const;
    // Bar `index` (0 to 12) in full, lit or not: the drawn mode's bars.
    void drawCosmicBar(juce::Graphics& g, juce::Rectangle<float> bar, unsigned long index, bool lit) const;
    void drawWoodenBar(juce::Graphics& g, juce::Rectangle<float> bar, unsigned long index, bool lit) const;
    // The current skin's picture stretched to the window, one copy per skin, remade only when the
    // window's size changes.
    std::array<lumenharp::painting::StretchedPicture, 2> stretchedBackgrounds;
    // ---- end of painting ----

    // Writes the seven knobs' values into their read-outs.
    void updateValueLabels();
    // Colours the read-outs and the selector for the current skin and repaints everything.
    void refreshThemeColours();

    // The per-user settings file and its older location.
    static juce::File skinSettingsFile();
    static juce::File legacySkinSettingsFile();
    // Stores a window size in the settings file, limited to the window's size range.
    static void writeSavedWindowSize(int width, int height);

    // The bars' notes and labels, left to right: the recorded bars, a G-major scale from middle C.
    static constexpr std::array<int, lumenharp::layout::numBars> rootNotes =
        lumenharp::recordedBarsColumn(&lumenharp::RecordedBar::rootNote);
    static constexpr std::array<const char*, lumenharp::layout::numBars> noteLabels =
        lumenharp::recordedBarsColumn(&lumenharp::RecordedBar::name);

    // The window's state is public so that tests can look at it as the user sees it.
    LumenharpAudioProcessor& processorRef;
    LumenharpLookAndFeel lookAndFeel;
    // The skin shown now; lookAndFeel.skin is always set together with it.
    Skin currentSkin = Skin::cosmic;
    // The skin stored as the default in the settings file.
    Skin defaultSkin = Skin::cosmic;

    juce::Image cosmicLogo;
    juce::Image woodenLogo;
    juce::Image cosmicBackground;
    juce::Image woodenBackground;

    juce::ComboBox presetBox;
    // The captions are part of the background picture, so this label stays hidden.
    juce::Label presetLabel;

    juce::Slider velocitySensitivitySlider;
    juce::Slider dynamicsSlider;
    juce::Slider timbreSlider;
    juce::Slider brightnessSlider;
    juce::Slider malletHardnessSlider;
    juce::Slider dampingSlider;
    juce::Slider reverbMixSlider;
    juce::Slider delayTimeSlider;
    juce::Slider stereoSpreadSlider;

    // The two linear sliders' labels stay hidden; the seven knobs' labels show their values.
    juce::Label velocitySensitivityLabel;
    juce::Label dynamicsLabel;
    juce::Label timbreLabel;
    juce::Label brightnessLabel;
    juce::Label malletHardnessLabel;
    juce::Label dampingLabel;
    juce::Label reverbMixLabel;
    juce::Label delayTimeLabel;
    juce::Label stereoSpreadLabel;

    // Declared after the sliders so that they are destroyed before them.
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    std::unique_ptr<SliderAttachment> velocitySensitivityAttachment;
    std::unique_ptr<SliderAttachment> dynamicsAttachment;
    std::unique_ptr<SliderAttachment> timbreAttachment;
    std::unique_ptr<SliderAttachment> brightnessAttachment;
    std::unique_ptr<SliderAttachment> malletHardnessAttachment;
    std::unique_ptr<SliderAttachment> dampingAttachment;
    std::unique_ptr<SliderAttachment> reverbMixAttachment;
    std::unique_ptr<SliderAttachment> delayTimeAttachment;
    std::unique_ptr<SliderAttachment> stereoSpreadAttachment;

    // Painted areas in window pixels, set by resized().
    juce::Rectangle<float> headerArea;
    juce::Rectangle<float> logoArea;
    juce::Rectangle<float> performancePanelArea;
    juce::Rectangle<float> tonePanelArea;
    juce::Rectangle<float> ambiencePanelArea;
    juce::Rectangle<float> malletArea;
    juce::Rectangle<float> barArea;
    juce::Rectangle<float> subtitleArea;
    std::array<juce::Rectangle<float>, lumenharp::layout::numBars> barAreas;

    // The note the mouse holds down, or -1.
    int heldNote = -1;
    bool pressStartedOnLogo = false;

    // False while the constructor sizes the window, so that no size set then is ever saved.
    bool initialised = false;
    // A resize waits windowSizeSaveCountdown more ticks before pendingWidth x pendingHeight is
    // written; savedWidth x savedHeight is what the settings file holds.
    bool windowSizeSavePending = false;
    int windowSizeSaveCountdown = 0;
    int pendingWidth = lumenharp::skinsettings::defaultWidth;
    int pendingHeight = lumenharp::skinsettings::defaultHeight;
    int savedWidth = lumenharp::skinsettings::defaultWidth;
    int savedHeight = lumenharp::skinsettings::defaultHeight;

private:
    // Turns the slider into a knob and the label into its read-out. The caption is printed on
    // the background picture, not drawn here.
    void configureRotary(juce::Slider& slider, juce::Label& label, const juce::String& caption);
    // The seven knobs and their read-outs, in the same order as the layout's tables.
    std::array<juce::Slider*, lumenharp::layout::numKnobs> knobSliders();
    std::array<juce::Label*, lumenharp::layout::numKnobs> readOutLabels();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LumenharpAudioProcessorEditor)
};
