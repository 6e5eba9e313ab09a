/*
 * Exercises the preset library from its database up to a running processor: the column of module
 * names and its filter, the opening of the library, the tag that ties a document to a preset, and
 * the modified mark. The column tests need just a document and a database, while the later ones
 * build a context or a whole processor. The tag lives in the document's meta data and the current
 * preset in the manager, so much of the checking is that one follows the other. Changes pass
 * between the user and audio documents through queues, which a test drains before it compares
 * them. A damaged library has to be written before the context opens it.
 */
#include "plugin/context/ProductInstance.h"

#include "library/LibraryDownloads.h"
#include "library/LibraryFileStore.h"
#include "library/LibraryTables.h"
#include "plugin/context/DocumentServices.h"
#include "library/PresetManager.h"
#include "library/database/DatabaseTableView.h"
#include "net/SyncThread.h"
#include "net/UpdateCheck.h"
#include "plugin/context/WarpelRackCustomPresetColumnHandler.h"
#include "plugin/processor/AudioProcessor.h"
#include "runtime/files/FileReplacement.h"
#include "runtime/files/ProductFolders.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

namespace wr
{
using namespace wr::test;

namespace
{
    // Keeps the reasons in order of arrival, so a test can check both how many notices came and
    // what the latest one said.
    struct Recorder final : AbstractBroadcaster<DatabaseDynamicFilterListener>::Listener
    {
        void dynamicFilterChanged (DatabaseDynamicTableFilter&, int reason) override
        {
            reasons.push_back (reason);
        }
        std::vector<int> reasons;
    };

    // Goes through the node's modifier and does not write m_value, so that the change is made the
    // way an edit makes it.
    void setSet (SimpleStateModel<WarpelIdSet>& node, WarpelIdSet value)
    {
        node.getSimpleModifier()->setValue (value, StateUpdateContext (1));
    }

