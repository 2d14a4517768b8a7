# Every embedded file, listed in ascending byte order of its resource name (capitals before small
# letters), which is the order of the generated BinaryData table.
set(LUMENHARP_RESOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/resources")
file(GLOB LUMENHARP_RESOURCE_FILES CONFIGURE_DEPENDS
    "${LUMENHARP_RESOURCE_DIR}/*.wav"
    "${LUMENHARP_RESOURCE_DIR}/*.png"
    "${LUMENHARP_RESOURCE_DIR}/*.jpg")
# CMake's list sort is a plain byte comparison, which is the order the table promises.
list(SORT LUMENHARP_RESOURCE_FILES)

juce_add_binary_data(LumenharpResources
    NAMESPACE BinaryData
    HEADER_NAME BinaryData.h
    SOURCES ${LUMENHARP_RESOURCE_FILES})

# The framework's generator reruns only when its list of file names changes, not when a file's
# content does: a redrawn picture would be left out of the build until the next configure. Make
# the generated table depend on the files themselves too, and stop loudly if the framework's
# generated file names ever change.
set(LUMENHARP_BINARY_DATA_FIRST
    "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_LumenharpResources/JuceLibraryCode/BinaryData1.cpp")
get_target_property(LUMENHARP_BINARY_DATA_SOURCES LumenharpResources SOURCES)
if(NOT LUMENHARP_BINARY_DATA_FIRST IN_LIST LUMENHARP_BINARY_DATA_SOURCES)
    message(FATAL_ERROR "The framework's binary data no longer starts with ${LUMENHARP_BINARY_DATA_FIRST}; "
                        "update cmake/Resources.cmake so that the table follows its files' contents.")
endif()
add_custom_command(OUTPUT "${LUMENHARP_BINARY_DATA_FIRST}" APPEND DEPENDS ${LUMENHARP_RESOURCE_FILES})

# The bars struck again (resources/takes/), for notes that should not all be the same strike: a
# table of their own, so that the one above keeps exactly its 17 files. Every instrument that
# links the resources links these too.
file(GLOB LUMENHARP_TAKE_FILES CONFIGURE_DEPENDS "${LUMENHARP_RESOURCE_DIR}/takes/*.wav")
list(SORT LUMENHARP_TAKE_FILES)

juce_add_binary_data(LumenharpTakes
    NAMESPACE TakesData
    HEADER_NAME TakesData.h
    SOURCES ${LUMENHARP_TAKE_FILES})
target_link_libraries(LumenharpResources INTERFACE LumenharpTakes)

# As above: rebuild the table when a take's content changes, not only its name.
set(LUMENHARP_TAKES_DATA_FIRST
    "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_LumenharpTakes/JuceLibraryCode/BinaryData1.cpp")
get_target_property(LUMENHARP_TAKES_DATA_SOURCES LumenharpTakes SOURCES)
if(NOT LUMENHARP_TAKES_DATA_FIRST IN_LIST LUMENHARP_TAKES_DATA_SOURCES)
    message(FATAL_ERROR "The framework's binary data no longer starts with ${LUMENHARP_TAKES_DATA_FIRST}; "
                        "update cmake/Resources.cmake so that the takes follow their files' contents.")
endif()
add_custom_command(OUTPUT "${LUMENHARP_TAKES_DATA_FIRST}" APPEND DEPENDS ${LUMENHARP_TAKE_FILES})
