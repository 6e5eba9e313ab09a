/*
 * Builds the section waves of a new document and checks them against the document's own tree. The
 * loop derives from module id and section index which wave data a section should carry, in three
 * bands. The same store is then connected to a set of ports, where a port must point at the wave
 * found by its LFO's wave model. Last, the store is destroyed before the document, whose wave must
 * lose listeners by it.
 */
#include "plugin/framework/AllPorts.h"
#include "plugin/framework/SectionWaves.h"
#include "state/document/PluginState.h"

#include <gtest/gtest.h>

namespace wr
{
TEST (SectionWaves, EverySectionWaveOfEveryBandWithItsPositionLists)
{
    PluginState document;
    auto waves = createSectionWaves (document);

    int sections = 0;
    // Counts the sections of band 1 only; the expected size of three times that sum rests on a
    // module having equally many sections in its three bands.
    for (auto* module : document.m_moduleStates)
        sections += static_cast<int> (module->getBand (1)->m_sections.size());
    EXPECT_EQ (waves->getStore().size(), 3 * sections);

    for (int b = 0; b < 3; ++b)
    {
        for (auto* module : document.m_moduleStates)
        {
            const auto id = module->m_warpelId;
            const auto& list = module->getBand (b)->m_sections;
            for (size_t s = 0; s < list.size(); ++s)
            {
                const auto& data = list[s]->lfo.waveData;
                const bool first = s == 0;
                const bool last = s + 1 == list.size();
                const bool jumps =
                    (first && (id == WarpelId::Time || id == WarpelId::Volume || id == WarpelId::Shift)) ||
                    (last && id == WarpelId::Reverb);
                SCOPED_TRACE (testing::Message()
                              << "band " << b << " module " << static_cast<int> (id) << " section " << s);
                EXPECT_EQ (data.jumpPositions != nullptr, jumps);
                EXPECT_EQ (data.zeroBreakpoints != nullptr, id == WarpelId::Reverb && s == 1);
                EXPECT_EQ (data.rampMode, first && id == WarpelId::Time ? 0 : 2);
                EXPECT_NE (waves->findWave (list[s]->lfo.wave), nullptr);
            }
        }
    }

    AllPorts ports (document);
    connectSectionWaves (ports, document, *waves);
    auto* drive = ports.getWarpelPorts (WarpelId::Drive)->getBand (2)->getSection (0);
    EXPECT_EQ (
        drive->m_wave,
        waves->findWave (static_cast<DriveWarpelBandState*> (document.drive.getBand (2))->drive.lfo.wave));
    EXPECT_NE (drive->m_wave, nullptr);

    // Checked with less-than below, as other listeners may stay on the wave when the store is
    // gone.
    const int listeners = document.time.getBand (0)->getSection (0)->lfo.wave.getNumListeners();
    waves.reset();
    EXPECT_LT (document.time.getBand (0)->getSection (0)->lfo.wave.getNumListeners(), listeners);
}
} // namespace wr
