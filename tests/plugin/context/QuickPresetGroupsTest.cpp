#include "resources/embedded/BinaryObject.h"
#include "plugin/context/WarpelRackContext.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    // The groups only keep the addresses of their bank resources; these stand in for three of them.
    alignas (BinaryObject) unsigned char bankStorage[3][sizeof (BinaryObject)];
    const BinaryObject& bankAt (int i)
    {
        // No BinaryObject is ever constructed in this storage, so the reference may only be
        // compared by address, never read through.
        return *reinterpret_cast<const BinaryObject*> (bankStorage[i]);
    }
} // namespace

TEST (QuickPresetGroups, EveryModuleGetsItsGroupInOrderEvenWhenEmpty)
{
    int transmitterStandIn = 0; // only its address is carried
    auto* transmitter = reinterpret_cast<WarpelRackStateTransmitter*> (&transmitterStandIn);
    WarpelRackContext context (nullptr, transmitter);
    const BinaryObject& bankA = bankAt (0);
    const BinaryObject& bankB = bankAt (1);
    const BinaryObject& bankC = bankAt (2);
    const juce::String init ("Init"), soft ("Soft"), hard ("Hard"), none, note ("gentle");

    const QuickPresetGroup* firstGroup = nullptr;
    for (int id = 0; id < WarpelRackContext::numModules; ++id)
    {
        // Module 2 gets three presets, module 5 an empty list and the other twelve one each.
        if (id == 2)
            context.addQuickPresets (id, {{init, bankA, none}, {soft, bankB, note}, {hard, bankC, none}});
        else if (id == 5)
            context.addQuickPresets (id, {});
        else
            context.addQuickPresets (id, {{init, bankA, none}});
        // Taken while group 0 is the only one, so the thirteen later additions would expose a
        // container that relocates its elements.
        if (id == 0)
            firstGroup = &context.getQuickPresets (0);
    }

    ASSERT_EQ (context.getNumGroups(), 14);
    EXPECT_EQ (firstGroup, &context.getQuickPresets (0)); // groups never move
    EXPECT_TRUE (context.getQuickPresets (5).empty());

    const auto& three = context.getQuickPresets (2);
    ASSERT_EQ (three.size(), 3u);
    EXPECT_EQ (three[0].m_name, "Init");
    EXPECT_EQ (three[1].m_name, "Soft");
    EXPECT_EQ (three[1].m_text, "gentle");
    EXPECT_EQ (three[2].m_bank, &bankC);

    // The lists passed in held just name, bank and text; the id and transmitter were filled in by
    // the context. This visits 15 descriptors, none of them for module 5.
    for (int id = 0; id < context.getNumGroups(); ++id)
        for (const auto& descriptor : context.getQuickPresets (id))
        {
            EXPECT_EQ (descriptor.m_moduleId, id);
            EXPECT_EQ (descriptor.m_transmitter, transmitter);
        }
}
} // namespace wr
