# Links a program against the instrument's library: the library's own include folders (the
# framework modules among them) and the BinaryData header come with it.
function(lumenharp_link_instrument target)
    target_link_libraries(${target} PRIVATE Lumenharp LumenharpResources)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Lumenharp,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Lumenharp,COMPILE_DEFINITIONS>)
endfunction()

# The same for a library whose own headers use the framework: whatever links that library gets
# the instrument's include folders and framework configuration too.
function(lumenharp_link_instrument_public target)
    target_link_libraries(${target} PUBLIC Lumenharp LumenharpResources)
    target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:Lumenharp,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:Lumenharp,COMPILE_DEFINITIONS>)
endfunction()
