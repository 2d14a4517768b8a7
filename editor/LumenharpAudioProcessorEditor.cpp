#include "editor/LumenharpAudioProcessorEditor.h"

#include "editor/BarLights.h"
#include "editor/EditorImages.h"
#include "editor/FactoryPresets.h"
#include "editor/Palette.h"
#include "parameters/Parameters.h"

#include <utility>

namespace
{
using lumenharp::palette::SkinColour;

// About 30 frames a second: smooth enough for the bars' lights and the read-outs.
constexpr int timerPeriodMilliseconds = 33;
// A resize is written once the window has kept its size for 15 ticks (about half a second), so
// that dragging the corner does not write the settings file on every step.
constexpr int windowSizeSaveDelayTicks = 15;

// The value bubbles of all sliders vanish 2 s after the mouse leaves.
constexpr int popupHoverTimeoutMilliseconds = 2000;

// The knobs turn through three quarters of a circle, from lower left (1.25 pi) clockwise to
// lower right (2.75 pi); a 180-pixel drag covers the whole range.
constexpr float rotaryStartAngle = juce::MathConstants<float>::pi * 1.25f;
constexpr float rotaryEndAngle = juce::MathConstants<float>::pi * 2.75f;
constexpr int rotaryDragSensitivityPixels = 180;
// Parameters other than the delay time read to a thousandth, the delay time in whole milliseconds.
constexpr int knobDecimalPlaces = 3;
constexpr const char* delayTimeSuffix = " ms";

// Bold 13-pixel lettering for the preset caption, which the picture prints and so stays hidden.
constexpr float presetLabelFontHeight = 13.0f;

// The colours of the editor's own controls, which take precedence over the look-and-feel's.
namespace controlColours
{
const SkinColour readOutText { 0xFFF0EFFFu, 0xFFECDEC3u };
const SkinColour readOutBackground { 0xFF08071Fu, 0xFF261D15u };
const SkinColour readOutOutline { 0xE07E4BFFu, 0xB8CDAE70u };
const SkinColour presetText { 0xFFF0EFFFu, 0xFFECDEC3u };
const SkinColour presetBackground { 0xFF0A082Au, 0xFF2A261Fu };
const SkinColour presetOutline { 0xE67E4BFFu, 0xB8CDAE70u };
} // namespace controlColours

// On for any of the 16 channels: the host may play the bars on any of them. Reads the per-note
// bits without the keyboard state's lock; a race shows the old or the new value until the next
// tick.
bool noteIsSounding(const juce::MidiKeyboardState& keyboard, int note)
{
    constexpr int allChannels = 0xFFFF;
    return note >= 0 && note <= 127 && keyboard.isNoteOnForChannels(allChannels, note);
}

void setThreeDecimals(juce::Label& label, const juce::Slider& slider)
{
    // A read-out being typed into keeps the user's text until Return or Escape.
    if (label.isBeingEdited())
        return;
    label.setText(juce::String(slider.getValue(), knobDecimalPlaces), juce::dontSendNotification);
}
static_assert(LumenharpAudioProcessorEditor::rootNotes.size() <= 16, "one bit per bar in a 16-bit set");
} // namespace

