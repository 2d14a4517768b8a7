# Puts the instrument's factory presets into the LV2 bundle in place of the one blank preset the
# framework's helper writes for the single unnamed program: hosts (Ardour, Qtractor, jalv) list the
# seven by name in their own preset menus, and applying one restores the whole state the
# instrument saves with that preset chosen, so the nine values are those of the window's selector.
#  - presets.ttl (written here from the tool's output) holds each preset's state;
#  - manifest.ttl lists the presets by name and points to presets.ttl for their states.
#
# usage: cmake -DLUMENHARP_LV2_BINARY=<the library in the bundle> -DLUMENHARP_LV2_URI=<plug-in URI>
#              -DLUMENHARP_LV2_PRESETS_TOOL=<lumenharp-lv2-presets>
#              -DLUMENHARP_LV2_PRESETS_SCRATCH=<a folder for the tool's output> -P Lv2PresetsFix.cmake
# Runs as a POST_BUILD step of Lumenharp_LV2, after the framework's generation and
# Lv2TurtleFix.cmake (Lv2Turtle.cmake). The blank preset is matched by the exact text the
# generator writes; a manifest without it stops the build. A manifest already holding the presets
# ends with a note: running again checks that it lists exactly these presets and changes nothing.
cmake_minimum_required(VERSION 3.22)

foreach(variable LUMENHARP_LV2_BINARY LUMENHARP_LV2_URI LUMENHARP_LV2_PRESETS_TOOL
        LUMENHARP_LV2_PRESETS_SCRATCH)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "usage: cmake -DLUMENHARP_LV2_BINARY=<the library in the bundle> "
            "-DLUMENHARP_LV2_URI=<plug-in URI> -DLUMENHARP_LV2_PRESETS_TOOL=<lumenharp-lv2-presets> "
            "-DLUMENHARP_LV2_PRESETS_SCRATCH=<a folder for the tool's output> "
            "-P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
endforeach()

get_filename_component(bundle "${LUMENHARP_LV2_BINARY}" DIRECTORY)
set(uri "${LUMENHARP_LV2_URI}")
set(note "# Lumenharp: the factory presets replace the blank one.")
set(manifest_path "${bundle}/manifest.ttl")

function(lumenharp_presets_fail problem)
    message(FATAL_ERROR "${manifest_path}: ${problem}.\nIf the framework's LV2 Turtle generator "
        "now writes other text, check its output with lv2_validate and update "
        "${CMAKE_CURRENT_LIST_FILE}.")
endfunction()

if(NOT EXISTS "${manifest_path}")
    lumenharp_presets_fail("the file is missing")
endif()
# Whole seconds, so that a file system with coarse times cannot fail a right order.
file(TIMESTAMP "${manifest_path}" written "%s" UTC)
file(TIMESTAMP "${LUMENHARP_LV2_BINARY}" linked "%s" UTC)
if(written LESS linked)
    message(FATAL_ERROR "${manifest_path} is older than ${LUMENHARP_LV2_BINARY}: the framework's "
        "Turtle generation must run before this step (Lv2Turtle.cmake)")
endif()
file(READ "${manifest_path}" manifest)

# The presets, written by the tool into a scratch folder of the build (not beside the bundle, where
# hosts would take it for another bundle).
set(scratch "${LUMENHARP_LV2_PRESETS_SCRATCH}")
file(MAKE_DIRECTORY "${scratch}")
execute_process(
    COMMAND "${LUMENHARP_LV2_PRESETS_TOOL}" "${uri}" "${scratch}/presets.ttl" "${scratch}/entries.ttl"
    RESULT_VARIABLE tool_result)
if(NOT tool_result EQUAL 0)
    message(FATAL_ERROR "${LUMENHARP_LV2_PRESETS_TOOL} failed (${tool_result})")
endif()
file(READ "${scratch}/entries.ttl" entries)

# The preset the generator writes for the one unnamed program, blank line after it included.
set(blank_preset "<${uri}:preset1>
\ta pset:Preset ;
\tlv2:appliesTo <${uri}> ;
\trdfs:label \"\" ;
\tstate:state [ <${uri}:Program> \"0\"^^xsd:int ; ] .

")

string(FIND "${manifest}" "${note}" already)
if(NOT already EQUAL -1)
    string(FIND "${manifest}" "${entries}" listed)
    string(FIND "${manifest}" "${blank_preset}" blank)
    if(listed EQUAL -1 OR NOT blank EQUAL -1)
        lumenharp_presets_fail("marked as holding the factory presets, but it does not list them \
as they are now; rebuild Lumenharp_LV2 to write the file again")
    endif()
    file(COPY_FILE "${scratch}/presets.ttl" "${bundle}/presets.ttl" ONLY_IF_DIFFERENT)
    message(STATUS "manifest.ttl: already lists the factory presets")
    return()
endif()

# Exactly one preset, the blank one, and the manifest ends with it.
string(LENGTH "${manifest}" manifest_length)
string(LENGTH "${blank_preset}" blank_length)
math(EXPR blank_expected "${manifest_length} - ${blank_length}")
string(FIND "${manifest}" "${blank_preset}" blank)
string(FIND "${manifest}" "a pset:Preset" first_preset)
string(FIND "${manifest}" "a pset:Preset" last_preset REVERSE)
if(NOT blank EQUAL blank_expected OR NOT first_preset EQUAL last_preset)
    lumenharp_presets_fail("expected it to end with the one blank preset for the unnamed program")
endif()

string(SUBSTRING "${manifest}" 0 ${blank} before)
file(COPY_FILE "${scratch}/presets.ttl" "${bundle}/presets.ttl")
file(WRITE "${manifest_path}" "${before}${entries}${note}\n")
message(STATUS "manifest.ttl: the factory presets, with their states in presets.ttl")
