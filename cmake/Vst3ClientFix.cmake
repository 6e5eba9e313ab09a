# JUCE 7.0.5's VST3 wrapper copies the channel mapping of every input bus (a std::vector inside) at every
# block before it hands the host's buffers to the plug-in, so each process() call allocates and frees once per
# input bus on the host's audio thread. The plug-in's VST3 target is therefore compiled against a corrected
# copy of the header that holds that code, which reads each mapping in place. The hosting side of the same
# header (JUCE's VST3 hosting, in the tools and tests) and the other formats are untouched.
#
#
# The wrapper itself trusted the size field of the trailer it adds to every state (JUCE's private data, after
# the plug-in's own): a chunk from a project whose field was larger than the chunk made the size handed to the
# plug-in wrap, into a negative size, or a size past the end of the host's bytes that the plug-in then read.
# The wrapper is therefore compiled from a corrected copy too: a trailer whose size does not fit in the chunk
# is no trailer (app/Vst3StateChunk.h, which wr-render-verdict shares), and the plug-in is handed its part
# even when that part is empty, so that it says why it cannot load it instead of keeping its document in
# silence. The host hears whether the plug-in loaded it.
#
# It also trusted the counts a host's stream reports for its reads, and read a stream without an end for as
# long as it went on: a count above what was asked for made it copy past its buffer, a negative one made the
# size of its block negative (std::bad_alloc thrown into the host). Every count is checked, no stream is read
# past the most a state holds, and no exception leaves the host's state calls.
#
# The copies are made at configure time from the installed files, with each correction checked to apply
# (cmake/JuceCopies.cmake). The wrapper includes the header by its module path; the copy sits under that same
# path in a folder searched before JUCE's modules, for the VST3 target only.
include(${CMAKE_CURRENT_LIST_DIR}/JuceCopies.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SharedHold.cmake)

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

    # The texts made from a host's and for it allocate, so they are no noexcept: memory that ran out in one
    # ended the host at once (std::terminate), before the host's call could answer that it failed.
    foreach(signature "toString (const Steinberg::char8* string)" "toString (const Steinberg::char16* string)"
                      "toString (const Steinberg::UString128& string)" "toString (const Steinberg::UString256& string)"
                      "* toString (const juce::String& source)")
        wr_correct("${signature} noexcept " "${signature}          ")
    endforeach()

    set(folder "${CMAKE_BINARY_DIR}/vst3_client/include")
    wr_write_corrected("${folder}/juce_audio_processors/format_types/juce_VST3Common.h")
    target_include_directories(${target} BEFORE PRIVATE "${folder}")
endfunction()

