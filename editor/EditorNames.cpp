// What the window tells a new user and a screen reader: titles, descriptions and tips of every
// control, the bars and the logo as accessible places, and the keys the window itself takes.

#include "editor/LumenharpAudioProcessorEditor.h"

#include "editor/ControlNames.h"

namespace names = lumenharp::names;

void LumenharpAudioProcessorEditor::nameControls()
{
    setTitle(names::window.title);
    setDescription(names::window.description);

    // The window keeps the focus between uses of its controls, but never takes it from a click.
    setWantsKeyboardFocus(true);
    setMouseClickGrabsKeyboardFocus(false);
    setFocusContainerType(FocusContainerType::keyboardFocusContainer);

    // Tab goes through the controls as they are read: the selector, the two sliders, then each
    // knob followed by its read-out.
    int focusOrder = 1;
    presetBox.setTitle(names::presetSelector.title);
    presetBox.setDescription(names::presetSelector.description);
    presetBox.setTooltip(names::presetSelector.description);
    lumenharp::focus::reachableByTabOnly(presetBox);
    presetBox.setExplicitFocusOrder(focusOrder++);

    const auto table = controls();
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& text = names::parameterTexts[i];
        auto& slider = table[i].slider;
        slider.setTitle(text.title);
        slider.setDescription(text.description);
        slider.setHelpText(names::sliderHint);
        slider.setTooltip(juce::String(text.description) + "\n" + names::sliderHint);
        lumenharp::focus::reachableByTabOnly(slider);
        slider.setExplicitFocusOrder(focusOrder++);

        if (i < firstKnob)
            continue;
        auto& readOut = static_cast<ReadOut&>(table[i].label);
        const auto& info = lumenharp::parameters::table[i];
        if (auto* parameter = processorRef.apvts.getParameter(info.identifier))
            readOut.bind(*parameter, info);
        readOut.setTitle(juce::String(text.title) + " value");
        readOut.setDescription(names::readOutHint);
        readOut.setTooltip(names::readOutHint);
        readOut.setExplicitFocusOrder(focusOrder++);
        readOut.onValueTyped = [this] { updateValueLabels(); };
    }
}

void LumenharpAudioProcessorEditor::addAccessiblePlaces()
{
    for (size_t i = 0; i < accessibleBars.size(); ++i)
    {
        accessibleBars[i] = std::make_unique<lumenharp::accessibility::AccessibleBar>(
            processorRef.keyboardState, rootNotes[i], noteLabels[i], [this, i](bool down) {
                const PointerPress press { notesHeldByScreenReader[i], pressWithoutPointerStartedOnLogo, nullptr };
                if (down)
                    strike(press, rootNotes[i]);
                else
                    release(press);
            });
        addAndMakeVisible(*accessibleBars[i]);
    }

    accessibleLogo = std::make_unique<lumenharp::accessibility::AccessibleLogo>(
        [this] { setSkin(lumenharp::skins::other(currentSkin)); },
        [this] { showSkinMenu(logoArea.getCentre().roundToInt()); });
    accessibleLogo->setTitle(names::logo.title);
    accessibleLogo->setDescription(names::logo.description);
    addAndMakeVisible(*accessibleLogo);
    placeAccessiblePlaces();

    // After the controls, Tab reaches the logo, then the bars from left to right.
    int focusOrder = stereoSpreadLabel.getExplicitFocusOrder() + 1;
    lumenharp::focus::reachableByTabOnly(*accessibleLogo);
    accessibleLogo->setExplicitFocusOrder(focusOrder++);
    for (auto& bar : accessibleBars)
    {
        lumenharp::focus::reachableByTabOnly(*bar);
        bar->setExplicitFocusOrder(focusOrder++);
    }
}

// Copies the current barAreas and logoArea, so those must be up to date first. The null checks let
// it run before the accessible components exist.
void LumenharpAudioProcessorEditor::placeAccessiblePlaces()
{
    for (size_t i = 0; i < accessibleBars.size(); ++i)
        if (accessibleBars[i] != nullptr)
            accessibleBars[i]->setBounds(barAreas[i].toNearestInt());
    if (accessibleLogo != nullptr)
        accessibleLogo->setBounds(logoArea.toNearestInt());
}

juce::String LumenharpAudioProcessorEditor::getTooltip()
{
    // The read-outs let the pointer through to the window, so their tips are given here.
    const auto pointerInWindow = getMouseXYRelative();
    const auto table = controls();
    for (size_t i = firstKnob; i < table.size(); ++i)
        if (auto& readOut = static_cast<ReadOut&>(table[i].label); readOut.isVisible() && readOut.getBounds().contains(pointerInWindow))
            return readOut.getTooltip();

    const auto pointer = pointerInWindow.toFloat();
    if (logoArea.contains(pointer))
        return names::logo.description;
    // Once the bars have been played here their tip has done its work: it would only come up
    // over the bars while the hand rests between strikes.
    if (barArea.contains(pointer))
        return barsPlayedHere ? juce::String() : juce::String(names::barArea.description);
    return {};
}

// Moving into the controls is tried first. Escape is used only while a child holds the focus; with
// the window itself focused it returns false, leaving the key to others.
bool LumenharpAudioProcessorEditor::keyPressed(const juce::KeyPress& key)
{
    if (lumenharp::focus::moveIntoControls(*this, key))
        return true;

    if (key == juce::KeyPress(juce::KeyPress::escapeKey))
        if (auto* focused = getCurrentlyFocusedComponent(); focused != nullptr && focused != this && isParentOf(focused))
        {
            lumenharp::focus::returnToWindow(*focused);
            return true;
        }
    return false;
}
