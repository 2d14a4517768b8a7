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

# The framework's generator watches only its list of file names, which the configuration writes,
# not the files themselves: re-running the configuration whenever an embedded file changes makes
# the next build embed a remade recording instead of the old one.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LUMENHARP_RESOURCE_FILES})
