// What a document of an older version holds that no version knows is kept as a current document's is, where
// it still stands where it was stored, and named as not kept where the upgrade moved or replaced what held
// it; what the older version had is neither.

#include "state/persist/StateContainer.h"
#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/SavedForms.h"
#include "tests/state/persist/StoredTrees.h"
#include "tests/state/persist/TreeBytes.h"

#include <gtest/gtest.h>

namespace wr
{
namespace upgradedunknowns
{
    /** An element no version has, with a child of its own. */
    juce::ValueTree laterElement()
    {
        juce::ValueTree element ("FutureState", {{"id", "later"}, {"count", 7}});
        element.appendChild (juce::ValueTree ("float", {{"id", "depth"}, {"value", -3.5}}), nullptr);
        return element;
    }

    using Parent = juce::ValueTree (*) (const juce::ValueTree& root);

    juce::ValueTree atRoot (const juce::ValueTree& root)
    {
        return root;
    }
    juce::ValueTree inModule (const juce::ValueTree& root)
    {
        return test::findMember (root, "VolumeState", "volume");
    }
    juce::ValueTree inValue (const juce::ValueTree& root)
    {
        return root.getChildWithProperty ("id", "masterMix");
    }
    /** The delay's bands, which the upgrade from version "70" replaces with new ones. */
    juce::ValueTree inDelayBand (const juce::ValueTree& root)
    {
        return test::findMember (root, "DelayState", "delay")
            .getChildWithProperty ("id", "bands")
            .getChild (0);
    }
    /** The drive module stored under its name of version "27", which the upgrade renames and retypes. */
    juce::ValueTree inDistortion (const juce::ValueTree& root)
    {
        return root.getChildWithProperty ("id", "distortion");
    }

    /** A saved document of this version stamped with an older one: it holds every member the steps from that
        version look for (and more, which they leave). `distortion` names its drive module as version "27"
        did. */
    juce::ValueTree storedOfVersion (test::QuietBoundTransmitter& owner, const char* version, bool distortion)
    {
        auto tree = owner.savedTree();
        tree.setProperty ("version", version, nullptr);
        if (distortion)
            test::findMember (tree, "DriveState", "drive").setProperty ("id", "distortion", nullptr);
        return tree;
    }

    /** The lines of the load's warnings that name what no setting of this version reads. */
    juce::StringArray unknownLines (const PluginStateTransmitter::Result& result)
    {
        juce::StringArray lines;
        for (const auto& line : result.m_warnings)
            if (line.contains ("no setting of this version reads"))
                lines.add (line);
        return lines;
    }

    const juce::String keptLine =
        "An element that no setting of this version reads was not loaded; it is kept "
        "as it was stored, and saves of this document hold it: ";
    const juce::String movedLine =
        "An element that no setting of this version reads was not loaded, and is not "
        "kept: the upgrade of the document from its older version moved or replaced "
        "what held it, and it is not put elsewhere: ";
    const juce::String attributeLine = "An attribute that no setting of this version reads was not loaded, "
                                       "and is not kept (a save writes only "
                                       "the attributes this version reads): ";
} // namespace upgradedunknowns

using namespace upgradedunknowns;

TEST (UpgradedUnknowns, AnElementNoVersionHasIsKeptWhereItStoodOrNamedAsNotKept)
{
    struct Case
    {
        const char* version;
        const char* where;
        Parent parent;
        bool distortion;
        /** The line that names it, its path and type quoted; kept where it is the kept line. */
        juce::String line;
    };
    const juce::String kept[] = {keptLine + "\"later\" (\"FutureState\").",
                                 keptLine + "\"volume/later\" (\"FutureState\").",
                                 keptLine + "\"masterMix/later\" (\"FutureState\")."};
    const Case cases[] = {
        {"70", "root", atRoot, false, kept[0]},
        {"70", "module", inModule, false, kept[1]},
        {"70", "value", inValue, false, kept[2]},
        {"60", "root", atRoot, false, kept[0]},
        {"60", "module", inModule, false, kept[1]},
        {"60", "value", inValue, false, kept[2]},
        {"38", "root", atRoot, false, kept[0]},
        {"38", "module", inModule, false, kept[1]},
        {"38", "value", inValue, false, kept[2]},
        // The step to "71" replaces the delay's bands: what they held goes with them.
        {"70", "a replaced band", inDelayBand, false,
         movedLine + "\"delay/bands/0/later\" (\"FutureState\")."},
        // The step to "28" renames the module: kept, it would stand in another element than it was stored in.
        {"27", "a renamed module", inDistortion, true, movedLine + "\"distortion/later\" (\"FutureState\")."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.version) + ", " + c.where);
        test::QuietBoundTransmitter owner;
        auto stored = storedOfVersion (owner, c.version, c.distortion);
        auto parent = c.parent (stored);
        ASSERT_TRUE (parent.isValid());
        parent.appendChild (laterElement(), nullptr);
        const auto bytes = test::storedBytesOf (stored, false);

        const auto result = owner.load (bytes);
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (unknownLines (result).joinIntoString ("\n"), c.line);

        const bool isKept = c.line.startsWith (keptLine);
        for (const auto format : test::saveFormats)
        {
            SCOPED_TRACE (test::nameOf (format));
            test::load (owner, bytes);
            const auto saved = test::save (owner, format);
            ASSERT_TRUE (saved.isValid());
            const auto savedParent = c.parent (saved);
            const auto found = savedParent.getChildWithProperty ("id", "later");
            if (!isKept)
            {
                EXPECT_FALSE (found.isValid()) << found.toXmlString();
                continue;
            }
            // As the form's reader reads it back: the XML forms hold every property as text.
            const bool asText = format == test::SaveFormat::Xml || format == test::SaveFormat::ZipFile;
            const auto expected =
                asText ? StateContainer::readXml (test::storedBytesOf (laterElement(), true).getData(),
                                                  test::storedBytesOf (laterElement(), true).getSize())
                       : laterElement();
            EXPECT_TRUE (found.isEquivalentTo (expected)) << found.toXmlString();
        }
    }
}

