/*
 * Turns a label into a field for typing a parameter's value, and opens it from keys, accessibility
 * actions or the window's mouse clicks. Typed text is read against the bound parameter's info: a
 * readable value goes to the parameter, anything else sets a refusal text that drives the outline,
 * tip and description. Closing the field also settles where the keyboard focus goes, by a flag set
 * when typing began.
 */
#include "editor/ReadOut.h"

#include "editor/AccessibleText.h"
#include "editor/KeyboardFocus.h"
#include "editor/TypedValue.h"
#include "parameters/TypedText.h"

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

namespace
{
// How long a refused text stays marked.
constexpr int refusalMarkMilliseconds = 4000;
// The mark: a red outline, two pixels wide, the same in both skins.
constexpr juce::uint32 refusalColour = 0xFFFF4D5Eu;
constexpr float refusalOutlineThickness = 2.0f;
} // namespace

void ReadOut::bind(juce::RangedAudioParameter& parameterToSet, const lumenharp::parameters::ParameterInfo& infoOfParameter)
{
    // Only the addresses are kept, so both objects must outlive the read-out's use of them. Until
    // this is called, typed text is neither read nor refused.
    parameter = &parameterToSet;
    info = &infoOfParameter;
}

juce::String ReadOut::getTooltip()
{
    return refusalText.isNotEmpty() ? refusalText : juce::Label::getTooltip();
}

void ReadOut::paint(juce::Graphics& g)
{
    juce::Label::paint(g);
    if (refusalText.isEmpty())
        return;
    g.setColour(juce::Colour(refusalColour));
    g.drawRect(getLocalBounds().toFloat(), refusalOutlineThickness);
}

void ReadOut::markRefused(const juce::String& typed, const juce::String& why)
{
    const auto units = info != nullptr ? lumenharp::parameters::unitsTakenBy(*info) : juce::String();
    refusalText = "\"" + typed.trim() + "\" " + why + ": type a number" + (units.isEmpty() ? "" : " (" + units + ")") + ".";
    // The field is still open when Tab was refused, and gets the mark itself. After Return it has
    // already closed, and paint draws the outline on the label instead.
    if (auto* field = getCurrentTextEditor())
    {
        field->setColour(juce::TextEditor::outlineColourId, juce::Colour(refusalColour));
        field->setColour(juce::TextEditor::focusedOutlineColourId, juce::Colour(refusalColour));
        field->setTooltip(refusalText);
    }
    if (descriptionBeforeMark.isEmpty())
        descriptionBeforeMark = getDescription();
    setDescription(refusalText);
    repaint();
    // A further refusal starts the time afresh.
    startTimer(refusalMarkMilliseconds);
}

void ReadOut::clearMark()
{
    if (refusalText.isEmpty())
        return;
    refusalText.clear();
    setDescription(std::exchange(descriptionBeforeMark, {}));
    stopTimer();
    repaint();
}

void ReadOut::timerCallback()
{
    stopTimer();
    if (! isBeingEdited())
        clearMark();
}

void ReadOut::beginTyping(bool focusBackAfterwards)
{
    // An open field keeps the focus flag it was opened with, so a second request cannot change
    // where the focus returns.
    if (isBeingEdited() || ! isShowing())
        return;
    focusBackAfterTyping = focusBackAfterwards;
    showEditor();
}

bool ReadOut::keyPressed(const juce::KeyPress& key)
{
    // These compare modifiers too, so Return or space with Ctrl, say, is left to others.
    if (key == juce::KeyPress(juce::KeyPress::returnKey) || key == juce::KeyPress(juce::KeyPress::spaceKey))
    {
        beginTyping(false);
        return true;
    }
    return false;
}

