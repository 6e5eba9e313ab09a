#include "PluginContextInstance.h"
#include "support/BandMixes.h"
#include "support/TestHelpers.h"

#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/context/AudioPluginContext.h"
#include "state/document/PluginState.h"
#include "state/sync/StateModelModificationLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// A flood of edits larger than one drain of "audio" may run reaches the audio side over several drains:
// complete, in the order it was made, without allocating, and ending at the same document as a drain
// without a budget.

namespace wr
{
namespace
{
    juce::String encoded (PluginState& document)
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeEncoder encoder (&settings);
        return encoder.encode (toDescribedPointer (&document), document.getTypeDescriptor()).toXmlString();
    }

    WaveStateModel& firstUserWave (PluginState& document)
    {
        return document.userWaves.getElement (0)->waveStateModel;
    }

    /** Flood edit number n of a mix: a value of its own, exact in a float, so the value tells the edit. */
    float floodValue (int n)
    {
        return static_cast<float> (n + 1) / 4096.0f;
    }

    /** The flood on the user side: every mix edited round after round (each one many times, so only its last
        value may stand), and between the rounds wave points added, some undone and one redone. */
    void flood (PluginState& user, int rounds)
    {
        const auto mixes = wr::test::bandMixesOf (user);
        auto& wave = firstUserWave (user);
        for (int round = 0; round < rounds; ++round)
        {
            for (size_t m = 0; m < mixes.size(); ++m)
                mixes[m]->getSimpleModifier()->setValue (
                    floodValue (round * static_cast<int> (mixes.size()) + static_cast<int> (m)),
                    StateUpdateContext (0));
            if (round == rounds / 2)
            {
                for (int p = 0; p < 12; ++p)
                    wave.getWaveModifier().addPoint (p * 1000, static_cast<float> (p) / 16.0f, 1,
                                                     StateUpdateContext (0));
                auto* log = StateModelModificationLogCarrier::findLog (wave);
                ASSERT_NE (log, nullptr);
                for (int undo = 0; undo < 4; ++undo)
                    log->undo();
                log->redo();
            }
        }
    }

    /** The mixes of the audio copy hold a prefix of the flood's mix edits: for the latest edit that landed,
        every earlier edit landed too and no later one did. */
    void expectLandedInOrder (PluginState& audio, const std::vector<float>& defaults, int drain)
    {
        const auto mixes = wr::test::bandMixesOf (audio);
        const int count = static_cast<int> (mixes.size());
        std::vector<int> landed;
        for (size_t m = 0; m < mixes.size(); ++m)
            landed.push_back (
                mixes[m]->m_value == defaults[m] ? -1 : static_cast<int> (mixes[m]->m_value * 4096.0f) - 1);
        const int latest = *std::max_element (landed.begin(), landed.end());
        for (int m = 0; m < count; ++m)
        {
            const int expected = latest >= m ? m + (latest - m) / count * count : -1;
            EXPECT_EQ (landed[static_cast<size_t> (m)], expected) << "mix " << m << " after drain " << drain;
        }
    }
} // namespace

TEST (AudioDrainBudget, AFloodDrainedOverSeveralBlocksArrivesWholeInOrderAsOneUnboundedDrain)
{
    PluginContextInstance bounded, unbounded;
    unbounded.plugin->getQueue()->setDrainBudget (0);
    auto defaults = std::vector<float>();
    for (auto* mix : wr::test::bandMixesOf (bounded.audio()))
        defaults.push_back (mix->m_value);

    const int mixCount = static_cast<int> (defaults.size());
    const int rounds = 3 * AudioPluginContextData::tasksPerDrain / mixCount + 1;
    flood (bounded.user(), rounds);
    flood (unbounded.user(), rounds);

    EXPECT_TRUE (unbounded.plugin->executeAudioQueue());
    EXPECT_EQ (unbounded.plugin->getQueue()->getPendingTasks(), 0);

    int drains = 0;
    do
    {
        const int waiting = bounded.plugin->getQueue()->getPendingTasks();
        wr::test::AllocationCounter counter;
        EXPECT_TRUE (bounded.plugin->executeAudioQueue());
        EXPECT_EQ (counter.count(), 0) << "drain " << drains;
        EXPECT_EQ (bounded.plugin->getQueue()->getPendingTasks(),
                   std::max (0, waiting - AudioPluginContextData::tasksPerDrain));
        expectLandedInOrder (bounded.audio(), defaults, drains);
        ++drains;
    } while (bounded.plugin->getQueue()->isCarryingTasks() && drains < 100);
    EXPECT_GE (drains, 4);
    EXPECT_EQ (bounded.plugin->getQueue()->getPendingTasks(), 0);

    // Every mix at its last value, the wave as the user side left it, the whole document as unbounded.
    const auto mixes = wr::test::bandMixesOf (bounded.audio());
    for (int m = 0; m < mixCount; ++m)
        EXPECT_EQ (mixes[static_cast<size_t> (m)]->m_value, floodValue ((rounds - 1) * mixCount + m)) << m;
    EXPECT_EQ (firstUserWave (bounded.audio()).getNumPoints(), 9);
    EXPECT_EQ (encoded (bounded.audio()), encoded (unbounded.audio()));

    // Each undo still finds its edit on the audio side: undoing everything, drained in budgeted drains,
    // leaves the audio copy's wave as empty as the user copy's.
    auto* log = StateModelModificationLogCarrier::findLog (firstUserWave (bounded.user()));
    ASSERT_NE (log, nullptr);
    while (log->canUndo())
        log->undo();
    for (int drain = 0; drain < 100 && bounded.plugin->getQueue()->getPendingTasks() > 0; ++drain)
        bounded.plugin->executeAudioQueue();
    EXPECT_EQ (firstUserWave (bounded.audio()).getNumPoints(), firstUserWave (bounded.user()).getNumPoints());
    EXPECT_EQ (firstUserWave (bounded.audio()).getPoints().size(), 0u);
}
} // namespace wr
