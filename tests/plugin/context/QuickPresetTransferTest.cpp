/*
 * Drives a complete processor through quick preset loads and module removals and compares what is
 * left in its two documents, the one behind user() and the one behind audio(). A test sets up
 * nodes, calls loadQuickPreset or removeWarpel, and calls drain() before it reads the other side,
 * because a change made on one side reaches the other through queues. Document comparisons go
 * through encoded trees, so a stray change in an unrelated member shows up too. The sound tests
 * feed a second, untouched instance the same noise and compare the two outputs. The last test
 * follows elements that the loader could not read but keeps for the next save.
 */
#include "../ProcessorFixture.h"
#include "support/MessageLoop.h"

#include "library/LibraryConstants.h"
#include "library/PresetManager.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/context/QuickPresetService.h"
#include "plugin/context/WarpelRackContext.h"
#include "plugin/registry/WarpelRegistry.h"
#include "resources/embedded/BinaryObject.h"
#include "runtime/events/Event.h"
#include "runtime/events/CollectingEventFactory.h"
#include "state/persist/LoadReport.h"
#include "state/persist/StateContainer.h"
#include "state/schema/split/BandSplitEnums.h"

#include <cstring>
#include <set>
#include <vector>

namespace wr
{
using wr::test::ProcessorTest;

namespace
{
    // Writes through the node's modifier instead of assigning m_value. T is deduced from both
    // arguments, so a literal of another type, such as "Bass" for a juce::String node, needs the
    // explicit form set<juce::String>.
    template <class T> void set (SimpleStateModel<T>& node, const T& value)
    {
        node.getSimpleModifier()->setValue (value, StateUpdateContext (0));
    }

    // Encodes the whole document and picks the child whose id equals the module's configured name.
    // The comparison ignores case because the configured name and the encoded id may differ in it.
    juce::ValueTree encodedModule (PluginState& document, WarpelId id)
    {
        auto tree = PluginStateTraits::encode (document, PluginStateTraits::createServices());
        const auto name = getWarpelConfig (id).name;
        for (const auto& child : tree)
            if (child.getProperty ("id").toString().equalsIgnoreCase (name))
                return child.createCopy();
        // An invalid tree stands for "no such module in the encoding".
        return {};
    }

    /** The document without the members a quick preset may change. */
    juce::ValueTree encodedOutside (PluginState& document, WarpelId id)
    {
        auto tree = PluginStateTraits::encode (document, PluginStateTraits::createServices());
        const auto name = getWarpelConfig (id).name;
        // Runs from the last child to the first: removing child i shifts the later ones down, and
        // those have been visited already.
        for (int i = tree.getNumChildren(); --i >= 0;)
        {
            const auto child = tree.getChild (i).getProperty ("id").toString();
            // Besides the module itself, a load may touch the dirty flag in the metadata, the slot
            // order and the selection. The tests check those members one by one.
            if (child.equalsIgnoreCase (name) || child == "metaData" || child == "moduleSlots" ||
                child == "selectedSection")
                tree.removeChild (i, nullptr);
        }
        return tree;
    }

    // The module ids in rack order, slot 0 first. Comparing two such vectors compares the order as
    // well as the contents.
    std::vector<WarpelId> slotsOf (PluginState& document)
    {
        std::vector<WarpelId> ids;
        for (int i = 0; i < document.moduleSlots.size(); ++i)
            ids.push_back (document.moduleSlots.getElement (i)->m_value);
        return ids;
    }

    /** Seeded noise, the same for every instance. */
    juce::AudioBuffer<float> noise (int n, int seed)
    {
        juce::Random random (seed);
        juce::AudioBuffer<float> buffer (2, n);
        // One generator runs on through both channels, so left and right differ. nextFloat() gives
        // values from 0 up to but excluding 1, hence samples from -0.25 up to just below 0.25.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);
        return buffer;
    }

    /** A host playing at 120 beats per minute, one block of 512 samples at 48 kHz further at every call. */
    struct PlayingHost : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return info; }

        // Must be called before each processed block. The position is written before the counter
        // moves, so the first call reports sample 0 and the second sample 512.
        void advance()
        {
            info.setIsPlaying (true);
            info.setBpm (120.0);
            info.setTimeInSamples (static_cast<juce::int64> (block) * 512);
            // 120 beats per minute are two quarter notes per second: block 1 starts at 512 / 48000
            // * 2, about 0.0213 quarter notes.
            info.setPpqPosition (static_cast<double> (block) * 512.0 / 48000.0 * 2.0);
            ++block;
        }

