// wr_libgen: builds the default preset library archive.
//
//   wr_libgen <archive.zip> <source.cpp>
//       writes the archive and a source that embeds it as getDefaultLibraryArchive() (both only when
//       their content changes).
//
// The archive holds "presets.db" (presets, packs, pack positions and the download table) and one
// file per preset at <first hex digit>/<second hex digit>/<hash>.dat. Each preset is a PluginState
// document that this program builds and saves through the state transmitter, checked to load
// cleanly. The initial preset is stored under the library's initial-preset key; every other preset
// under the hash of its bytes. Everything is stamped with one fixed time, so the same build yields
// the same bytes.

#include "library/LibraryDownloads.h"
#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"
#include "state/persist/PluginStateTraits.h"

#include <array>
#include <cstdio>
#include <functional>

namespace wr
{
namespace
{
    //==============================================================================================
    // The description.

    /** 2026-01-01 00:00 UTC: the save time of every preset and the time of every archive entry. */
    constexpr juce::int64 stampMilliseconds = 1767225600000;

    /** Shows a module in the rack and switches it on. */
    void enable (WarpelStateBase& module)
    {
        module.VISIBLE.setValue (1, StateUpdateContext (0));
        module.on.setValue (1, StateUpdateContext (0));
    }

    struct PresetDescription
    {
        const char* name;
        /** The custom column: the modules the preset shows. */
        const char* custom;
        std::function<void (PluginState&)> edit;
        /** Pack names with the preset's position in each. */
        std::vector<std::pair<const char*, int>> packs;
    };

    struct PackDescription
    {
        const char* name;
        const char* teaser;
    };

    const PackDescription packDescriptions[] = {
        { "Showcase", "A tour of the rack: one preset per idea." },
        { "Basics@Starter", "Simple starting points that use one module each." },
    };

    /** The factory presets; the initial preset is the default document. */
    std::vector<PresetDescription> presetDescriptions()
    {
        return {
            { "Gentle Tremolo", "Volume", [] (PluginState& s) { enable (s.volume); }, { { "Showcase", 0 }, { "Basics@Starter", 0 } } },
            { "Wide Motion", "Width", [] (PluginState& s) { enable (s.width); s.masterMix.setValue (0.8f, StateUpdateContext (0)); },
              { { "Showcase", 1 } } },
            { "Crushed Pulse", "Crush", [] (PluginState& s) { enable (s.crush); s.masterMix.setValue (0.6f, StateUpdateContext (0)); },
              { { "Showcase", 2 } } },
            { "Filter Sweep", "Filter", [] (PluginState& s) { enable (s.filter); }, { { "Showcase", 3 }, { "Basics@Starter", 1 } } },
            { "Time And Space", "Time,Reverb", [] (PluginState& s) { enable (s.time); enable (s.reverb); }, { { "Showcase", 4 } } },
        };
    }

    //==============================================================================================
    // Building.

    int fail (const juce::String& message)
    {
        std::fprintf (stderr, "wr_libgen: %s\n", message.toRawUTF8());
        return 1;
    }

    class NullEnvironment : public StateModelEnvironment
    {
    public:
        void apply (StateModel&, const juce::String&, const Context&) override {}
    };

    class GeneratorContext : public PluginStateTransmitterContext<PluginStateTraits>
    {
    public:
        juce::String getText (const juce::String& key) override { return key; }
        void postStringEvent (int, const juce::String&) override {}
        std::shared_ptr<StateModelEnvironment> createStateModelEnvironment (const juce::String&) override
        {
            return std::make_shared<NullEnvironment>();
        }
        juce::String getProductFolderName() const override { return "WarpelRack3"; }
        juce::String getProductVersion() const override { return "3.5.2"; }
    };

    /** RFC 1321. */
    std::array<std::uint8_t, 16> md5 (const void* data, size_t size)
    {
        static const std::uint32_t k[64] = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1,
            0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453,
            0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942,
            0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
            0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d,
            0x85845dd1, 0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391
        };
        static const int r[64] = { 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                   4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21 };

        std::vector<std::uint8_t> message (static_cast<const std::uint8_t*> (data), static_cast<const std::uint8_t*> (data) + size);
        message.push_back (0x80);

        while (message.size() % 64 != 56)
            message.push_back (0);

        const std::uint64_t bits = static_cast<std::uint64_t> (size) * 8;

        for (int i = 0; i < 8; ++i)
            message.push_back (static_cast<std::uint8_t> (bits >> (8 * i)));

        std::uint32_t h[4] = { 0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476 };

