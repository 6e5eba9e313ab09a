#pragma once

// A host's VST3 stream over a chunk, as the host tests hand it to the bundle's component, telling of itself
// what a case makes it tell (its size, the counts of its reads, an end or none); and the component of an
// instance of JUCE's hosting, which the tests call as a host does.

#include "app/Vst3StateChunk.h"

#include <juce_audio_processors/juce_audio_processors.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace wr::host
{
using Count = Steinberg::int32;

inline Count trueCount (Count, Count given, bool)
{
    return given;
}
inline std::int64_t trueSize (std::int64_t chunk)
{
    return chunk;
}

/** What a host's stream says of itself. */
struct StreamTelling
{
    /** Whether the stream tells its size (ISizeableStream), and the size its getStreamSize, a seek to its
        end and tell() after that give, from the chunk's. */
    bool sized = true;
    std::int64_t (*size) (std::int64_t chunk) = trueSize;
    /** The count a read reports, from the count asked for, the bytes it gave and whether the chunk had
        been read whole before it. */
    Count (*count) (Count asked, Count given, bool ended) = trueCount;
    /** Whether zeros follow the chunk without end (up to a cap of the stream's own, far past any state,
        so that a wrapper that reads on does not take the machine's memory). */
    bool endless = false;
};

/** A host's stream over a chunk. By default it tells its size, as most hosts' streams do (unlike JUCE's
    hosting's): JUCE's wrapper then copies the chunk into a block of exactly its size. Gives at most
    `piece` bytes a read. */
class ChunkStream : public Steinberg::IBStream, public Steinberg::ISizeableStream
{
public:
    ChunkStream (const juce::MemoryBlock& chunk, Count piece, StreamTelling telling = {})
        : m_chunk (chunk), m_piece (piece), m_telling (telling),
          m_told (telling.size (static_cast<std::int64_t> (chunk.getSize())))
    {
    }
    virtual ~ChunkStream() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid) ||
            Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::IBStream::iid))
        {
            addRef();
            *object = static_cast<Steinberg::IBStream*> (this);
            return Steinberg::kResultOk;
        }
        if (m_telling.sized && Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::ISizeableStream::iid))
        {
            addRef();
            *object = static_cast<Steinberg::ISizeableStream*> (this);
            return Steinberg::kResultOk;
        }
        *object = nullptr;
        return Steinberg::kNoInterface;
    }
    // Lives on the test's stack, longer than any call that holds it.
    Steinberg::uint32 PLUGIN_API addRef() override { return ++m_references; }
    Steinberg::uint32 PLUGIN_API release() override { return --m_references; }

    Steinberg::tresult PLUGIN_API read (void* buffer, Count count, Count* done) override
    {
        const auto chunkBytes = static_cast<std::int64_t> (m_chunk.getSize());
        const auto asked = std::min (std::max<Count> (count, 0), m_piece);
        const bool ended = m_position >= chunkBytes;
        Count given = 0;
        if (!ended)
        {
            given = static_cast<Count> (std::min<std::int64_t> (asked, chunkBytes - m_position));
            std::memcpy (buffer, static_cast<const char*> (m_chunk.getData()) + m_position,
                         static_cast<size_t> (given));
        }
        else if (m_telling.endless && m_position < endlessCap)
        {
            given = asked;
            std::memset (buffer, 0, static_cast<size_t> (given));
        }
        m_position += given;
        if (done != nullptr)
            *done = m_telling.count (count, given, ended);
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API write (void*, Count, Count*) override { return Steinberg::kNotImplemented; }
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 position, Steinberg::int32 mode,
                                        Steinberg::int64* result) override
    {
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? m_position : m_told;
        if (base + position < 0)
            return Steinberg::kInvalidArgument;
        m_position = base + position;
        if (result != nullptr)
            *result = m_position;
        return Steinberg::kResultTrue;
    }
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* position) override
    {
        *position = m_position;
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override
    {
        size = m_told;
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64) override
    {
        return Steinberg::kNotImplemented;
    }

    /** The most bytes a stream without an end gives: three times the most a state can hold. */
    static constexpr std::int64_t endlessCap = 3 * static_cast<std::int64_t> (vst3::maxChunkBytes);

private:
    const juce::MemoryBlock& m_chunk;
    const Count m_piece;
    const StreamTelling m_telling;
    const std::int64_t m_told;
    std::int64_t m_position = 0;
    std::atomic<Steinberg::uint32> m_references{1};
};

/** The VST3 component of an instance of JUCE's hosting. */
inline Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& instance)
{
    struct Finder : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } finder;
    instance.getExtensions (finder);
    return finder.component;
}
} // namespace wr::host