        PositionInfo info;
        int block = 0;
    };
} // namespace

class QuickPresets : public ProcessorTest
{
protected:
    // Preparing here gives each test a processor ready for blocks of 512 samples. A test that
    // replaces the processor has to prepare the new one itself.
    QuickPresets() { processor().prepareToPlay (48000.0, 512); }

    ProductBaseContext& context() { return processor().getBaseContext(); }

    // Looks a preset up by its exact name. A missing name is recorded as a non-fatal failure, and
    // the module's first preset is returned because the function has to yield a reference; the
    // test then runs on and is reported as failed.
    const QuickPresetDescriptor& preset (WarpelId id, const juce::String& name)
    {
        for (const auto& descriptor :
             context().getWarpelRackContext().getQuickPresets (static_cast<int> (id)))
            if (descriptor.m_name == name)
                return descriptor;
        ADD_FAILURE() << name;
        return context().getWarpelRackContext().getQuickPresets (static_cast<int> (id)).front();
    }

    // Makes the module visible and switches it on, then drains so that the audio side knows it
    // before the test goes on.
    void show (WarpelId id)
    {
        set<bool> (user().getModuleState (id)->VISIBLE, true);
        set<bool> (user().getModuleState (id)->on, true);
        drain();
    }

    /** The same block of noise through this instance and `fresh`, each drained after it: (ours, theirs). */
    std::pair<juce::AudioBuffer<float>, juce::AudioBuffer<float>> playBoth (AudioProcessor& fresh, int seed)
    {
        // Processing overwrites the buffer in place, so the second instance gets its own copy,
        // taken before the first run.
        auto ours = noise (512, seed);
        auto theirs = ours;
        run (ours);
        drain();
        juce::MidiBuffer midi;
        fresh.processBlock (theirs, midi);
        // drain() serves the fixture's own processor; the other instance has its queues emptied by
        // hand, the audio queue before the user queue.
        fresh.getPluginContext().executeAudioQueue();
        fresh.getPluginContext().executeUserQueue();
        return {std::move (ours), std::move (theirs)};
    }

    /** Runs the same blocks of noise and returns the last. */
    juce::AudioBuffer<float> play (int blocks)
    {
        juce::AudioBuffer<float> last;
        for (int b = 0; b < blocks; ++b)
        {
            last = noise (512, b + 1);
            run (last);
            drain();
        }
        return last;
    }
};

TEST_F (QuickPresets, AQuickPresetChangesOnlyItsModuleOnBothSides)
{
    // Selection, master mix and one Filter band get values of their own before the snapshot, so
    // that a load which reset anything outside Volume would be noticed.
    show (WarpelId::Filter);
    set (user().selectedSection, SectionId{WarpelId::Filter, 0});
    set<float> (user().masterMix, 0.7f);
    set (user().filter.getTypedBand (1)->mix, 0.25f);
    drain();
    // Taken from the user side after draining and compared with both sides later, which also shows
    // that the two documents agree outside the module.
    const auto userOutside = encodedOutside (user(), WarpelId::Volume);

    // The second argument asks for the loaded module to be selected; false has to leave the
    // selection alone.
    ASSERT_TRUE (loadQuickPreset (preset (WarpelId::Volume, "Trim"), false));
    drain();

    // The module is the preset's, the rest as it was, on both sides.
    auto* volume = user().getModuleState (WarpelId::Volume);
    EXPECT_TRUE (volume->VISIBLE.m_value);
    EXPECT_TRUE (volume->on.m_value);
    EXPECT_TRUE (encodedOutside (user(), WarpelId::Volume).isEquivalentTo (userOutside));
    EXPECT_TRUE (encodedOutside (audio(), WarpelId::Volume).isEquivalentTo (userOutside));
    // Compares the sides with each other, not with stored numbers, so the test does not depend on
    // what the preset contains.
    EXPECT_TRUE (
        encodedModule (audio(), WarpelId::Volume).isEquivalentTo (encodedModule (user(), WarpelId::Volume)));
    EXPECT_TRUE (user().metaData.pluginStateDirty.m_value);
    // Not selected: the selection stays on the Filter.
    EXPECT_EQ (user().selectedSection.m_value.warpelId, WarpelId::Filter);

    // The new module follows the shown one; every id once.
    const auto slots = slotsOf (user());
    EXPECT_EQ (slots[0], WarpelId::Filter);
    EXPECT_EQ (slots[1], WarpelId::Volume);
    // A std::set drops duplicates, so 14 distinct ids prove that moving Volume forward neither
    // lost a module nor listed one twice.
    EXPECT_EQ (std::set<WarpelId> (slots.begin(), slots.end()).size(), 14u);
    EXPECT_EQ (slotsOf (audio()), slots);

    // Loading into a module already shown keeps the order; selecting picks its default section.
    ASSERT_TRUE (loadQuickPreset (preset (WarpelId::Filter, "Init"), true));
    drain();
    EXPECT_EQ (slotsOf (user()), slots);
    // The expected selection is derived from the module's configuration: the entry at
    // mainSectionIndex supplies both the module id and the section index.
    const auto& config = getWarpelConfig (WarpelId::Filter);
    const auto& main = config.sections[static_cast<size_t> (config.mainSectionIndex)];
    EXPECT_EQ (user().selectedSection.m_value, (SectionId{main.warpelId, main.sectionIndex}));
    EXPECT_FLOAT_EQ (user().masterMix.m_value, 0.7f);
}

