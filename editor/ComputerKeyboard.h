#pragma once

#include "editor/EditorLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// The computer's keys as a second way to play the bars, for the Standalone application, where
// no host owns the keyboard. Two rows: the home row plays the first octave, C4 to C5, one key
// per bar as on a piano's white keys; the row above plays the five bars beyond, each key over
// the one an octave lower (W over S: D4 and D5). Shift and Caps Lock make no difference; a key
// held with Ctrl, Alt or Command is left to whatever shortcut it means.
namespace lumenharp::computerkeys
{
// The bars' keys, left to right, as lower-case characters.
inline constexpr std::array<char, layout::numBars> barKeys { 'a', 's', 'd', 'f', 'g', 'h', 'j',
                                                             'k', 'w', 'e', 'r', 't', 'y' };

// The bar (0 to 12) a typed character plays, or -1.
int barForCharacter(juce::juce_wchar character);

// How the keys map, in three short lines for the window: "The computer keys play the bars:",
// "A S D F G H J K: C4 to C5" and "W E R T Y: D5 to A5".
juce::StringArray helpLines();

// Listens to every key that reaches the window. A key press strikes its bar once, however long
// the system repeats it; the key's release ends the note. The framework tells a listener only
// that some key went up, so every held key is asked whether it is still down, then and on
// every tick of the editor's timer (a key let go while another window had the keys).
class Player final : public juce::KeyListener
{
public:
    Player(std::function<void(int bar)> strike, std::function<void(int bar)> release);

    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged(bool isKeyDown, juce::Component* origin) override;

    // Ends the notes of keys that are no longer down.
    void releaseKeysLetGo();
    // Ends every note a key holds.
    void releaseAll();

    // Whether a key, by its key code, is down now; the framework's answer unless replaced.
    std::function<bool(int keyCode)> isKeyDown = [](int keyCode) { return juce::KeyPress::isKeyCurrentlyDown(keyCode); };

private:
    std::function<void(int)> strike;
    std::function<void(int)> release;
    // For each bar, the key code of the key holding it, or 0.
    std::array<int, layout::numBars> heldKeyCodes {};
};
} // namespace lumenharp::computerkeys