TEST (UpgradedUnknowns, AnAttributeNoSettingReadsIsNamedAsNotKept)
{
    struct Case
    {
        const char* version;
        Parent parent;
        const char* where;
    };
    const Case cases[] = {
        {"70", atRoot, "the document's root"}, {"70", inModule, "\"volume\""},
        {"70", inValue, "\"masterMix\""},      {"60", atRoot, "the document's root"},
        {"60", inModule, "\"volume\""},        {"60", inValue, "\"masterMix\""},
        {"38", atRoot, "the document's root"}, {"38", inModule, "\"volume\""},
        {"38", inValue, "\"masterMix\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.version) + ", " + c.where);
        test::QuietBoundTransmitter owner;
        auto stored = storedOfVersion (owner, c.version, false);
        c.parent (stored).setProperty ("futureAttribute", 3, nullptr);
        const auto result = owner.load (test::storedBytesOf (stored, false));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (unknownLines (result).joinIntoString ("\n"),
                   attributeLine + c.where + " (\"futureAttribute\").");
    }
}

// A saved document stamped with each version the build upgrades: what every step from there reads, renames,
// replaces or leaves is none of what the load names, which is the one element no version has.
TEST (UpgradedUnknowns, AtEveryOlderVersionOnlyWhatNoVersionHasIsNamed)
{
    for (int version = 14; version < 71; ++version)
    {
        SCOPED_TRACE (version);
        test::QuietBoundTransmitter owner;
        auto stored = storedOfVersion (owner, juce::String (version).toRawUTF8(), false);
        stored.appendChild (laterElement(), nullptr);
        const auto result = owner.load (test::storedBytesOf (stored, false));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (unknownLines (result).joinIntoString ("\n"), keptLine + "\"later\" (\"FutureState\").");
    }
}

// What the reader read past or as another (text between an element's tags, a name stored as no text) is not
// in the tree that an older document is upgraded in: such an element is not called kept there either.
TEST (UpgradedUnknowns, WhatTheReaderDidNotReadAsStoredIsNotCalledKept)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock (*bytes) (const juce::ValueTree& stored);
        const char* why;
    };
    const Case cases[] = {
        {"text between its tags",
         [] (const juce::ValueTree& stored)
         {
             auto xml = test::storedBytesOf (stored, true).toString();
             xml = xml.replace ("<QQQQ id=\"odd\"/>", "<FutureState id=\"odd\">some text</FutureState>");
             return juce::MemoryBlock (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
         },
         "it held text between its tags, which no form of a document holds: \"odd\""},
        {"a type stored as no text",
         [] (const juce::ValueTree& stored)
         {
             // The binary form's name and its zero, as the empty name and its zero.
             const auto bytes = test::bytesOf (stored);
             std::string text (static_cast<const char*> (bytes.getData()), bytes.getSize());
             const auto at = text.find (std::string ("QQQQ", 5));
             if (at != std::string::npos)
                 text.replace (at, 5, std::string (1, '\0'));
             return juce::MemoryBlock (text.data(), text.size());
         },
         "the document stored a name in it as no text (empty, or bytes that are no UTF-8): \"odd\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        test::QuietBoundTransmitter owner;
        auto stored = storedOfVersion (owner, "70", false);
        stored.appendChild (juce::ValueTree ("QQQQ", {{"id", "odd"}}), nullptr);
        const auto result = owner.load (c.bytes (stored));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        const auto lines = unknownLines (result).joinIntoString ("\n");
        EXPECT_TRUE (
            lines.startsWith ("An element that no setting of this version reads was not loaded, and is "
                              "not kept: ") &&
            lines.contains (c.why))
            << lines;
    }
}
} // namespace wr
