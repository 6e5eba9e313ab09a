# wr_shown_by_number_table(<target>)
# Adds to a library the table of the code points a quote shows by their number (runtime/text/OutsideText),
# generated at build time by wr_unicodegen from Unicode's own data: Debian's unicode-data package
# (scripts/setup installs it), or the folder WR_UNICODE_DATA names.
set(WR_UNICODE_DATA /usr/share/unicode CACHE PATH "The folder of UnicodeData.txt and DerivedCoreProperties.txt")
foreach(file UnicodeData.txt DerivedCoreProperties.txt)
    if(NOT EXISTS ${WR_UNICODE_DATA}/${file})
        message(FATAL_ERROR "${WR_UNICODE_DATA}/${file} is missing: scripts/setup installs it (unicode-data)")
    endif()
endforeach()

add_executable(wr_unicodegen ${CMAKE_CURRENT_LIST_DIR}/Main.cpp)
target_compile_options(wr_unicodegen PRIVATE -Wall -Wextra)

function(wr_shown_by_number_table target)
    set(output ${CMAKE_BINARY_DIR}/generated/runtime/text/ShownByNumberTable.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND wr_unicodegen ${WR_UNICODE_DATA}/UnicodeData.txt ${WR_UNICODE_DATA}/DerivedCoreProperties.txt
                ${output}
        DEPENDS wr_unicodegen ${WR_UNICODE_DATA}/UnicodeData.txt ${WR_UNICODE_DATA}/DerivedCoreProperties.txt
        COMMENT "Generating the table of characters shown by number"
        VERBATIM)
    # Compiled alone: the layer's sources were grouped into units before.
    target_sources(${target} PRIVATE ${output})
endfunction()