LumenharpAudioProcessorEditor::LumenharpAudioProcessorEditor(LumenharpAudioProcessor& instrument)
    : juce::AudioProcessorEditor(instrument), processorRef(instrument)
{
    namespace settings = lumenharp::skinsettings;

    // One read serves the skin and the size.
    const auto saved = settings::readSettings();
    defaultSkin = saved.defaultSkin;
    setSkin(saved.defaultSkin);

    setLookAndFeel(&lookAndFeel);
    setOpaque(true);

    // The host may resize the window and a resize corner is shown; width and height change
    // independently and the layout scales each on its own.
    setResizable(true, true);
    setResizeLimits(settings::minimumWidth, settings::minimumHeight, settings::maximumWidth, settings::maximumHeight);

    setSize(saved.windowWidth, saved.windowHeight);
    savedWidth = pendingWidth = saved.windowWidth;
    savedHeight = pendingHeight = saved.windowHeight;

    cosmicLogo = lumenharp::images::load(lumenharp::images::cosmicLogo);
    woodenLogo = lumenharp::images::load(lumenharp::images::woodenLogo);
    cosmicBackground = lumenharp::images::load(lumenharp::images::cosmicBackground);
    woodenBackground = lumenharp::images::load(lumenharp::images::woodenBackground);

    presetLabel.setText("PRESET", juce::dontSendNotification);
    presetLabel.setFont(juce::Font(presetLabelFontHeight, juce::Font::bold));
    addAndMakeVisible(presetLabel);

    presetBox.addItemList(lumenharp::presets::names(), 1);
    presetBox.setJustificationType(juce::Justification::centredLeft);
    presetBox.setSelectedId(lumenharp::presets::selectorIdFor(processorRef.factoryPresetIndex.load()),
                            juce::dontSendNotification);
    followedPresetId = presetBox.getSelectedId();
    presetBox.onChange = [this] {
        const auto selectedId = presetBox.getSelectedId();
        if (selectedId < 1)
            return;
        if (selectedId >= firstUserPresetItemId)
        {
            loadUserPreset(shownUserPreset());
            return;
        }
        lumenharp::presets::apply(selectedId - 1, processorRef.apvts, processorRef.factoryPresetIndex);
    };
    addAndMakeVisible(presetBox);

    const auto table = controls();
    for (size_t i = 0; i < table.size(); ++i)
    {
        auto& [slider, label, attachment] = table[i];
        if (i >= firstKnob)
        {
            configureRotary(slider, label, lumenharp::parameters::table[i].displayName);
            continue;
        }
        slider.setSliderStyle(juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        slider.setPopupDisplayEnabled(true, false, this, popupHoverTimeoutMilliseconds);
        addAndMakeVisible(slider);
        addAndMakeVisible(label);
    }

    delayTimeSlider.setNumDecimalPlacesToDisplay(0);
    delayTimeSlider.setTextValueSuffix(delayTimeSuffix);

    // From here on each slider shows and edits its parameter.
    for (size_t i = 0; i < table.size(); ++i)
        table[i].attachment = std::make_unique<SliderAttachment>(processorRef.apvts, lumenharp::parameters::table[i].identifier,
                                                                 table[i].slider);

    // Their captions are in the background picture; they stay children with empty bounds.
    presetLabel.setVisible(false);
    velocitySensitivityLabel.setVisible(false);
    dynamicsLabel.setVisible(false);

    // Clicks on a read-out fall through to the editor, as if the label were not there.
    for (size_t i = firstKnob; i < table.size(); ++i)
    {
        auto& readOut = table[i].label;
        readOut.setVisible(true);
        readOut.setInterceptsMouseClicks(false, false);
        readOut.setOpaque(true);
    }

    nameControls();
    setUpContextMenus();
    setUpUserPresets();
    addAccessiblePlaces();
    setUpStandalonePlaying();

    refreshThemeColours();
    updateValueLabels();

    initialised = true;
    savedWidth = pendingWidth = getWidth();
    savedHeight = pendingHeight = getHeight();

    startTimer(timerPeriodMilliseconds);
}

LumenharpAudioProcessorEditor::~LumenharpAudioProcessorEditor()
{
    // A window closed while a bar is held must not leave its note sounding.
    release({ heldNote, pressStartedOnLogo, nullptr });
    for (auto& pointer : otherPointers)
        release({ pointer.heldNote, pointer.pressStartedOnLogo, &pointer });
    for (auto& bar : accessibleBars)
        if (bar != nullptr)
            bar->letGo();
    stopStandalonePlaying();

    if (windowSizeSavePending)
        lumenharp::skinsettings::writeWindowSize(pendingWidth, pendingHeight);
    setLookAndFeel(nullptr);
}

void LumenharpAudioProcessorEditor::configureRotary(juce::Slider& slider, juce::Label& label, const juce::String&)
{
    slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRotaryParameters(rotaryStartAngle, rotaryEndAngle, true);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    slider.setNumDecimalPlacesToDisplay(knobDecimalPlaces);
    slider.setMouseDragSensitivity(rotaryDragSensitivityPixels);
    slider.setPopupDisplayEnabled(true, true, this, popupHoverTimeoutMilliseconds);
    addAndMakeVisible(slider);

    label.setText({}, juce::dontSendNotification);
    label.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(label);
}

void LumenharpAudioProcessorEditor::resized()
{
    namespace layout = lumenharp::layout;

    const auto& canvas = layout::forSkin(currentSkin);
    const auto scale = layout::scaleFor(canvas, getWidth(), getHeight());

    const auto placeLabel = [scale](juce::Label& label, float x, float y, float width, float height) {
        label.setBounds(layout::toBounds({ x, y, width, height }, scale));
        label.setFont(juce::Font(layout::readOutFontHeight(scale), juce::Font::plain));
    };

    headerArea = layout::toWindow(canvas.header, scale);
    performancePanelArea = layout::toWindow(canvas.performancePanel, scale);
    tonePanelArea = layout::toWindow(canvas.tonePanel, scale);
    ambiencePanelArea = layout::toWindow(canvas.ambiencePanel, scale);
    barArea = layout::toWindow(canvas.barPlate, scale);
    logoArea = layout::toWindow(canvas.logo, scale);
    subtitleArea = layout::toWindow(canvas.subtitle, scale);
    malletArea = layout::toWindow(canvas.mallet, scale);

    presetBox.setBounds(layout::toBounds(canvas.presetBox, scale));
    velocitySensitivitySlider.setBounds(layout::toBounds(canvas.velocitySensitivitySlider, scale));
    dynamicsSlider.setBounds(layout::toBounds(canvas.dynamicsSlider, scale));

    const auto table = controls();
    for (size_t k = 0; k < canvas.knobs.size(); ++k)
        table[firstKnob + k].slider.setBounds(layout::toBounds(canvas.knobs[k], scale));
    for (size_t k = 0; k < canvas.readOuts.size(); ++k)
    {
        const auto& r = canvas.readOuts[k];
        placeLabel(table[firstKnob + k].label, r.x, r.y, r.width, r.height);
    }

    for (size_t i = 0; i < barAreas.size(); ++i)
        barAreas[i] = layout::toWindow(canvas.bars[i], scale);

    placeAccessiblePlaces();

    presetLabel.setBounds({});
    velocitySensitivityLabel.setBounds({});
    dynamicsLabel.setBounds({});
    placeStandaloneStatus(scale);

    if (! initialised)
        return;

    if (getWidth() != savedWidth || getHeight() != savedHeight)
    {
        pendingWidth = getWidth();
        pendingHeight = getHeight();
        windowSizeSavePending = true;
        windowSizeSaveCountdown = windowSizeSaveDelayTicks;
    }
    else
    {
        // Back at the size the settings file already holds: an earlier size still waiting would
        // make the next window open at a size the user has left.
        windowSizeSavePending = false;
    }
}

bool LumenharpAudioProcessorEditor::isBarSounding(int barIndex) const
{
    const bool sounding = noteIsSounding(processorRef.keyboardState, rootNotes[static_cast<size_t>(barIndex)]);
    (sounding ? paintedLitBars : paintedUnlitBars) |= static_cast<std::uint16_t>(1u << barIndex);
    return sounding;
}

std::uint16_t LumenharpAudioProcessorEditor::litBars() const
{
    std::uint16_t lit = 0;
    for (size_t i = 0; i < rootNotes.size(); ++i)
        if (noteIsSounding(processorRef.keyboardState, rootNotes[i]))
            lit = static_cast<std::uint16_t>(lit | (1u << i));
    return lit;
}

void LumenharpAudioProcessorEditor::repaintChangedBars()
{
    const auto lit = litBars();
    // Bars whose light changed since the last tick, and bars that a paint in between caught in a
    // state that has already passed (a note shorter than a tick while the window was redrawn).
    const auto stale = static_cast<std::uint16_t>((paintedLitBars & ~lit) | (paintedUnlitBars & lit));
    const auto changed = static_cast<std::uint16_t>((lit ^ shownLitBars) | stale);
    shownLitBars = lit;
    paintedLitBars = paintedUnlitBars = 0;

    if (changed == 0)
        return;

    // Without its picture the skin is drawn in full, bars, clouds and all.
    const auto& picture = currentSkin == Skin::wooden ? woodenBackground : cosmicBackground;
    if (! picture.isValid())
        repaint(lumenharp::barlights::drawnBandToRepaint(barAreas, changed, getLocalBounds()));
    else
        repaint(lumenharp::barlights::areaToRepaint(barAreas, changed, lit));
}

void LumenharpAudioProcessorEditor::timerCallback()
{
    const auto shownId = lumenharp::presets::selectorIdFor(processorRef.factoryPresetIndex.load());
    // Followed when the processor's preset changes (a restored state, a choice applied), but
    // never over a choice the selector has taken and is about to report: it reports choices
    // asynchronously, and a tick in between would otherwise undo them.
    if (shownId != followedPresetId)
    {
        followedPresetId = shownId;
        if (presetBox.getSelectedId() != shownId)
            presetBox.setSelectedId(shownId, juce::dontSendNotification);
    }

    if (windowSizeSavePending)
    {
        const auto ticksLeft = windowSizeSaveCountdown--;
        if (ticksLeft <= 1)
        {
            lumenharp::skinsettings::writeWindowSize(pendingWidth, pendingHeight);
            savedWidth = pendingWidth;
            savedHeight = pendingHeight;
            windowSizeSavePending = false;
        }
    }

    updateValueLabels();
    presetBox.setEdited(shownPresetIsEdited());
    // The framework's wheel gives way to the fine one while Shift is held.
    const auto shiftDown = juce::ComponentPeer::getCurrentModifiersRealtime().isShiftDown();
    for (auto& control : fineControls)
        if (control != nullptr)
            control->followShift(shiftDown);
    refreshStandalonePlaying();
    // The controls repaint themselves when their values change; the window itself only where a
    // bar's light changed.
    repaintChangedBars();
}

void LumenharpAudioProcessorEditor::updateValueLabels()
{
    setThreeDecimals(timbreLabel, timbreSlider);
    setThreeDecimals(brightnessLabel, brightnessSlider);
    setThreeDecimals(malletHardnessLabel, malletHardnessSlider);
    setThreeDecimals(dampingLabel, dampingSlider);
    setThreeDecimals(reverbMixLabel, reverbMixSlider);

    // Halves go to the even neighbour, as the framework's rounding does.
    const auto milliseconds = juce::roundToInt(delayTimeSlider.getValue());
    if (! delayTimeLabel.isBeingEdited())
        delayTimeLabel.setText(juce::String(milliseconds) + delayTimeSuffix, juce::dontSendNotification);

    setThreeDecimals(stereoSpreadLabel, stereoSpreadSlider);
}

void LumenharpAudioProcessorEditor::refreshThemeColours()
{
    const auto table = controls();
    for (size_t i = firstKnob; i < table.size(); ++i)
    {
        auto& readOut = table[i].label;
        readOut.setColour(juce::Label::textColourId, controlColours::readOutText.in(currentSkin));
        readOut.setColour(juce::Label::backgroundColourId, controlColours::readOutBackground.in(currentSkin));
        readOut.setColour(juce::Label::outlineColourId, controlColours::readOutOutline.in(currentSkin));
    }

    presetBox.setColour(juce::ComboBox::textColourId, controlColours::presetText.in(currentSkin));
    presetBox.setColour(juce::ComboBox::backgroundColourId, controlColours::presetBackground.in(currentSkin));
    presetBox.setColour(juce::ComboBox::outlineColourId, controlColours::presetOutline.in(currentSkin));

    updateValueLabels();
    sendLookAndFeelChange();
    repaint();
}

std::array<LumenharpAudioProcessorEditor::Control, lumenharp::parameters::numParameters>
LumenharpAudioProcessorEditor::controls()
{
    static_assert(firstKnob + lumenharp::layout::numKnobs == lumenharp::parameters::numParameters,
                  "two horizontal sliders, then one knob per remaining parameter");
    return { {
        { velocitySensitivitySlider, velocitySensitivityLabel, velocitySensitivityAttachment },
        { dynamicsSlider, dynamicsLabel, dynamicsAttachment },
        { timbreSlider, timbreLabel, timbreAttachment },
        { brightnessSlider, brightnessLabel, brightnessAttachment },
        { malletHardnessSlider, malletHardnessLabel, malletHardnessAttachment },
        { dampingSlider, dampingLabel, dampingAttachment },
        { reverbMixSlider, reverbMixLabel, reverbMixAttachment },
        { delayTimeSlider, delayTimeLabel, delayTimeAttachment },
        { stereoSpreadSlider, stereoSpreadLabel, stereoSpreadAttachment },
    } };
}

void LumenharpAudioProcessorEditor::setSkin(Skin skin)
{
    currentSkin = skin;
    lookAndFeel.skin = skin;
    lookAndFeel.applyColours();
    if (standaloneStatus != nullptr)
        standaloneStatus->setSkin(skin);
    // The two skins have different canvases.
    resized();
    refreshThemeColours();
}
