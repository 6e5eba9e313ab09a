# wr_export_only(<target> <symbol>...)
# Links a plug-in bundle so that its dynamic symbol table holds exactly the given entry points (none for an
# application). Hidden visibility (set for the whole build) keeps our code and JUCE's out of it; the linker script also hides what
# headers declare visible on their own (template instances of the standard library), so that two plug-ins
# with different builds of the same code in one host never bind to each other's.
function(wr_export_only target)
    set(script "${CMAKE_BINARY_DIR}/exports/${target}.map")
    set(text "{\n")
    if(ARGN)
        string(APPEND text "    global:\n")
        foreach(symbol IN LISTS ARGN)
            string(APPEND text "        ${symbol};\n")
        endforeach()
    endif()
    string(APPEND text "    local:\n        *;\n};\n")
    file(WRITE "${script}.in" "${text}")
    configure_file("${script}.in" "${script}" COPYONLY)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
endfunction()