    // Plain text in place of a database. The same constant is later compared with the file that
    // was moved aside, so it also shows that the content was kept.
    const char* const brokenLibrary = "not a database: a damaged library that is still the user's";
} // namespace

TEST (PresetColumn, VisibleModulesInDefaultOrderWhateverTheirSwitchOrSlot)
{
    // A null argument is enough here, because the column value is worked out from the document
    // passed to getColumnValue.
    const WarpelRackCustomPresetColumnHandler handler (nullptr);
    PluginState document;

    // Hides the modules first, so the result depends on what show() turns on and not on the
    // defaults of a new document. Ids without a module state are skipped.
    for (int id = 0; id < kNumWarpelIds; ++id)
        if (auto* module = document.getModuleState (static_cast<WarpelId> (id)))
            module->VISIBLE.m_value = false;

    EXPECT_EQ (handler.getColumnValue (document), "");

    // Sets the two flags independently, so that a module can be visible while switched off.
    const auto show = [&] (WarpelId id, bool on)
    {
        document.getModuleState (id)->VISIBLE.m_value = true;
        document.getModuleState (id)->on.m_value = on;
    };

    show (WarpelId::Volume, true);
    EXPECT_EQ (handler.getColumnValue (document), "volume");

    show (WarpelId::Time, false); // shown but switched off: used
    show (WarpelId::Filter, true);
    show (WarpelId::Dynamics, true);
    document.getModuleState (WarpelId::Reverb)->on.m_value = true; // switched on but hidden: not used
    // Time was shown after Volume yet comes first, so the order of the calls has no influence.
    // Dynamics is written under the name "compressor", and the hidden Reverb is absent although it
    // is switched on.
    EXPECT_EQ (handler.getColumnValue (document), "time,filter,volume,compressor");
}

TEST (PresetColumn, FilterSelectsPresetsByRequiredAndExcludedModules)
{
    Database db ({});
    const DatabaseMetaView meta (db, true);
    // The table must exist before the rows go in; a result without a value means that no error
    // came back.
    ASSERT_TRUE (meta.createTable ("presets", TableDescriptor<Preset>::get()).isNoValue());
    const DatabaseTableView<Preset> presets (db, true);
    // The hash doubles as the name, and the last field is the text the filter searches. Row c has
    // no modules at all, and f holds a word that merely begins like "volume".
    for (auto& [hash, custom] : std::vector<std::pair<const char*, const char*>>{{"a", "time,filter"},
                                                                                 {"b", "time,liquid"},
                                                                                 {"c", ""},
                                                                                 {"d", "filter,reverb"},
                                                                                 {"e", "volume,pan"},
                                                                                 {"f", "volumes"},
                                                                                 {"g", "time,filter,volume"}})
        ASSERT_TRUE (presets.insert ({hash, hash, "", false, 71, custom}).isNoValue());

    DatabaseDynamicTableFilter parent;
    Recorder parentRecorder;
    parent.addListener (&parentRecorder);

    WarpelRackCustomPresetColumnHandler handler (nullptr);
    const auto filter = handler.createColumnFilter (parent);
    // The two sets belong to the concrete filter, hence the cast. A reference cast throws if the
    // handler made another type, which ends the test here.
    auto& column = dynamic_cast<WarpelRackCustomPresetColumnFilter&> (*filter);

    // Reads the rows through the filter as it stands at the moment of the call. A failed query is
    // recorded as a test failure and gives an empty list. The range of 100 is ample for seven
    // rows.
    const auto listed = [&]
    {
        const auto rows = presets.getRows (*filter, 0, 100);
        EXPECT_TRUE (rows.hasValue());
        juce::StringArray hashes;
        if (rows.hasValue())
            for (auto& row : rows.getValue())
                hashes.add (row.hash);
        return hashes.joinIntoString (",");
    };

    EXPECT_TRUE (filter->getWhereClause().isEmpty()) << "no restriction with both sets empty";
    EXPECT_EQ (listed(), "a,b,c,d,e,f,g");

    // A preset has to contain the whole required set and nothing from the excluded one.
    struct Case
    {
        WarpelIdSet required, excluded;
        const char* expected;
    };

    // Required modules add up: Volume with Pan leaves e alone, as g has no pan. For Time without
    // Liquid and Volume, the rows a, b and g have time, then b falls out for liquid and g for
    // volume. Excluding Reverb keeps c, since an empty list contains no reverb. Delay and Shift
    // restrict nothing: the rows stay complete although none of them lists delay.
    for (const auto& c : {Case{{WarpelId::Filter}, {}, "a,d,g"}, Case{{}, {WarpelId::Reverb}, "a,b,c,e,f,g"},
                          Case{{WarpelId::Volume}, {}, "e,g"}, // never "volumes"
                          Case{{WarpelId::Volume, WarpelId::Pan}, {WarpelId::Reverb}, "e"},
                          Case{{WarpelId::Time}, {WarpelId::Liquid, WarpelId::Volume}, "a"},
                          Case{{WarpelId::Delay}, {WarpelId::Shift}, "a,b,c,d,e,f,g"}})
    {
        // Both sets are written in each round, also when empty, so that nothing is left from the
        // previous case.
        setSet (column.requiredWarpels, c.required);
        setSet (column.excludedWarpels, c.excluded);
        EXPECT_EQ (listed(), c.expected);
    }

    setSet (column.requiredWarpels, {WarpelId::Time});
    setSet (column.excludedWarpels, {});
    // The commas put around the column make whole names match: "time,liquid" becomes
    // ",time,liquid," and contains ",time,", while "volumes" becomes ",volumes," and does not
    // contain ",volume,". The doubled backslash is one character in the SQL.
    EXPECT_EQ (filter->getWhereClause().toDisplayString(),
               "((( ',' || custom || ',' LIKE '%,time,%' ESCAPE '\\')))");

    // Each change reaches the parent with the same reason; an equal set changes nothing.
    const auto notices = parentRecorder.reasons.size();
    setSet (column.excludedWarpels, {});
    EXPECT_EQ (parentRecorder.reasons.size(), notices);
    // Called directly, with both sets unchanged, so the one new notice can come from nothing else.
    column.filterChanged (1);
    ASSERT_EQ (parentRecorder.reasons.size(), notices + 1);
    EXPECT_EQ (parentRecorder.reasons.back(), 1);
}

TEST (PresetLibrary, TheContextOpensTheLibraryInTheProductDataFolder)
{
    ProductInstance instance;
    auto& context = *instance.context;
    auto& manager = context.getPresetManager();

    // The expected path is built from the test's own folder, so the test also fails if the library
    // is opened in some other place.
    const auto dataFolder = instance.folders.data.getFolder().getChildFile ("Quorvane/WarpelRack3");
    EXPECT_EQ (manager.getDataFolder(), dataFolder);
    EXPECT_TRUE (dataFolder.getChildFile ("presets.db").existsAsFile());
    EXPECT_EQ (&context.getPresetLibraryDatabase(), &manager.getLibraryDatabase());
    // A name on the initial preset shows that the new library was filled and not merely created.
    EXPECT_FALSE (
        context.getPresetLibraryDatabase().getPreset (LibraryConstants::initialPresetKey).name.isEmpty());
    // The two kinds of sound files have separate folders, and the noise folder is the one without
    // a suffix.
    EXPECT_EQ (manager.getSoundFileFolder ("noise"), dataFolder.getChildFile ("files"));
    EXPECT_EQ (manager.getSoundFileFolder ("reverb"), dataFolder.getChildFile ("files_reverb"));
    EXPECT_NE (dynamic_cast<WarpelRackCustomPresetColumnHandler*> (&manager.getCustomColumnHandler()),
               nullptr);
    EXPECT_EQ (manager.getBaseContext(), &context);

    // The product's upgrade hook ran on the library: its download table is current.
    const DatabaseTableView<DownloadableFile> files (manager.getDatabase(), true);
    // Counts rows in the table, whether or not the files themselves have been downloaded.
    EXPECT_EQ (files
                   .count (DatabaseTableFilterFactory<DownloadableFile>::columnEquals (
                       &DownloadableFile::kind, juce::String ("reverb")))
                   .getValue(),
               128);
    EXPECT_TRUE (instance.takeReports().empty());
}

TEST (PresetLibrary, TheSoundFileProvidersListTheLibrarysDownloads)
{
    ProductInstance instance;
    auto& context = *instance.context;
    auto& reverbs = context.getWarpelRackContext().getImpulseResponseFilePathProvider();
    auto& noises = context.getWarpelRackContext().getNoiseFilePathProvider();
    const auto dataFolder = context.getPresetManager().getDataFolder();
    EXPECT_EQ (reverbs.getLibraryFolder(), dataFolder.getChildFile ("files_reverb").getFullPathName());
    EXPECT_EQ (noises.getLibraryFolder(), dataFolder.getChildFile ("files").getFullPathName());

    // The state carries the provider's name and is also attached to the provider itself before the
    // question is asked.
    const auto available = [] (WarpelRackFilePathProvider& provider, const juce::String& path)
    {
        FileStateModel state (provider.getName(), path);
        state.setProvider (&provider);
        return provider.isAvailable (state);
    };

    // The generated responses need no download; the others wait for theirs.
    EXPECT_TRUE (available (reverbs, DocumentServices::offResponse));
    const auto firstNoise = LibraryDownloads::getOriginalNoisePaths()[0];
    // Two different reasons for the same answer: the first path is listed but not downloaded, the
    // second is not in the table.
    EXPECT_FALSE (available (noises, firstNoise));
    EXPECT_FALSE (available (noises, "1 NOISE/Not/In the library.wav"));

    // A finished download is available at once: availability asks the table.
    const DatabaseTableView<DownloadableFile> files (context.getPresetManager().getDatabase(), true);
    using Files = DatabaseTableFilterFactory<DownloadableFile>;
    // Just the flag in the row is changed and no sound file is written, so the answer below must
    // come from the table. The provider is the same object as before, so it must not hold on to
    // its earlier answer.
    ASSERT_TRUE (
        files
            .update (Files::columnEquals (&DownloadableFile::path, firstNoise),
                     {DatabaseColumnAssignment<DownloadableFile> (&DownloadableFile::downloaded, true)})
            .isNoValue());
    EXPECT_TRUE (available (noises, firstNoise));
    EXPECT_TRUE (instance.takeReports().empty());
}

TEST (PresetLibrary, ADamagedLibraryIsMovedAsideReportedOnceAndThePluginWorksOnANewOne)
{
    juce::File library;
    // The callback runs while the instance is being built, before the library is opened. The
    // folder is asked for inside it because the instance's own folders have to be in place by
    // then.
    ProductInstance instance (juce::PluginHostType::UnknownHost,
                              [&]
                              {
                                  library = getProductDataFolder().getChildFile ("presets.db");
                                  library.getParentDirectory().createDirectory();
                                  library.replaceWithText (brokenLibrary);
                              });

    const auto reports = instance.takeReports();
    // Taking the reports also empties the list, so the check at the end of the test sees just what
    // came after the start.
    ASSERT_EQ (reports.size(), 1u);
    // The message is the title, a line break and a text that ends in the name of the moved file,
    // by which the user can find it.
    EXPECT_TRUE (reports[0].second.startsWith (Texts::get().libraryDamagedTitle.text + "\n"))
        << reports[0].second;
    const auto aside = instance.context->getPresetManager().getDatabaseInitializer().getDamagedFile();
    EXPECT_EQ (aside.loadFileAsString(), brokenLibrary) << "the file is kept for the user";
    EXPECT_TRUE (reports[0].second.endsWith (aside.getFileName())) << reports[0].second;

    // The new library is the default one, with its files; the document side works as ever.
    EXPECT_NE (instance.context->getPresetManager().getLibraryFiles(), nullptr);
    EXPECT_FALSE (
        instance.context->getWarpelRackContext().getNoiseFilePathProvider().getLibraryFolder().isEmpty());
    EXPECT_FALSE (instance.context->getPresetLibraryDatabase()
                      .getPreset (LibraryConstants::initialPresetKey)
                      .hash.isEmpty());
    // The value is inverted and not set to a constant, so this is a real change whatever the
    // default is. The comparison after the drain then shows that it reached the audio side.
    instance.user().time.VISIBLE.getSimpleModifier()->setValue (!instance.user().time.VISIBLE.m_value,
                                                                StateUpdateContext (0));
    instance.drain();
    EXPECT_EQ (instance.audio().time.VISIBLE.m_value, instance.user().time.VISIBLE.m_value);
    EXPECT_TRUE (instance.takeReports().empty());
}

TEST (PresetLibrary, AProcessorOverADamagedLibraryLoadsAndPlays)
{
    // Declared first and so destroyed last: JUCE has to be up for as long as the processor exists.
    // The folders likewise outlive the processor.
    juce::ScopedJuceInitialiser_GUI juce;
    UserFolders folders;
    const auto library = getProductDataFolder().getChildFile ("presets.db");
    library.getParentDirectory().createDirectory();
    // Written before the processor is made, since its construction opens the library.
    library.replaceWithText (brokenLibrary);

    AudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    // Silence goes in, so silence must come out; a magnitude of exactly 0 covers both channels
    // over the whole block.
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
    processor.releaseResources();
}

namespace
{
    // The document is a default one, so two saves differ in their tag alone and what a load does
    // can be put down to the tag.
    juce::MemoryBlock saveWithTag (ProductInstance& instance, const juce::String& tag)
    {
        juce::MemoryBlock bytes;
        WarpelRackStateTransmitter::SaveRequest request (bytes);
        request.m_state = std::make_shared<PluginState>();
        request.m_programTag = tag;
        instance.transmitter().saveState (request);
        return bytes;
    }

