#pragma once

#include "editor/AccessibleBars.h"
#include "editor/ComputerKeyboard.h"
#include "editor/EditorLayout.h"
#include "editor/FineControl.h"
#include "editor/KeyboardFocus.h"
#include "editor/LumenharpLookAndFeel.h"
#include "editor/MouseStrike.h"
#include "editor/PopupTraces.h"
#include "editor/PresetSelector.h"
#include "editor/ReadOut.h"
#include "editor/Skin.h"
#include "editor/SkinSettings.h"
#include "editor/StandaloneOptions.h"
#include "editor/StandaloneStatus.h"
#include "editor/StretchedPicture.h"
#include "plugin/LumenharpAudioProcessor.h"
#include "parameters/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// The plug-in window: a preset selector, two horizontal sliders and seven knobs with value
// read-outs over the skin's background picture, and the 13 playable bars. Lives on the message
// thread; reaches the processor's apvts, keyboardState and factoryPresetIndex, and the synthesiser's
// playing options, which its logo menu sets.
class LumenharpAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                            public juce::Timer,
                                            public juce::TooltipClient
{
public:
    explicit LumenharpAudioProcessorEditor(LumenharpAudioProcessor& instrument);
    // Ends every note a pointer still holds and writes a window size still waiting to be saved.
    ~LumenharpAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Every 33 ms: keeps the selector on the processor's preset, saves a settled window size,
    // refreshes the read-outs and repaints the bars whose light changed since the last tick.
    void timerCallback() override;

    // ---- names, tips and keys (editor/EditorNames.cpp) ----
    // The tips of the painted places that are no controls: the logo and the bars.
    juce::String getTooltip() override;
    // The window itself holds the keyboard focus between uses of the controls and consumes no
    // key but Tab and shift-Tab, which move the focus into its controls, and Escape, which takes
    // it back from them.
    bool keyPressed(const juce::KeyPress& key) override;

    // ---- playing the bars and switching skins with a pointer --------------------------------
    // A press strikes the bar under it on channel 1; a drag glides from bar to bar, releasing the
    // note it leaves; the release ends the note. A plain press on the logo switches the skin, a
    // right-click there opens the skin menu. Each pointer (the mouse, a pen, every finger) holds
    // its own note, and every note it strikes gets exactly one note-off.
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // ---- the Standalone application (editor/StandalonePlaying.cpp) ----
    // There the computer keys play the bars too, and a plate in the header says how, or that no
    // audio output is open. In a plug-in the keys stay the host's and no plate is shown.
    bool isStandalone() const;
    // The window's keys are listened to from its top-level component, wherever the focus is.
    void parentHierarchyChanged() override;

    // The note of the bar under a point in the window, or -1: the first of the 13 bars whose
    // rectangle holds it, right and bottom edges excluded.
    int noteAtPosition(juce::Point<int> position) const;

    // Shows `skin` at once: layout, the look-and-feel's colours and the controls' colours.
    void setSkin(Skin skin);

    // Pops up the skin menu at a point in the window; the choice arrives later, asynchronously.
    void showSkinMenu(juce::Point<int> position);
    // The menu's two skin entries, the default skin's ticked.
    juce::PopupMenu createSkinMenu();
    // The whole menu the logo opens: the skin entries, then the playing options' section.
    juce::PopupMenu createLogoMenu();
    // What a choice from the logo's menu does (item 0: dismissed), to a window that may have been
    // closed while the menu was open: a skin entry, or a playing option.
    static void skinMenuChosen(juce::Component::SafePointer<LumenharpAudioProcessorEditor> editor, int itemId);

    // Whether bar barIndex (0 to 12) is sounding: its note is on for any channel in the keyboard
    // state, struck by the mouse or played by the host. Reads the per-note bits without the
    // keyboard state's lock; a race shows the old or the new value until the next tick. Painting
    // asks this, and the answer is noted so that the next tick can put a passing state right.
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

    // The bars' notes and labels, left to right: the recorded bars, a G-major scale from middle C.
    static constexpr std::array<int, lumenharp::layout::numBars> rootNotes =
        lumenharp::recordedBarsColumn(&lumenharp::RecordedBar::rootNote);
    static constexpr std::array<const char*, lumenharp::layout::numBars> noteLabels =
        lumenharp::recordedBarsColumn(&lumenharp::RecordedBar::name);

    // The window's state is public so that tests can look at it as the user sees it.
    LumenharpAudioProcessor& processorRef;
    LumenharpLookAndFeel lookAndFeel;
    // The skin shown now; setSkin sets lookAndFeel.skin together with it.
    Skin currentSkin = Skin::cosmic;
    // The skin stored as the default in the settings file.
    Skin defaultSkin = Skin::cosmic;

    juce::Image cosmicLogo;
    juce::Image woodenLogo;
    juce::Image cosmicBackground;
    juce::Image woodenBackground;

    PresetSelector presetBox;
    // The item id of the processor's preset when the selector last followed it.
    int followedPresetId = 0;
    // The captions are part of the background picture, so this label stays hidden.
    juce::Label presetLabel;

    // ---- the user's own presets (editor/UserPresetMenu.cpp) ----
    // Listed in the selector under item ids from this one on, below the factory presets.
    static constexpr int firstUserPresetItemId = 1001;
    static int userPresetItemId(int index);
    juce::StringArray userPresetNames;
    // The user preset the selector shows, or nothing.
    juce::String shownUserPreset() const;
    // Lists the presets found in their folder again, showing `toShow` when it is one of them.
    void refreshUserPresets(const juce::String& toShow = {});
    // Each tells the user through tellUser what went wrong, and then answers false.
    bool saveUserPreset(const juce::String& name);
    bool loadUserPreset(const juce::String& name);
    bool renameUserPreset(const juce::String& from, const juce::String& to);
    bool deleteUserPreset(const juce::String& name);
    // The parameter values when the shown user preset was chosen or saved.
    std::array<float, lumenharp::parameters::numParameters> userPresetValues {};
    // Whether any parameter stands more than half a step from the shown preset's value.
    bool shownPresetIsEdited() const;
    std::array<float, lumenharp::parameters::numParameters> currentValues() const;
    // A message for the user, in a small window of its own.
    std::function<void(const juce::String& title, const juce::String& message)> tellUser;

    juce::Slider velocitySensitivitySlider;
    juce::Slider dynamicsSlider;
    juce::Slider timbreSlider;
    juce::Slider brightnessSlider;
    juce::Slider malletHardnessSlider;
    juce::Slider dampingSlider;
    juce::Slider reverbMixSlider;
    juce::Slider delayTimeSlider;
    juce::Slider stereoSpreadSlider;

    // The two linear sliders' labels stay hidden; the seven knobs' labels show their values and
    // take typed ones.
    juce::Label velocitySensitivityLabel;
    juce::Label dynamicsLabel;
    ReadOut timbreLabel;
    ReadOut brightnessLabel;
    ReadOut malletHardnessLabel;
    ReadOut dampingLabel;
    ReadOut reverbMixLabel;
    ReadOut delayTimeLabel;
    ReadOut stereoSpreadLabel;
    // Each slider's steps from the keys, its fine drag and wheel, and its own menu, in the
    // order of the parameter table.
    std::array<std::unique_ptr<lumenharp::controls::FineControl>, lumenharp::parameters::numParameters> fineControls;
    // The text field that a horizontal slider's menu opens over it ("Type a value..."): those
    // two have no read-out. Hidden while nobody types.
    ReadOut sliderValueField;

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

    // Tool tips, shown inside the window.
    juce::TooltipWindow tooltipWindow { this };
    // The bars and the logo as a screen reader meets them, laid over their pictures.
    std::array<std::unique_ptr<lumenharp::accessibility::AccessibleBar>, lumenharp::layout::numBars> accessibleBars;
    std::unique_ptr<lumenharp::accessibility::AccessibleLogo> accessibleLogo;
    lumenharp::focus::ClickReturnsFocus clickReturnsFocus { *this };
    ReadOutClicks readOutClicks { *this, { &timbreLabel, &brightnessLabel, &malletHardnessLabel, &dampingLabel,
                                           &reverbMixLabel, &delayTimeLabel, &stereoSpreadLabel } };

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

    // The main pointer's press (the mouse): the note it holds down, or -1, and whether the press
    // began on the logo, which makes its drags play nothing.
    int heldNote = -1;
    bool pressStartedOnLogo = false;
    // Whether a bar has been struck in this window; the bars' tip is shown only until then.
    bool barsPlayedHere = false;

    // Pointers pressed besides the main one (a pen, further fingers), each with its own note.
    struct OtherPointer
    {
        bool pressed = false;
        juce::MouseInputSource::InputSourceType type = juce::MouseInputSource::InputSourceType::touch;
        int index = 0;
        int heldNote = -1;
        bool pressStartedOnLogo = false;
    };
    // Ten fingers; a press beyond them plays nothing.
    static constexpr size_t maxOtherPointers = 10;
    std::array<OtherPointer, maxOtherPointers> otherPointers;

    // The Standalone's key player and header plate, null in a plug-in; for each bar, the note its
    // key holds down, or -1.
    std::unique_ptr<lumenharp::computerkeys::Player> computerKeys;
    std::unique_ptr<lumenharp::standalone::StatusPlate> standaloneStatus;
    // The Standalone window's Options button while this editor is in that window, null elsewhere.
    std::unique_ptr<lumenharp::standalone::OptionsButton> standaloneOptions;
    // The Standalone application's default look-and-feel while this editor lives, null in a plug-in.
    std::unique_ptr<lumenharp::popups::TracelessLookAndFeel> standaloneWindowLook;
    std::array<int, lumenharp::layout::numBars> notesHeldByKeys = noNotesHeld();
    // The screen reader's strikes, bar by bar, held for a moment as a click would be.
    std::array<int, lumenharp::layout::numBars> notesHeldByScreenReader = noNotesHeld();

    // The bars lit at the last tick, one bit per bar, and the answers the lit test gave painting
    // since then: a bar painted in a state that did not last until the next tick is repainted.
    std::uint16_t shownLitBars = 0;
    mutable std::uint16_t paintedLitBars = 0;
    mutable std::uint16_t paintedUnlitBars = 0;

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
    // Each parameter's slider, label and attachment, in the order of the parameter table: the two
    // horizontal sliders first, then the seven knobs in the order of the layout's tables.
    struct Control
    {
        juce::Slider& slider;
        juce::Label& label;
        std::unique_ptr<SliderAttachment>& attachment;
    };
    std::array<Control, lumenharp::parameters::numParameters> controls();
    static constexpr size_t firstKnob = 2;

    // Titles, descriptions, tips and the Tab order of every control; the accessible bars and
    // logo (editor/EditorNames.cpp).
    void nameControls();
    // The right-click menus and the typing that their "Type a value..." opens.
    void setUpContextMenus();
    void setUpUserPresets();
    void typeValueOverSlider(size_t controlIndex);
    void addAccessiblePlaces();
    void placeAccessiblePlaces();

    // A pointer's press as the mouse handlers see it: the main pointer's members or an entry of
    // otherPointers.
    struct PointerPress
    {
        int& heldNote;
        bool& pressStartedOnLogo;
        OtherPointer* entry; // null for the main pointer
    };
    // The press of the event's pointer; a new press takes a free entry. Nothing when no entry
    // is free, or for a drag or release of a press that had none.
    std::optional<PointerPress> pressOf(const juce::MouseInputSource& source, bool startsPress);
    // Strikes `note` for a press; the keys and the screen reader strike at the fixed velocity.
    void strike(PointerPress press, int note, float velocity = lumenharp::strike::velocity);
    // A pointer's strike velocity at a point: the fixed one, or with velocity from the mouse, the
    // one for where along its bar the point lies.
    float strikeVelocityAt(juce::Point<int> position) const;
    void release(PointerPress press);
    bool heldByAnotherPointer(const int& heldNoteOfThisPointer, int note) const;
    static std::array<int, lumenharp::layout::numBars> noNotesHeld()
    {
        std::array<int, lumenharp::layout::numBars> none {};
        none.fill(-1);
        return none;
    }

    void setUpStandalonePlaying();
    void placeStandaloneStatus(const lumenharp::layout::Scale& scale);
    // Every tick: keys let go end their notes, and the plate follows the audio output.
    void refreshStandalonePlaying();
    void stopStandalonePlaying();
    void strikeFromKey(int bar);
    void releaseFromKey(int bar);
    // A key's or a screen reader's press never begins on the logo.
    bool pressWithoutPointerStartedOnLogo = false;
    juce::Component::SafePointer<juce::Component> windowWithKeyListener;

    // The bars sounding now, one bit per bar.
    std::uint16_t litBars() const;
    void repaintChangedBars();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LumenharpAudioProcessorEditor)
};
