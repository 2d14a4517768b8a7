# The framework's X11 window embedding (XEmbedComponent, which its VST3 and LV2 hosting put
# around a plug-in's window) answers a configure event of the plug-in's window with an
# asynchronous call that holds a raw pointer to itself. A window closed before that call runs
# leaves it pointing at freed memory, and the host crashes on its next message: our host tests
# did, about once in twenty runs under load, and hundreds of quick openings make it certain.
# The host tests compile the framework's juce_gui_extra from a copy in which that call checks
# that its component still exists. Fails loudly when the framework's text is not the one fixed.
function(lumenharp_use_fixed_xembed target)
    get_target_property(module_sources juce::juce_gui_extra INTERFACE_SOURCES)
    list(FILTER module_sources INCLUDE REGEX "juce_gui_extra\\.cpp$")
    list(LENGTH module_sources found)
    if(NOT found EQUAL 1)
        message(FATAL_ERROR "juce_gui_extra.cpp not found among the framework module's sources")
    endif()
    list(GET module_sources 0 module_cpp)
    get_filename_component(module_dir "${module_cpp}" DIRECTORY)

    set(embedding_cpp "${module_dir}/native/juce_linux_XEmbedComponent.cpp")
    file(READ "${embedding_cpp}" embedding)
    set(unsafe_call "MessageManager::callAsync ([this] {componentMovedOrResized (owner, true, true);});")
    set(safe_call "MessageManager::callAsync ([safeOwner = Component::SafePointer<XEmbedComponent> (&owner)]
                        {
                            if (auto* alive = safeOwner.getComponent())
                                alive->pimpl->componentMovedOrResized (*alive, true, true);
                        });")
    string(FIND "${embedding}" "${unsafe_call}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The framework's XEmbedComponent no longer holds the call this build fixes; "
                            "check whether the fix is still needed and update cmake/HostXEmbedFix.cmake")
    endif()
    string(REPLACE "${unsafe_call}" "${safe_call}" embedding "${embedding}")

    set(fixed_dir "${CMAKE_CURRENT_BINARY_DIR}/fixed-juce-gui-extra")
    file(WRITE "${fixed_dir}/juce_linux_XEmbedComponent.cpp" "${embedding}")

    file(READ "${module_cpp}" module_text)
    set(embedding_include "#include \"native/juce_linux_XEmbedComponent.cpp\"")
    string(FIND "${module_text}" "${embedding_include}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "juce_gui_extra.cpp no longer includes the XEmbedComponent source as this build expects")
    endif()
    string(REPLACE "${embedding_include}" "#include \"${fixed_dir}/juce_linux_XEmbedComponent.cpp\""
           module_text "${module_text}")
    file(WRITE "${fixed_dir}/juce_gui_extra.cpp" "${module_text}")

    # The module's own copy is left out of this folder's targets, and the fixed one compiled
    # instead; its other includes are found through the module's folder.
    set_source_files_properties("${module_cpp}" PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(${target} PRIVATE "${fixed_dir}/juce_gui_extra.cpp")
    target_include_directories(${target} PRIVATE "${module_dir}")
endfunction()