    // The request holds a bare pointer into the bytes, which therefore have to live until the load
    // returns. Draining here lets callers compare both documents at once; the result returned is
    // that of the load itself.
    bool load (ProductInstance& instance, const juce::MemoryBlock& bytes)
    {
        WarpelRackStateTransmitter::Request request;
        request.m_data = bytes.getData();
        request.m_size = static_cast<int32_t> (bytes.getSize());
        request.m_requester = LoadingRequester::Daw;
        const bool loaded = instance.transmitter().loadState (request);
        instance.drain();
        return loaded;
    }

    // Edits one value through its modifier, so listeners such as the preset manager can react as
    // they do to a real change.
    template <class T> void set (SimpleStateModel<T>& node, const T& value)
    {
        node.getSimpleModifier()->setValue (value, StateUpdateContext (0));
    }
} // namespace

TEST (PresetLibrary, AHostProjectReopensWithItsPresetAndPack)
{
    ProductInstance instance;
    auto& manager = instance.context->getPresetManager();
    auto& metaData = instance.user().metaData;
    // The manager follows the user side's meta data; without this link a loaded tag could not
    // reach it.
    ASSERT_EQ (manager.getHookedMetaData(), &metaData);

    const juce::String h = LibraryConstants::initialPresetKey;
    // A filter that none of the cases below contains, so a manager that left its own alone can be
    // told from one that took over the tag's.
    const PackFilter untouched{PackFilter::NORMAL, "before"};

    // restored tells whether the manager is to take over the preset and pack from the tag; dirty
    // and pack are looked at just for those cases.
    struct Case
    {
        juce::String tag;
        bool restored, dirty;
        PackFilter pack;
    };

    // A tag is an optional star, then hash, kind and name, each after a bar. "*|h|USER|" gives a
    // changed document, preset h and the USER pack with no name. An unknown kind falls back to ALL
    // and keeps the name. Bars after the third belong to the name, so "A|B" stays whole. A hash
    // that is not in the library, or a tag without its third bar, restores nothing.
    for (const auto& c : {Case{"*|" + h + "|USER|", true, true, {PackFilter::USER, ""}},
                          Case{"|" + h + "|CATEGORY|Drums", true, false, {PackFilter::CATEGORY, "Drums"}},
                          Case{"|" + h + "|BOGUS|Name", true, false, {PackFilter::ALL, "Name"}},
                          Case{"*|0123456789abcdef0123456789abcdef|NORMAL|P", false, false, {}},
                          Case{"|" + h + "|NORMAL|A|B", true, false, {PackFilter::NORMAL, "A|B"}},
                          Case{"|" + h + "|NORMAL", false, false, {}}})
    {
        SCOPED_TRACE (c.tag);
        // Put back before each load, or a case that restores nothing could pass or fail on values
        // left by the one before.
        set (manager.m_packFilter, untouched);
        set (manager.m_currentPresetHash, juce::String ("before"));

        ASSERT_TRUE (load (instance, saveWithTag (instance, c.tag)));
        // The document keeps the tag as it was saved, also when the manager can make nothing of
        // it.
        EXPECT_EQ (metaData.programTag.m_value, c.tag) << "the tag is the document's";

        if (c.restored)
        {
            EXPECT_EQ (metaData.pluginStateDirty.m_value, c.dirty);
            EXPECT_EQ (manager.m_packFilter.m_value.kind, c.pack.kind);
            EXPECT_EQ (manager.m_packFilter.m_value.name, c.pack.name);
            EXPECT_EQ (manager.m_currentPresetHash.m_value, h);
        }
        else
        {
            // The star counts only along with a preset that is found: the tag with the unknown
            // hash has one, and the document is still unchanged.
            EXPECT_FALSE (metaData.pluginStateDirty.m_value);
            EXPECT_EQ (manager.m_packFilter.m_value.name, untouched.name);
            EXPECT_EQ (manager.m_currentPresetHash.m_value, "before");
        }
    }

    // The audio side got the same document.
    EXPECT_EQ (instance.audio().metaData.programTag.m_value, metaData.programTag.m_value);
}

TEST (PresetLibrary, AChosenPresetLoadsAndTheWebWorkersAreTheContexts)
{
    ProductInstance instance;
    auto& context = *instance.context;
    auto& manager = context.getPresetManager();
    const juce::String h = LibraryConstants::initialPresetKey;
    const auto name = context.getPresetLibraryDatabase().getPreset (h).name;
    ASSERT_FALSE (name.isEmpty());
    // Values that the preset does not have, so the checks below prove that the choice wrote them.
    set (instance.user().metaData.programName, juce::String ("before"));
    set (manager.m_currentPresetHash, juce::String ("before"));

    // Choosing a preset loads its document on the user side; the drain then carries it to the
    // audio side.
    manager.choosePreset (h, {PackFilter::USER, ""});
    instance.drain();

    EXPECT_EQ (instance.user().metaData.programName.m_value, name) << "the preset's document was loaded";
    EXPECT_EQ (instance.audio().metaData.programName.m_value, name);
    EXPECT_EQ (manager.m_currentPresetHash.m_value, h);
    // No star in front: a preset that was just loaded counts as unchanged.
    EXPECT_EQ (instance.user().metaData.programTag.m_value, "|" + h + "|USER|");
    // Other reports are let through here; just those made under this id count as a failure.
    for (const auto& [id, text] : instance.takeReports())
        EXPECT_NE (id, static_cast<int> (reportActionId)) << text;

    // The sync works on the manager's library; both web workers stop with the context's workers.
    auto* sync = context.getLibrarySync();
    ASSERT_NE (sync, nullptr);
    // Compared by address: the sync must use the manager's own database object and not a second
    // one on the same file.
    EXPECT_EQ (sync->getLibrary().database, &manager.getDatabase());
    EXPECT_EQ (sync->getLibrary().dataFolder, manager.getDataFolder());
    ASSERT_NE (context.getVersionCheck(), nullptr);
    auto& workers = *context.getWorkerHandler();
    int listedSyncs = 0, listedChecks = 0;
    for (int i = 0; i < workers.getNumWorkers(); ++i)
    {
        // The sync is found by identity and the update check by type. Counting them catches a
        // worker listed twice as well as one that is missing, and a missing one would not be
        // stopped with the others.
        listedSyncs += workers.getWorker (i) == sync ? 1 : 0;
        listedChecks += dynamic_cast<UpdateCheck*> (workers.getWorker (i)) != nullptr ? 1 : 0;
    }
    EXPECT_EQ (listedSyncs, 1);
    EXPECT_EQ (listedChecks, 1);
}

TEST (PresetLibrary, TaggedProjectsOverADamagedLibraryAreNotReportedAgain)
{
    ProductInstance instance (juce::PluginHostType::UnknownHost,
                              []
                              {
                                  const auto library = getProductDataFolder().getChildFile ("presets.db");
                                  library.getParentDirectory().createDirectory();
                                  library.replaceWithText (brokenLibrary);
                              });
    // Takes the report made at the start out of the list, so that the loop further down sees just
    // those caused by the loads.
    ASSERT_EQ (instance.takeReports().size(), 1u);

    const auto tagged =
        saveWithTag (instance, "|" + juce::String (LibraryConstants::initialPresetKey) + "|NORMAL|P");
    // Loads the same project several times, because an error in looking up the tagged preset would
    // be repeated with each load.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE (load (instance, tagged));

    for (const auto& report : instance.takeReports())
        EXPECT_FALSE (report.second.startsWith ("SQL Error"))
            << "the damaged library was reported once, at start";
    EXPECT_EQ (instance.user().metaData.programTag.m_value,
               "|" + juce::String (LibraryConstants::initialPresetKey) + "|NORMAL|P");
}

TEST (PresetLibrary, TheTagIsStarredWhileTheDocumentHasChangesAndANewDocumentIsTaggedOnce)
{
    ProductInstance instance;
    auto& manager = instance.context->getPresetManager();
    auto& metaData = instance.user().metaData;
    const juce::String h = LibraryConstants::initialPresetKey;

    // The state at the start, before a document is loaded: the manager already points at the
    // showcase pack.
    EXPECT_EQ (manager.m_packFilter.m_value,
               (PackFilter{PackFilter::NORMAL, Texts::get().libraryShowcasePresetsPack.text}));

    // The initial document (requester unset) is tagged with the initial preset, once.
    instance.transmitter().loadInitialState();
    instance.drain();
    // No pack is known for the initial preset, so the tag names the kind ALL with an empty name.
    EXPECT_EQ (metaData.programTag.m_value, "|" + h + "|ALL|");
    EXPECT_EQ (manager.m_currentPresetHash.m_value, h);
    // The hash is used up by the first tagging, which is why the second load below leaves its
    // document without a tag.
    EXPECT_TRUE (manager.getInitialPresetHash().isEmpty());
    EXPECT_FALSE (metaData.pluginStateDirty.m_value) << "tagging is no change of the document";

    instance.transmitter().loadInitialState();
    instance.drain();
    EXPECT_EQ (metaData.programTag.m_value, "");

    // The tag is written during the call itself, so no drain is needed before it is read.
    manager.setCurrentPreset (h, {PackFilter::NORMAL, "P"});
    EXPECT_EQ (metaData.programTag.m_value, "|" + h + "|NORMAL|P");
    EXPECT_EQ (manager.m_currentPresetHash.m_value, h);

    // An edit stars the tag; the document turning clean (a save, an undo to the saved state) unstars it.
    set (instance.user().masterMix, 0.5f);
    instance.drain();
    ASSERT_TRUE (metaData.pluginStateDirty.m_value);
    EXPECT_EQ (metaData.programTag.m_value, "*|" + h + "|NORMAL|P");
    set (metaData.pluginStateDirty, false);
    EXPECT_EQ (metaData.programTag.m_value, "|" + h + "|NORMAL|P");
    EXPECT_FALSE (metaData.pluginStateDirty.m_value);

    // An empty tag becomes "*" and back.
    set (metaData.programTag, juce::String());
    // With no preset in the tag the star stands alone, without bars, and taking it away has to
    // give the empty tag again.
    set (metaData.pluginStateDirty, true);
    EXPECT_EQ (metaData.programTag.m_value, "*");
    set (metaData.pluginStateDirty, false);
    EXPECT_EQ (metaData.programTag.m_value, "");

    // The user side goes: the library lets its document go.
    instance.plugin.reset();
    EXPECT_EQ (manager.getHookedMetaData(), nullptr);
    manager.setCurrentPreset (h, {});
}
} // namespace wr

