# The LV2 bundle's Turtle files (manifest.ttl, dsp.ttl, ui.ttl) are written by the framework's
# helper program, which runs as a POST_BUILD step of Lumenharp_LV2 and always writes a few
# statements that LV2's own vocabularies reject (lv2_validate reports them as errors). This adds
# one more POST_BUILD step that corrects those statements in place, see Lv2TurtleFix.cmake.
#
# Include this after juce_add_plugin: CMake runs a target's POST_BUILD commands in the order they
# were added, and juce_add_plugin adds the framework's Turtle generation, so ours runs after it.
# The correcting script also checks at build time that the files it reads are not older than the
# freshly linked library, so a wrong order fails the build instead of shipping uncorrected files.
if(NOT TARGET Lumenharp_LV2)
    return()
endif()

if(NOT LUMENHARP_LV2_URI)
    message(FATAL_ERROR "LUMENHARP_LV2_URI must be set before including Lv2Turtle")
endif()

# The framework's optional copy into the user's LV2 folder is added by juce_add_plugin too, so it
# would copy the files before they are corrected.
get_target_property(lumenharp_copies_after_build Lumenharp JUCE_COPY_PLUGIN_AFTER_BUILD)
if(lumenharp_copies_after_build)
    message(FATAL_ERROR "COPY_PLUGIN_AFTER_BUILD would install the LV2 bundle before its Turtle "
        "files are corrected; install the built bundle instead")
endif()

set(LUMENHARP_LV2_TURTLE_FIX "${CMAKE_CURRENT_LIST_DIR}/Lv2TurtleFix.cmake")

add_custom_command(TARGET Lumenharp_LV2 POST_BUILD
    COMMAND "${CMAKE_COMMAND}"
        "-DLUMENHARP_LV2_BINARY=$<TARGET_FILE:Lumenharp_LV2>"
        "-DLUMENHARP_LV2_URI=${LUMENHARP_LV2_URI}"
        -P "${LUMENHARP_LV2_TURTLE_FIX}"
    COMMENT "Correcting the LV2 bundle's generated Turtle files"
    VERBATIM)

# The factory presets in place of the framework's blank one (Lv2PresetsFix.cmake), after the
# corrections, which read the blank preset. Their states come from the instrument itself, through
# a small tool linked against its library.
set(LUMENHARP_LV2_PRESETS_FIX "${CMAKE_CURRENT_LIST_DIR}/Lv2PresetsFix.cmake")
add_dependencies(Lumenharp_LV2 lumenharp-lv2-presets)
add_custom_command(TARGET Lumenharp_LV2 POST_BUILD
    COMMAND "${CMAKE_COMMAND}"
        "-DLUMENHARP_LV2_BINARY=$<TARGET_FILE:Lumenharp_LV2>"
        "-DLUMENHARP_LV2_URI=${LUMENHARP_LV2_URI}"
        "-DLUMENHARP_LV2_PRESETS_TOOL=$<TARGET_FILE:lumenharp-lv2-presets>"
        "-DLUMENHARP_LV2_PRESETS_SCRATCH=${CMAKE_CURRENT_BINARY_DIR}/lumenharp-lv2-presets"
        -P "${LUMENHARP_LV2_PRESETS_FIX}"
    COMMENT "Writing the factory presets into the LV2 bundle"
    VERBATIM)

# A change to the correcting script relinks the library, which runs the generation and the
# correction again.
set_property(TARGET Lumenharp_LV2 APPEND PROPERTY LINK_DEPENDS "${LUMENHARP_LV2_TURTLE_FIX}")
set_property(TARGET Lumenharp_LV2 APPEND PROPERTY LINK_DEPENDS "${LUMENHARP_LV2_PRESETS_FIX}")
# So does a change to the tool, whose presets the bundle must carry.
set_property(TARGET Lumenharp_LV2 APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:lumenharp-lv2-presets>")
