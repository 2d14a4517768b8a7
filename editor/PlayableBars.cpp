// The bars under the pointer: the hit test and the press, glide and release of every pointer.

#include "editor/LumenharpAudioProcessorEditor.h"
#include "editor/MouseStrike.h"

#include <utility>

namespace
{
constexpr int strikeChannel = lumenharp::strike::channel;
constexpr float strikeVelocity = lumenharp::strike::velocity;
constexpr float releaseVelocity = lumenharp::strike::releaseVelocity;

bool isMainPointer(const juce::MouseInputSource& source)
{
    return source == juce::Desktop::getInstance().getMainMouseSource();
}
} // namespace

int LumenharpAudioProcessorEditor::noteAtPosition(juce::Point<int> position) const
{
    const auto point = position.toFloat();
    for (size_t i = 0; i < barAreas.size(); ++i)
        if (barAreas[i].contains(point))
            return rootNotes[i];
    return -1;
}

void LumenharpAudioProcessorEditor::mouseDown(const juce::MouseEvent& e)
{
    const auto press = pressOf(e.source, true);
    if (! press.has_value())
        return;

    // A pointer presses again only after letting go; should the release never have arrived,
    // the note it still holds ends here rather than sounding on.
    release(*press);
    press->pressStartedOnLogo = false;

    const auto position = e.getPosition();
    if (logoArea.contains(position.toFloat()))
    {
        press->pressStartedOnLogo = true;
        if (e.mods.isPopupMenu())
            showSkinMenu(position);
        else
            setSkin(lumenharp::skins::other(currentSkin));
        return;
    }

    // A right-click never plays.
    if (e.mods.isPopupMenu())
        return;

    strike(*press, noteAtPosition(position), strikeVelocityAt(position));
}

void LumenharpAudioProcessorEditor::mouseDrag(const juce::MouseEvent& e)
{
    const auto press = pressOf(e.source, false);
    if (! press.has_value() || press->pressStartedOnLogo || e.mods.isPopupMenu())
        return;

    const auto note = noteAtPosition(e.getPosition());
    // Still on the same bar, or still off all bars.
    if (note == press->heldNote)
        return;

    // A glissando strikes each bar where the pointer crosses into it.
    release(*press);
    strike(*press, note, strikeVelocityAt(e.getPosition()));
}

void LumenharpAudioProcessorEditor::mouseUp(const juce::MouseEvent& e)
{
    const auto press = pressOf(e.source, false);
    if (! press.has_value())
        return;

    release(*press);
    press->pressStartedOnLogo = false;

    if (press->entry != nullptr)
        press->entry->pressed = false;
}

std::optional<LumenharpAudioProcessorEditor::PointerPress>
LumenharpAudioProcessorEditor::pressOf(const juce::MouseInputSource& source, bool startsPress)
{
    if (isMainPointer(source))
        return PointerPress { heldNote, pressStartedOnLogo, nullptr };

    const auto type = source.getType();
    const auto index = source.getIndex();
    for (auto& pointer : otherPointers)
        if (pointer.pressed && pointer.type == type && pointer.index == index)
            return PointerPress { pointer.heldNote, pointer.pressStartedOnLogo, &pointer };

    if (! startsPress)
        return std::nullopt;

    for (auto& pointer : otherPointers)
        if (! pointer.pressed)
        {
            pointer = { true, type, index, -1, false };
            return PointerPress { pointer.heldNote, pointer.pressStartedOnLogo, &pointer };
        }

    return std::nullopt;
}

bool LumenharpAudioProcessorEditor::heldByAnotherPointer(const int& heldNoteOfThisPointer, int note) const
{
    if (&heldNote != &heldNoteOfThisPointer && heldNote == note)
        return true;

    for (const auto& pointer : otherPointers)
        if (&pointer.heldNote != &heldNoteOfThisPointer && pointer.pressed && pointer.heldNote == note)
            return true;

    // The computer keys, in the Standalone, and the screen reader's strikes.
    for (const auto* holders : { &notesHeldByKeys, &notesHeldByScreenReader })
        for (const auto& holderNote : *holders)
            if (&holderNote != &heldNoteOfThisPointer && holderNote == note)
                return true;

    return false;
}

float LumenharpAudioProcessorEditor::strikeVelocityAt(juce::Point<int> position) const
{
    if (! processorRef.synth.playingOptions.isOn(lumenharp::playing::Option::mouseVelocity))
        return strikeVelocity;

    const auto point = position.toFloat();
    for (const auto& bar : barAreas)
        if (bar.contains(point))
        {
            // Along the bar's length, whichever way the skin lays it.
            const auto along = bar.getHeight() >= bar.getWidth() ? (point.y - bar.getY()) / bar.getHeight()
                                                                 : (point.x - bar.getX()) / bar.getWidth();
            return lumenharp::strike::velocityAlongBar(along);
        }
    return strikeVelocity;
}

void LumenharpAudioProcessorEditor::strike(PointerPress press, int note, float velocity)
{
    if (note < 0)
        return;

    // Two pointers on one bar: the second strikes it anew, ending the first strike's note, and
    // the note ends for good when the last of them lets go. So every note-on still meets
    // exactly one note-off.
    if (heldByAnotherPointer(press.heldNote, note))
        processorRef.keyboardState.noteOff(strikeChannel, note, releaseVelocity);

    press.heldNote = note;
    processorRef.keyboardState.noteOn(strikeChannel, note, velocity);
    barsPlayedHere = true;
}

void LumenharpAudioProcessorEditor::release(PointerPress press)
{
    const auto note = std::exchange(press.heldNote, -1);
    if (note >= 0 && ! heldByAnotherPointer(press.heldNote, note))
        processorRef.keyboardState.noteOff(strikeChannel, note, releaseVelocity);
}
