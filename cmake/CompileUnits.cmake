# How the project's sources are compiled cheaply: precompiled headers for the standard library and JUCE, and
# each folder's sources compiled together in unity groups (the layers' libraries and the test programs).
#
# Precompiled headers
# -------------------
# Each layer's library, test program and benchmark includes one precompiled header, chosen by what it may include:
#
#   base      the standard library and JUCE's non-GUI modules   every layer but the editor
#   gui       base + JUCE's audio processor, graphics and GUI   ui/ and the snapshot trees
#   test      base + GoogleTest                                 the tests of runtime ... library, net
#   test_gui  gui + GoogleTest                                  the tests of resources, plugin, modules, ui
#   bench     gui + juce_dsp + Google Benchmark                 the benchmarks
#
# so that runtime, state and DSP code never sees JUCE's GUI modules. Each header is compiled once, by a small
# object library of its own (wr_pch_<set>), and reused by every target of its set: a precompiled header is valid
# only with the flags it was made with, and libraries (-fPIC) and programs (-fPIE) differ, hence the separate test
# and bench sets. The project's own headers stay out: GCC 12 does not keep a header's `#pragma GCC diagnostic`
# in a precompiled header (runtime/broadcast/AbstractBroadcaster.h needs its one), they change often, and parsing
# them is a small part of a compile next to JUCE. The build without precompiled headers (-DWR_PCH=OFF) checks
# that every source still includes what it uses.
option(WR_PCH "Compile with precompiled headers" ON)
# The test programs' own code (fixtures, expectations, tables) is compiled with light optimisation: the product
# code they drive is the libraries', optimised as released, and the optimiser's full passes over thousands of
# expanded assertions were the largest single cost of a clean build.
set(WR_TEST_OPTIMISATION -O1)
option(WR_UNITY "Compile the libraries' and test programs' sources in unity groups" ON)
set(WR_UNITY_SIZE 8 CACHE STRING "The most sources compiled as one unit")
set(WR_UNITY_TEST_SIZE 12 CACHE STRING "The most test sources compiled as one unit")

set(WR_PCH_STD
    <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <map> <memory> <mutex> <optional>
    <set> <string> <type_traits> <unordered_map> <utility> <vector>)
set(WR_PCH_JUCE_BASE
    <juce_core/juce_core.h> <juce_events/juce_events.h> <juce_data_structures/juce_data_structures.h>)
set(WR_PCH_JUCE_GUI
    <juce_audio_basics/juce_audio_basics.h> <juce_audio_processors/juce_audio_processors.h>
    <juce_graphics/juce_graphics.h> <juce_gui_basics/juce_gui_basics.h>)

set(WR_PCH_SET_base ${WR_PCH_STD} ${WR_PCH_JUCE_BASE})
set(WR_PCH_SET_gui ${WR_PCH_SET_base} ${WR_PCH_JUCE_GUI})
set(WR_PCH_SET_test ${WR_PCH_SET_base} <gtest/gtest.h> <gmock/gmock.h>)
set(WR_PCH_SET_test_gui ${WR_PCH_SET_gui} <gtest/gtest.h> <gmock/gmock.h>)
set(WR_PCH_SET_bench ${WR_PCH_SET_gui} <juce_dsp/juce_dsp.h> <benchmark/benchmark.h>)

# The set of each layer's library that is not `base` (by its wr_add_layer name).
set(WR_PCH_LAYER_ui gui)
# The set of each test area's program that is not `test` (by its folder under tests/).
set(WR_PCH_TESTS_resources test_gui)
set(WR_PCH_TESTS_plugin test_gui)
set(WR_PCH_TESTS_modules test_gui)
set(WR_PCH_TESTS_ui test_gui)