TEST_F (QuickPresets, RemovingTheLastModuleMakesTheInitialPresetCurrentAgain)
{
    auto& manager = context().getPresetManager();
    // Two modules are shown so that the first removal leaves one behind and the second empties the
    // rack; the two cases have different results for the program.
    show (WarpelId::Filter);
    show (WarpelId::Crush);
    // Name, current preset and dirty flag describe a program the user has edited. The first
    // removal must leave the name and the flag alone, the second must replace all three.
    set<juce::String> (user().metaData.programName, "Bass");
    manager.setCurrentPreset ("0123456789abcdef0123456789abcdef", {PackFilter::USER, {}});
    set<bool> (user().metaData.pluginStateDirty, true);
    // User waves aimed at the Filter's sections, at none of its sections, and at another module.
    set (user().userWaves.getElement (0)->targetWave, SectionBandId{WarpelId::Filter, 1, Defs::Band::High});
    set (user().userWaves.getElement (1)->targetWave, SectionBandId{WarpelId::Filter, -1, Defs::Band::Low});
    set (user().userWaves.getElement (2)->targetWave, SectionBandId{WarpelId::Crush, 0, Defs::Band::Low});
    drain();

    ASSERT_TRUE (removeWarpel (context(), WarpelId::Filter));
    drain();
    // The removal has to arrive on both sides, so each expectation is checked on the user document
    // and on the audio document.
    for (auto* document : {&user(), &audio()})
    {
        EXPECT_FALSE (document->getModuleState (WarpelId::Filter)->VISIBLE.m_value);
        EXPECT_FALSE (document->getModuleState (WarpelId::Filter)->on.m_value);
        // Wave 0 aimed at section 1 of the removed Filter and is moved to Time, section -2, mid
        // band. Wave 1 also names the Filter, but its index -1 is none of the Filter's sections,
        // so it keeps its target, as does wave 2, which aims at Crush.
        EXPECT_EQ (document->userWaves.getElement (0)->targetWave.m_value,
                   (SectionBandId{WarpelId::Time, -2, Defs::Band::Mid}));
        EXPECT_EQ (document->userWaves.getElement (1)->targetWave.m_value,
                   (SectionBandId{WarpelId::Filter, -1, Defs::Band::Low}));
        EXPECT_EQ (document->userWaves.getElement (2)->targetWave.m_value,
                   (SectionBandId{WarpelId::Crush, 0, Defs::Band::Low}));
    }
    // One module is left: the program is still the user's.
    EXPECT_EQ (user().metaData.programName.m_value, "Bass");
    EXPECT_TRUE (user().metaData.pluginStateDirty.m_value);
    const auto slots = slotsOf (user());
    EXPECT_EQ (slots[0], WarpelId::Crush);
    EXPECT_EQ (std::set<WarpelId> (slots.begin(), slots.end()).size(), 14u);

    ASSERT_TRUE (removeWarpel (context(), WarpelId::Crush));
    drain();
    // With no module visible the document counts as the initial program: its name, its key as
    // current preset and in the tag, and a cleared dirty flag.
    EXPECT_FALSE (user().isAnyModuleVisible());
    EXPECT_EQ (user().metaData.programName.m_value, "Init");
    EXPECT_FALSE (user().metaData.pluginStateDirty.m_value);
    EXPECT_EQ (manager.getPresetViewState().m_currentPresetHash->m_value, LibraryConstants::initialPresetKey);
    EXPECT_TRUE (user().metaData.programTag.m_value.contains (LibraryConstants::initialPresetKey));
}