        for (size_t block = 0; block < message.size(); block += 64)
        {
            std::uint32_t w[16];

            for (int i = 0; i < 16; ++i)
                w[i] = static_cast<std::uint32_t> (message[block + 4 * (size_t) i]) | (static_cast<std::uint32_t> (message[block + 4 * (size_t) i + 1]) << 8)
                       | (static_cast<std::uint32_t> (message[block + 4 * (size_t) i + 2]) << 16)
                       | (static_cast<std::uint32_t> (message[block + 4 * (size_t) i + 3]) << 24);

            std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];

            for (int i = 0; i < 64; ++i)
            {
                std::uint32_t f;
                int g;

                if (i < 16) { f = (b & c) | (~b & d); g = i; }
                else if (i < 32) { f = (d & b) | (~d & c); g = (5 * i + 1) % 16; }
                else if (i < 48) { f = b ^ c ^ d; g = (3 * i + 5) % 16; }
                else { f = c ^ (b | ~d); g = (7 * i) % 16; }

                const std::uint32_t sum = a + f + k[i] + w[g];
                a = d;
                d = c;
                c = b;
                b = b + ((sum << r[i]) | (sum >> (32 - r[i])));
            }

            h[0] += a; h[1] += b; h[2] += c; h[3] += d;
        }

        std::array<std::uint8_t, 16> digest {};

        for (int i = 0; i < 16; ++i)
            digest[(size_t) i] = static_cast<std::uint8_t> (h[i / 4] >> (8 * (i % 4)));

        return digest;
    }

    /** The library's content hash: the MD5 of the unpadded base64url text of the bytes, in hex. */
    juce::String md5Hex (const juce::MemoryBlock& bytes)
    {
        static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        juce::String text;
        const auto* p = static_cast<const std::uint8_t*> (bytes.getData());
        const size_t n = bytes.getSize();

        for (size_t i = 0; i < n; i += 3)
        {
            const std::uint32_t v = (std::uint32_t (p[i]) << 16) | (i + 1 < n ? std::uint32_t (p[i + 1]) << 8 : 0u) | (i + 2 < n ? p[i + 2] : 0u);
            const int chars = i + 2 < n ? 4 : (i + 1 < n ? 3 : 2);

            for (int c = 0; c < chars; ++c)
                text += juce::String::charToString (alphabet[(v >> (18 - 6 * c)) & 63]);
        }

        const auto digest = md5 (text.toRawUTF8(), static_cast<size_t> (text.getNumBytesAsUTF8()));
        return juce::String::toHexString (digest.data(), 16, 0);
    }

    /** A saved preset: its library row key and its file's bytes. */
    struct SavedPreset
    {
        juce::String hash;
        juce::MemoryBlock bytes;
    };

    bool save (PluginStateTransmitter& transmitter, const juce::String& name, juce::MemoryBlock& bytes)
    {
        PluginStateTransmitter::SaveRequest request (bytes);
        request.m_state = std::make_shared<PluginState>();
        request.m_programName = name;
        request.m_timestamp = stampMilliseconds;
        transmitter.setFormat (PluginStateTransmitter::Format::Zip);
        transmitter.saveState (request);

        PluginStateTransmitter::Request load;
        load.m_data = bytes.getData();
        load.m_size = static_cast<int32_t> (bytes.getSize());
        const auto result = transmitter.runLoaders (load);

        if (! result.m_success || ! result.m_errors.isEmpty())
        {
            std::fprintf (stderr, "wr_libgen: preset %s does not load cleanly: %s\n", name.toRawUTF8(),
                          result.m_errors.joinIntoString ("; ").toRawUTF8());
            return false;
        }

        return true;
    }

    juce::String hashedPath (const juce::String& hash)
    {
        return hash.substring (0, 1) + "/" + hash.substring (1, 2) + "/" + hash + ".dat";
    }

    bool writeIfChanged (const juce::File& file, const void* data, size_t size)
    {
        juce::MemoryBlock existing;

        if (file.loadFileAsData (existing) && existing.getSize() == size && std::memcmp (existing.getData(), data, size) == 0)
            return true;

        return file.getParentDirectory().createDirectory() && file.replaceWithData (data, size);
    }
} // namespace
} // namespace wr

using namespace wr;

