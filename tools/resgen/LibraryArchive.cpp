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
#include "library/LibraryFileStore.h"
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

    /** Draws a wave through corners (x from 0 to 8192, y from -1 bottom to 1 top) into a section of every
       band, so that the preset moves the sound as its name says whichever band the split shows. */
    void draw (WarpelStateBase& module, int section, std::initializer_list<std::pair<int, float>> corners)
    {
        for (int band = 0; band < Defs::kNumBands; ++band)
        {
            WavePointList points;
            for (const auto& [x, y] : corners)
                points.push_back (std::make_shared<const WavePoint> (WavePoint{x, y, 3}));
            module.getBand (band)->getSection (section)->lfo.wave.setPoints (std::move (points));
        }
    }

    struct PresetDescription
    {
        const char* name;
        /** The custom column: the modules the preset shows, by their lower-case configuration keys in the
            default module order, as the product's column handler writes them. */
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
        {"Showcase", "A tour of the rack: one preset per idea."},
        {"Basics@Starter", "Simple starting points that use one module each."},
    };

    /** The factory presets; the initial preset is the default document. */
    std::vector<PresetDescription> presetDescriptions()
    {
        return {
            {"Gentle Tremolo",
             "volume",
             [] (PluginState& s)
             {
                 enable (s.volume);
                 draw (s.volume, static_cast<int> (VolumeWarpelSectionIndex::Volume),
                       {{0, 1.0f}, {4096, -0.2f}, {8192, 1.0f}});
             },
             {{"Showcase", 0}, {"Basics@Starter", 0}}},
            {"Wide Motion",
             "width",
             [] (PluginState& s)
             {
                 enable (s.width);
                 draw (s.width, static_cast<int> (WidthWarpelSectionIndex::Width),
                       {{0, -1.0f}, {4096, 1.0f}, {8192, -1.0f}});
                 s.masterMix.setValue (0.8f, StateUpdateContext (0));
             },
             {{"Showcase", 1}}},
            {"Crushed Pulse",
             "crush",
             [] (PluginState& s)
             {
                 enable (s.crush);
                 draw (s.crush, static_cast<int> (CrushWarpelSectionIndex::Bits),
                       {{0, 1.0f}, {6143, 1.0f}, {6144, -0.5f}, {8192, -0.5f}});
                 s.masterMix.setValue (0.6f, StateUpdateContext (0));
             },
             {{"Showcase", 2}}},
            {"Filter Sweep",
             "filter",
             [] (PluginState& s)
             {
                 enable (s.filter);
                 draw (s.filter, static_cast<int> (FilterWarpelSectionIndex::Cutoff),
                       {{0, -0.6f}, {8192, 1.0f}});
             },
             {{"Showcase", 3}, {"Basics@Starter", 1}}},
            {"Time And Space",
             "time,reverb",
             [] (PluginState& s)
             {
                 enable (s.time);
                 draw (s.time, static_cast<int> (TimeWarpelSectionIndex::Time), {{0, 1.0f}, {8192, -1.0f}});
                 enable (s.reverb);
                 for (int band = 0; band < Defs::kNumBands; ++band)
                     s.reverb.getTypedBand (band)->impulseResponseFile.getSimpleModifier()->setValue (
                         juce::String ("01 HALL/00 Standard/00 Standard Hall 1 0.generated"),
                         StateUpdateContext (0));
                 draw (s.reverb, static_cast<int> (ReverbWarpelSectionIndex::Send),
                       {{0, 0.2f}, {4096, 1.0f}, {8192, 0.2f}});
             },
             {{"Showcase", 4}}},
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

    /** The library's content hash: the MD5 of the unpadded base64url text of the bytes, in hex. */
    juce::String md5Hex (const juce::MemoryBlock& bytes)
    {
        return LibraryFileStore::nameOf (bytes);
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

        if (!result.m_success || !result.m_errors.isEmpty())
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

        if (file.loadFileAsData (existing) && existing.getSize() == size &&
            std::memcmp (existing.getData(), data, size) == 0)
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

    const juce::File zipFile{juce::String (juce::CharPointer_UTF8 (argv[1]))};
    const juce::File sourceFile{juce::String (juce::CharPointer_UTF8 (argv[2]))};

    GeneratorContext context;
    PluginStateTransmitter transmitter (context);
    std::vector<std::pair<Preset, juce::MemoryBlock>> saved;

    {
        PluginState initial;
        auto binding = std::make_unique<PluginStateTransmitter::Binding>();
        binding->m_document = &initial;
        transmitter.bind (std::move (binding));
        juce::MemoryBlock bytes;

        if (!save (transmitter, "Init", bytes))
            return 1;

        saved.push_back (
            {Preset{LibraryConstants::initialPresetKey, "Init", "WarpelRack", false, 71, ""}, bytes});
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

        if (!save (transmitter, description.name, bytes))
            return 1;

        saved.push_back (
            {Preset{md5Hex (bytes), description.name, "WarpelRack", false, 71, description.custom}, bytes});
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
                    packs.insert ({pack.name, pack.teaser, {}});

                for (size_t i = 0; i < descriptions.size(); ++i)
                    for (auto& [pack, position] : descriptions[i].packs)
                        positions.insert ({saved[i + 1].first.hash, pack, position});

                for (auto& path : LibraryDownloads::getOriginalNoisePaths())
                    files.insert ({"noise", path, false});

                for (auto& path : LibraryDownloads::getAddedNoisePaths())
                    files.insert ({"noise", path, false});

                for (auto& path : LibraryDownloads::getImpulseResponsePaths())
                    files.insert ({"reverb", path, LibraryDownloads::isGenerated (path)});
            });

        meta.vacuum();
    }

    if (!errors.isEmpty())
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

    if (!builder.writeToStream (archive, nullptr))
        return fail ("cannot build the archive");

    if (!writeIfChanged (zipFile, archive.getData(), archive.getDataSize()))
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
           << "    static const BinaryObject archive (\"presets.zip\", storage, "
           << static_cast<int> (archive.getDataSize()) << ");\n"
           << "    return archive;\n}\n} // namespace wr\n";

    if (!writeIfChanged (sourceFile, source.getData(), source.getDataSize()))
        return fail ("cannot write " + sourceFile.getFullPathName());

    return 0;
}
