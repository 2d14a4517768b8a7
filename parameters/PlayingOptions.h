#pragma once

#include <array>
#include <atomic>
#include <string_view>

// The playing options: ways to play the instrument beyond its plain behaviour, each off (at its
// default) unless a player sets it. They are not host parameters: hosts do not automate them;
// they are saved with the state, set from the logo's menu and from the renderer's --play flag.
// With every option at its default the instrument sounds, saves and draws exactly as it does
// without them. Standard C++ only, like the parameter table, so that the voices, the state and
// the window all read the same facts.
namespace lumenharp::playing
{
// The saved state's child element that holds the options which differ from their defaults.
inline constexpr const char* stateElement = "PlayingOptions";

// How an option is set: on or off; an amount in a range; or one of named choices (its value is
// the choice's index).
enum class Kind
{
    toggle,
    amount,
    choice
};

struct OptionInfo
{
    // The attribute name in the saved state and the key of the renderer's --play flag. Saved
    // projects carry it, so it must never change.
    const char* identifier;
    const char* displayName;
    Kind kind;
    float minimum;
    float maximum;
    float defaultValue;
};

// Indices into the table below, in the order the menu lists them.
enum class Option
{
    letRing,
    takes,
    velocityTone,
    mouseVelocity,
    range,
    referencePitch
};

inline constexpr int numOptions = 6;

// The range's choices, by index.
inline constexpr std::array<const char*, 2> rangeChoices { "13 bars", "concert" };

// Reference pitch: A4 from 415 Hz (baroque) to 466 Hz; 440 Hz is the instrument's own tuning.
inline constexpr float lowestReferencePitch = 415.0f;
inline constexpr float highestReferencePitch = 466.0f;
inline constexpr float defaultReferencePitch = 440.0f;

inline constexpr std::array<OptionInfo, numOptions> table { {
    { "letRing", "Let ring", Kind::toggle, 0.0f, 1.0f, 0.0f },
    { "takes", "Strikes that differ", Kind::toggle, 0.0f, 1.0f, 0.0f },
    { "velocityTone", "Velocity shapes the tone", Kind::amount, 0.0f, 1.0f, 0.0f },
    { "mouseVelocity", "Velocity from the mouse", Kind::toggle, 0.0f, 1.0f, 0.0f },
    { "range", "Range", Kind::choice, 0.0f, static_cast<float>(rangeChoices.size() - 1), 0.0f },
    { "referencePitch", "Reference pitch (A4)", Kind::amount, lowestReferencePitch, highestReferencePitch,
      defaultReferencePitch },
} };

constexpr const OptionInfo& infoOf(Option option) { return table[static_cast<std::size_t>(option)]; }

// The option under `identifier`, or nullptr for an identifier the instrument does not have.
constexpr const OptionInfo* find(std::string_view identifier)
{
    for (const auto& info : table)
        if (identifier == info.identifier)
            return &info;
    return nullptr;
}

// The options as the audio thread reads them: one atomic value per option, each at its default
// until set. Written from the message thread (the menu), from a state restore on a host's thread,
// and read by the voices at the start of a note, so every access is a relaxed atomic.
class SharedOptions
{
public:
    SharedOptions() noexcept
    {
        for (std::size_t i = 0; i < table.size(); ++i)
            values[i].store(table[i].defaultValue, std::memory_order_relaxed);
    }

    float get(Option option) const noexcept
    {
        return values[static_cast<std::size_t>(option)].load(std::memory_order_relaxed);
    }
    bool isOn(Option option) const noexcept { return get(option) >= 0.5f; }

    // The caller has checked that `value` is finite and within the option's range.
    void set(Option option, float value) noexcept
    {
        values[static_cast<std::size_t>(option)].store(value, std::memory_order_relaxed);
    }

    bool isDefault(Option option) const noexcept { return get(option) == infoOf(option).defaultValue; }

private:
    std::array<std::atomic<float>, numOptions> values;
};

// Every option at its default, for a voice made outside a synthesiser.
inline const SharedOptions& defaultOptions()
{
    static const SharedOptions defaults;
    return defaults;
}
} // namespace lumenharp::playing
