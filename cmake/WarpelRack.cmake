# wr_add_layer(<name> [DIR <dir>] [EXCLUDE <subdirs...>] DEPS <targets...> [UNITY_ALONE <sources...>])
# Declares the library of one top-level folder. Sources are collected from the
# folder (recursively), so adding a file needs no edit here, and compiled in unity
# groups by sub-folder but for those named UNITY_ALONE (relative to the folder). A folder
# with no sources yet is an interface library that still carries its dependencies.
function(wr_add_layer name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE;UNITY_ALONE" ${ARGN})
    if(NOT ARG_DIR)
        set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp" "${ARG_DIR}/*.c")
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${ARG_DIR}/${excluded}/")
    endforeach()
    set(target wr_${name})
    if(sources)
        add_library(${target} STATIC ${sources})
        target_link_libraries(${target} PUBLIC wr_juce ${ARG_DEPS})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
        if(DEFINED WR_PCH_LAYER_${name})
            wr_precompile(${target} ${WR_PCH_LAYER_${name}})
        else()
            wr_precompile(${target} base)
        endif()
        # Grouped by the layer's sub-folders (ui/editor/browser joins ui/editor): most leaf folders hold two or
        # three sources, and a unit of their own would parse the same headers again for them.
        wr_unity_by_folder(${target} ${WR_UNITY_SIZE} DEPTH 2 ALONE ${ARG_UNITY_ALONE})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE wr_juce ${ARG_DEPS})
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    endif()
endfunction()

# wr_add_test_area(<area> LIBS <targets...> [FIXTURE <name>] [ENVIRONMENT <VAR=value...>] [UNITY_ALONE <sources...>])
# One GoogleTest executable per folder under tests/, registered with CTest; FIXTURE names a CTest fixture its
# tests need, ENVIRONMENT adds variables to theirs (one, as a list would split). Its sources are compiled in
# unity groups by folder (cmake/CompileUnits.cmake) but for those named UNITY_ALONE (relative to tests/).
function(wr_add_test_area area)
    cmake_parse_arguments(ARG "" "FIXTURE" "LIBS;ENVIRONMENT;UNITY_ALONE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp")
    if(NOT sources)
        return()
    endif()
    set(target test_${area})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE wr_test_support ${ARG_LIBS})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter ${WR_TEST_OPTIMISATION})
    if(DEFINED WR_PCH_TESTS_${area})
        wr_precompile(${target} ${WR_PCH_TESTS_${area}})
    else()
        wr_precompile(${target} test)
    endif()
    # A test area's sub-folders hold a few sources each: grouped across them, and in larger units than the
    # libraries', each unit pays once for the fixtures and product templates that the area's tests share.
    wr_unity_by_folder(${target} ${WR_UNITY_TEST_SIZE} DEPTH 2 ALONE ${ARG_UNITY_ALONE})
    # Labelled by folder: `ctest -L state` runs the state tests.
    set(extra)
    if(ARG_FIXTURE)
        list(APPEND extra FIXTURES_REQUIRED ${ARG_FIXTURE})
    endif()
    if(ARG_ENVIRONMENT)
        # One property value each: a list would be split into separate arguments on its way to the tests.
        list(TRANSFORM ARG_ENVIRONMENT REPLACE "^([^=]*)=" "\\1=set:")
        list(APPEND extra ENVIRONMENT_MODIFICATION ${ARG_ENVIRONMENT})
    endif()
    # Listing the tests runs the program's static initialisation (the embedded resources are restored there),
    # which under ThreadSanitizer on a busy machine takes longer than the default five seconds.
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "WR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data" LABELS ${area} ${extra})
endfunction()

# Re-exports what a private link of JUCE modules gave a library (include paths, module-availability macros),
# so that its users see JUCE exactly as it was compiled, without compiling the modules a second time. Its
# headers are system headers to them: their warnings are JUCE's, not ours.
function(wr_reexport_juce_modules target)
    set(available)
    foreach(module IN LISTS ARGN)
        list(APPEND available JUCE_MODULE_AVAILABLE_${module}=1)
    endforeach()
    target_include_directories(${target} SYSTEM INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} INTERFACE
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        $<IF:$<CONFIG:DEBUG>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>
        ${available})
    target_link_libraries(${target} INTERFACE ${CMAKE_DL_LIBS} pthread rt)
endfunction()