int main (int argc, char** argv)
{
    if (argc != 3)
        return fail ("usage: wr_libgen <archive.zip> <source.cpp>");

    const juce::File zipFile { juce::String (juce::CharPointer_UTF8 (argv[1])) };
    const juce::File sourceFile { juce::String (juce::CharPointer_UTF8 (argv[2])) };

    GeneratorContext context;
    PluginStateTransmitter transmitter (context);
    std::vector<std::pair<Preset, juce::MemoryBlock>> saved;

    {
        PluginState initial;
        auto binding = std::make_unique<PluginStateTransmitter::Binding>();
        binding->m_document = &initial;
        transmitter.bind (std::move (binding));
        juce::MemoryBlock bytes;

        if (! save (transmitter, "Init", bytes))
            return 1;

        saved.push_back ({ Preset { LibraryConstants::initialPresetKey, "Init", "WarpelRack", false, 71, "" }, bytes });
    }

    const auto descriptions = presetDescriptions();

    for (auto& description : descriptions)
    {
        PluginState document;
        description.edit (document);
        auto binding = std::make_unique<PluginStateTransmitter::Binding>();
        binding->m_document = &document;
        transmitter.bind (std::move (binding));
        juce::MemoryBlock bytes;

        if (! save (transmitter, description.name, bytes))
            return 1;

        saved.push_back ({ Preset { md5Hex (bytes), description.name, "WarpelRack", false, 71, description.custom }, bytes });
    }

    transmitter.bind (nullptr);

    // The database, built in a temporary file and compacted.
    const auto databaseFile = zipFile.getSiblingFile (zipFile.getFileNameWithoutExtension() + ".building.db");
    databaseFile.deleteFile();
    juce::StringArray errors;

    {
        Database db (databaseFile.getFullPathName());
        db.setErrorListener ([&errors] (const juce::String& m) { errors.add (m); });
        const DatabaseMetaView meta (db, true);
        meta.createTable (LibraryConstants::presetTable, TableDescriptor<Preset>::get());
        meta.createTable (LibraryConstants::packTable, TableDescriptor<PackInfo>::get());
        meta.createTable (LibraryConstants::packPositionTable, TableDescriptor<PresetPackPosition>::get());
        meta.createTable (LibraryConstants::downloadTable, TableDescriptor<DownloadableFile>::get());

        meta.runInTransaction (
            [&]
            {
                const DatabaseTableView<Preset> presets (db, true);
                const DatabaseTableView<PackInfo> packs (db, true);
                const DatabaseTableView<PresetPackPosition> positions (db, true);
                const DatabaseTableView<DownloadableFile> files (db, true);

                for (auto& [row, bytes] : saved)
                    presets.insert (row);

                for (auto& pack : packDescriptions)
                    packs.insert ({ pack.name, pack.teaser, {} });

                for (size_t i = 0; i < descriptions.size(); ++i)
                    for (auto& [pack, position] : descriptions[i].packs)
                        positions.insert ({ saved[i + 1].first.hash, pack, position });

                for (auto& path : LibraryDownloads::getOriginalNoisePaths())
                    files.insert ({ "noise", path, false });

                for (auto& path : LibraryDownloads::getAddedNoisePaths())
                    files.insert ({ "noise", path, false });

                for (auto& path : LibraryDownloads::getImpulseResponsePaths())
                    files.insert ({ "reverb", path, LibraryDownloads::isGenerated (path) });
            });

        meta.vacuum();
    }

    if (! errors.isEmpty())
        return fail (errors.joinIntoString ("; "));

    juce::MemoryBlock database;
    databaseFile.loadFileAsData (database);
    databaseFile.deleteFile();

    // The archive.
    const juce::Time stamp (stampMilliseconds);
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (database, true), 9, "presets.db", stamp);

    for (auto& [row, bytes] : saved)
        builder.addEntry (new juce::MemoryInputStream (bytes, true), 9, hashedPath (row.hash), stamp);

    juce::MemoryOutputStream archive;

    if (! builder.writeToStream (archive, nullptr))
        return fail ("cannot build the archive");

    if (! writeIfChanged (zipFile, archive.getData(), archive.getDataSize()))
        return fail ("cannot write " + zipFile.getFullPathName());

    // The source that embeds it: the bytes after a zero key byte (stored plain).
    juce::MemoryOutputStream source;
    source << "// Generated by wr_libgen from tools/resgen/LibraryArchive.cpp; do not edit.\n"
           << "#include \"library/archive/DefaultLibraryArchive.h\"\n"
           << "#include \"resources/embedded/BinaryObject.h\"\n\n"
           << "namespace wr\n{\nnamespace\n{\nunsigned char storage[] = {\n0,";

    const auto* bytes = static_cast<const std::uint8_t*> (archive.getData());

    for (size_t i = 0; i < archive.getDataSize(); ++i)
        source << (i % 24 == 0 ? "\n" : "") << static_cast<int> (bytes[i]) << ",";

    source << "\n};\n} // namespace\n\n"
           << "const BinaryObject& getDefaultLibraryArchive()\n{\n"
           << "    static const BinaryObject archive (\"presets.zip\", storage, " << static_cast<int> (archive.getDataSize()) << ");\n"
           << "    return archive;\n}\n} // namespace wr\n";

    if (! writeIfChanged (sourceFile, source.getData(), source.getDataSize()))
        return fail ("cannot write " + sourceFile.getFullPathName());

    return 0;
}
