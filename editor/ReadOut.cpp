#include "editor/ReadOut.h"

#include "editor/AccessibleText.h"
#include "editor/KeyboardFocus.h"
#include "editor/TypedValue.h"

#include <utility>

ReadOut::ReadOut()
{
    // Opened by the window's clicks and by keys, never by the label's own mouse handling; a
    // click elsewhere or a loss of focus throws the typed text away.
    setEditable(false, false, true);
    lumenharp::focus::reachableByTabOnly(*this);
    // Clicks pass through to the window, but reach the text field while it is open.
    setInterceptsMouseClicks(false, true);
}

void ReadOut::bind(juce::RangedAudioParameter& parameterToSet, const juce::String& unitOfText)
{
    parameter = &parameterToSet;
    unit = unitOfText;
}

void ReadOut::beginTyping(bool focusBackAfterwards)
{
    if (isBeingEdited() || ! isShowing())
        return;
    focusBackAfterTyping = focusBackAfterwards;
    showEditor();
}

bool ReadOut::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress(juce::KeyPress::returnKey) || key == juce::KeyPress(juce::KeyPress::spaceKey))
    {
        beginTyping(false);
        return true;
    }
    return false;
}

void ReadOut::textEditorReturnKeyPressed(juce::TextEditor& field)
{
    juce::Label::textEditorReturnKeyPressed(field);
    afterTyping();
}

void ReadOut::textEditorEscapeKeyPressed(juce::TextEditor& field)
{
    juce::Label::textEditorEscapeKeyPressed(field);
    afterTyping();
}

void ReadOut::afterTyping()
{
    if (isBeingEdited() || ! isShowing())
        return;
    if (std::exchange(focusBackAfterTyping, false))
        lumenharp::focus::returnToWindow(*this);
    else
        grabKeyboardFocus();
}

std::unique_ptr<juce::AccessibilityHandler> ReadOut::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::staticText,
        juce::AccessibilityActions().addAction(juce::AccessibilityActionType::press, [this] { beginTyping(false); }),
        juce::AccessibilityHandler::Interfaces {
            std::make_unique<lumenharp::accessibility::ReadOnlyText>([this] { return getText(); }) });
}

void ReadOut::textWasEdited()
{
    if (parameter != nullptr)
        if (const auto value = lumenharp::typedvalue::parse(getText(), unit))
            lumenharp::typedvalue::setAsOneGesture(*parameter, *value);

    if (onValueTyped != nullptr)
        onValueTyped();
}

void ReadOut::editorAboutToBeHidden(juce::TextEditor* field)
{
    juce::Label::editorAboutToBeHidden(field);
    if (onTypingEnded != nullptr)
        juce::MessageManager::callAsync([readOut = SafePointer(this)] {
            if (readOut != nullptr && ! readOut->isBeingEdited() && readOut->onTypingEnded != nullptr)
                readOut->onTypingEnded();
        });
}

ReadOutClicks::ReadOutClicks(juce::Component& windowToWatch, std::vector<ReadOut*> readOutsToOpen)
    : window(windowToWatch), readOuts(std::move(readOutsToOpen))
{
    window.addMouseListener(this, false);
}

ReadOutClicks::~ReadOutClicks()
{
    window.removeMouseListener(this);
}

ReadOut* ReadOutClicks::readOutAt(const juce::MouseEvent& e) const
{
    for (auto* readOut : readOuts)
        if (readOut->isShowing() && readOut->getScreenBounds().contains(e.getScreenPosition()))
            return readOut;
    return nullptr;
}

void ReadOutClicks::mouseUp(const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown() || e.mods.isPopupMenu())
        return;
    if (auto* readOut = readOutAt(e); readOut != nullptr && readOut->hasKeyboardFocus(false))
        readOut->beginTyping(false);
}

void ReadOutClicks::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    if (auto* readOut = readOutAt(e))
        readOut->beginTyping(! readOut->hasKeyboardFocus(true));
}
