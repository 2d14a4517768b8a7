# A sanitizer build instruments everything it compiles, the framework included, so that the
# engine's tests see every fault on the paths they drive.
if(LUMENHARP_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(LUMENHARP_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT LUMENHARP_SANITIZER STREQUAL "")
    message(FATAL_ERROR "LUMENHARP_SANITIZER must be empty, address or thread")
endif()
