/*
 * Pins down the two records that name a module's section, one of them with a band: what they hold
 * by default, when setting them notifies, how they are stored and how a recorded change is undone.
 * The encode and decode helpers take a node to a tree and back through its own type descriptor.
 * The receiver stands in as dispatcher: it keeps each change with its inverse and applies the
 * change at once, so a test can apply the inverse later by hand.
 */
#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/plugin/SectionBandId.h"
#include "state/plugin/SectionIdState.h"
#include "state/sync/StateModelModificationReceiver.h"
#include "state/sync/ZoneContext.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    template <class T> juce::ValueTree encodeNode (SimpleStateModel<T>& node)
    {
        // The encoder is given a pointer to the settings, so they are declared first and outlive
        // it.
        ValueTreeTranscoderSettings settings;
        ValueTreeEncoder encoder (&settings);
        return encoder.encode (toDescribedPointer (&node), node.getTypeDescriptor());
    }

    template <class T> void decodeNode (const juce::ValueTree& tree, SimpleStateModel<T>& node)
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeDecoder decoder (&settings);
        decoder.decode (tree, node.getTypeDescriptor(), toDescribedPointer (&node));
    }

    /** Keeps what a recording modifier hands over and applies it, as a document side's dispatcher does. */
    struct RecordingReceiver : StateModelModificationReceiver
    {
        void receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                                  std::shared_ptr<StateModelModification> modification,
                                  std::shared_ptr<StateModelModification> inverse) override
        {
            // The pair is kept as change, then inverse. The change goes through the model's direct
            // modifier, not through the modifier passed in, which is the one that reports to this
            // receiver.
            steps.push_back ({modification, inverse});
            modification->apply (*modifier.getModel()->getDirectModifier(), context);
        }
        void receiveSimpleModification (StateUpdateContext, StateModelModifier&, const SimpleValue&) override
        {
            // Counted but not applied; the recording test expects this to stay at 0.
            ++simpleChanges;
        }
        void receiveInform (StateUpdateContext, StateModelModifier&) override {}
        ZoneContext& getZoneContext() override { return LocalZoneContext::getInstance(); }

        std::vector<
            std::pair<std::shared_ptr<StateModelModification>, std::shared_ptr<StateModelModification>>>
            steps;
        int simpleChanges = 0;
    };

    struct Counter : StateModel::ListenerBase
    {
        void stateChanged (const StateUpdateContext&, StateModel&) override { ++count; }
        int count = 0;
    };
} // namespace