TEST_F (QuickPresets, IdsOutsideTheRackAndShortBanksLoadNothing)
{
    show (WarpelId::Filter);
    const auto before = encodedOutside (user(), WarpelId::Time);
    // Read before the refused calls and compared at the end: an unchanged revision shows that a
    // refused load did not even begin an update.
    const auto revision = processor().getPluginContext().getUserSide()->getUpdateContext().m_revision;

    // Outside the fourteen, and the modules this build switches off.
    for (const int id : {-1, 14, static_cast<int> (WarpelId::Delay), static_cast<int> (WarpelId::Shift)})
    {
        EXPECT_FALSE (QuickPresetService::isTransferable (id)) << id;
        // The descriptor borrows a working bank from Time's "Init" preset, so the id is the one
        // thing that can make this load fail.
        EXPECT_FALSE (loadQuickPreset (QuickPresetDescriptor (&context().getStateTransmitter(), id, "Init",
                                                              preset (WarpelId::Time, "Init").m_bank, {}),
                                       true))
            << id;
    }
    EXPECT_FALSE (removeWarpel (context(), WarpelId::Delay));

    // A bank shorter than its header is a failed load, and says so (the report waits for an editor).
    auto& reports = *context().getCollectingEventFactory();
    // Compared as a difference, so reports collected earlier do not disturb the check.
    const auto reported = reports.getNumCollected();
    char bytes[159] = {};
    BinaryObject shortBank ("short.fxb", reinterpret_cast<unsigned char*> (bytes), 158);
    EXPECT_FALSE (loadQuickPreset (
        QuickPresetDescriptor (&context().getStateTransmitter(), 0, "Short", &shortBank, {}), true));
    drain();
    // Exactly one report for the short bank. It is counted after draining, when the event has had
    // its chance to reach the collector.
    EXPECT_EQ (reports.getNumCollected(), reported + 1);

    EXPECT_EQ (processor().getPluginContext().getUserSide()->getUpdateContext().m_revision, revision);
    EXPECT_TRUE (encodedOutside (user(), WarpelId::Time).isEquivalentTo (before));
    EXPECT_FALSE (user().isModuleVisible (WarpelId::Time));
}

TEST_F (QuickPresets, AChangeMadeJustBeforeAppliesOutsideTheModuleAndDropsInside)
{
    // Index ranges number the nodes of a document, and the first index identifies the node a
    // change belongs to. They are read from the audio side but used with a function made for the
    // user document, which relies on both documents numbering their nodes alike.
    const auto outsideNode = audio().filter.getTypedBand (1)->mix.getIndexRange().first;
    const auto insideNode = audio().volume.getTypedBand (1)->mix.getIndexRange().first;
    auto& loaded = user();
    const QuickPresetService service (static_cast<int> (WarpelId::Volume));
    // The returned function takes the current revision, the revision a change was made against and
    // the node's index; true means that the change is dropped.
    const auto block = service.getRevisionBlockFunction (loaded);
    struct Case
    {
        int current, change, node;
        bool blocked;
    };
    // At revision 5 a change made against 4 is just one transfer behind: it passes outside Volume
    // and is dropped inside. One made against 3 is dropped wherever it points, since it is older
    // than the state before the transfer.
    for (const auto& c : {Case{5, 4, outsideNode, false}, Case{5, 4, insideNode, true},
                          Case{5, 3, outsideNode, true}, Case{5, 3, insideNode, true}})
        EXPECT_EQ (block (c.current, c.change, c.node), c.blocked) << c.change << " " << c.node;

    // Through both sides: the audio side changes two values against the revision before the transfer.
    set (audio().filter.getTypedBand (1)->mix, 0.3f);
    // No drain between these two changes and the load: they have to be still on their way to the
    // user side when the preset arrives there.
    set (audio().volume.getTypedBand (1)->mix, 0.3f);
    ASSERT_TRUE (loadQuickPreset (preset (WarpelId::Volume, "Trim"), false));
    drain();
    EXPECT_FLOAT_EQ (user().filter.getTypedBand (1)->mix.m_value, 0.3f);
    // The Filter change survived, the Volume change did not. The next check shows that the audio
    // side gave up its own 0.3 as well and took the preset's value.
    EXPECT_NE (user().volume.getTypedBand (1)->mix.m_value, 0.3f);
    EXPECT_FLOAT_EQ (user().volume.getTypedBand (1)->mix.m_value,
                     audio().volume.getTypedBand (1)->mix.m_value);
}

