// The knobs' and sliders' fine steps and own right-click menus, and the text field that "Type a value..." opens
// on the two horizontal sliders, which have no read-out of their own.

#include "editor/LumenharpAudioProcessorEditor.h"

#include "editor/ControlNames.h"

// The index i picks the slider, the parameter and the FineControl alike, so controls() must keep
// the parameter table's order.
void LumenharpAudioProcessorEditor::setUpContextMenus()
{
    const auto table = controls();
    for (size_t i = 0; i < table.size(); ++i)
    {
        auto* parameter = processorRef.apvts.getParameter(lumenharp::parameters::table[i].identifier);
        auto& control = *(fineControls[i] = std::make_unique<lumenharp::controls::FineControl>(table[i].slider, parameter));
        if (i >= firstKnob)
        {
            // The cast is unchecked: from firstKnob on, every label must really be a ReadOut.
            // Entries before it share sliderValueField instead.
            auto& readOut = static_cast<ReadOut&>(table[i].label);
            control.onTypeValue = [&readOut] { readOut.beginTyping(true); };
        }
        else
        {
            control.onTypeValue = [this, i] { typeValueOverSlider(i); };
        }
    }

    sliderValueField.setJustificationType(juce::Justification::centred);
    sliderValueField.setOpaque(true);
    sliderValueField.onValueTyped = [this] { updateValueLabels(); };
    sliderValueField.onTypingEnded = [this] { sliderValueField.setVisible(false); };
    // Added hidden; typeValueOverSlider() shows it and onTypingEnded hides it again.
    addChildComponent(sliderValueField);
}

// One field serves several sliders, so each call binds, titles and places it anew before typing
// starts.
void LumenharpAudioProcessorEditor::typeValueOverSlider(size_t controlIndex)
{
    const auto table = controls();
    const auto& info = lumenharp::parameters::table[controlIndex];
    auto* parameter = processorRef.apvts.getParameter(info.identifier);
    if (parameter == nullptr)
        return;

    auto& slider = table[controlIndex].slider;
    sliderValueField.bind(*parameter, info);
    sliderValueField.setTitle(juce::String(lumenharp::names::parameterTexts[controlIndex].title) + " value");
    // Dressed as the knobs' read-outs are, over the slider it sets.
    for (const auto colourId : { juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId })
        sliderValueField.setColour(colourId, timbreLabel.findColour(colourId));
    sliderValueField.setFont(timbreLabel.getFont());
    // The field takes the read-out's size, centred on the slider: a 100 x 34 read-out on a 326 x
    // 40 slider starts 113 pixels in and 3 down.
    sliderValueField.setBounds(slider.getBounds().withSizeKeepingCentre(timbreLabel.getWidth(), timbreLabel.getHeight()));
    // Typing starts from the current value to three decimals, set without notifying listeners as
    // an edit would.
    sliderValueField.setText(juce::String(slider.getValue(), 3), juce::dontSendNotification);
    // Shown and raised before typing begins, because a hidden component cannot take the keyboard
    // focus.
    sliderValueField.setVisible(true);
    sliderValueField.toFront(false);
    sliderValueField.beginTyping(true);
}