# Makes the wrapper's `call` (IBStream* `parameter`), a call of the host's, run its body as `body` inside a
# catch of every exception. Works on the caller's `text`, as wr_correct does.
function(wr_catch_in_host_call call parameter body)
    wr_correct("    tresult PLUGIN_API ${call} (IBStream* ${parameter}) override\n    {\n"
               "    tresult PLUGIN_API ${call} (IBStream* ${parameter}) override
    {
        try
        {
            return ${body} (${parameter});
        }
        catch (...)
        {
            return kResultFalse;
        }
    }

    tresult ${body} (IBStream* ${parameter})
    {\n")
    set(text "${text}" PARENT_SCOPE)
endfunction()

# Every call of the host's is guarded: a PLUGIN_API function is what the host calls (the SDK declares every
# method of its interfaces so, and the factory's entry point too), so each one the wrapper defines runs its
# body inside a catch of every exception (a function-try-block: the body itself is not touched), and the
# methods the SDK's base classes answer for the wrapper's objects are defined in the wrapper first, forwarding
# to the base, so that they are guarded as well. wr_check_vst3_calls_covered then proves that every method of
# every interface an object answers is among them. An exception answers as the call's failure: a tresult
# kResultFalse (queryInterface no interface), a count, size, view or factory zero or null, a void call
# nothing. Only addRef and release are left as they are: they count, and delete an object whose destructor
# lets nothing out (an exception there would end the host in any case). ModuleEntry and ModuleExit only count.

# The answer of the call `name`, declared as `signature` returning `return_type`, when an exception ends it.
function(wr_vst3_failure_answer return_type name signature out)
    if(name STREQUAL "queryInterface")
        if(NOT signature MATCHES "void\\*\\* ([A-Za-z0-9_]+)")
            message(FATAL_ERROR "queryInterface without its object pointer in ${original}:\n${signature}")
        endif()
        set(answer "*${CMAKE_MATCH_1} = nullptr;\n        return kNoInterface;")
    elseif(return_type MATCHES "(^|[ :])tresult$")
        set(answer "return kResultFalse;")
    elseif(return_type MATCHES "(^| )void$")
        set(answer "return;")
    else()
        set(answer "return {};")
    endif()
    set(${out} "${answer}" PARENT_SCOPE)
endfunction()

# Makes every PLUGIN_API function defined in `text` a function-try-block. A body is found by the wrapper's
# layout (a body on the line of its brace, or one that ends with a brace at its signature's indentation), and
# each body found is checked to hold as many opening as closing braces: code laid out otherwise fails here.
# Sets `guarded_calls` to the number of functions guarded.
function(wr_guard_vst3_calls)
    set(done "")
    set(rest "${text}")
    set(count 0)
    while(TRUE)
        string(FIND "${rest}" " PLUGIN_API " at)
        if(at EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${rest}" 0 ${at} head)
        string(FIND "${head}" "\n" line_start REVERSE)
        math(EXPR line_start "${line_start} + 1")
        string(SUBSTRING "${rest}" 0 ${line_start} head)
        string(APPEND done "${head}")
        string(SUBSTRING "${rest}" ${line_start} -1 rest)
        if(NOT rest MATCHES "^( *)([^\n]*[^ \n]) PLUGIN_API ([A-Za-z0-9_]+) *\\(")
            string(SUBSTRING "${rest}" 0 200 line)
            message(FATAL_ERROR "A PLUGIN_API that is no function in ${original}:\n${line}")
        endif()
        set(indent "${CMAKE_MATCH_1}")
        set(return_type "${CMAKE_MATCH_2}")
        set(name "${CMAKE_MATCH_3}")
        string(FIND "${rest}" "{" open)
        string(FIND "${rest}" ";" semicolon)
        if(open EQUAL -1 OR (semicolon GREATER -1 AND semicolon LESS open))
            # A declaration only: its definition, if any, is guarded where it is.
            math(EXPR length "${semicolon} + 1")
            string(SUBSTRING "${rest}" 0 ${length} head)
            string(APPEND done "${head}")
            string(SUBSTRING "${rest}" ${length} -1 rest)
            continue()
        endif()
        string(SUBSTRING "${rest}" 0 ${open} signature)
        string(SUBSTRING "${rest}" ${open} -1 rest)
        string(FIND "${rest}" "\n" end_of_line)
        string(SUBSTRING "${rest}" 0 ${end_of_line} body)
        if(NOT body MATCHES "}[ \t]*$")
            string(FIND "${rest}" "\n${indent}}" close)
            if(close EQUAL -1)
                message(FATAL_ERROR "The body of ${name} in ${original} does not end at its indentation")
            endif()
            string(LENGTH "${indent}" length)
            math(EXPR length "${close} + ${length} + 2")
            string(SUBSTRING "${rest}" 0 ${length} body)
        endif()
        string(REGEX MATCHALL "[{]" opening "${body}")
        string(REGEX MATCHALL "[}]" closing "${body}")
        list(LENGTH opening opening)
        list(LENGTH closing closing)
        if(NOT opening EQUAL closing)
            message(FATAL_ERROR "The body of ${name} in ${original} was not found whole:\n${body}")
        endif()
        string(LENGTH "${body}" length)
        string(SUBSTRING "${rest}" ${length} -1 rest)
        wr_vst3_failure_answer("${return_type}" "${name}" "${signature}" answer)
        string(REGEX REPLACE "[ \n]+$" "" signature "${signature}")
        string(APPEND done "${signature}\n${indent}try\n${indent}${body}\n${indent}catch (...)\n${indent}{\n"
                           "${indent}    ${answer}\n${indent}}")
        math(EXPR count "${count} + 1")
    endwhile()
    string(APPEND done "${rest}")
    set(text "${done}" PARENT_SCOPE)
    set(guarded_calls ${count} PARENT_SCOPE)
endfunction()

# The methods the SDK's header declares for `interface`, into `out`.
function(wr_vst3_interface_methods interface out)
    get_target_property(module_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(sdk "${module_path}/juce_audio_processors/format_types/VST3_SDK/pluginterfaces")
    foreach(header base/funknown.h base/ipluginbase.h base/iupdatehandler.h gui/iplugview.h
                   gui/iplugviewcontentscalesupport.h vst/ivstcomponent.h vst/ivstaudioprocessor.h
                   vst/ivsteditcontroller.h vst/ivstmessage.h vst/ivstunits.h vst/ivstmidicontrollers.h
                   vst/ivstchannelcontextinfo.h)
        file(READ "${sdk}/${header}" declarations)
        if(declarations MATCHES "\nclass ${interface}([ :\n][^{;]*)?\n{(.*)")
            set(declarations "${CMAKE_MATCH_2}")
            string(FIND "${declarations}" "\n};" end)
            string(SUBSTRING "${declarations}" 0 ${end} declarations)
            string(REGEX MATCHALL "PLUGIN_API [A-Za-z0-9_]+" methods "${declarations}")
            list(TRANSFORM methods REPLACE "PLUGIN_API " "")
            if(NOT methods)
                message(FATAL_ERROR "No methods of ${interface} found in ${sdk}/${header}")
            endif()
            set(${out} "${methods}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "The VST3 interface ${interface} was not found in ${sdk}")
endfunction()

# Fails unless the class declared by `declaration` in `text` (its nested classes left out) defines every method
# of each interface named after it, and so guards it. Each interface is one the class's queryInterface answers.
function(wr_check_vst3_calls_covered declaration)
    string(FIND "${text}" "\n${declaration}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${declaration} not found in ${original}")
    endif()
    string(SUBSTRING "${text}" ${start} -1 body)
    string(REGEX MATCH "^\n( *)" indent "${body}")
    set(indent "${CMAKE_MATCH_1}")
    string(FIND "${body}" "\n${indent}};" end)
    string(SUBSTRING "${body}" 0 ${end} body)
    string(LENGTH "${indent}" indent_length)
    # Nested classes define their own calls.
    while(body MATCHES "\n${indent}    (class|struct) [A-Za-z0-9_]+[^;{]*\n${indent}    {")
        string(FIND "${body}" "${CMAKE_MATCH_0}" nested)
        string(SUBSTRING "${body}" ${nested} -1 after)
        string(FIND "${after}" "\n${indent}    };" nested_end)
        string(SUBSTRING "${body}" 0 ${nested} before)
        math(EXPR nested_end "${nested_end} + ${indent_length} + 11")
        string(SUBSTRING "${after}" ${nested_end} -1 after)
        set(body "${before}${after}")
    endwhile()
    foreach(interface ${ARGN})
        wr_vst3_interface_methods(${interface} methods)
        foreach(method ${methods})
            if(method STREQUAL "addRef" OR method STREQUAL "release")
                continue()
            endif()
            if(NOT body MATCHES "PLUGIN_API ${method} *\\(")
                message(FATAL_ERROR "${declaration} leaves ${interface}::${method} unguarded in ${original}")
            endif()
        endforeach()
    endforeach()
endfunction()

function(wr_use_corrected_vst3_wrapper)
    wr_read_juce_file(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp)
    set(wrapper "${original}")
    # The copy lives outside the module, so the wrapper's includes relative to its folder name the module's.
    foreach(header juce_CheckSettingMacros juce_IncludeSystemHeaders juce_IncludeModuleHeaders juce_WindowsHooks
                   juce_LinuxMessageThread)
        wr_correct("#include \"../utility/${header}.h\""
                   "#include <juce_audio_plugin_client/utility/${header}.h>")
    endforeach()
    # The plug-in's message thread, held by the factory's createInstance, each component, controller and
    # view, and the event handler every view shares (which hands the plug-in's file descriptors to the
    # host's run loop): held by SharedHold (cmake/SharedHold.cmake), so that an instance or view whose making
    # ran short of memory leaves the next one a thread and a handler of its own making, not none.
    wr_insert_shared_hold("")
    wr_correct("SharedResourcePointer<MessageThread>" "SharedHold<MessageThread>")
    wr_correct("SharedResourcePointer<EventHandler>" "SharedHold<EventHandler>")
    # The most a state chunk holds, checked against the plug-in's own readers' limit.
    wr_correct("#include <juce_audio_processors/format_types/juce_VST3Common.h>"
               [=[#include <juce_audio_processors/format_types/juce_VST3Common.h>
#include "Vst3StateChunk.h"
#include "plugin/processor/HostStateCalls.h"
#include "state/persist/StateContainer.h"
static_assert (wr::vst3::maxDocumentBytes == wr::StateContainer::maxExpandedBytes,
               "a state chunk holds the largest document the plug-in opens");]=])
    # The state's trailer: found only where it fits in the chunk. The plug-in's verdict on its part is the
    # answer (plugin/processor/HostStateCalls.h): setStateInformation returns nothing, and every state the
    # plug-in refused was answered as taken.
    wr_correct("    void setStateInformation (const void* data, int sizeAsInt)\n"
               "    bool setStateInformation (const void* data, int sizeAsInt)\n")
    wr_correct([=[        auto size = (uint64) sizeAsInt;

        // Check if this data was written with a newer JUCE version
        // and if it has the JUCE private data magic code at the end
        auto jucePrivDataIdentifierSize = std::strlen (kJucePrivateDataIdentifier);

        if ((size_t) size >= jucePrivDataIdentifierSize + sizeof (int64))
        {
            auto buffer = static_cast<const char*> (data);

            String magic (CharPointer_UTF8 (buffer + size - jucePrivDataIdentifierSize),
                          CharPointer_UTF8 (buffer + size));

            if (magic == kJucePrivateDataIdentifier)
            {
                // found a JUCE private data section
                uint64 privateDataSize;

                std::memcpy (&privateDataSize,
                             buffer + ((size_t) size - jucePrivDataIdentifierSize - sizeof (uint64)),
                             sizeof (uint64));

                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
            }
        }

        if (size > 0)
            pluginInstance->setStateInformation (data, static_cast<int> (size));]=]
               [=[        const auto size = data != nullptr && sizeAsInt > 0 ? static_cast<size_t> (sizeAsInt) : size_t {};
        const auto parts = wr::vst3::splitStateChunk (data, size);
        const auto buffer = static_cast<const char*> (data);

        if (parts.privateBytes > 0)
            setJucePrivateStateInformation (buffer + parts.privateOffset, static_cast<int> (parts.privateBytes));

        return data != nullptr
                   && wr::loadHostState (*pluginInstance, data, static_cast<int> (parts.pluginBytes));]=])
    wr_correct([=[    void loadStateData (const void* data, int size)
    {
       #if JUCE_VST3_CAN_REPLACE_VST2
        if (loadVST2CompatibleState ((const char*) data, size))
            return;
       #endif
        setStateInformation (data, size);]=]
               [=[    bool loadStateData (const void* data, int size)
    {
       #if JUCE_VST3_CAN_REPLACE_VST2
        if (loadVST2CompatibleState ((const char*) data, size))
            return true;
       #endif
        return setStateInformation (data, size);]=])
    # The host's stream. Each read's count is checked before anything is taken from it (the reads of a
    # stream without a size copied as many bytes out of their 4,096-byte buffer as the stream claimed, and
    # a negative count made the length of a stream with a size negative, a size std::bad_alloc refused),
    # and each read of a stream with a size continues where the one before it ended, asking for no more
    # than the block still holds (every read went to the block's start). A count outside 0 to what was
    # asked for is no count: it ends the stream without its bytes, as 0 does (some streams end with -1),
    # and a stream that gave nothing before it is refused, not read again as one without a size. No stream
    # is read past the most a state holds (wr::vst3::maxChunkBytes): a told size beyond it is read as no
    # size, and a stream without a size that goes on past it, or never ends, is refused. A stream refused so
    # (or one that cannot be read from its start) is named to the plug-in, which tells its user what was
    # wrong, as it does of a state it refuses itself; a stream of no bytes is handed to it as an empty part is.
    # setState answers success only for a state the plug-in loaded.
    wr_correct("    bool readFromMemoryStream (IBStream* state)\n"
               [=[    // What reading a host's stream came to: the plug-in loaded its bytes, or not (it refused them, or
    // the stream was refused and the plug-in told why), or (a stream with a size that gave nothing) a
    // stream to read again as one without a size.
    enum class StreamRead { loaded, notLoaded, notRead };

    static bool isCount (Steinberg::int32 count, Steinberg::int32 asked) noexcept
    {
        return count >= 0 && count <= asked;
    }

    StreamRead refuse (wr::HostStateRefusal why)
    {
        wr::refuseHostState (*pluginInstance, why);
        return StreamRead::notLoaded;
    }

    StreamRead readFromMemoryStream (IBStream* state)
]=])
    wr_correct("             && size < 1024 * 1024 * 100)"
               "             && static_cast<uint64> (size) <= wr::vst3::maxChunkBytes)")
    wr_correct([=[            int len;

            for (len = 0; bytesRead > 0 && len < static_cast<int> (block.getSize()); len += bytesRead)
                if (state->read (block.getData(), static_cast<int32> (block.getSize()), &bytesRead) != kResultOk)
                    break;

            if (len == 0)
                return false;]=]
               [=[            int len;
            bool miscounted = false;

            for (len = 0; bytesRead > 0 && len < static_cast<int> (block.getSize()); len += bytesRead)
            {
                const auto wanted = static_cast<int32> (static_cast<int> (block.getSize()) - len);
                bytesRead = 0;
                if (state->read (static_cast<char*> (block.getData()) + len, wanted, &bytesRead) != kResultOk)
                    break;
                if (! isCount (bytesRead, wanted))
                {
                    miscounted = true;
                    break;
                }
            }

            if (len == 0 && miscounted)
                return refuse (wr::HostStateRefusal::miscounted);

            if (len == 0)
                return StreamRead::notRead;]=])
    wr_correct([=[                    return false;

            loadStateData (block.getData(), (int) block.getSize());
            return true;
        }

        return false;
    }

    bool readFromUnknownStream (IBStream* state)
    {
        MemoryOutputStream allData;]=]
               [=[                    return StreamRead::notRead;

            return loadStateData (block.getData(), (int) block.getSize()) ? StreamRead::loaded
                                                                           : StreamRead::notLoaded;
        }

        return StreamRead::notRead;
    }

    StreamRead readFromUnknownStream (IBStream* state)
    {
        MemoryOutputStream allData;
        bool miscounted = false;]=])
    wr_correct([=[                if (bytesRead <= 0 || (status != kResultTrue && ! getHostType().isWavelab()))
                    break;

                allData.write (buffer, static_cast<size_t> (bytesRead));]=]
               [=[                if (! isCount (bytesRead, (Steinberg::int32) bytesPerBlock))
                {
                    miscounted = true;
                    break;
                }

                if (bytesRead <= 0 || (status != kResultTrue && ! getHostType().isWavelab()))
                    break;

                if (static_cast<size_t> (bytesRead) > wr::vst3::maxChunkBytes - allData.getDataSize())
                    return refuse (wr::HostStateRefusal::tooLarge);

                allData.write (buffer, static_cast<size_t> (bytesRead));]=])
    wr_correct([=[        if (dataSize <= 0 || dataSize >= 0x7fffffff)
            return false;

        loadStateData (allData.getData(), (int) dataSize);
        return true;]=]
               [=[        if (dataSize == 0 && miscounted)
            return refuse (wr::HostStateRefusal::miscounted);

        static constexpr char noBytes = 0;
        return loadStateData (dataSize > 0 ? allData.getData() : &noBytes, (int) dataSize)
                   ? StreamRead::loaded
                   : StreamRead::notLoaded;]=])
    wr_correct([=[            if (! getHostType().isFruityLoops() && readFromMemoryStream (state))
                return kResultTrue;

            if (readFromUnknownStream (state))
                return kResultTrue;
        }

        return kResultFalse;]=]
               [=[            auto read = getHostType().isFruityLoops() ? StreamRead::notRead : readFromMemoryStream (state);

            if (read == StreamRead::notRead)
                read = readFromUnknownStream (state);

            return read == StreamRead::loaded ? kResultTrue : kResultFalse;
        }

        refuse (wr::HostStateRefusal::unseekable);
        return kResultFalse;]=])
    # No exception leaves a call of the host's (memory that runs out while a state is read or written, or
    # anything the plug-in's own code throws): the call answers that it failed.
    wr_catch_in_host_call(setState state readState)
    wr_catch_in_host_call(getState state writeState)
    wr_catch_in_host_call(setComponentState stream readComponentState)

    # The calls the SDK's base classes answer for the controller and its view, defined here so that they are
    # guarded as the wrapper's own: the parameters' texts and values, the component handler, the controller's
    # own state, the knob mode, help and about box, the connection's disconnect and notify, the dependents'
    # update; the view's wheel, keys, focus and frame.
    wr_correct("    //==============================================================================\n    tresult PLUGIN_API initialize (FUnknown* context) override\n"
               [=[    //==============================================================================
    Steinberg::int32 PLUGIN_API getParameterCount() override { return EditController::getParameterCount(); }
    tresult PLUGIN_API getParameterInfo (Steinberg::int32 paramIndex, Vst::ParameterInfo& info) override { return EditController::getParameterInfo (paramIndex, info); }
    tresult PLUGIN_API getParamStringByValue (Vst::ParamID tag, Vst::ParamValue valueNormalized, Vst::String128 string) override { return EditController::getParamStringByValue (tag, valueNormalized, string); }
    tresult PLUGIN_API getParamValueByString (Vst::ParamID tag, Vst::TChar* string, Vst::ParamValue& valueNormalized) override { return EditController::getParamValueByString (tag, string, valueNormalized); }
    Vst::ParamValue PLUGIN_API normalizedParamToPlain (Vst::ParamID tag, Vst::ParamValue valueNormalized) override { return EditController::normalizedParamToPlain (tag, valueNormalized); }
    Vst::ParamValue PLUGIN_API plainParamToNormalized (Vst::ParamID tag, Vst::ParamValue plainValue) override { return EditController::plainParamToNormalized (tag, plainValue); }
    Vst::ParamValue PLUGIN_API getParamNormalized (Vst::ParamID tag) override { return EditController::getParamNormalized (tag); }
    tresult PLUGIN_API setParamNormalized (Vst::ParamID tag, Vst::ParamValue value) override { return EditController::setParamNormalized (tag, value); }
    tresult PLUGIN_API setComponentHandler (Vst::IComponentHandler* handler) override { return EditController::setComponentHandler (handler); }
    tresult PLUGIN_API setState (IBStream* state) override { return EditController::setState (state); }
    tresult PLUGIN_API getState (IBStream* state) override { return EditController::getState (state); }
    tresult PLUGIN_API setKnobMode (Vst::KnobMode mode) override { return EditController::setKnobMode (mode); }
    tresult PLUGIN_API openHelp (TBool onlyCheck) override { return EditController::openHelp (onlyCheck); }
    tresult PLUGIN_API openAboutBox (TBool onlyCheck) override { return EditController::openAboutBox (onlyCheck); }
    tresult PLUGIN_API disconnect (IConnectionPoint* other) override { return EditController::disconnect (other); }
    tresult PLUGIN_API notify (Vst::IMessage* message) override { return EditController::notify (message); }
    void PLUGIN_API update (FUnknown* changedUnknown, Steinberg::int32 message) override { EditController::update (changedUnknown, message); }

    //==============================================================================
    tresult PLUGIN_API initialize (FUnknown* context) override
]=])
    wr_correct("        REFCOUNT_METHODS (Vst::EditorView)\n"
               [=[        REFCOUNT_METHODS (Vst::EditorView)

        tresult PLUGIN_API onWheel (float distance) override { return Vst::EditorView::onWheel (distance); }
        tresult PLUGIN_API onKeyDown (Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override { return Vst::EditorView::onKeyDown (key, keyCode, modifiers); }
        tresult PLUGIN_API onKeyUp (Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override { return Vst::EditorView::onKeyUp (key, keyCode, modifiers); }
        tresult PLUGIN_API onFocus (TBool state) override { return Vst::EditorView::onFocus (state); }
        tresult PLUGIN_API setFrame (IPlugFrame* frame) override { return Vst::EditorView::setFrame (frame); }
        void PLUGIN_API update (FUnknown* changedUnknown, Steinberg::int32 message) override { Vst::EditorView::update (changedUnknown, message); }
]=])
    # The view's window, closed by its destructor (the host's removed and the view's release), made its
    # accessibility handler anew there: an allocation in a destructor, which no catch answers. No platform
    # this builds for hears of a closed window, so the window stops being accessible first.
    wr_correct("            ~ContentWrapperComponent() override\n            {\n"
               "            ~ContentWrapperComponent() override\n            {\n                setAccessible (false);\n\n")
    wr_guard_vst3_calls()
    # Counted so that a JUCE that defines calls elsewhere, or fewer of them, is looked at again.
    if(guarded_calls LESS 100)
        message(FATAL_ERROR "Only ${guarded_calls} calls of the host's guarded in ${original}")
    endif()
    wr_check_vst3_calls_covered("class JuceVST3EditController : public Vst::EditController" FUnknown IPluginBase
                                IEditController IEditController2 IConnectionPoint IMidiMapping IUnitInfo
                                IInfoListener IDependent)
    wr_check_vst3_calls_covered("    class JuceVST3Editor  : public Vst::EditorView" FUnknown IPlugView
                                IPlugViewContentScaleSupport IDependent)
    wr_check_vst3_calls_covered("class JuceVST3Component : public Vst::IComponent" FUnknown IPluginBase IComponent
                                IAudioProcessor IUnitInfo IConnectionPoint IProcessContextRequirements)
    wr_check_vst3_calls_covered("struct JucePluginFactory  : public IPluginFactory3" FUnknown IPluginFactory
                                IPluginFactory2 IPluginFactory3)
    wr_check_vst3_calls_covered("class EventHandler final  : public Steinberg::Linux::IEventHandler" FUnknown
                                IEventHandler)

    set(folder "${CMAKE_BINARY_DIR}/vst3_client")
    set(copy "${folder}/juce_audio_plugin_client_VST3.cpp")
    wr_write_corrected("${copy}")
    configure_file("${PROJECT_SOURCE_DIR}/app/Vst3StateChunk.h" "${folder}/Vst3StateChunk.h" COPYONLY)

    # The module's VST3 source includes the wrapper; the copy takes its place, the other sources stay.
    get_filename_component(module_folder "${wrapper}" DIRECTORY)
    get_filename_component(module_folder "${module_folder}" DIRECTORY)
    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FIND sources "${module_folder}/juce_audio_plugin_client_VST3.cpp" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "juce_audio_plugin_client_VST3 no longer compiles "
                            "${module_folder}/juce_audio_plugin_client_VST3.cpp, which the copy replaces")
    endif()
    list(REMOVE_AT sources ${at})
    list(INSERT sources ${at} "${copy}")
    set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${sources}")
endfunction()
