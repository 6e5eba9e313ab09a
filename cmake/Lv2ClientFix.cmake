# JUCE 7.0.5's LV2 wrapper copies every audio input port before processing without looking at whether the host
# connected it. LV2 hosts may leave ports marked optional unconnected (the side-chain bus is disabled by
# default, so its ports are optional), and then the first block reads from a null pointer. The plug-in's LV2
# target is therefore built from a corrected copy of Debian's wrapper: an unconnected input reads as silence,
# an unconnected output is skipped. The VST3 and Standalone targets and the bus layout are untouched.
#
# The copy is made at configure time from the installed wrapper, with each correction checked to apply, so
# that a changed JUCE fails loudly here instead of silently building the faulty code.
function(wr_use_corrected_lv2_client)
    get_target_property(module_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(original "${module_path}/juce_audio_plugin_client/LV2/juce_LV2_Client.cpp")
    if(NOT EXISTS "${original}")
        message(FATAL_ERROR "JUCE's LV2 wrapper not found at ${original}")
    endif()
    file(READ "${original}" text)

    # (Each text holds semicolons, so the corrections are applied one by one rather than kept in a list.)
    macro(wr_correct faulty corrected)
        string(FIND "${text}" "${faulty}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "The LV2 wrapper correction no longer applies to ${original}:\n${faulty}")
        endif()
        string(REPLACE "${faulty}" "${corrected}" text "${text}")
    endmacro()
    # Inputs: an unconnected port is silence.
    wr_correct(
        "            audio.copyFrom (i, 0, ports.getBufferForAudioInput (i), audio.getNumSamples());"
        "        {\n            if (const auto* input = ports.getBufferForAudioInput (i))\n                audio.copyFrom (i, 0, input, audio.getNumSamples());\n            else\n                audio.clear (i, 0, audio.getNumSamples());\n        }")
    # Outputs while suspended: an unconnected port is skipped, as the normal path already does.
    wr_correct(
        "                    const auto ptr = ports.getBufferForAudioOutput (i);\n                    std::fill (ptr, ptr + numSteps, 0.0f);"
        "                    if (const auto ptr = ports.getBufferForAudioOutput (i))\n                        std::fill (ptr, ptr + numSteps, 0.0f);")

    set(copy "${CMAKE_BINARY_DIR}/lv2_client/juce_audio_plugin_client_LV2.cpp")
    # Written only when it changed, so that a re-configure does not rebuild the LV2 target.
    set(previous "")
    if(EXISTS "${copy}")
        file(READ "${copy}" previous)
    endif()
    if(NOT previous STREQUAL text)
        file(WRITE "${copy}" "${text}")
    endif()
    set_property(TARGET juce_audio_plugin_client_LV2 PROPERTY INTERFACE_SOURCES "${copy}")
endfunction()