namespace wr
{
namespace
{
    /** One processor as a host makes it, its document sides drained as its block and timer drain them. */
    struct HostedInstance
    {
        PresetManager& manager() const { return processor.getBaseContext().getPresetManager(); }
        PluginStateMetaData& metaData() const { return processor.getUserDocument().metaData; }
        /** What the header shows as the modified mark. */
        bool marked() const { return metaData().pluginStateDirty.m_value; }

        // The audio queue runs first, so whatever it puts into the user queue is handled in the
        // same call.
        void drain()
        {
            processor.getPluginContext().executeAudioQueue();
            processor.getPluginContext().executeUserQueue();
        }

        /** A user's edit: a wave drawn on the Volume's mid band. */
        void draw (float height)
        {
            auto& wave = processor.getUserDocument().volume.getBand (1)->m_sections[0]->lfo.wave;
            WaveStateModel drawn;
            // Four points at 0, 2048, 4096 and 6144 that alternate between 0 and the height. They
            // are collected in a separate model and then assigned in one step, so the document
            // sees one user edit and not four.
            for (int i = 0; i < 4; ++i)
                drawn.getDirectWaveModifier().addPoint (i * 2048, height * static_cast<float> (i % 2), 1, 0);
            wave.getWaveModifier().assign (drawn, StateUpdateContext::make (StateUpdateContext::Kind::user));
            drain();
        }

