// What a load cannot read is kept: an element that no setting of this version reads (at the root, in a
// module, in a list's entry; binary or XML) is written back by every save of the document, in every form, as
// it was stored, where it stood. Another document replaces what is kept; a module preset replaces only what
// its module kept.

#include "state/persist/StateContainer.h"
#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/SavedForms.h"
#include "tests/state/persist/StoredTrees.h"
#include "tests/state/persist/TreeBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace wr
{
namespace keptunread
{
    using Format = test::SaveFormat;
    using test::load;
    using test::save;
    using test::saveFormats;

    /** An element of a later version: properties of every kind a form stores, and children of its own. */
    juce::ValueTree laterElement (const juce::String& id)
    {
        juce::ValueTree element ("FutureState",
                                 {{"id", id},
                                  {"count", 7},
                                  {"level", 0.25},
                                  {"on", true},
                                  {"name", juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbcn"))}});
        element.appendChild (juce::ValueTree ("float", {{"id", "depth"}, {"value", -3.5}}), nullptr);
        element.appendChild (juce::ValueTree ("Nameless", {{"x", "1"}}), nullptr);
        return element;
    }

    /** Where an unknown element stands in the stored document, found again in a saved one. */
    struct Place
    {
        const char* what;
        juce::ValueTree (*parentIn) (const juce::ValueTree& root);
    };

    juce::ValueTree atRoot (const juce::ValueTree& root)
    {
        return root;
    }
    juce::ValueTree inModule (const juce::ValueTree& root)
    {
        return test::findMember (root, "VolumeState", "volume");
    }
    juce::ValueTree inListEntry (const juce::ValueTree& root)
    {
        return inModule (root).getChildWithProperty ("id", "bands").getChild (1);
    }

    const Place places[] = {{"root", atRoot}, {"module", inModule}, {"list entry", inListEntry}};

    /** The stored document with one unknown element in each place, named after it. */
    juce::ValueTree withUnknownElements (test::QuietBoundTransmitter& owner)
    {
        auto tree = owner.savedTree();
        for (const auto& place : places)
        {
            auto parent = place.parentIn (tree);
            EXPECT_TRUE (parent.isValid()) << place.what;
            parent.appendChild (laterElement (juce::String ("later ") + place.what), nullptr);
        }
        // One that no text names, beside the root's members.
        tree.appendChild (juce::ValueTree ("float", {{"value", 1.5}}), nullptr);
        return tree;
    }

    /** The children of the parent that no setting reads: those after the known ones, where a save writes
        them. */
    std::vector<juce::ValueTree> unknownChildren (const juce::ValueTree& parent)
    {
        std::vector<juce::ValueTree> found;
        for (const auto& child : parent)
            if (child.hasType ("FutureState") || !child.hasProperty ("id"))
                found.push_back (child);
        return found;
    }

    /** The tree without the elements of `unknownChildren` in the places. */
    juce::ValueTree withoutUnknown (const juce::ValueTree& tree)
    {
        auto known = tree.createCopy();
        for (const auto& place : places)
        {
            auto parent = place.parentIn (known);
            for (const auto& child : unknownChildren (parent))
                parent.removeChild (child, nullptr);
        }
        return known;
    }

} // namespace keptunread

using namespace keptunread;

TEST (KeptUnreadElements, AnOpenAndSaveRoundTripHoldsThemAsStoredWhereTheyStoodInEveryForm)
{
    for (const bool asXml : {false, true})
        for (const auto format : saveFormats)
        {
            SCOPED_TRACE (juce::String (asXml ? "XML" : "binary") + " saved as " +
                          juce::String (static_cast<int> (format)));
            test::QuietBoundTransmitter owner;
            const auto stored = withUnknownElements (owner);
            const auto bytes = test::storedBytesOf (stored, asXml);
            // As the reader of the form read it: XML holds every property as text.
            const auto read = asXml ? StateContainer::readXml (bytes.getData(), bytes.getSize()) : stored;
            load (owner, bytes);
            const auto saved = save (owner, format);
            ASSERT_TRUE (saved.isValid());

            for (const auto& place : places)
            {
                SCOPED_TRACE (place.what);
                const auto expected = unknownChildren (place.parentIn (read));
                const auto found = unknownChildren (place.parentIn (saved));
                ASSERT_EQ (found.size(), expected.size());
                for (size_t i = 0; i < found.size(); ++i)
                    EXPECT_TRUE (found[i].isEquivalentTo (expected[i]))
                        << found[i].toXmlString() << "\nstored:\n"
                        << expected[i].toXmlString();
            }
            // The known settings are written as those of the same document without them are.
            test::QuietBoundTransmitter plainOwner;
            load (plainOwner, test::storedBytesOf (plainOwner.savedTree(), asXml));
            EXPECT_TRUE (withoutUnknown (saved).isEquivalentTo (save (plainOwner, format)));
            // Loaded again, the saved document keeps them as the first load did.
            const auto savedBytes = test::storedBytesOf (saved, asXml);
            load (owner, savedBytes);
            EXPECT_TRUE (save (owner, format).isEquivalentTo (saved));
        }
}

// The binary form holds names that the XML form cannot (XML 1.0's names hold no space and begin with no
// digit): an element kept so would make every later XML save a document no load reads. Such an element is not
// kept, and that is said; the document and the rest of what is kept (a name beyond ASCII too) load again from
// every form's save.
TEST (KeptUnreadElements, OneWhoseNamesTheXmlFormCannotHoldIsNotKeptAndSaid)
{
    const juce::String umlaut (juce::CharPointer_UTF8 ("Gr\xc3\xbcn"));
    juce::ValueTree inside ("FutureState", {{"id", "inner"}});
    inside.appendChild (juce::ValueTree ("1x"), nullptr);
    const juce::ValueTree unwritable[] = {juce::ValueTree (umlaut, {{"id", "typed"}}),
                                          juce::ValueTree ("FutureState", {{"id", "spaced"}, {"a b", 1}}),
                                          inside};
    for (const auto format : saveFormats)
    {
        SCOPED_TRACE (static_cast<int> (format));
        test::QuietBoundTransmitter owner;
        auto stored = owner.savedTree();
        for (const auto& element : unwritable)
            stored.appendChild (element.createCopy(), nullptr);
        stored.appendChild (laterElement ("kept"), nullptr);
        const auto bytes = test::storedBytesOf (stored, false);
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
        ASSERT_TRUE (result.m_success);
        EXPECT_EQ (
            result.m_warnings.joinIntoString ("\n"),
            "2 elements that no setting of this version reads were not loaded; they are kept as they were "
            "stored, and saves of this document hold them: \"typed\" (\"Gr\u00fcn\") and \"kept\" "
            "(\"FutureState\").\n"
            "2 elements that no setting of this version reads were not loaded, and are not kept: the "
            "document's XML form cannot hold a name in each: \"spaced\" (\"FutureState\") and \"inner\" "
            "(\"FutureState\").");
        load (owner, bytes);
        const auto saved = save (owner, format);
        ASSERT_TRUE (saved.isValid()) << "the save reads back";
        EXPECT_EQ (unknownChildren (saved).size(), 1u);
        EXPECT_TRUE (saved.getChildWithProperty ("id", "kept").isValid());
        EXPECT_TRUE (saved.getChildWithProperty ("id", "typed").hasType (umlaut));
    }
}

TEST (KeptUnreadElements, TheWarningSaysTheyAreKept)
{
    test::QuietBoundTransmitter owner;
    const auto bytes = test::storedBytesOf (withUnknownElements (owner), false);
    const auto result = owner.transmitter.runLoaders (
        test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
    ASSERT_TRUE (result.m_success);
    ASSERT_EQ (result.m_warnings.size(), 1) << result.m_warnings.joinIntoString ("\n");
    EXPECT_TRUE (result.m_warnings[0].startsWith (
        "4 elements that no setting of this version reads were not loaded; they are kept as they were "
        "stored, and saves of this document hold them: "))
        << result.m_warnings[0];
}

TEST (KeptUnreadElements, ALaterLoadOfAnotherDocumentDropsThem)
{
    for (const bool other : {false, true})
    {
        // Another stored document, and the new document a load of no data gives.
        SCOPED_TRACE (other ? "another document" : "a new document");
        test::QuietBoundTransmitter owner;
        const auto plain = test::storedBytesOf (owner.savedTree(), false);
        load (owner, test::storedBytesOf (withUnknownElements (owner), false));
        ASSERT_NE (owner.transmitter.getUnreadElements(), nullptr);
        if (other)
            load (owner, plain);
        else
        {
            PluginStateTransmitter::Request request;
            ASSERT_TRUE (owner.transmitter.loadState (request));
        }
        EXPECT_EQ (owner.transmitter.getUnreadElements(), nullptr);
        const auto saved = save (owner, Format::Binary);
        for (const auto& place : places)
            EXPECT_TRUE (unknownChildren (place.parentIn (saved)).empty()) << place.what;
    }
}

TEST (KeptUnreadElements, AFailedLoadLeavesThemWithTheDocument)
{
    test::QuietBoundTransmitter owner;
    load (owner, test::storedBytesOf (withUnknownElements (owner), false));
    const auto kept = owner.transmitter.getUnreadElements();
    const char damaged[] = "PluginState\0garbage";
    EXPECT_FALSE (
        owner.transmitter.loadState (test::QuietBoundTransmitter::request (damaged, sizeof damaged)));
    EXPECT_EQ (owner.transmitter.getUnreadElements(), kept);
    EXPECT_EQ (unknownChildren (save (owner, Format::Binary)).size(), 2u);
}

TEST (KeptUnreadElements, ASubtreeReplacedReplacesOnlyWhatItKept)
{
    // What a module preset leaves: the module's own from the preset, the rest as the document kept it.
    UnreadElements document, preset;
    document.add ("", juce::ValueTree ("A"));
    document.add ("volume", juce::ValueTree ("B"));
    document.add ("volume/bands/1", juce::ValueTree ("C"));
    document.add ("volumeX", juce::ValueTree ("D"));
    preset.add ("volume", juce::ValueTree ("E"));
    preset.add ("delay", juce::ValueTree ("F"));
    const auto kept = UnreadElements::withSubtree (&document, &preset, "volume");
    ASSERT_NE (kept, nullptr);
    const auto typesAt = [&kept] (const juce::String& path)
    {
        juce::StringArray types;
        if (const auto* elements = kept->at (path))
            for (const auto& element : *elements)
                types.add (element.getType().toString());
        return types.joinIntoString (",");
    };
    EXPECT_EQ (typesAt (""), "A");
    EXPECT_EQ (typesAt ("volume"), "E");
    EXPECT_EQ (typesAt ("volume/bands/1"), "");
    EXPECT_EQ (typesAt ("volumeX"), "D");
    EXPECT_EQ (typesAt ("delay"), "");
    EXPECT_TRUE (kept->holdsWithin ("volume"));
    EXPECT_FALSE (kept->holdsWithin ("volume/bands"));
    EXPECT_EQ (UnreadElements::withSubtree (nullptr, &preset, "shift"), nullptr);
}
} // namespace wr
