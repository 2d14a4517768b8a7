#pragma once

#include "parameters/PlayingOptions.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

// The playing options' values as a player names and picks them: "on" and "off", a number, a
// choice's name; and the few values the logo's menu offers for each. Standard C++ only, so that
// the renderer, the state and the window read and write them alike.
namespace lumenharp::playing
{
// The values the menu lists for an option. Toggles have none: they are ticked entries.
struct MenuValues
{
    const float* values;
    int count;
};

// Velocity's share of the tone, in quarters.
inline constexpr std::array<float, 5> velocityToneMenu { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };
// Where ensembles and early-music groups tune A4: baroque 415, 430, the 432 some prefer, classical
// 435 to 438, concert 440 to 444, and the high 466 of some baroque organs.
inline constexpr std::array<float, 11> referencePitchMenu { 415.0f, 430.0f, 432.0f, 435.0f, 438.0f, 440.0f,
                                                            441.0f, 442.0f, 443.0f, 444.0f, 466.0f };
inline constexpr std::array<float, 2> rangeMenu { 0.0f, 1.0f };

constexpr MenuValues menuValuesOf(Option option)
{
    switch (option)
    {
        case Option::velocityTone: return { velocityToneMenu.data(), static_cast<int>(velocityToneMenu.size()) };
        case Option::referencePitch: return { referencePitchMenu.data(), static_cast<int>(referencePitchMenu.size()) };
        case Option::range: return { rangeMenu.data(), static_cast<int>(rangeMenu.size()) };
        case Option::letRing:
        case Option::takes:
        case Option::mouseVelocity: break;
    }
    return { nullptr, 0 };
}

// The unit a value is shown in, after a space; empty for none.
constexpr const char* unitOf(Option option) { return option == Option::referencePitch ? "Hz" : ""; }

constexpr Option optionAt(int index) { return static_cast<Option>(index); }

constexpr int indexOf(const OptionInfo& info)
{
    for (int i = 0; i < numOptions; ++i)
        if (&table[static_cast<std::size_t>(i)] == &info)
            return i;
    return -1;
}

// True for a value the option can hold: finite, inside its range, and for toggles and choices a
// whole number.
inline bool isValidValue(const OptionInfo& info, float value)
{
    if (! std::isfinite(value) || value < info.minimum || value > info.maximum)
        return false;
    return info.kind == Kind::amount || value == std::floor(value);
}

// A choice's name folded for matching: lower case, without spaces, hyphens or underscores, so
// that "13 bars", "13bars" and "13-Bars" all name the same range.
inline std::string foldedName(std::string_view name)
{
    std::string folded;
    for (const auto c : name)
        if (c != ' ' && c != '-' && c != '_')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// A plain decimal number, read the same in every locale; nothing for anything else.
inline std::optional<float> decimalNumber(std::string_view text)
{
    const auto* first = text.data();
    const auto* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    double number = 0.0;
    const auto [stop, error] = std::from_chars(first, last, number);
    if (first == last || error != std::errc() || stop != last || ! std::isfinite(number))
        return std::nullopt;
    return static_cast<float>(number);
}

// Up to two decimals without trailing zeros (0.25, 0.5, 442, 441.5), in every locale alike.
inline std::string shortDecimal(float value)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                   std::chars_format::fixed, 2).ptr;
    std::string text(digits, end);
    text.erase(text.find_last_not_of('0') + 1);
    if (! text.empty() && text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

// The value a player typed for an option: "on" or "off" (or 1 and 0) for a toggle, a number in
// the option's range for an amount, a choice's name for a choice. Nothing when
// the text names no value the option can take.
inline std::optional<float> parseValue(const OptionInfo& info, std::string_view text)
{
    std::optional<float> value;
    if (info.kind == Kind::toggle)
    {
        const auto folded = foldedName(text);
        if (folded == "on")
            value = 1.0f;
        else if (folded == "off")
            value = 0.0f;
        else
            value = decimalNumber(text);
    }
    else if (info.kind == Kind::choice)
    {
        const auto folded = foldedName(text);
        for (std::size_t i = 0; i < rangeChoices.size(); ++i)
            if (folded == foldedName(rangeChoices[i]))
                value = static_cast<float>(i);
    }
    else
    {
        value = decimalNumber(text);
    }

    if (value && ! isValidValue(info, *value))
        return std::nullopt;
    return value;
}

// What a value reads as in the menu and in messages: "on", "off", "0.25", "442 Hz", "concert".
inline std::string formatValue(const OptionInfo& info, float value)
{
    if (info.kind == Kind::toggle)
        return value >= 0.5f ? "on" : "off";
    if (info.kind == Kind::choice)
    {
        const auto index = static_cast<std::size_t>(std::lround(value));
        return index < rangeChoices.size() ? rangeChoices[index] : "?";
    }

    const auto text = shortDecimal(value);
    const std::string unit = unitOf(static_cast<Option>(indexOf(info)));
    return unit.empty() ? text : text + " " + unit;
}

// The forms a value may be typed in, for messages and the renderer's help: "on|off", "0 to 1",
// "415 to 466 Hz", "13 bars|concert".
inline std::string valueForms(const OptionInfo& info)
{
    if (info.kind == Kind::toggle)
        return "on|off";
    if (info.kind == Kind::choice)
    {
        std::string forms;
        for (const auto* choice : rangeChoices)
            forms += (forms.empty() ? "" : "|") + std::string(choice);
        return forms;
    }
    const std::string unit = unitOf(static_cast<Option>(indexOf(info)));
    return shortDecimal(info.minimum) + " to " + shortDecimal(info.maximum) + (unit.empty() ? "" : " " + unit);
}
} // namespace lumenharp::playing
