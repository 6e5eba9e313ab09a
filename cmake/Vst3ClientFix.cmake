# JUCE 7.0.5's VST3 wrapper copies the channel mapping of every input bus (a std::vector inside) at every
# block before it hands the host's buffers to the plug-in, so each process() call allocates and frees once per
# input bus on the host's audio thread. The plug-in's VST3 target is therefore compiled against a corrected
# copy of the header that holds that code, which reads each mapping in place. The hosting side of the same
# header (JUCE's VST3 hosting, in the tools and tests) and the other formats are untouched.
#
# The copy is made at configure time from the installed header, with each correction checked to apply
# (cmake/JuceCopies.cmake). The wrapper includes the header by its module path; the copy sits under that same
# path in a folder searched before JUCE's modules, for the VST3 target only.
include(${CMAKE_CURRENT_LIST_DIR}/JuceCopies.cmake)

function(wr_use_corrected_vst3_common target)
    # The copy takes the original's place only while the wrapper includes it by this path.
    set(include_line "#include <juce_audio_processors/format_types/juce_VST3Common.h>")
    wr_read_juce_file(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp)
    string(FIND "${text}" "${include_line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${original} no longer includes\n${include_line}\n"
                            "so the corrected copy of that header would not take its place")
    endif()

    wr_read_juce_file(juce_audio_processors/format_types/juce_VST3Common.h)
    # The input buses' mappings, read in place rather than copied.
    wr_correct(
        "            const auto mapping = map[busIndex];"
        "            const auto& mapping = map[busIndex];")

    set(folder "${CMAKE_BINARY_DIR}/vst3_client/include")
    wr_write_corrected("${folder}/juce_audio_processors/format_types/juce_VST3Common.h")
    target_include_directories(${target} BEFORE PRIVATE "${folder}")
endfunction()
