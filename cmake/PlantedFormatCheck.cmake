# cmake -DCHECK=<scripts/check-format> -DSTYLE=<.clang-format> -DWORK=<folder> -P PlantedFormatCheck.cmake
#
# Runs the format check over a small tree made here: one formatted source, one unformatted header, and an
# unformatted source in a build folder. The check must fail and name exactly the header.

cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/src ${WORK}/build)
configure_file(${STYLE} ${WORK}/.clang-format COPYONLY)
file(WRITE ${WORK}/src/Kept.cpp "int kept()\n{\n    return 1;\n}\n")
file(WRITE ${WORK}/src/Planted.h "int  planted( ) {return 2;}\n")
file(WRITE ${WORK}/build/Generated.cpp "int  generated( ) {return 3;}\n")

execute_process(COMMAND ${CHECK} ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 1)
    message(FATAL_ERROR "The check ended with ${result}, not 1")
endif()
if(NOT output MATCHES "src/Planted\\.h" OR output MATCHES "Kept|Generated")
    message(FATAL_ERROR "The check named other files than src/Planted.h")
endif()
message("The planted file was named")
