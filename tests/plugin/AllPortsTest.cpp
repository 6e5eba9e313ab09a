/*
 * Builds the port set over a fresh plug-in document and checks the wiring by address: a port's
 * source must be the very state object in the document, not an equal value. It first walks every
 * warpel id for the links the modules have in common, then samples single modules for their
 * sections, envelope ports, own ports and direct values. No audio is processed, and the document's
 * values are never changed.
 */
#include "modules/crush/CrushWarpelConfig.h"
#include "modules/drive/DriveWarpelConfig.h"
#include "plugin/framework/AllPorts.h"
#include "state/document/PluginState.h"

#include <gtest/gtest.h>

namespace wr
{
TEST (AllPorts, ModulePortsFollowTheDocument)
{
    // Declared before the ports because they keep pointers into it; locals are destroyed in
    // reverse order, so the document outlives them.
    PluginState document;
    AllPorts ports (document);

    for (int i = 0; i < kNumWarpelIds; ++i)
    {
        auto* module = ports.getWarpelPorts (static_cast<WarpelId> (i));
        // ASSERT rather than EXPECT: the lines below dereference the pointer, so a null must end
        // the test here.
        ASSERT_NE (module, nullptr) << i;
        EXPECT_EQ (static_cast<int> (module->m_warpelId), i);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ (module->m_mix[static_cast<size_t> (b)].source,
                       &document.getModuleState (module->m_warpelId)->getBand (b)->mix);
        // Comparing addresses proves that all modules share one working stereo port instead of
        // each having its own.
        EXPECT_EQ (&module->m_working, &ports.getStereo (AllPorts::moduleWorking));
    }
    EXPECT_EQ (ports.getWarpelPorts (WarpelId::None), nullptr);
    EXPECT_EQ (ports.getMasterMix().source, &document.masterMix);

    // Sections: Time has one plain section, Drive one with four envelope ports in order.
    auto* time = ports.getWarpelPorts (WarpelId::Time)->getBand (0);
    ASSERT_EQ (time->m_sections.size(), 1u);
    EXPECT_EQ (time->getSection (0)->getEnvPorts(), nullptr);
    auto* drive = ports.getWarpelPorts (WarpelId::Drive)->getBand (1);
    auto* env = drive->getSection (0)->getEnvPorts();
    ASSERT_NE (env, nullptr);
    // The cast is unchecked, so it relies on document.drive holding Drive bands; index 1 must
    // match the band taken from the ports above.
    auto* driveState = static_cast<DriveWarpelBandState*> (document.drive.getBand (1));
    auto& follower = driveState->drive.envelopeFollower;
    EXPECT_EQ ((*env)[0].source, &follower.threshold);
    EXPECT_EQ ((*env)[1].source, &follower.amount);
    EXPECT_EQ ((*env)[3].source, &follower.makeup);
    // Each own port is fed by the value it is named after, whatever order the band state keeps.
    ASSERT_EQ (drive->m_numOwn, 6);
    EXPECT_EQ (drive->own (DrivePort::push).source, &driveState->push);
    EXPECT_EQ (drive->own (DrivePort::grip).source, &driveState->grip);
    EXPECT_EQ (drive->own (DrivePort::tone).source, &driveState->tone);
    EXPECT_EQ (drive->own (DrivePort::accent).source, &driveState->accent);
    EXPECT_EQ (drive->own (DrivePort::inputGain).source, &driveState->inputGain);
    EXPECT_EQ (drive->own (DrivePort::outputGain).source, &driveState->outputGain);
    auto* crush = ports.getWarpelPorts (WarpelId::Crush)->getBand (0);
    auto* crushState = static_cast<CrushWarpelBandState*> (document.crush.getBand (0));
    // The names differ here: Crush's push port reads bitsDcOffset.
    EXPECT_EQ (crush->own (CrushPort::push).source, &crushState->bitsDcOffset);
    EXPECT_EQ (crush->own (CrushPort::jitter).source, &crushState->jitter);
    EXPECT_EQ (crush->own (CrushPort::treble).source, &crushState->treble);

    auto* oscilloscope = ports.getWarpelPorts (WarpelId::Oscilloscope)->getBand (2);
    ASSERT_NE (oscilloscope, nullptr);
    EXPECT_EQ (oscilloscope->m_sections.size(), 1u);
    // Bands run from 0 to 2, so 3 is the first index past the end and must give null.
    EXPECT_EQ (ports.getWarpelPorts (WarpelId::Oscilloscope)->getBand (3), nullptr);

    auto* filter = ports.getWarpelPorts (WarpelId::Filter)->getBand (0);
    EXPECT_EQ (filter->m_sections.size(), 2u);
    // A direct entry is itself the address of the state value, with no port or source in between.
    EXPECT_EQ (filter->m_direct[1],
               &static_cast<FilterWarpelBandState*> (document.filter.getBand (0))->drive);

    EXPECT_TRUE (ports.getStereo (AllPorts::mainInput).perSample);
    EXPECT_TRUE (ports.getStereo (AllPorts::chain).perSample);
    EXPECT_FALSE (ports.getAuxiliary (0).perSample);
}
} // namespace wr