        juce::MemoryBlock project()
        {
            juce::MemoryBlock bytes;
            processor.getStateInformation (bytes);
            return bytes;
        }

        // Drained before it returns, so the mark and the tag can be read right away.
        void restore (const juce::MemoryBlock& project)
        {
            processor.setStateInformation (project.getData(), static_cast<int> (project.getSize()));
            drain();
        }

        AudioProcessor processor;
    };
} // namespace

// A preset just loaded from the library is unchanged, also one saved while its document had changes (by this
// build, or with the mark in its tag by an earlier one); a project restored by the host keeps the mark it was
// saved with.
TEST (PresetLibrary, APresetLoadsUnchangedAndARestoredProjectKeepsItsMark)
{
    juce::ScopedJuceInitialiser_GUI juce;
    UserFolders folders;
    HostedInstance first;
    // The edit comes first so that the preset is saved from a changed document; the save itself
    // then has to clear the mark.
    first.draw (0.5f);
    ASSERT_TRUE (first.marked());
    ASSERT_EQ (first.manager().saveAsNewPreset ("Bass"), PresetManager::saved);
    EXPECT_FALSE (first.marked());
    const auto bass = first.manager().m_currentPresetHash.m_value;

    // A preset file as an earlier build stored it: the changed document's tag, mark included.
    juce::MemoryBlock earlier;
    {
        WarpelRackStateTransmitter::SaveRequest request (earlier);
        request.m_programName = "Earlier";
        // The tag names the other preset and carries a star, while the state is a default one.
        // Loading this preset must therefore replace both the hash and the star and not take the
        // tag over as it stands.
        request.m_programTag = "*|" + bass + "|USER|";
        request.m_state = std::make_shared<PluginState>();
        first.processor.getBaseContext().getStateTransmitter().saveState (request);
    }
    // The name is derived from the finished bytes, so it can be worked out only after the save.
    // The file is stored under that name and the row added with the same hash, which is how
    // choosePreset gets from one to the other.
    const auto earlierHash = LibraryFileStore::nameOf (earlier);
    ASSERT_TRUE (
        replaceFileContent (getHashedFilePath (first.manager().getDataFolder(), earlierHash), earlier));
    ASSERT_TRUE (
        first.manager().getLibraryDatabase().addPreset ({earlierHash, "Earlier", "", false, 71, ""}));

    for (const auto& [name, hash] :
         {std::pair<juce::String, juce::String>{"Bass", bass}, {"Earlier", earlierHash}})
    {
        SCOPED_TRACE (name);
        // Marks the document before the preset is chosen; otherwise an unmarked document
        // afterwards would prove nothing about the load.
        first.draw (0.25f);
        ASSERT_TRUE (first.marked());
        first.manager().choosePreset (hash, {PackFilter::USER, {}});
        first.drain();
        EXPECT_EQ (first.metaData().programName.m_value, name);
        EXPECT_FALSE (first.marked()) << "a preset just loaded is unchanged";
        // The tag has the hash of the preset that was chosen, not the one stored inside its file,
        // and no star.
        EXPECT_EQ (first.metaData().programTag.m_value, "|" + hash + "|USER|");

        // The host saves the project unchanged, then changed; a new instance restores each as it was.
        const auto unchanged = first.project();
        first.draw (0.75f);
        ASSERT_TRUE (first.marked());
        const auto changed = first.project();
        // Pointers spare a copy of the two projects, which outlive the loop.
        for (const auto& [project, mark] :
             {std::pair<const juce::MemoryBlock*, bool>{&unchanged, false}, {&changed, true}})
        {
            // A new processor for each project, so the mark can come from nothing but the restored
            // bytes. It works in the same user folders and so finds the preset in the library by
            // its hash.
            HostedInstance next;
            next.restore (*project);
            // The preset is found again for the changed project too: the star tells of edits and
            // does not cut the tie to the preset.
            EXPECT_EQ (next.manager().m_currentPresetHash.m_value, hash);
            EXPECT_EQ (next.marked(), mark) << "the project was saved " << (mark ? "changed" : "unchanged");
        }
    }
}
} // namespace wr