# ccache must hash the precompiled header by its content, and clang's carries a timestamp unless told not to.
if(WR_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# The object library that compiles the precompiled header of `set` (made on first use).
function(wr_pch_donor set out)
    set(donor wr_pch_${set})
    if(NOT TARGET ${donor})
        set(source ${CMAKE_BINARY_DIR}/pch/${set}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header of the set \"${set}\".\n")
        add_library(${donor} OBJECT EXCLUDE_FROM_ALL ${source})
        target_link_libraries(${donor} PRIVATE wr_juce)
        target_include_directories(${donor} PRIVATE ${PROJECT_SOURCE_DIR})
        if(set MATCHES "^test")
            target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock)
        elseif(set STREQUAL "bench")
            target_link_libraries(${donor} PRIVATE benchmark::benchmark)
        endif()
        if(set MATCHES "^(test|bench)")
            # Compiled as the programs that use it are.
            set_target_properties(${donor} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
            target_compile_options(${donor} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
        endif()
        if(set MATCHES "^test")
            target_compile_options(${donor} PRIVATE ${WR_TEST_OPTIMISATION})
        endif()
        target_precompile_headers(${donor} PRIVATE ${WR_PCH_SET_${set}})
    endif()
    set(${out} ${donor} PARENT_SCOPE)
endfunction()

# wr_precompile(<target> <set>)
# Compiles `target` with the precompiled header of `set` (one of those above).
function(wr_precompile target set)
    if(NOT WR_PCH)
        return()
    endif()
    if(NOT DEFINED WR_PCH_SET_${set})
        message(FATAL_ERROR "wr_precompile: no precompiled header set \"${set}\"")
    endif()
    wr_pch_donor(${set} donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# wr_unity_by_folder(<target> <size> [DEPTH <n>] [ALONE <sources...>])
# Compiles the target's sources in unity groups, so that a group's headers are parsed and its shared inline code
# compiled once: each folder's sources, in name order, at most `size` to a group, a source joining a group only
# when none of the names it declares at file scope is declared there already, and a source with a `using namespace`
# at file scope closing its group (cmake/unity_groups.py). The groups
# follow the folders, so that a source added to one folder changes no other folder's groups. The sources named
# ALONE (relative to the current source folder) are compiled on their own, as must be those that carry properties
# of their own (definitions, options): a unit's member is compiled with the unit's. With DEPTH, a folder's
# sub-folders share its groups (the folder being that many path components from the project root). A changed
# source configures again, which groups it anew.
find_package(Python3 COMPONENTS Interpreter)
function(wr_unity_by_folder target size)
    cmake_parse_arguments(ARG "" "DEPTH" "ALONE" ${ARGN})
    if(NOT WR_UNITY OR NOT Python3_Interpreter_FOUND)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(grouped)
    if(ARG_DEPTH)
        list(APPEND grouped --depth ${ARG_DEPTH})
    endif()
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
        if(NOT relative IN_LIST ARG_ALONE)
            file(RELATIVE_PATH from_root ${PROJECT_SOURCE_DIR} ${source})
            list(APPEND grouped ${from_root})
        endif()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources} ${WR_UNITY_GROUPS_SCRIPT})
    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${WR_UNITY_GROUPS_SCRIPT} ${PROJECT_SOURCE_DIR}
                ${CMAKE_CURRENT_BINARY_DIR}/unity/${target} ${size} ${grouped}
        OUTPUT_VARIABLE output RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Grouping the sources of ${target} failed")
    endif()
    string(REGEX MATCHALL "UNIT [^\n]+" units "${output}")
    string(REGEX MATCHALL "MEMBER [^\n]+" members "${output}")
    list(TRANSFORM units REPLACE "^UNIT " "")
    list(TRANSFORM members REPLACE "^MEMBER " "${PROJECT_SOURCE_DIR}/")
    target_sources(${target} PRIVATE ${units})
    # GCC's warning about a type of the anonymous namespace as a base or member of an outside one is meant for
    # headers, and it counts a source a unit includes as one.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    if(members)
        set_source_files_properties(${members} PROPERTIES HEADER_FILE_ONLY ON)
    endif()
endfunction()
set(WR_UNITY_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/unity_groups.py)
