#pragma once

#include "editor/Skin.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Draws the editor's knobs, horizontal sliders and preset selector in the current skin, and
// holds the skin's colours for what the framework draws itself (slider text boxes, combo boxes,
// pop-up menus). It follows its own copy of the skin, which the editor sets before calling
// applyColours().
class LumenharpLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    LumenharpLookAndFeel();
    ~LumenharpLookAndFeel() override;

    // Stores the palette of `skin`; call after every change of `skin`, then repaint the children.
    void applyColours();

    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown,
                      int buttonX, int buttonY, int buttonW, int buttonH,
                      juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    // The selector's text, which a click passes to the selector without taking the focus.
    juce::Label* createComboBoxTextBox(juce::ComboBox& box) override;
    // The preset list opens under the selector as before, but belongs to the whole window: a
    // click anywhere on the window while it is open only closes it, as with the skin menu, and
    // never also switches the skin, plays a bar or moves a knob.
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                          float sliderPos, float minSliderPos, float maxSliderPos,
                          juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                          float sliderPosProportional, float rotaryStartAngle,
                          float rotaryEndAngle, juce::Slider& slider) override;

    // The ring round the control that Tab has given the keyboard focus, in the current skin.
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent(juce::Component& component) override;

    // Every pop-up menu drawn in this look (the preset list, the skin menu) repaints the windows
    // below it when it closes, however it was closed.
    void preparePopupMenuWindow(juce::Component& newWindow) override;

    // The skin to draw, written by the editor together with its current skin.
    Skin skin = Skin::cosmic;
};
