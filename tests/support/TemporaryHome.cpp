/*
 * Swaps two environment variables for paths in a temporary folder, then restores them and deletes
 * the folder.
 */
#include "TemporaryHome.h"

#include <cstdlib>

namespace lumenharp::testing
{
TemporaryHome::TemporaryHome()
{
    // Read before the setenv calls below overwrite them; an unset variable keeps an empty
    // optional, which the destructor turns back into unset.
    for (auto& variable : saved)
        if (const char* current = std::getenv(variable.name))
            variable.value = current;

    home = juce::File::createTempFile("lumenharp-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
}

TemporaryHome::~TemporaryHome()
{
    for (const auto& variable : saved)
    {
        if (variable.value)
            setenv(variable.name, variable.value->c_str(), 1);
        else
            unsetenv(variable.name);
    }
    home.deleteRecursively();
}
} // namespace lumenharp::testing
