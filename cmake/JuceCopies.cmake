# Corrected copies of Debian's JUCE files, made at configure time from the installed files. Each correction is
# checked to apply, so that a changed JUCE fails loudly here instead of silently building the faulty code. A
# correcting function reads the file with wr_read_juce_file, applies wr_correct once per correction and writes
# the copy with wr_write_corrected; the three work on the caller's `original` and `text`.

# Reads <module path>/<path> into `text` (and its full path into `original`).
function(wr_read_juce_file path)
    get_target_property(module_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(original "${module_path}/${path}")
    if(NOT EXISTS "${original}")
        message(FATAL_ERROR "JUCE's ${path} not found at ${original}")
    endif()
    file(READ "${original}" content)
    set(original "${original}" PARENT_SCOPE)
    set(text "${content}" PARENT_SCOPE)
endfunction()

# Replaces `faulty` in `text` with `corrected`; fails when `faulty` is not there.
# (Each text holds semicolons, so the corrections are applied one by one rather than kept in a list. A
# function, not a macro: a macro would read its texts a second time and turn the C++ escapes in bracket
# arguments into the characters they stand for.)
function(wr_correct faulty corrected)
    string(FIND "${text}" "${faulty}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The correction of JUCE no longer applies to ${original}:\n${faulty}")
    endif()
    string(REPLACE "${faulty}" "${corrected}" text "${text}")
    set(text "${text}" PARENT_SCOPE)
endfunction()

# Writes `text` to `copy`, only when it changed, so that a re-configure does not rebuild what compiles it.
function(wr_write_corrected copy)
    set(previous "")
    if(EXISTS "${copy}")
        file(READ "${copy}" previous)
    endif()
    if(NOT previous STREQUAL text)
        file(WRITE "${copy}" "${text}")
    endif()
endfunction()