TEST (SectionId, NodesStartAtTheFirstTimeSectionAndNotifyOnlyOnChange)
{
    SimpleStateModel<SectionId> node;
    EXPECT_EQ (node.m_value, (SectionId{WarpelId::Time, 0}));
    // The descriptor hands back an untyped object that the caller owns, hence the cast and the
    // delete below.
    auto* fresh = static_cast<SectionId*> (getTypeDescriptor<SectionId>().create());
    EXPECT_EQ (*fresh, (SectionId{WarpelId::Time, 0}));
    delete fresh;

    Counter counter;
    node.addListener (&counter);
    // The first call moves the node from Time 0 to Pan 1 and notifies; the second sets an equal
    // value and stays silent, which leaves the count at 1.
    node.getSimpleModifier()->setValue ({WarpelId::Pan, 1}, 0);
    node.getSimpleModifier()->setValue ({WarpelId::Pan, 1}, 0);
    EXPECT_EQ (counter.count, 1);
    // A forced context notifies even though the value is equal.
    node.getSimpleModifier()->setValue ({WarpelId::Pan, 1},
                                        StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_EQ (counter.count, 2);
    // The module stays Pan and only the index goes from 1 to 0, which is enough to count as a
    // change.
    node.getSimpleModifier()->setValue ({WarpelId::Pan, 0}, 0);
    EXPECT_EQ (counter.count, 3);
    node.removeListener (&counter);
}

TEST (SectionId, IsStoredAsTwoPlainIntsAndReadBackUnchecked)
{
    struct Case
    {
        SectionId value;
    };
    // One valid value and two out of range: 14 is one past Shift, the last module, and -1 is no
    // section index. The codec must carry both through as they are.
    for (const auto c : {Case{{WarpelId::Oscilloscope, 0}}, Case{{static_cast<WarpelId> (14), 0}},
                         Case{{WarpelId::Filter, -1}}})
    {
        SimpleStateModel<SectionId> node (c.value);
        const auto tree = encodeNode (node);
        ASSERT_TRUE (tree.hasType ("SectionId"));
        ASSERT_EQ (tree.getNumChildren(), 2);
        EXPECT_TRUE (tree.getChild (0).hasType ("int"));
        EXPECT_EQ (tree.getChild (0)["id"].toString(), "warpelId");
        EXPECT_EQ (tree.getChild (1)["id"].toString(), "localSectionIndex");

        // A new node holds Time 0, which is none of the cases, so a decode that wrote nothing
        // would fail here.
        SimpleStateModel<SectionId> decoded;
        decodeNode (tree, decoded);
        EXPECT_EQ (decoded.m_value, c.value);
    }

    // "12" reads as the Oscilloscope; a text that is no number as the reader's mark of one, which the
    // document's reading replaces and names.
    SimpleStateModel<SectionId> fromText ({WarpelId::Pan, 3});
    auto tree = encodeNode (fromText);
    tree.getChild (0).setProperty ("value", "12", nullptr);
    SimpleStateModel<SectionId> decoded;
    decodeNode (tree, decoded);
    EXPECT_EQ (decoded.m_value.warpelId, WarpelId::Oscilloscope);
    // The node still holds Oscilloscope from the decode before, so the mark can't be a leftover.
    tree.getChild (0).setProperty ("value", "x7", nullptr);
    decodeNode (tree, decoded);
    EXPECT_EQ (static_cast<int> (decoded.m_value.warpelId), PrimitiveForms::noNumber);

    // Since decoding lets any number through, these lookups bring it into range. They fall back to
    // the first entry, not to the nearest: index 2 of 2 sections gives 0, not 1.
    EXPECT_EQ (SectionLookup::moduleIndexFor (static_cast<WarpelId> (14)), 0);
    EXPECT_EQ (SectionLookup::moduleIndexFor (static_cast<WarpelId> (-3)), 0);
    EXPECT_EQ (SectionLookup::moduleIndexFor (WarpelId::Shift), 13);
    EXPECT_EQ (SectionLookup::sectionIndexFor (-1, 2), 0);
    EXPECT_EQ (SectionLookup::sectionIndexFor (2, 2), 0);
    EXPECT_EQ (SectionLookup::sectionIndexFor (1, 2), 1);
}

TEST (SectionBandId, DefaultNamesNoSectionAndEveryFieldCounts)
{
    const SectionBandId none;
    EXPECT_EQ (none.warpelId, WarpelId::Time);
    EXPECT_EQ (none.localSectionIndex, -1);
    EXPECT_EQ (none.band, Defs::Band::Mid);
    EXPECT_FALSE (none.namesSection());

    // Any negative index names no section, yet -2 and -1 are different values. Ask namesSection()
    // instead of comparing with the default.
    const SectionBandId detached{WarpelId::Time, -2, Defs::Band::Mid};
    EXPECT_FALSE (detached.namesSection());
    EXPECT_NE (detached, none);
    EXPECT_TRUE ((SectionBandId{WarpelId::Reverb, 1, Defs::Band::High}).namesSection());
    // Index 0 alone isn't enough: the module has to be a real one too.
    EXPECT_FALSE ((SectionBandId{static_cast<WarpelId> (14), 0, Defs::Band::High}).namesSection());

    SimpleStateModel<SectionBandId> node;
    EXPECT_EQ (node.m_value, none);
    // The clone comes back as a bare StateModel pointer that the caller owns.
    std::unique_ptr<StateModel> clone (node.clone());
    EXPECT_EQ (static_cast<SimpleStateModel<SectionBandId>&> (*clone).m_value, none);

    Counter counter;
    node.addListener (&counter);
    node.getSimpleModifier()->setValue (none, 0);
    EXPECT_EQ (counter.count, 0);
    // Module and index equal the default here; only the band differs, Mid to Low, and that must
    // notify.
    node.getSimpleModifier()->setValue ({WarpelId::Time, -1, Defs::Band::Low}, 0);
    EXPECT_EQ (counter.count, 1);
    node.removeListener (&counter);

    // The section's number appears in neither text, and a section named like its module is written
    // once: "Pan (mid band)", not "Pan Pan (mid band)".
    EXPECT_EQ (SectionBandId::getDisplayName ("Reverb", 2, "Tail", Defs::Band::Low),
               "Reverb Tail (low band)");
    EXPECT_EQ (SectionBandId::getDisplayName ("Pan", 1, "Pan", Defs::Band::Mid), "Pan (mid band)");
    EXPECT_EQ (SectionBandId::getBandSuffix (Defs::Band::High), " (high band)");
}

TEST (SectionBandId, IsStoredAsThreePlainInts)
{
    SimpleStateModel<SectionBandId> node ({WarpelId::Drive, 2, Defs::Band::High});
    const auto tree = encodeNode (node);
    ASSERT_TRUE (tree.hasType ("SectionBandId"));
    ASSERT_EQ (tree.getNumChildren(), 3);
    EXPECT_EQ (tree.getChild (2)["id"].toString(), "band");
    EXPECT_EQ (tree.getChild (2)["value"].toString(), "2");

    SimpleStateModel<SectionBandId> decoded;
    decodeNode (tree, decoded);
    EXPECT_EQ (decoded.m_value, node.m_value);

    // A missing member keeps the default of the record, not the node's previous value.
    auto partial = tree.createCopy();
    // This takes out localSectionIndex, so the band moves up to child 1. Its 2 must still arrive
    // as the High band, not as the index, which falls back to -1 and not to the node's earlier 5.
    partial.removeChild (1, nullptr);
    SimpleStateModel<SectionBandId> other ({WarpelId::Pan, 5, Defs::Band::Low});
    decodeNode (partial, other);
    EXPECT_EQ (other.m_value, (SectionBandId{WarpelId::Drive, -1, Defs::Band::High}));
}

TEST (SectionId, RecordedChangesCarryTheWholeValueBothWays)
{
    auto receiver = std::make_shared<RecordingReceiver>();
    ModificationModifierSettings settings;
    settings.m_dispatcher = receiver;
    // The inverses are applied further down, so undo has to be recorded.
    settings.m_recordsUndo = true;

    SimpleStateModel<SectionId> section ({WarpelId::Pan, 1});
    section.setModifier (section.createModificationModifier (settings));
    // Setting the value already held produces no step at all.
    section.getSimpleModifier()->setValue ({WarpelId::Pan, 1}, 0);
    EXPECT_TRUE (receiver->steps.empty());
    section.getSimpleModifier()->setValue ({WarpelId::Width, 0}, 0);
    ASSERT_EQ (receiver->steps.size(), 1u);
    EXPECT_EQ (section.m_value, (SectionId{WarpelId::Width, 0}));
    // The inverse goes through the direct modifier and adds no step of its own, which is why the
    // target's change below is step number two.
    receiver->steps[0].second->apply (*section.getDirectModifier(), 0);
    EXPECT_EQ (section.m_value, (SectionId{WarpelId::Pan, 1}));

    SimpleStateModel<SectionBandId> target;
    target.setModifier (target.createModificationModifier (settings));
    // Both nodes report to the same receiver, so this lands at index 1.
    target.getSimpleModifier()->setValue ({WarpelId::Time, -1, Defs::Band::High}, 0);
    ASSERT_EQ (receiver->steps.size(), 2u) << "changing only the band is a change";
    receiver->steps[1].second->apply (*target.getDirectModifier(), 0);
    EXPECT_EQ (target.m_value, SectionBandId{});
    EXPECT_EQ (receiver->simpleChanges, 0) << "records travel as modifications, not as simple values";
}
} // namespace wr
