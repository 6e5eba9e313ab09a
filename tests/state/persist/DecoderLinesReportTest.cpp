// The report of a load as the dialog shows it, for documents that differ only in what they hold: the
// decoder's lines of each kind named up to the cap and the rest counted right after them in the words of
// their kind, nothing said of what a list held past what was read, and a repair line's items joined as
// prose.

#include "state/persist/LoadReport.h"
#include "state/persist/StateContainer.h"
#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/StoredTrees.h"

#include <gtest/gtest.h>

#include <functional>

namespace wr
{
namespace
{
    juce::ValueTree slots (const juce::ValueTree& root)
    {
        return root.getChildWithProperty ("id", "moduleSlots");
    }

    /** The first `count` module slots retyped as floats (their ids and values kept); slots appended as
        floats up to `total`. */
    void floatSlots (juce::ValueTree& root, int count, int total = 0)
    {
        auto list = slots (root);
        while (list.getNumChildren() < total)
            list.appendChild (juce::ValueTree ("float"), nullptr);
        for (int i = 0; i < count && i < list.getNumChildren(); ++i)
        {
            auto slot = list.getChild (i);
            if (slot.hasType ("float"))
                continue;
            juce::ValueTree other ("float");
            other.copyPropertiesAndChildrenFrom (slot, nullptr);
            list.removeChild (i, nullptr);
            list.addChild (other, i, nullptr);
        }
    }

    juce::ValueTree volumeBand (const juce::ValueTree& root, int band)
    {
        return test::findMember (test::findMember (root, "VolumeState", "volume"), "enumeration", "bands")
            .getChild (band);
    }

    /** A second copy, holding no value, of the float member `id` of a volume band. */
    void copyWithoutValue (juce::ValueTree& root, int band, const char* id)
    {
        auto parent = volumeBand (root, band);
        juce::ValueTree copy ("float");
        copy.setProperty ("id", id, nullptr);
        parent.appendChild (copy, nullptr);
    }

    juce::String reportOf (const std::function<void (juce::ValueTree&)>& damage)
    {
        test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        damage (tree);
        juce::MemoryBlock bytes;
        StateContainer::appendBinary (tree, bytes);
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
        EXPECT_TRUE (result.m_success) << result.m_errors.joinIntoString ("\n");
        return LoadReport::compose (result.m_errors, result.m_warnings);
    }

    juce::String unexpectedSlots (int first, int last)
    {
        juce::String lines;
        for (int i = first; i <= last; ++i)
            lines << "- Found unexpected element: \"float\" at \"moduleSlots/" << i << "\"\n";
        return lines;
    }
} // namespace

TEST (DecoderLinesReport, EachKindIsNamedUpToTheCapAndCountedRightAfter)
{
    struct Case
    {
        const char* what;
        std::function<void (juce::ValueTree&)> damage;
        juce::String report;
    };
    const Case cases[] = {
        {"8 module slots of no type a slot holds", [] (juce::ValueTree& t) { floatSlots (t, 8); },
         "Errors:\n" + unexpectedSlots (0, 7) + "\n"},
        {"14 module slots of no type a slot holds", [] (juce::ValueTree& t) { floatSlots (t, 14); },
         "Errors:\n" + unexpectedSlots (0, 7) + "- And 6 more elements were of no type expected there.\n\n"},
        {"1000 module slots of no type a slot holds", [] (juce::ValueTree& t) { floatSlots (t, 1000, 1000); },
         "Errors:\n" + unexpectedSlots (0, 7) +
             "- And 6 more elements were of no type expected there.\n\nWarnings:\n- A list held more entries "
             "than its setting has, and only the first were read: \"moduleSlots\" (1000 entries, the first "
             "14 "
             "read).\n\n"},
        {"two second copies holding no value",
         [] (juce::ValueTree& t)
         {
             copyWithoutValue (t, 1, "mix");
             copyWithoutValue (t, 2, "mix");
         },
         "Warnings:\n- 2 second copies of settings were ignored (the first were read): "
         "\"volume/bands/1/mix\" "
         "and \"volume/bands/2/mix\".\n\n"},
        {"three second copies holding no value",
         [] (juce::ValueTree& t)
         {
             copyWithoutValue (t, 0, "mix");
             copyWithoutValue (t, 1, "mix");
             copyWithoutValue (t, 2, "mix");
         },
         "Warnings:\n- 3 second copies of settings were ignored (the first were read): "
         "\"volume/bands/0/mix\", "
         "\"volume/bands/1/mix\" and \"volume/bands/2/mix\".\n\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (reportOf (c.damage), c.report);
    }
}
} // namespace wr
