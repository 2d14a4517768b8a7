# Links a program against the instrument's library: the library's own include folders (the
# framework modules among them) and the BinaryData header come with it.
function(lumenharp_link_instrument target)
    target_link_libraries(${target} PRIVATE Lumenharp LumenharpResources)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Lumenharp,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Lumenharp,COMPILE_DEFINITIONS>)
endfunction()
