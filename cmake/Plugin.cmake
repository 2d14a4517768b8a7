# The instrument itself. With this framework build, the plug-in target named here is the static
# library of shared code: the format wrappers, the tools and the tests all link it, so every
# piece of instrument code is compiled once and tests exercise what ships.
if(APPLE)
    set(LUMENHARP_FORMATS AU VST3 Standalone)
else()
    set(LUMENHARP_FORMATS Standalone VST3 LV2)
endif()

# The LV2 plug-in's URI, set only here: the bundle, the correction of its Turtle files, the host
# tests and the LV2 check scripts (as an argument) all take it from this variable.
set(LUMENHARP_LV2_URI "https://outerfold.audio/plugins/lumenharp")

juce_add_plugin(Lumenharp
    PRODUCT_NAME "Lumenharp"
    COMPANY_NAME "Outerfold"
    COMPANY_WEBSITE "https://outerfold.audio"
    BUNDLE_ID "audio.outerfold.lumenharp"
    VERSION "${PROJECT_VERSION}"
    PLUGIN_MANUFACTURER_CODE Oufd
    PLUGIN_CODE Lmhp
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    AU_MAIN_TYPE kAudioUnitType_MusicDevice
    AU_EXPORT_PREFIX LumenharpAU
    VST3_CATEGORIES Instrument Synth
    LV2URI "${LUMENHARP_LV2_URI}"
    FORMATS ${LUMENHARP_FORMATS})
include(Lv2Turtle)

file(GLOB_RECURSE LUMENHARP_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/parameters/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/tuning/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/engine/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/plugin/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/voice/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/editor/*.cpp")
target_sources(Lumenharp PRIVATE ${LUMENHARP_SOURCES})
target_include_directories(Lumenharp PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")

# Every consumer of the library must see the same framework configuration, so these are PUBLIC.
target_compile_definitions(Lumenharp PUBLIC
    # Debian's framework defines the LV2 URI as the bare product name before the generated LV2
    # defines are read; without our own absolute URI the Turtle files get a relative one.
    JucePlugin_LV2URI="${LUMENHARP_LV2_URI}"
    # The instrument has no use for a web view or network access, and neither library is wanted.
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    # The bank holds WAV only; Debian strips the framework's bundled FLAC and Ogg sources.
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    # Pop-up menus are shown asynchronously in the instrument; tests run them in a dispatch loop.
    JUCE_MODAL_LOOPS_PERMITTED=1
    LUMENHARP_VERSION_STRING="${PROJECT_VERSION}")

target_link_libraries(Lumenharp
    PRIVATE
        LumenharpResources
        juce::juce_audio_utils
        juce::juce_audio_plugin_client
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_gui_extra
        # The bar model makes the concert range's bars in the instrument (barmodel/).
        lumenharp-bar-model
    PUBLIC
        juce::juce_recommended_warning_flags)
# The framework's -O3 for release builds; a sanitizer build keeps its own -O1 (Sanitizers.cmake).
if(LUMENHARP_SANITIZER STREQUAL "")
    target_link_libraries(Lumenharp PUBLIC juce::juce_recommended_config_flags)
endif()
# On Linux the Standalone application plays through JACK (PipeWire's JACK server among them) as
# well as ALSA. The framework opens the JACK library when the application starts, so building
# needs only its headers, and a machine without JACK still runs on ALSA.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_compile_definitions(Lumenharp PUBLIC JUCE_JACK=1)
endif()
# The framework's LTO flags make every link serial and slow with GCC, so they are left out.

# The output stage's saturation is plain arithmetic with selects; the compiler runs it on four or
# eight samples at once only when it may assume floating-point exceptions are not watched, which
# the instrument never does (denormals are flushed and nothing traps).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/engine/effects/OutputStage.cpp"
        PROPERTIES COMPILE_OPTIONS "-fno-trapping-math")
endif()
