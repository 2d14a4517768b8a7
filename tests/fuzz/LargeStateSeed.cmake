# A saved state of a few hundred kilobytes for the state target to start from: mutating the small
# committed seeds alone never grows an input that far. Written at configure time into the build
# folder, so no large file is committed. The length field reads 0x7f7f7f7f, beyond the text, so the
# restore reads the bytes present (a length of the real size would hold zero bytes, which a
# CMake string cannot).
function(lumenharp_write_large_state_seed path)
    # Two thousand root attributes and twelve thousand unknown children, about 270 KB. The children
    # share one name: every new name joins the framework's pool of names, whose cost would
    # dominate each run.
    set(attributes_count 2000)
    set(children_count 12000)
    string(ASCII 127 delete)
    set(attributes "")
    set(children "")
    math(EXPR last "${attributes_count} - 1")
    foreach(i RANGE ${last})
        string(APPEND attributes " a${i}=\"${i}\"")
    endforeach()
    math(EXPR last "${children_count} - 1")
    foreach(i RANGE ${last})
        string(APPEND children "<n v=\"&amp;${i}\"/>")
    endforeach()
    file(WRITE "${path}"
        "VC2!${delete}${delete}${delete}${delete}<?xml version=\"1.0\" encoding=\"UTF-8\"?> "
        "<LumenharpState factoryPreset=\"2\"${attributes}><PARAM id=\"damping\" value=\"0.5\"/>"
        "${children}</LumenharpState>")
endfunction()
