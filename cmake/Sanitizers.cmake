# A sanitizer build instruments everything it compiles, the framework included, so that the
# engine's tests see every fault on the paths they drive. It is optimised at -O1 instead of the
# release build's -O3 (the framework's recommended flags are left out for it, see Plugin.cmake):
# the sanitizers' own checks make most of its cost, and an instrumented framework module
# compiles in half the time (juce_gui_basics: 210 s against 436 s), which is most of what the
# two sanitizer builds of the test command take on a small machine.
if(LUMENHARP_SANITIZER STREQUAL "address")
    add_compile_options(-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(LUMENHARP_SANITIZER STREQUAL "thread")
    add_compile_options(-O1 -fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT LUMENHARP_SANITIZER STREQUAL "")
    message(FATAL_ERROR "LUMENHARP_SANITIZER must be empty, address or thread")
endif()
