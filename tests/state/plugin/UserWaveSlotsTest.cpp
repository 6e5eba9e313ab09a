/*
 * Checks that a document's user waves are always nine slots, however many a stored tree holds. The
 * helpers encode and decode the whole set through its type descriptor, and the provider hands out
 * single slots by index. The decoding test writes one marked set, cuts or extends its tree, and
 * reads that into a new set.
 */
#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/plugin/UserWaveStateModel.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    juce::ValueTree encodeSlots (UserWaveSlots& slots)
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeEncoder encoder (&settings);
        return encoder.encode (toDescribedPointer (&slots), slots.getTypeDescriptor());
    }

    void decodeSlots (const juce::ValueTree& tree, UserWaveSlots& slots)
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeDecoder decoder (&settings);
        decoder.decode (tree, slots.getTypeDescriptor(), toDescribedPointer (&slots));
    }

    struct SlotsProvider : UserWaveProvider
    {
        // findSlot does the range check: 9 and -1 give null, as the test below expects.
        UserWaveStateModel* getUserWave (int index) override { return findSlot (slots, index); }
        UserWaveSlots slots;
    };
} // namespace

TEST (UserWaveSlots, NewDocumentHasNineEmptyUntargetedSlots)
{
    SlotsProvider provider;
    ASSERT_EQ (provider.slots.size(), 9);
    for (int i = 0; i < 9; ++i)
    {
        auto* slot = provider.getUserWave (i);
        ASSERT_NE (slot, nullptr);
        EXPECT_TRUE (slot->waveStateModel.getPoints().empty());
        EXPECT_EQ (slot->targetWave.m_value, SectionBandId{});
        EXPECT_FALSE (slot->triggerIndicator.m_value);
    }
    EXPECT_EQ (provider.getUserWave (9), nullptr);
    EXPECT_EQ (provider.getUserWave (-1), nullptr);

    // The members are the slot's children, in order.
    auto& slot = *provider.getUserWave (0);
    // The addresses are compared, so the children must be the members themselves and not copies.
    // The stored form in the next test has the same order.
    ASSERT_EQ (slot.getChildren().size(), 3u);
    EXPECT_EQ (slot.getChildren()[0], &slot.waveStateModel);
    EXPECT_EQ (slot.getChildren()[2], &slot.triggerIndicator);
}

TEST (UserWaveSlots, DocumentsWithTooFewOrTooManySlotsDecodeToNine)
{
    UserWaveSlots written;
    // Slots 1 and 2 get contents that differ from the defaults. Both lie within the first three,
    // so they survive the cut to three slots below.
    written.getElement (1)->waveStateModel.getDirectWaveModifier().addPoint (100, 0.5f, 3, 0);
    written.getElement (2)->targetWave.m_value = {WarpelId::Reverb, 1, Defs::Band::Low};
    written.getElement (2)->triggerIndicator.m_value = true;
    const auto tree = encodeSlots (written);
    ASSERT_TRUE (tree.hasType ("enumeration"));
    ASSERT_EQ (tree.getNumChildren(), 9);
    const auto slotTree = tree.getChild (1);
    EXPECT_TRUE (slotTree.hasType ("WaveUserStateModel"));
    EXPECT_TRUE (slotTree.getChild (0).hasType ("WaveStateModel"));
    EXPECT_EQ (slotTree.getChild (0)["id"].toString(), "waveStateModel");
    EXPECT_EQ (slotTree.getChild (1)["id"].toString(), "targetWave");
    EXPECT_EQ (slotTree.getChild (2)["id"].toString(), "triggerIndicator");

    struct Case
    {
        int storedSlots;
    };
    for (const auto c : {Case{3}, Case{11}})
    {
        auto stored = tree.createCopy();
        // Slots are cut from the end, which keeps the indices of those that remain.
        while (stored.getNumChildren() > c.storedSlots)
            stored.removeChild (stored.getNumChildren() - 1, nullptr);
        // For 11, two copies of slot 1 go in at positions 9 and 10, past the last slot. Each has
        // to be a copy, since a ValueTree node can have only one parent.
        while (stored.getNumChildren() < c.storedSlots)
            stored.appendChild (tree.getChild (1).createCopy(), nullptr);

        UserWaveSlots read;
        read.getElement (5)->triggerIndicator.m_value = true;
        decodeSlots (stored, read);
        ASSERT_EQ (read.size(), 9) << c.storedSlots;
        for (int i = 0; i < 9; ++i)
            ASSERT_NE (read.getElement (i), nullptr);
        // The one point added at 100 must come back in the same slot, with too few slots stored or
        // too many.
        EXPECT_EQ (read.getElement (1)->waveStateModel.getNumPoints(), 1);
        EXPECT_EQ (read.getElement (2)->targetWave.m_value,
                   (SectionBandId{WarpelId::Reverb, 1, Defs::Band::Low}));
        EXPECT_TRUE (read.getElement (2)->triggerIndicator.m_value);
        // With three stored, nothing in the tree describes slots 3 to 8; the last of them must
        // still exist, without points and with the default target.
        if (c.storedSlots == 3)
        {
            EXPECT_TRUE (read.getElement (8)->waveStateModel.getPoints().empty());
            EXPECT_EQ (read.getElement (8)->targetWave.m_value, SectionBandId{});
        }
    }
}
} // namespace wr
