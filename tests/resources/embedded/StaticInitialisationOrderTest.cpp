/*
 * Records what a namespace-scope object sees of other statics while it is being constructed
 * itself, before the tests run. The constructor of earlyReader calls observe, which copies the
 * findings into plain members, and the tests later compare those copies. Reading the statics
 * inside a test would be too late to reveal a wrong order.
 */
#include <gtest/gtest.h>

#include "resources/EmbeddedResources.h"
#include "resources/constants/BandStateTemplates.h"
#include "resources/constants/SharedConstants.h"
#include "resources/tables/SincTable.h"

#include <string>

namespace wr
{
namespace
{
    /** What a static saw of other statics while it was being constructed. */
    struct EarlyObservation
    {
        std::string resourceHead;
        // Starts at -1, which no byte can produce, so a resource that was not read differs from a
        // cleared key.
        int resourceKeyByte = -1;
        juce::String bandName;
        float sincEntry0 = 0.0f;
        bool templateBuilt = false;
    };

    /** Reads the restored bytes of a resource; called from another static's constructor. */
    EarlyObservation observe()
    {
        EarlyObservation seen;
        const auto& ir = Resources::ir_standard_hall_1_wav;

        // If the resource is not set up yet, the defaults stay in place and the test fails instead
        // of reading through a null pointer.
        if (ir.data != nullptr && ir.size >= 4)
        {
            seen.resourceHead.assign (ir.data, 4);
            seen.resourceKeyByte = static_cast<unsigned char> (ir.data[-1]);
        }

        seen.bandName = SharedConstants::bandNames[2];
        // An empty table gives 0, which the test tells apart from the expected 1.
        seen.sincEntry0 = SincTables::delayLine.getCount() > 0 ? SincTables::delayLine.getTable()[0] : 0.0f;
        seen.templateBuilt =
            BandStateTemplates::envelopeFollower.startsWith ("<WarpelRackEnvelopeFollowerState");
        return seen;
    }

    struct EarlyReader
    {
        EarlyReader() : seen (observe()) {}
        EarlyObservation seen;
    };

    // Must stay at namespace scope: as a local static it would be constructed at first use, after
    // start-up.
    const EarlyReader earlyReader;
} // namespace

TEST (StaticInitialisation, ResourcesAreRestoredBeforeAnyOtherStaticIsBuilt)
{
    EXPECT_EQ (earlyReader.seen.resourceHead, "RIFF");
    EXPECT_EQ (earlyReader.seen.resourceKeyByte, 0);
}

TEST (StaticInitialisation, SharedConstantsAndTablesAreCompleteBeforeTheUnitsOwnStatics)
{
    EXPECT_EQ (earlyReader.seen.bandName, "High");
    EXPECT_EQ (earlyReader.seen.sincEntry0, 1.0f);
    EXPECT_TRUE (earlyReader.seen.templateBuilt);
}
} // namespace wr