TEST_F (QuickPresets, AfterRemovalTheOutputIsThatOfAFreshInstance)
{
    // Both instances hear the same noise from the start, so that their delay lines hold the same samples.
    auto fresh = std::make_unique<AudioProcessor>();
    fresh->prepareToPlay (48000.0, 512);
    int seed = 0;
    // Each call uses the next seed, so successive blocks differ while both instances hear the same
    // one. With compare false the blocks are still processed, which keeps the two instances in
    // step. memcmp asks for identical bits, so not even a rounding difference passes.
    const auto both = [&] (bool compare)
    {
        const auto [ours, theirs] = playBoth (*fresh, ++seed);
        for (int c = 0; compare && c < 2; ++c)
            EXPECT_EQ (std::memcmp (ours.getReadPointer (c), theirs.getReadPointer (c), 512 * sizeof (float)),
                       0)
                << "block " << seed << " channel " << c;
    };

    // Establishes that two untouched instances agree bit for bit; without that the later
    // comparison would prove nothing.
    both (true);
    ASSERT_TRUE (loadQuickPreset (preset (WarpelId::Volume, "Trim"), true));
    ASSERT_TRUE (loadQuickPreset (preset (WarpelId::Filter, "Init"), true));
    drain();
    // Four blocks, 2048 samples, let both modules build up state such as filter memory. The
    // outputs may differ here, so they are not compared.
    for (int b = 0; b < 4; ++b)
        both (false);
    ASSERT_TRUE (removeWarpel (context(), WarpelId::Volume));
    ASSERT_TRUE (removeWarpel (context(), WarpelId::Filter));
    drain();
    // What was processed before the removal is still in flight through the output delay for a few samples.
    both (false);
    // Six blocks, 3072 samples, have to match exactly: any state left by the removed modules would
    // show as a difference.
    for (int b = 0; b < 6; ++b)
        both (true);
}

TEST_F (QuickPresets, EverySoundShapingModuleAddedWithItsFirstPresetChangesTheSoundAtOnce)
{
    const WarpelId shaping[] = {WarpelId::Volume,   WarpelId::Width,  WarpelId::Pan,    WarpelId::Time,
                                WarpelId::Crush,    WarpelId::Reverb, WarpelId::Filter, WarpelId::Drive,
                                WarpelId::Dynamics, WarpelId::Noise,  WarpelId::Liquid};
    for (const auto id : shaping)
    {
        SCOPED_TRACE (getWarpelConfig (id).name.toStdString());
        // Every module starts on a new processor, so nothing loaded in an earlier round can cause
        // the difference. user() and context() reach their objects through the fixture's processor
        // and follow the replacement.
        m_processor = std::make_unique<AudioProcessor>();
        processor().prepareToPlay (48000.0, 512);
        auto fresh = std::make_unique<AudioProcessor>();
        fresh->prepareToPlay (48000.0, 512);

        // The Noise module plays while the host does.
        PlayingHost host, freshHost;
        processor().setPlayHead (&host);
        fresh->setPlayHead (&freshHost);

        const auto& first = context().getWarpelRackContext().getQuickPresets (static_cast<int> (id)).front();
        ASSERT_TRUE (loadQuickPreset (first, true));
        drain();
        EXPECT_TRUE (user().isModuleVisible (id));
        EXPECT_EQ (user().selectedSection.m_value.warpelId, id);

        // The Reverb's response is prepared in the background and arrives at some block, later on a slow
        // (instrumented) machine: blocks run until the sound changes, for as long as that takes.
        int block = 0;
        bool changed = false;
        // Waiting in the message loop, instead of in a plain loop, lets work finished in the
        // background be delivered between blocks.
        test::runMessageLoopUntil (
            [&]
            {
                // Once a difference is found no further block is run, even if the condition is
                // asked again, so block keeps the number at which it happened.
                if (changed)
                    return true;
                host.advance();
                freshHost.advance();
                const auto [ours, theirs] = playBoth (*fresh, ++block);
                // A difference has to exceed 0.001, which is 60 dB below full scale, so tiny
                // numerical deviations do not count as a changed sound. One sample in either
                // channel is enough.
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 512; ++i)
                        changed =
                            changed || std::abs (ours.getSample (c, i) - theirs.getSample (c, i)) > 1.0e-3f;
                return changed;
            });
        EXPECT_TRUE (changed) << "after " << block << " blocks";
    }
}