void ReadOut::textEditorReturnKeyPressed(juce::TextEditor& field)
{
    // The base class must go first: it takes over the text and closes the field, and afterTyping
    // does nothing while the field is open.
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
    // The flag is used up here, so it holds for one round of typing.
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

// The label calls this once its text has changed to what was typed, so text left as it was sets
// nothing.
void ReadOut::textWasEdited()
{
    if (parameter != nullptr && info != nullptr)
    {
        const auto typed = getText();
        const auto reading = lumenharp::parameters::readTypedValue(typed, *info);
        if (reading.value.has_value())
        {
            clearMark();
            lumenharp::typedvalue::setAsOneGesture(*parameter, *reading.value);
        }
        else
        {
            markRefused(typed, reading.refusal);
        }
    }

    // The label still holds the typed text at this point, even if it was refused; the owner's
    // callback is what puts the parameter's value back.
    if (onValueTyped != nullptr)
        onValueTyped();
}

void ReadOut::editorShown(juce::TextEditor* field)
{
    juce::Label::editorShown(field);
    // The label makes a new field for each opening, so the listener has to be added every time.
    field->addKeyListener(&tabKeys);
}

bool ReadOut::TabKeys::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    // Shift is let through because it chooses the direction; the other modifiers leave the key to
    // whoever else wants it.
    if (key.getKeyCode() != juce::KeyPress::tabKey || key.getModifiers().isCtrlDown() || key.getModifiers().isAltDown()
        || key.getModifiers().isCommandDown())
        return false;
    return readOut.tabInField(! key.getModifiers().isShiftDown());
}

bool ReadOut::tabInField(bool forwards)
{
    auto* field = getCurrentTextEditor();
    if (field == nullptr)
        return false;

    // Read before closing: hideEditor would close the field whatever it held, and the user could
    // not correct the text in place.
    if (info != nullptr)
        if (const auto reading = lumenharp::parameters::readTypedValue(field->getText(), *info); ! reading.value.has_value())
        {
            markRefused(field->getText(), reading.refusal);
            return true;
        }

    // The focus stays with the controls: the keyboard user goes on through them.
    focusBackAfterTyping = false;
    // False means that the text is kept rather than discarded, so changed text reaches the
    // parameter through textWasEdited.
    hideEditor(false);
    // The callbacks run by closing the field may have hidden the read-out, which then cannot take
    // the focus.
    if (! isShowing())
        return true;
    grabKeyboardFocus();
    moveKeyboardFocusToSibling(forwards);
    return true;
}

void ReadOut::editorAboutToBeHidden(juce::TextEditor* field)
{
    juce::Label::editorAboutToBeHidden(field);
    // The field is still there during this call, so the callback is posted to run after it has
    // gone. By then the read-out may be deleted or its field open again, and both are checked.
    if (onTypingEnded != nullptr)
        juce::MessageManager::callAsync([readOut = SafePointer(this)] {
            if (readOut != nullptr && ! readOut->isBeingEdited() && readOut->onTypingEnded != nullptr)
                readOut->onTypingEnded();
        });
}

ReadOutClicks::ReadOutClicks(juce::Component& windowToWatch, std::vector<ReadOut*> readOutsToOpen)
    : window(windowToWatch), readOuts(std::move(readOutsToOpen))
{
    // False asks for the window's own events and not its children's, which suffices because clicks
    // on a closed read-out land on the window. The window must outlive this object, whose
    // destructor removes the listener.
    window.addMouseListener(this, false);
}

ReadOutClicks::~ReadOutClicks()
{
    window.removeMouseListener(this);
}

ReadOut* ReadOutClicks::readOutAt(const juce::MouseEvent& e) const
{
    // Compared in screen coordinates, so the read-outs may be nested at any depth in the window.
    for (auto* readOut : readOuts)
        if (readOut->isShowing() && readOut->getScreenBounds().contains(e.getScreenPosition()))
            return readOut;
    return nullptr;
}

void ReadOutClicks::mouseUp(const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown() || e.mods.isPopupMenu())
        return;
    // Only focus on the read-out itself counts here, not focus in its open text field.
    if (auto* readOut = readOutAt(e); readOut != nullptr && readOut->hasKeyboardFocus(false))
        readOut->beginTyping(false);
}

void ReadOutClicks::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    // The focus goes back to the window only if the read-out did not have it already. If the field
    // is open, beginTyping ignores the call.
    if (auto* readOut = readOutAt(e))
        readOut->beginTyping(! readOut->hasKeyboardFocus(true));
}
