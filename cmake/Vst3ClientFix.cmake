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

function(wr_use_corrected_vst3_wrapper)
    wr_read_juce_file(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp)
    set(wrapper "${original}")
    # The copy lives outside the module, so the wrapper's includes relative to its folder name the module's.
    foreach(header juce_CheckSettingMacros juce_IncludeSystemHeaders juce_IncludeModuleHeaders juce_WindowsHooks
                   juce_LinuxMessageThread)
        wr_correct("#include \"../utility/${header}.h\""
                   "#include <juce_audio_plugin_client/utility/${header}.h>")
    endforeach()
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