TEST_F (QuickPresets, TheBlockThatTakesAQuickPresetOrARemovalAllocatesAndFreesNothing)
{
    // The second round repeats the sequence on the state the first one left, so a cost that
    // appears only on a repeated load or removal is covered too.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE (loadQuickPreset (preset (WarpelId::Volume, "Sidechain"), true));
        // The counted block has to come before drain(): draining first would hand the transfer
        // over outside the block being measured.
        countedBlock ("quick preset");
        drain();
        ASSERT_TRUE (removeWarpel (context(), WarpelId::Volume));
        countedBlock ("removal");
        drain();
    }
    EXPECT_FALSE (audio().isModuleVisible (WarpelId::Volume));
}

TEST_F (QuickPresets, AModulePresetReplacesOnlyWhatItsModuleKeptUnread)
{
    // A document holding an element of a later version at its root and in two modules.
    auto& transmitter = context().getStateTransmitter();
    juce::MemoryBlock saved;
    WarpelRackStateTransmitter::SaveRequest save (saved);
    save.m_format = WarpelRackStateTransmitter::Format::Binary;
    transmitter.saveState (save);
    // The saved bytes are parsed back into a tree so that elements can be added to an otherwise
    // genuine document.
    auto tree = StateContainer::readBinary (saved.getData(), saved.getSize());
    const juce::ValueTree later ("float", {{"id", "later"}, {"value", 0.5}});
    // A ValueTree node can have one parent only, so each place gets its own copy.
    tree.appendChild (later.createCopy(), nullptr);
    for (const auto* module : {"volume", "filter"})
        tree.getChildWithProperty ("id", module).appendChild (later.createCopy(), nullptr);
    juce::MemoryOutputStream bytes;
    tree.writeToStream (bytes);
    WarpelRackStateTransmitter::Request request;
    // The request merely points into the stream's memory; bytes has to stay alive and unchanged
    // until loadState returns.
    request.m_data = bytes.getData();
    request.m_size = static_cast<std::int32_t> (bytes.getDataSize());
    ASSERT_TRUE (transmitter.loadState (request));
    drain();

    // Counts the elements kept for a path, 0 when nothing is kept there. The local variable kept
    // holds the collection while the pointer into it is used.
    const auto keptAt = [&transmitter] (const juce::String& path)
    {
        const auto kept = transmitter.getUnreadElements();
        const auto* elements = kept != nullptr ? kept->at (path) : nullptr;
        return elements != nullptr ? elements->size() : size_t{0};
    };
    EXPECT_EQ (keptAt (""), 1u);
    EXPECT_EQ (keptAt ("volume"), 1u);
    EXPECT_EQ (keptAt ("filter"), 1u);

    // The module's subtree is the preset's from now on, and so is what it keeps; a removed module keeps
    // nothing; the rest of the document keeps its own.
    ASSERT_TRUE (loadQuickPreset (preset (WarpelId::Volume, "Trim"), false));
    drain();
    EXPECT_EQ (keptAt ("volume"), 0u);
    EXPECT_EQ (keptAt ("filter"), 1u);
    ASSERT_TRUE (removeWarpel (context(), WarpelId::Filter));
    drain();
    EXPECT_EQ (keptAt ("filter"), 0u);
    EXPECT_EQ (keptAt (""), 1u);
}
} // namespace wr
