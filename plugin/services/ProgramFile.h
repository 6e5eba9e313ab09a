#pragma once

#include "plugin/context/WarpelRackStateTransmitter.h"
#include "plugin/services/ProgramFileLayout.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

namespace wr
{
/** Program files (".fxp"): one complete plug-in state behind the 160-byte header of an opaque bank chunk,
    written and read through the product's state transmitter. Message thread. */
namespace ProgramFile
{
    using Format = WarpelRackStateTransmitter::Format;

    /** The chunk of the current document in `format` (that save only: a concurrent save keeps the
       transmitter's own format), stamped with `timestampMs`; `programTag` replaces the document's tag when
       present. */
    juce::MemoryBlock encodeChunk (WarpelRackStateTransmitter& transmitter, std::int64_t timestampMs,
                                   Format format, const std::optional<juce::String>& programTag);

    /** Writes one program file at the stream's position. True only when every byte was written. The plain
       binary container is refused (false, nothing written): a program file's reader does not accept it, so
       such a file could never be loaded back. */
    bool write (WarpelRackStateTransmitter& transmitter, std::int32_t pluginId, std::int32_t pluginVersion,
                juce::OutputStream& stream, std::int64_t timestampMs, Format format,
                const std::optional<juce::String>& programTag);

    /** Saves a program file: writes a temporary file beside the target and renames it over the target, so
       that a failed save leaves the previous file as it was. False (with the previous file kept) when the
       folder is not writable or a write fails. */
    bool save (WarpelRackStateTransmitter& transmitter, const juce::File& file, std::int64_t timestampMs,
               Format format, const std::optional<juce::String>& programTag);

    /** Reads a whole program file from the stream (refused unread when it is larger than the program-file
        limit), finds its chunk and loads it. On failure the user is told through the transmitter's report and
        the document is unchanged. */
    bool load (WarpelRackStateTransmitter& transmitter, juce::InputStream& stream,
               const juce::String& programName, LoadingRequester origin);

    /** Opens and loads a file; a file that cannot be opened is reported like unreadable data. */
    bool load (WarpelRackStateTransmitter& transmitter, const juce::File& file,
               const juce::String& programName, LoadingRequester origin);

    /** The current time in milliseconds since 1970, as program files are stamped. */
    std::int64_t now();
} // namespace ProgramFile
} // namespace wr
