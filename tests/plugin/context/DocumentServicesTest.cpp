/*
 * Checks the work the plug-in's context does around a document. One path attaches services to the
 * live user document, after which its changes have effects: an edited user wave clears selections,
 * shown modules get their ring buffers, reverb responses load in the background. The other path
 * prepares a loaded document before use: it repairs slots and selection, copies the selected waves
 * into the LFOs, renders the waves that are needed and then calls the updater for derived flags.
 */
#include "plugin/context/ProductInstance.h"

#include "dsp/delay/RingBuffer.h"
#include "modules/reverb/ReverbWarpelServices.h"
#include "plugin/context/DocumentServices.h"
#include "plugin/context/QuickPresetService.h"
#include "support/MessageLoop.h"
#include "state/context/FilePathManager.h"
#include "state/document/WarpelSlotOrder.h"
#include "state/sync/MultiStateModelEnvironment.h"

#include <gtest/gtest.h>

namespace wr
{
using wr::test::ProductInstance;

namespace
{
    template <class T> void set (SimpleStateModel<T>& node, T value, StateUpdateContext context = 0)
    {
        node.getSimpleModifier()->setValue (value, context);
    }

    SimpleStateModel<SelectedWaveId>& selection (PluginState& document, WarpelId id, int band, int section)
    {
        return document.getModuleState (id)->getBand (band)->getSection (section)->lfo.selectedWaveButton;
    }
} // namespace

TEST (DocumentServices, EditingAUserWaveForgetsItsSelections)
{
    ProductInstance instance;
    auto& user = instance.user();
    instance.context->attachDocumentServices (user);

    // The first number names the source of the wave, the second its place there: 0 is the user
    // waves, so {0, 3} is user wave 3. {-1, 0} means that nothing is selected.
    const SelectedWaveId userWave3{0, 3}, userWave4{0, 4};
    set (selection (user, WarpelId::Filter, 0, 1), userWave3);
    set (selection (user, WarpelId::Volume, 2, 0), userWave3);
    set (selection (user, WarpelId::Time, 1, 0), userWave4);

    // A forced notification is no edit.
    user.getUserWave (3)->waveStateModel.getModifier()->notify (
        StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_EQ (selection (user, WarpelId::Filter, 0, 1).m_value, userWave3);

    // The wave's shape is not touched; an ordinary notification alone counts as an edit. It clears
    // the selections of wave 3 in two different modules and bands and leaves the one of wave 4.
    user.getUserWave (3)->waveStateModel.getModifier()->notify (StateUpdateContext (0));
    const SelectedWaveId none{-1, 0};
    EXPECT_EQ (selection (user, WarpelId::Filter, 0, 1).m_value, none);
    EXPECT_EQ (selection (user, WarpelId::Volume, 2, 0).m_value, none);
    EXPECT_EQ (selection (user, WarpelId::Time, 1, 0).m_value, userWave4);
}

TEST (DocumentServices, ShownModulesHoldTheirRingsAndAHiddenReverbFallsBackToOff)
{
    ProductInstance instance;
    auto& user = instance.user();
    // Shown before attaching, so its buffers must come from the attaching itself and not from a
    // later change of visibility.
    set<bool> (user.reverb.VISIBLE, true);
    instance.context->attachDocumentServices (user);

    const auto timeRing = [&] (int band)
    { return user.time.getTypedBand (band)->ringBufferContainer.m_value; };
    const bool timeShown = user.time.VISIBLE.m_value;
    // Whether Time starts out shown is read from the document, so the check holds for either
    // default: rings in three bands or in none.
    for (int band = 0; band < 3; ++band)
        EXPECT_EQ (timeRing (band) != nullptr, timeShown);

    set<bool> (user.time.VISIBLE, false);
    EXPECT_EQ (timeRing (0), nullptr);
    set<bool> (user.time.VISIBLE, true);
    const auto first = timeRing (1);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->size, DocumentServices::timeRingFrames);
    set<bool> (user.time.VISIBLE, true, StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_EQ (timeRing (1), first); // a band that holds a ring keeps it

    auto& reverbBand = *user.reverb.getTypedBand (2);
    ASSERT_NE (reverbBand.delayBuffer.m_value, nullptr);
    EXPECT_EQ (reverbBand.delayBuffer.m_value->size, DocumentServices::reverbRingFrames);
    // Hiding Reverb changes a stored setting as well: the file reference becomes the "Off" one,
    // besides response and buffer being dropped. The earlier choice is then no longer in the
    // document when the module is shown again.
    set<bool> (user.reverb.VISIBLE, false);
    for (int band = 0; band < 3; ++band)
    {
        auto& state = *user.reverb.getTypedBand (band);
        EXPECT_EQ (state.impulseResponseFile.m_value, "01 HALL/00 Standard/00 Off 0.generated");
        EXPECT_EQ (state.impulseResponse.m_value, nullptr);
        EXPECT_EQ (state.delayBuffer.m_value, nullptr);
    }
}

TEST (DocumentServices, ImpulseResponseReferencesResolveToTheirKinds)
{
    ProductInstance instance;
    // A reference state of the test's own, resolved as the Reverb's loaders resolve theirs.
    FileStateModel file{"ReverbFilePathProviderId"};
    StateModelEnvironment::applyToTree (*instance.context->getFilePathManager(), file,
                                        "singleFileStateModel");
    const auto& provider = instance.context->getWarpelRackContext().getImpulseResponseFilePathProvider();
    const auto resolve = [&] (const juce::String& reference)
    { return DocumentServices::resolveImpulseResponse (reference, file, provider); };
    using Source = ThreadedImpulseResponseLoader::Source;
    // The form of the reference picks the kind. A known .generated name gives a reader that is
    // already open; "Off" and an unknown .generated name give no response. The prefix :custom/
    // gives a user file even where the name climbs out of its folder, and the other .wav is a
    // response file.
    const struct
    {
        const char* reference;
        std::int32_t kind;
    } cases[] = {
        {"01 HALL/00 Standard/00 Standard Hall 1 0.generated", Source::openedReader},
        {"01 HALL/00 Standard/00 Off 0.generated", Source::noResponse},
        {"02 EPIC/99 Other/Unknown 0.generated", Source::noResponse},
        {":custom/My Hall.wav", Source::userFile},
        {":custom/../../etc/passwd", Source::userFile},
        {"02 EPIC/10 Modern/00 Wall Of Sound r12.wav", Source::responseFile},
    };
    for (const auto& c : cases)
    {
        const auto source = resolve (c.reference);
        EXPECT_EQ (source.kind, c.kind) << c.reference;
        if (c.kind == Source::openedReader)
        {
            ASSERT_NE (source.reader, nullptr);
            EXPECT_GT (source.reader->lengthInSamples, 0);
        }
    }
    // A reference leaving its folder resolves to no file.
    const auto escaping = resolve (":custom/../../etc/passwd");
    // The kind is still userFile, as the table above expects; the refusal shows in the empty path,
    // so a caller has to look at the path before opening a file.
    EXPECT_FALSE (escaping.path.has_value());
}

TEST (DocumentServices, ALoadedDocumentGetsAShownSelectedSection)
{
    // Logic is the host treated differently: the sidechain display is switched off there and on
    // for an unknown host.
    for (auto host : {juce::PluginHostType::UnknownHost, juce::PluginHostType::AppleLogic})
    {
        ProductInstance instance (host);
        auto& transmitter = instance.transmitter();
        auto loaded = std::make_shared<PluginState>();
        set<bool> (loaded->filter.VISIBLE, true);
        set<bool> (loaded->reverb.VISIBLE, false);
        // Points the selection at a hidden module. Afterwards the test asks only for a visible
        // module, not for a certain one.
        set (loaded->selectedSection, SectionId{WarpelId::Reverb, 1});
        set (loaded->metaData.requester, LoadingRequester::PresetManager);

        PluginStateLoader::Result result;
        result.m_success = true;
        result.m_state = loaded;
        instance.context->prepareLoadedDocument (result);

        EXPECT_TRUE (loaded->isModuleVisible (loaded->selectedSection.m_value.warpelId));
        EXPECT_EQ (loaded->reverb.getTypedBand (0)->impulseResponseFile.m_value,
                   DocumentServices::offResponse);
        const bool logic = host == juce::PluginHostType::AppleLogic;
        EXPECT_EQ (loaded->volume.showSidechain.m_value, !logic);
        EXPECT_EQ (loaded->oscilloscope.showSidechain.m_value, !logic);
        (void)transmitter;
    }
}

namespace
{
    WarpelLfoState& lfoOf (PluginState& document, WarpelId id, int band, int section)
    {
        return document.getModuleState (id)->getBand (band)->getSection (section)->lfo;
    }

    // Hands a document over as a successful load. Without services it is an ordinary load; a
    // QuickPresetService among them limits rendering to the module it names.
    void prepare (ProductInstance& instance, const std::shared_ptr<PluginState>& document,
                  std::shared_ptr<ServiceProvider> services = nullptr)
    {
        PluginStateLoader::Result result;
        result.m_success = true;
        result.m_state = document;
        result.m_services = std::move (services);
        instance.context->prepareLoadedDocument (result);
    }
} // namespace

TEST (DocumentServices, LoadedWavesFollowTheirButtonsAndOnlyNeededWavesRender)
{
    ProductInstance instance;
    auto& factory = instance.context->getWarpelRackContext().getFactoryWaveProvider();
    const auto* factoryWave = factory.getWave (SectionId{WarpelId::Filter, 0}, 0, 1);
    const auto* otherFactoryWave = factory.getWave (SectionId{WarpelId::Filter, 0}, 0, 2);
    ASSERT_NE (factoryWave, nullptr);
    ASSERT_NE (otherFactoryWave, nullptr);
    // The two waves have to differ, or the comparisons below could not tell which one was copied.
    ASSERT_TRUE (WaveStateModel::differs (*factoryWave, *otherFactoryWave));

    auto loaded = std::make_shared<PluginState>();
    set<bool> (loaded->filter.VISIBLE, true);
    set<bool> (loaded->volume.VISIBLE, false);
    // Gives user wave 2 the shape of otherFactoryWave, so that a copy from the user slot can be
    // recognised.
    loaded->getUserWave (2)->waveStateModel.getWaveModifier().assign (*otherFactoryWave,
                                                                      StateUpdateContext (0));
    // Three sources in three bands: {0, 2} is user wave 2, {1, 1} is the factory wave fetched
    // above with 0, 1, and {1000, 4} is a favourite.
    set (lfoOf (*loaded, WarpelId::Filter, 0, 0).selectedWaveButton, SelectedWaveId{0, 2});
    set (lfoOf (*loaded, WarpelId::Filter, 1, 0).selectedWaveButton, SelectedWaveId{1, 1});
    set (lfoOf (*loaded, WarpelId::Filter, 2, 0).selectedWaveButton, SelectedWaveId{1000, 4});
    // Slots naming one module everywhere: repaired to the rack followed by the rest in ascending order.
    for (int slot = 0; slot < kNumWarpelIds; ++slot)
        loaded->moduleSlots.getElement (slot)->getSimpleModifier()->setValue (WarpelId::Filter,
                                                                              StateUpdateContext (0));

    prepare (instance, loaded);

    EXPECT_FALSE (WaveStateModel::differs (lfoOf (*loaded, WarpelId::Filter, 0, 0).wave, *otherFactoryWave));
    // The button's name counts from one, so selection index 2 gives UserWave3. A factory wave has
    // no such button and gives None below.
    EXPECT_EQ (lfoOf (*loaded, WarpelId::Filter, 0, 0).automatedWaveButton.m_value,
               Defs::AutomatedWaveButton::UserWave3);
    EXPECT_FALSE (WaveStateModel::differs (lfoOf (*loaded, WarpelId::Filter, 1, 0).wave, *factoryWave));
    EXPECT_EQ (lfoOf (*loaded, WarpelId::Filter, 1, 0).automatedWaveButton.m_value,
               Defs::AutomatedWaveButton::None);
    // No favourite file holds the section's wave: the selection is dropped.
    EXPECT_EQ (lfoOf (*loaded, WarpelId::Filter, 2, 0).selectedWaveButton.m_value, (SelectedWaveId{-1, 0}));

    // The rack order is read back after the repair and completed again; the slots must match that
    // list one by one, which means they are already in completed form.
    const auto rack = loaded->getRackOrder();
    const auto complete = WarpelSlotOrder::complete (rack);
    ASSERT_EQ (complete.size(), kNumWarpelIds);
    for (int slot = 0; slot < kNumWarpelIds; ++slot)
        EXPECT_EQ (loaded->moduleSlots.getElement (slot)->m_value, complete[slot]) << slot;
    EXPECT_EQ (loaded->moduleSlots.getElement (0)->m_value, rack[0]);

    // Ordinary loads render the visible modules; a quick preset only its own module.
    EXPECT_TRUE (lfoOf (*loaded, WarpelId::Filter, 0, 0).waveData.enabled);
    EXPECT_FALSE (lfoOf (*loaded, WarpelId::Volume, 0, 0).waveData.enabled);
    auto services = std::make_shared<ServiceProvider>();
    // The same document is prepared a second time. Filter is shown and Volume hidden, yet the
    // service names Volume, so enabled has to be switched over in both directions.
    services->addService (QuickPresetService::typeName,
                          std::make_unique<QuickPresetService> (static_cast<int> (WarpelId::Volume)));
    prepare (instance, loaded, services);
    EXPECT_FALSE (lfoOf (*loaded, WarpelId::Filter, 0, 0).waveData.enabled);
    EXPECT_TRUE (lfoOf (*loaded, WarpelId::Volume, 2, 0).waveData.enabled);
}

TEST (DocumentServices, ALoadedDocumentArrivesRenderedWithItsDerivedFlags)
{
    ProductInstance instance;
    std::vector<PluginState*> updated;
    bool renderedBeforeFlags = false;
    auto loaded = std::make_shared<PluginState>();
    instance.context->setMidiTriggeringUpdater (
        [&] (PluginState& document)
        {
            updated.push_back (&document);
            // Read inside the callback: looked at afterwards, the flag would be true in either
            // order, whereas here it shows that rendering comes before the derived flags.
            renderedBeforeFlags = lfoOf (document, WarpelId::Filter, 1, 0).waveData.rendered;
        });
    set<bool> (loaded->filter.VISIBLE, true);
    set<bool> (loaded->volume.VISIBLE, false);
    // A drawn (not flat) factory wave in both modules.
    set (lfoOf (*loaded, WarpelId::Filter, 1, 0).selectedWaveButton, SelectedWaveId{1, 2});
    // The hidden module gets the same wave, so the missing tables below come from its visibility
    // and not from the choice of wave.
    set (lfoOf (*loaded, WarpelId::Volume, 0, 0).selectedWaveButton, SelectedWaveId{1, 2});

    prepare (instance, loaded);

    // Shown modules' waves have their tables and are rendered; hidden ones are left for later.
    const auto& shown = lfoOf (*loaded, WarpelId::Filter, 1, 0).waveData;
    EXPECT_NE (shown.floatTable, nullptr);
    EXPECT_NE (shown.cubicTable, nullptr);
    EXPECT_TRUE (shown.rendered);
    const auto& hidden = lfoOf (*loaded, WarpelId::Volume, 0, 0).waveData;
    EXPECT_EQ (hidden.floatTable, nullptr);
    EXPECT_FALSE (hidden.rendered);

    ASSERT_EQ (updated.size(), 1u);
    EXPECT_EQ (updated[0], loaded.get());
    EXPECT_TRUE (renderedBeforeFlags);
}

TEST (DocumentServices, ReverbBandsLoadTheirResponsesInTheBackground)
{
    ProductInstance instance;
    auto& user = instance.user();
    set<bool> (user.reverb.VISIBLE, true);
    auto& band = *user.reverb.getTypedBand (1);
    // Chosen before attaching, so the first load is started by the attaching.
    set<juce::String> (band.impulseResponseFile, DocumentServices::standardResponse);
    instance.context->attachDocumentServices (user);
    const auto* reverb =
        dynamic_cast<ReverbWarpelServices*> (instance.context->getModuleServices (WarpelId::Reverb));
    ASSERT_NE (reverb, nullptr);
    EXPECT_EQ (reverb->getNumLoaders(), 3);

    // Loads finish later and need the message loop to run; the result tells whether the condition
    // came true.
    const auto settle = [] (const std::function<bool()>& until)
    { return wr::test::runMessageLoopUntil (until); };
    ASSERT_TRUE (settle ([&] { return band.impulseResponse.m_value != nullptr; }));

    // A name that leaves the user folder and a file that is no audio give no response.
    auto& provider = instance.context->getWarpelRackContext().getImpulseResponseFilePathProvider();
    // Folder and file have to exist before the rescan, which makes the provider look again. The
    // file begins like a WAV file but holds no audio.
    provider.getSettings().userFolder.createDirectory();
    provider.getSettings().userFolder.getChildFile ("Broken.wav").replaceWithText ("RIFF but not really");
    provider.rescanFiles();
    for (const char* reference : {":custom/../../etc/passwd", ":custom/Broken.wav"})
    {
        // Each round first goes back to a response that loads, so the null that follows comes from
        // the bad reference and not from the round before.
        set<juce::String> (band.impulseResponseFile, DocumentServices::standardResponse);
        ASSERT_TRUE (settle ([&] { return band.impulseResponse.m_value != nullptr; })) << reference;
        set<juce::String> (band.impulseResponseFile, reference);
        EXPECT_TRUE (settle ([&] { return band.impulseResponse.m_value == nullptr; })) << reference;
    }

    // The "Off" response is silence.
    set<juce::String> (band.impulseResponseFile, DocumentServices::offResponse);
    EXPECT_TRUE (settle ([&] { return band.impulseResponse.m_value == nullptr; }));
}
} // namespace wr
