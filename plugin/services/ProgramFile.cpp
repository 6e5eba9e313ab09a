#include "plugin/services/ProgramFile.h"

#include "state/persist/LoadReport.h"

#include <cstring>

namespace wr
{
namespace
{
    // Catalogue keys of the reasons why a file never reaches the loaders.
    constexpr const char* fileNotOpened = "programFileNotOpened";
    constexpr const char* fileTooLarge = "programFileTooLarge";
    constexpr const char* fileHoldsNoProgram = "programFileNoProgram";

    /** Reports a program file that was refused before its chunk reached the loaders, with the reason as its
        error and a status (both catalogue keys), as the loaders report theirs; the document stays as it is.
     */
    void reportRefusedFile (WarpelRackStateTransmitter& transmitter, const char* reasonKey,
                            const char* statusKey)
    {
        auto& context = transmitter.getContext();
        WarpelRackStateTransmitter::Result result;
        result.m_errors.add (context.getText (reasonKey));
        result.m_message = context.getText (statusKey);
        transmitter.reportResult (result);
    }

    /** Why a file of this size and content holds no chunk that can be read: damage where it starts as a
        program file does, else no program file at all. */
    LoadRefusal refusalOfUnreadable (const juce::MemoryBlock& data)
    {
        if (data.isEmpty())
            return LoadRefusal::empty;
        return data.getSize() >= 4 && std::memcmp (data.getData(), "CcnK", 4) == 0 ? LoadRefusal::damaged
                                                                                   : LoadRefusal::notAPreset;
    }

    bool readAtMost (juce::InputStream& stream, std::int64_t limit, juce::MemoryBlock& destination)
    {
        const auto total = stream.getTotalLength();
        if (total >= 0 && total - stream.getPosition() > limit)
            return false;

        // Streams of unknown length are read up to one byte past the limit, which tells that they are too
        // long.
        juce::MemoryOutputStream output (destination, false);
        output.writeFromInputStream (stream, limit + 1);
        output.flush();
        return static_cast<std::int64_t> (destination.getSize()) <= limit;
    }
} // namespace

juce::MemoryBlock ProgramFile::encodeChunk (WarpelRackStateTransmitter& transmitter, std::int64_t timestampMs,
                                            Format format, const std::optional<juce::String>& programTag)
{
    juce::MemoryBlock chunk;
    WarpelRackStateTransmitter::SaveRequest request (chunk);
    request.m_programTag = programTag;
    request.m_state = PluginStateTraits::createDocument();
    request.m_timestamp = timestampMs;
    request.m_format = format;
    transmitter.saveState (request);
    return chunk;
}

bool ProgramFile::write (WarpelRackStateTransmitter& transmitter, std::int32_t pluginId,
                         std::int32_t pluginVersion, juce::OutputStream& stream, std::int64_t timestampMs,
                         Format format, const std::optional<juce::String>& programTag)
{
    if (format == Format::Binary)
        return false;
    const auto chunk = encodeChunk (transmitter, timestampMs, format, programTag);
    const auto header =
        ProgramFileLayout::makeHeader (pluginId, pluginVersion, static_cast<std::int32_t> (chunk.getSize()));
    const bool written =
        stream.write (header.getData(), header.getSize()) && stream.write (chunk.getData(), chunk.getSize());
    stream.flush();
    return written;
}

bool ProgramFile::save (WarpelRackStateTransmitter& transmitter, const juce::File& file,
                        std::int64_t timestampMs, Format format,
                        const std::optional<juce::String>& programTag)
{
    juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream stream (temporary.getFile());
        if (!stream.openedOk())
            return false;
        const bool written =
            write (transmitter, ProgramFileLayout::pluginId, ProgramFileLayout::pluginVersion, stream,
                   timestampMs, format, programTag);
        stream.flush();
        if (!written || stream.getStatus().failed())
            return false;
    }
    // The rename replaces the old file only once the new one is complete; on failure the temporary file goes.
    return temporary.overwriteTargetFileWithTemporary();
}

bool ProgramFile::load (WarpelRackStateTransmitter& transmitter, juce::InputStream& stream,
                        const juce::String& programName, LoadingRequester origin)
{
    juce::MemoryBlock data;
    if (!readAtMost (stream, ProgramFileLayout::maximumFileSize, data))
    {
        reportRefusedFile (transmitter, fileTooLarge, LoadReport::loadPresetFailedTooLarge);
        return false;
    }

    const auto chunkStart =
        ProgramFileLayout::findChunk (data.getData(), static_cast<std::int64_t> (data.getSize()));
    if (!chunkStart.has_value())
    {
        reportRefusedFile (transmitter, fileHoldsNoProgram,
                           LoadReport::statusKeyOf (refusalOfUnreadable (data)));
        return false;
    }

    WarpelRackStateTransmitter::Request request;
    request.m_data = static_cast<const char*> (data.getData()) + *chunkStart;
    request.m_size = static_cast<std::int32_t> (static_cast<std::int64_t> (data.getSize()) - *chunkStart);
    request.m_programName = programName;
    request.m_requester = origin;
    return transmitter.loadState (request);
}

bool ProgramFile::load (WarpelRackStateTransmitter& transmitter, const juce::File& file,
                        const juce::String& programName, LoadingRequester origin)
{
    juce::FileInputStream stream (file);
    if (!stream.openedOk() || file.isDirectory())
    {
        reportRefusedFile (transmitter, fileNotOpened, fileNotOpened);
        return false;
    }
    return load (transmitter, stream, programName, origin);
}

std::int64_t ProgramFile::now()
{
    return juce::Time::currentTimeMillis();
}
} // namespace wr
