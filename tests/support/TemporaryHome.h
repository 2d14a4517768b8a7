#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace lumenharp::testing
{
// Points the user's home at a fresh temporary folder for as long as it lives, so that a test
// never touches the user's real settings. The framework finds the application-data folder
// below $HOME on Linux (it reads $HOME at every call, and XDG_CONFIG_HOME only from
// ~/.config/user-dirs.dirs); both are redirected, and both are put back afterwards.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    const juce::File& folder() const noexcept { return home; }

private:
    struct SavedVariable
    {
        const char* name;
        std::optional<std::string> value;
    };
    SavedVariable saved[2] { { "HOME", {} }, { "XDG_CONFIG_HOME", {} } };
    juce::File home;
};
} // namespace lumenharp::testing
