# Corrects the Turtle files that the framework's helper writes into the LV2 bundle, so that every
# statement in them agrees with LV2's own vocabularies (lv2_validate then reports no error):
#  - dsp.ttl describes the plug-in with doap:maintainer and doap:release, which apply to a
#    doap:Project only, and never says the plug-in is one: the statement is added;
#  - manifest.ttl's presets (one for each host-visible program) set the property <URI:Program>,
#    which is described nowhere: dsp.ttl gets its description, next to the plug-in's others (the
#    next step, Lv2PresetsFix.cmake, then puts the factory presets in place of the generator's one
#    blank preset; the framework's client still knows the property, so its description stays);
#  - ui.ttl lists ui:noUserResize, a feature, as extension data, and opts:interface, extension
#    data, as an optional feature: each is taken out of the list where it does not belong. Both
#    stay where they are right (opts:interface as extension data; ui:noUserResize as an optional
#    feature, where the generator writes it when the editor cannot be resized).
# Every other statement is kept as it was written.
#
# usage: cmake -DLUMENHARP_LV2_BINARY=<the library in the bundle> -DLUMENHARP_LV2_URI=<plug-in URI>
#              -P Lv2TurtleFix.cmake
# Runs as a POST_BUILD step of Lumenharp_LV2, after the framework's generation (Lv2Turtle.cmake).
#
# Each correction matches the exact text the generator writes; a file without that text stops the
# build, so a change of the framework's output cannot silently go uncorrected. A corrected file
# ends with a note saying so: running again over it checks the corrections and changes nothing.
cmake_minimum_required(VERSION 3.22)

foreach(variable LUMENHARP_LV2_BINARY LUMENHARP_LV2_URI)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "usage: cmake -DLUMENHARP_LV2_BINARY=<the library in the bundle> "
            "-DLUMENHARP_LV2_URI=<plug-in URI> -P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
endforeach()

get_filename_component(bundle "${LUMENHARP_LV2_BINARY}" DIRECTORY)
set(uri "${LUMENHARP_LV2_URI}")
# The first line of the note that ends every corrected file.
set(note "# Lumenharp: corrected after generation.")
set(script "${CMAKE_CURRENT_LIST_FILE}")

# Of CMake's string commands used here, FIND gives -1 for "not found" and SUBSTRING takes -1 as
# the length "to the end".

# Stops the build, naming the file and what it lacks.
function(lumenharp_turtle_fail file problem)
    message(FATAL_ERROR "${bundle}/${file}: ${problem}.\nIf the framework's LV2 Turtle "
        "generator now writes other text, check its output with lv2_validate and update ${script}.")
endfunction()

# Text with its tabs and line ends shown as \t and \n, for messages.
function(lumenharp_visible text out)
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# How many times `needle` occurs in `text`, without overlaps.
function(lumenharp_count_of text needle out)
    string(LENGTH "${text}" whole)
    string(REPLACE "${needle}" "" rest "${text}")
    string(LENGTH "${rest}" remaining)
    string(LENGTH "${needle}" size)
    math(EXPR count "(${whole} - ${remaining}) / ${size}")
    set(${out} ${count} PARENT_SCOPE)
endfunction()

# Fails unless `needle` occurs exactly once in `text`.
function(lumenharp_require_once text file needle)
    lumenharp_count_of("${text}" "${needle}" count)
    if(NOT count EQUAL 1)
        lumenharp_visible("${needle}" shown)
        lumenharp_turtle_fail("${file}" "expected \"${shown}\" once, found it ${count} times")
    endif()
endfunction()

