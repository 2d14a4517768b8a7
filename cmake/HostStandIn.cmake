# Where the Audio Unit host interface does not exist (everywhere but macOS), our own small layer
# stands in for it, so the identity a Mac host sees is built and tested here too.
if(NOT APPLE)
    add_subdirectory(host)
endif()
