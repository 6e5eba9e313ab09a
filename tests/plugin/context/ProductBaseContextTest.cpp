/*
 * Checks what a product context holds once it is built: its services, host quirks, parameter index
 * map, quick preset groups, audio math tables and stored polyphony. All tests but the last build a
 * ProductInstance with temporary folders of its own, so nothing written by one test reaches
 * another. The last test constructs ProductBaseContextData directly, because it needs several
 * lifetimes of that object over one shared preference store.
 */
#include "plugin/context/ProductInstance.h"

#include "plugin/context/BandLinking.h"
#include "plugin/context/ProductBaseContextData.h"
#include "resources/EmbeddedResources.h"
#include "texts/Texts.h"
#include "dsp/core/AudioMathTables.h"
#include "state/context/FilePathManager.h"
#include "resources/constants/FrequencyScale.h"
#include "runtime/prefs/PreferenceKey.h"
#include "support/TemporaryEnvironment.h"

#include <gtest/gtest.h>

namespace wr
{
using wr::test::ProductInstance;

TEST (ProductBaseContext, BuildsItsServicesWithoutTouchingTheDisk)
{
    // The folders are the first member of the instance, so XDG_DATA_HOME already points into a
    // temporary folder when the context is built and resolves its paths.
    ProductInstance instance;
    auto& context = *instance.context;

    // "Startup.fxp" directly in the product data folder, whether or not it exists; nothing is created.
    const auto dataFolder = instance.folders.data.getFolder();
    EXPECT_EQ (context.getStartupPreset().getFile(),
               dataFolder.getChildFile ("Quorvane/WarpelRack3/Startup.fxp"));
    EXPECT_FALSE (context.getStartupPreset().getFile().exists());

    EXPECT_EQ (context.m_noiseKind, "noise");
    EXPECT_EQ (context.m_reverbKind, "reverb");
    EXPECT_EQ (context.getStateTransmitter().getFormat(), WarpelRackStateTransmitter::Format::Zip);
    // Compares addresses, not contents: the derived getter must return the very object the base
    // class holds, so that a change made through one is seen through the other.
    EXPECT_EQ (&context.getData(), &context.BaseContext::getData());

    // The user file sources are registered under their provider ids.
    EXPECT_EQ (context.getFilePathManager()->getProvider ("ReverbFilePathProviderId"),
               &context.getWarpelRackContext().getImpulseResponseFilePathProvider());
    EXPECT_EQ (context.getFilePathManager()->getProvider ("NoiseFilePathProviderId"),
               &context.getWarpelRackContext().getNoiseFilePathProvider());
    EXPECT_EQ (context.getWarpelRackContext().getNoiseDialogSettings().label, "NOISES");
    EXPECT_EQ (context.getWarpelRackContext().getImpulseResponseDialogSettings().label, "IMPULSE RESPONSES");
    EXPECT_EQ (context.getWarpelRackContext().getNoiseDialogSettings().title,
               Texts::get().warpelRackCustomNoiseDialogTitle.text);

    // Loads go to the user side.
    const auto* binding = context.getStateTransmitter().getBinding();
    // Fatal on purpose, since the next check dereferences the binding.
    ASSERT_NE (binding, nullptr);
    EXPECT_EQ (binding->m_document, &instance.user());
}

TEST (ProductBaseContext, HostDetectionSetsTheQuirks)
{
    // Logic has no Host value of its own: it is reported as "other" and told apart by the separate
    // flag. The Reaper row shows that "other" alone does not raise that flag.
    const struct
    {
        juce::PluginHostType::HostType type;
        BaseContextData::Host host;
        bool logic;
    } cases[] = {
        {juce::PluginHostType::FruityLoops, BaseContextData::Host::flStudio, false},
        {juce::PluginHostType::AbletonLive11, BaseContextData::Host::abletonLive, false},
        {juce::PluginHostType::StudioOne, BaseContextData::Host::studioOne, false},
        {juce::PluginHostType::AppleLogic, BaseContextData::Host::other, true},
        {juce::PluginHostType::Reaper, BaseContextData::Host::other, false},
    };
    for (const auto& c : cases)
    {
        // The host type is a constructor argument, so each row needs a fresh instance; the
        // previous one is destroyed before the next is built.
        ProductInstance instance (c.type);
        EXPECT_EQ (instance.context->getData().m_host, c.host);
        EXPECT_EQ (instance.context->getData().m_isLogicPro, c.logic);
        EXPECT_EQ (instance.context->isFlStudio(), c.type == juce::PluginHostType::FruityLoops);
        // Integer events are off for just two hosts: Live and Studio One give false, while FL
        // Studio, Logic and Reaper give true.
        EXPECT_EQ (instance.context->areHostIntEventsEnabled(),
                   c.host != BaseContextData::Host::abletonLive &&
                       c.host != BaseContextData::Host::studioOne);
    }
}

TEST (ProductBaseContext, ParameterRegistryKeepsTheFirstBinding)
{
    ProductInstance instance;
    auto& context = *instance.context;
    context.registerParameterIndex (120, 16);
    // The second registration of 120 is dropped without an error, so the lookup still yields 16.
    // An id that was never registered yields -1.
    context.registerParameterIndex (120, 99);
    EXPECT_EQ (context.findParameterIndex (120), 16);
    EXPECT_EQ (context.findParameterIndex (121), -1);
}

TEST (ProductBaseContext, EveryModuleHasOneInitQuickPreset)
{
    ProductInstance instance;
    const auto& context = instance.context->getWarpelRackContext();
    // Stops the test on a wrong count, because the loop below asks for the groups 0 to 13 by
    // index.
    ASSERT_EQ (context.getNumGroups(), 14);
    for (int id = 0; id < 14; ++id)
    {
        const auto& presets = context.getQuickPresets (id);
        // Modules 0 and 4 have one preset besides "Init" and module 5 has two; the other eleven
        // have "Init" alone, 18 presets in total.
        const auto expected = id == 0 || id == 4 ? 2u : id == 5 ? 3u : 1u;
        ASSERT_EQ (presets.size(), expected) << id;
        EXPECT_EQ (presets[0].m_name, "Init");
        EXPECT_EQ (presets[0].m_bank, &Resources::DefaultWarpels_fxb);
        EXPECT_TRUE (presets[0].m_text.isEmpty());
        for (const auto& preset : presets)
        {
            EXPECT_EQ (preset.m_moduleId, id);
            EXPECT_EQ (preset.m_transmitter, &instance.context->getStateTransmitter());
        }
        // Starts at 1 because index 0 was checked above; in a group of one preset the body never
        // runs.
        for (size_t i = 1; i < presets.size(); ++i)
            EXPECT_NE (presets[i].m_name, "Init");
    }
    EXPECT_EQ (context.getQuickPresets (0)[1].m_name, "Half-time");
    EXPECT_EQ (context.getQuickPresets (0)[1].m_bank, &Resources::quick_preset_time_halftime_fxb);
    EXPECT_EQ (context.getQuickPresets (0)[1].m_text, Texts::get().warpelRackQuickPresetTimeHalftime.text);
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_TRUE (context.getQuickPresets (0)[1].m_text.isNotEmpty());
    EXPECT_EQ (context.getQuickPresets (4)[1].m_name, "Send");
    EXPECT_EQ (context.getQuickPresets (5)[1].m_name, "Sidechain");
    EXPECT_EQ (context.getQuickPresets (5)[2].m_name, "Trim");
    EXPECT_EQ (context.getQuickPresets (5)[2].m_bank, &Resources::quick_preset_volume_trim_fxb);
}

TEST (ProductBaseContext, SampleRateTablesFollowTheAudioMath)
{
    ProductInstance instance;
    auto& context = *instance.context;
    // Called at registration with the rate the host has not yet changed.
    EXPECT_DOUBLE_EQ (context.getFilterAudioMath().baseOmega,
                      wr::FrequencyScale::lowestHz * juce::MathConstants<double>::pi / 44100.0);
    EXPECT_DOUBLE_EQ (context.getWaveAudioMath().tableStepPerHertz, 8192.0 / 44100.0);
    EXPECT_FLOAT_EQ (context.getPitchAudioMath().getNoteFrequency (69), 440.0f);

    context.getAudioMath().setSampleRate (512, 96000.0);
    // The getter is read again after the rate change: the step must fall from about 0.1858 to
    // about 0.0853, which fails if the table data stays at the rate used during construction.
    EXPECT_DOUBLE_EQ (context.getWaveAudioMath().tableStepPerHertz, 8192.0 / 96000.0);
}

TEST (ProductBaseContextData, PolyphonyComesFromThePreferenceAndOnlyAChangeIsStored)
{
    // Declared outside the blocks so that all the data objects below share one store, which starts
    // out empty.
    wr::test::TemporaryConfigHome preferences;
    const PreferenceKeyWithVersion key ("MasterPolyphony");

    {
        // Each data object lives in its own block and is gone before the key is read, so a value
        // written as late as its destructor is still seen.
        ProductBaseContextData data (juce::PluginHostType::UnknownHost);
        auto& math = *data.m_audioMath;
        EXPECT_EQ (math.getPolyphony(), 32);
    }
    EXPECT_EQ (key.getValue(), juce::String()) << "the default is never written";

    key.setValue ("8");
    {
        ProductBaseContextData data (juce::PluginHostType::UnknownHost);
        auto& math = *data.m_audioMath;
        EXPECT_EQ (math.getPolyphony(), 8);
        // 32 is also the value used when nothing is stored. Going from the loaded 8 to 32 writes
        // nothing, so the next data object would load 8 again.
        math.setPolyphony (32);
    }
    EXPECT_EQ (key.getValue(), "8") << "a polyphony of 32 leaves the stored value alone";

    {
        ProductBaseContextData data (juce::PluginHostType::UnknownHost);
        auto& math = *data.m_audioMath;
        math.setPolyphony (-3);
    }
    // The number is stored as given, without being clamped to a positive range.
    EXPECT_EQ (key.getValue(), "-3");

    // Text that is not entirely a valid int falls back to 32: the first value exceeds 32 bits, the
    // second has trailing letters, the third a doubled sign and the last is blank. No leading part
    // is used, so "12abc" does not give 12.
    for (const char* damaged : {"99999999999", "12abc", "--4", " "})
    {
        key.setValue (damaged);
        ProductBaseContextData data (juce::PluginHostType::UnknownHost);
        auto& math = *data.m_audioMath;
        EXPECT_EQ (math.getPolyphony(), 32) << damaged;
    }
}
} // namespace wr