# Reads one generated file into `out`. It must have been written after the library was linked,
# which holds only when the framework's generation ran before this step.
function(lumenharp_read_generated file out)
    set(path "${bundle}/${file}")
    if(NOT EXISTS "${path}")
        lumenharp_turtle_fail("${file}" "the file is missing")
    endif()
    # Whole seconds, so that a file system with coarse times cannot fail a right order.
    file(TIMESTAMP "${path}" written "%s" UTC)
    file(TIMESTAMP "${LUMENHARP_LV2_BINARY}" linked "%s" UTC)
    if(written LESS linked)
        message(FATAL_ERROR "${path} is older than ${LUMENHARP_LV2_BINARY}: the framework's "
            "Turtle generation must run before this step (include Lv2Turtle after juce_add_plugin)")
    endif()
    file(READ "${path}" text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Takes `entry` out of the object list of `predicate` in the variable named `var`. The generator
# writes such a list as the line "\t<predicate>\n", then one line "\t\t<object> ,\n" for every
# object but the last, written "\t\t<object> ;\n". In a file already corrected, only checks that
# the entry is no longer in the list.
function(lumenharp_remove_from_list var file predicate entry corrected)
    set(text "${${var}}")
    set(header "\t${predicate}\n")
    lumenharp_require_once("${text}" "${file}" "${header}")
    string(FIND "${text}" "${header}" start)
    string(SUBSTRING "${text}" ${start} -1 after_start)
    string(FIND "${after_start}" " ;\n" list_end)
    if(list_end EQUAL -1)
        lumenharp_turtle_fail("${file}" "the ${predicate} list has no end \" ;\"")
    endif()
    # The list up to and including its closing " ;\n", which is three characters long.
    math(EXPR list_length "${list_end} + 3")
    string(SUBSTRING "${after_start}" 0 ${list_length} list)

    set(line "\t\t${entry} ,\n")
    lumenharp_count_of("${list}" "${line}" count)
    string(FIND "${list}" "\t\t${entry} ;\n" as_last)
    if(corrected)
        if(count GREATER 0 OR NOT as_last EQUAL -1)
            lumenharp_turtle_fail("${file}" "marked corrected, but ${predicate} still lists \
${entry}; rebuild Lumenharp_LV2 to write the file again")
        endif()
        return()
    endif()
    if(NOT count EQUAL 1)
        lumenharp_turtle_fail("${file}" "expected ${predicate} to list ${entry} once, \
followed by more entries, found it ${count} times so")
    endif()

    string(REPLACE "${line}" "" corrected_list "${list}")
    string(SUBSTRING "${text}" 0 ${start} before)
    string(SUBSTRING "${after_start}" ${list_length} -1 rest)
    set(${var} "${before}${corrected_list}${rest}" PARENT_SCOPE)
endfunction()

# --- manifest.ttl: read only, for the property its presets set ----------------------------------
set(corrected_files "")
lumenharp_read_generated(manifest.ttl manifest)
set(program_property "<${uri}:Program>")
string(FIND "${manifest}" "\tstate:state [ ${program_property} \"" program_preset)
if(program_preset EQUAL -1)
    lumenharp_turtle_fail(manifest.ttl "no preset sets ${program_property}, whose description \
dsp.ttl is given")
endif()

# --- dsp.ttl ------------------------------------------------------------------------------------
lumenharp_read_generated(dsp.ttl dsp)
set(dsp_addition "
${note}
# The plug-in is described with doap:maintainer and doap:release, which belong to a doap:Project.
<${uri}>
\ta doap:Project .

# The property through which the framework's client chooses one of the plug-in's programs.
plug:Program
\ta rdf:Property ;
\trdfs:label \"Program\" ;
\trdfs:range atom:Int .
")
string(FIND "${dsp}" "${note}" dsp_corrected)
if(NOT dsp_corrected EQUAL -1)
    lumenharp_require_once("${dsp}" dsp.ttl "${dsp_addition}")
    message(STATUS "dsp.ttl: already corrected")
else()
    # The vocabularies the addition's names come from, declared as the generator declares them.
    foreach(prefix
            "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
            "@prefix doap:  <http://usefulinc.com/ns/doap#> .\n"
            "@prefix plug:  <${uri}:> .\n"
            "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
            "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n")
        lumenharp_require_once("${dsp}" dsp.ttl "${prefix}")
    endforeach()
    # The plug-in's description, with the two statements that need a doap:Project, after it.
    lumenharp_require_once("${dsp}" dsp.ttl "\n<${uri}>\n")
    string(FIND "${dsp}" "\n<${uri}>\n" plugin_start)
    string(SUBSTRING "${dsp}" ${plugin_start} -1 plugin)
    lumenharp_require_once("${plugin}" dsp.ttl "\tdoap:maintainer [\n")
    lumenharp_require_once("${plugin}" dsp.ttl "\tdoap:release [\n")
    # Neither addition may repeat what the generator already says.
    foreach(said "doap:Project" "\nplug:Program\n")
        string(FIND "${dsp}" "${said}" found)
        if(NOT found EQUAL -1)
            lumenharp_visible("${said}" shown)
            lumenharp_turtle_fail(dsp.ttl "it already holds \"${shown}\"")
        endif()
    endforeach()
    if(NOT dsp MATCHES " \\.\n$")
        lumenharp_turtle_fail(dsp.ttl "it does not end with a complete statement")
    endif()

    list(APPEND corrected_files dsp.ttl)
    set(dsp "${dsp}${dsp_addition}")
    set(dsp.ttl_done "the plug-in is declared a doap:Project, ${program_property} is described")
endif()

# --- ui.ttl -------------------------------------------------------------------------------------
# The generator writes ui.ttl when the plug-in has an editor, and then names it in manifest.ttl.
string(FIND "${manifest}" "\trdfs:seeAlso <ui.ttl> .\n" has_ui)
if(has_ui EQUAL -1)
    lumenharp_turtle_fail(manifest.ttl "it does not name ui.ttl; the instrument has an editor")
endif()
lumenharp_read_generated(ui.ttl ui)
lumenharp_require_once("${ui}" ui.ttl "\n<${uri}:UI>\n")
string(FIND "${ui}" "${note}" ui_corrected)
if(ui_corrected EQUAL -1)
    set(ui_corrected FALSE)
else()
    set(ui_corrected TRUE)
endif()
lumenharp_remove_from_list(ui ui.ttl lv2:extensionData ui:noUserResize ${ui_corrected})
lumenharp_remove_from_list(ui ui.ttl lv2:optionalFeature opts:interface ${ui_corrected})
if(ui_corrected)
    message(STATUS "ui.ttl: already corrected")
else()
    list(APPEND corrected_files ui.ttl)
    set(ui "${ui}
${note}
# ui:noUserResize is a feature, so it is not listed as extension data; opts:interface is extension
# data, so it is not listed as an optional feature.
")
    set(ui.ttl_done "ui:noUserResize and opts:interface are each listed only where they belong")
endif()

# --- writing ------------------------------------------------------------------------------------
# Only once every file has been checked, so that a failure leaves the bundle as generated.
foreach(file IN LISTS corrected_files)
    string(REPLACE ".ttl" "" contents "${file}")
    file(WRITE "${bundle}/${file}" "${${contents}}")
    message(STATUS "${file}: ${${file}_done}")
endforeach()
