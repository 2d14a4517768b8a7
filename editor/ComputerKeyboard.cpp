/*
 * Maps typed characters to bars and pairs each strike with one release. keyPressed() stores the
 * pressed key's code in its bar's slot and strikes; releaseKeysLetGo() and releaseAll() empty
 * slots and release. The slots are the only record of what is held, so a bar is released only if
 * its slot was filled.
 */
#include "editor/ComputerKeyboard.h"

#include "barmodel/RecordedBars.h"

#include <utility>

namespace lumenharp::computerkeys
{
namespace
{
// The home row holds the first octave, the bars up to C5; the row above holds the rest.
constexpr size_t barsOnTheHomeRow = 8;

juce::String keyNames(size_t firstBar, size_t endBar)
{
    juce::StringArray keys;
    for (auto bar = firstBar; bar < endBar; ++bar)
        keys.add(juce::String::charToString(static_cast<juce::juce_wchar>(barKeys[bar])).toUpperCase());
    return keys.joinIntoString(" ");
}

juce::String rowLine(size_t firstBar, size_t endBar)
{
    // endBar is exclusive and must exceed firstBar: 0 and 8 name bars 0 to 7, the keys A to K.
    return keyNames(firstBar, endBar) + ": " + recordedBars[firstBar].name + " to " + recordedBars[endBar - 1].name;
}
} // namespace

int barForCharacter(juce::juce_wchar character)
{
    const auto lower = juce::CharacterFunctions::toLowerCase(character);
    for (size_t bar = 0; bar < barKeys.size(); ++bar)
        if (lower == static_cast<juce::juce_wchar>(barKeys[bar]))
            return static_cast<int>(bar);
    return -1;
}

juce::StringArray helpLines()
{
    return { "The computer keys play the bars:", rowLine(0, barsOnTheHomeRow), rowLine(barsOnTheHomeRow, barKeys.size()) };
}

Player::Player(std::function<void(int bar)> strikeBar, std::function<void(int bar)> releaseBar)
    : strike(std::move(strikeBar)), release(std::move(releaseBar))
{
}

bool Player::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    if (mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;

    // A key press may carry no text; its key code then stands in as the character.
    const auto character = key.getTextCharacter() != 0 ? key.getTextCharacter()
                                                        : static_cast<juce::juce_wchar>(key.getKeyCode());
    const auto bar = barForCharacter(character);
    if (bar < 0)
        return false;

    // The system repeats a held key; the bar was struck at the first press.
    auto& heldKey = heldKeyCodes[static_cast<size_t>(bar)];
    // A repeat is still reported as handled, so it does not travel on to other listeners.
    if (heldKey != 0)
        return true;

    // The key code is kept, not the character, because isKeyDown asks by code.
    heldKey = key.getKeyCode();
    strike(bar);
    return true;
}

bool Player::keyStateChanged(bool, juce::Component*)
{
    releaseKeysLetGo();
    // Others may want to know about the key too.
    return false;
}

void Player::releaseKeysLetGo()
{
    for (size_t bar = 0; bar < heldKeyCodes.size(); ++bar)
        if (heldKeyCodes[bar] != 0 && ! isKeyDown(heldKeyCodes[bar]))
        {
            // Emptied before the callback, so a call back into this class from release() cannot
            // release the bar twice.
            heldKeyCodes[bar] = 0;
            release(static_cast<int>(bar));
        }
}

void Player::releaseAll()
{
    // Does not ask isKeyDown, so keys still pressed lose their notes too; a second call finds only
    // zeros.
    for (size_t bar = 0; bar < heldKeyCodes.size(); ++bar)
        if (std::exchange(heldKeyCodes[bar], 0) != 0)
            release(static_cast<int>(bar));
}
} // namespace lumenharp::computerkeys
