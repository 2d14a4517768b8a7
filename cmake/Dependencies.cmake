# The framework comes from Debian's juce-modules-source. Its package configuration accepts only
# an exact version match, so no version is asked for here.
find_package(JUCE CONFIG REQUIRED)
