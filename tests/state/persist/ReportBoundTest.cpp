// Whatever a preset holds, the report of its load has a bound: of each kind of line the first few are named,
// each saying where it stands, and the rest counted in one line. The families of damage a preset can hold in
// every one of its elements, alone and all at once.

#include "state/persist/LoadReport.h"
#include "state/persist/StateContainer.h"
#include "support/DrawnDocument.h"
#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/TreeBytes.h"
#include "tests/state/persist/StoredTrees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace wr
{
namespace
{
    /** Calls `f` for every element below the tree of the type, before it looks below it. */
    void forEachOfType (juce::ValueTree tree, const juce::Identifier& type,
                        const std::function<void (juce::ValueTree&)>& f)
    {
        for (int i = 0; i < tree.getNumChildren(); ++i)
        {
            auto child = tree.getChild (i);
            if (child.hasType (type))
                f (child);
            forEachOfType (tree.getChild (i), type, f);
        }
    }

    /** The element retyped in place: its properties and children kept. */
    void retype (juce::ValueTree& element, const juce::Identifier& type)
    {
        auto parent = element.getParent();
        juce::ValueTree other (type);
        other.copyPropertiesAndChildrenFrom (element, nullptr);
        const int index = parent.indexOf (element);
        parent.removeChild (index, nullptr);
        parent.addChild (other, index, nullptr);
        element = other;
    }

    int outOfRange (juce::ValueTree& tree)
    {
        int damaged = 0;
        for (const char* type : {"float", "int"})
            forEachOfType (tree, type,
                           [&] (juce::ValueTree& e)
                           {
                               e.setProperty ("value", 1.0e9, nullptr);
                               ++damaged;
                           });
        return damaged;
    }

    int unknownPoints (juce::ValueTree& tree)
    {
        int damaged = 0;
        forEachOfType (tree, "Point",
                       [&] (juce::ValueTree& e)
                       {
                           retype (e, "Bogus");
                           ++damaged;
                       });
        return damaged;
    }

    int floatsAsInts (juce::ValueTree& tree)
    {
        int damaged = 0;
        forEachOfType (tree, "float",
                       [&] (juce::ValueTree& e)
                       {
                           retype (e, "int");
                           ++damaged;
                       });
        return damaged;
    }

    /** Every value a text that is no text in XML (a control character, replaced as it is read); the
        metadata's texts, which name the version, are left to read. */
    int damagedTexts (juce::ValueTree& tree)
    {
        int damaged = 0;
        for (const char* type : {"float", "int", "bool"})
            forEachOfType (tree, type,
                           [&] (juce::ValueTree& e)
                           {
                               e.setProperty ("value", juce::String::charToString (1), nullptr);
                               ++damaged;
                           });
        return damaged;
    }

    /** Every float's value a text of nine letters, which the binary bytes then hold with a zero inside. */
    const std::string zeroMarker = "QQQQQQQQQ", zeroText ("0.25\0tail", 9);
    int markedForZeros (juce::ValueTree& tree)
    {
        int damaged = 0;
        forEachOfType (tree, "float",
                       [&] (juce::ValueTree& e)
                       {
                           e.setProperty ("value", juce::String (zeroMarker), nullptr);
                           ++damaged;
                       });
        return damaged;
    }

    juce::MemoryBlock bytesOf (const juce::ValueTree& tree, bool asXml)
    {
        // As earlier builds saved XML (the library's writer): a character that is no text as a reference to
        // it, which the reader replaces. This build's writer keeps such a text as it is.
        juce::MemoryBlock bytes;
        if (asXml)
            bytes = test::storedBytesOf (tree, true);
        else
            StateContainer::appendBinary (tree, bytes);
        auto* data = static_cast<char*> (bytes.getData());
        for (size_t i = 0; !asXml && i + zeroMarker.size() <= bytes.getSize(); ++i)
            if (std::memcmp (data + i, zeroMarker.data(), zeroMarker.size()) == 0)
                std::memcpy (data + i, zeroText.data(), zeroText.size());
        return bytes;
    }

    /** The lines of a report: what follows each "- ". */
    juce::StringArray linesOf (const juce::String& report)
    {
        juce::StringArray lines;
        for (const auto& line : juce::StringArray::fromLines (report))
            if (line.startsWith ("- "))
                lines.add (line.substring (2));
        return lines;
    }
} // namespace

TEST (LoadReportBound, EveryKindOfLineIsCappedWhateverThePresetHolds)
{
    // The bound docs/ARCHITECTURE.md names: lines, and bytes of each.
    constexpr int mostLines = 96;
    constexpr int mostLineBytes = 4096;
    struct Case
    {
        const char* what;
        bool asXml;
        std::vector<std::function<int (juce::ValueTree&)>> damage;
        /** A line of the report that counts the rest of one kind ends so (empty: none looked for). */
        const char* counted;
        /** Whether the damage gives a decoder's line per element. */
        bool decoded = false;
    };
    const Case cases[] = {
        {"every value out of range", false, {outOfRange}, "more values were set within their ranges."},
        {"every element unknown",
         false,
         {unknownPoints},
         "more elements were of another type than expected.",
         true},
        {"every number stored as an int",
         false,
         {floatsAsInts},
         "more elements were of another type than expected.",
         true},
        {"every text damaged",
         true,
         {damagedTexts},
         "more texts held characters that are no text, replaced the same way."},
        {"every text cut at a zero", false, {markedForZeros}, ""},
        {"all at once", true, {damagedTexts, unknownPoints, floatsAsInts, outOfRange}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        test::QuietBoundTransmitter owner;
        test::drawEveryWave (owner.bound, 20);
        auto tree = owner.savedTree();
        int damaged = 0;
        for (const auto& damage : c.damage)
            damaged += damage (tree);
        ASSERT_GT (damaged, 1000);
        const auto bytes = bytesOf (tree, c.asXml);
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("\n").substring (0, 2000);

        const auto report = LoadReport::compose (result.m_errors, result.m_warnings);
        const auto lines = linesOf (report);
        EXPECT_LE (lines.size(), mostLines) << report.substring (0, 4000);
        for (const auto& line : lines)
            EXPECT_LE (static_cast<int> (line.getNumBytesAsUTF8()), mostLineBytes) << line.substring (0, 200);
        if (juce::String (c.counted).isNotEmpty())
        {
            const auto counting =
                std::find_if (lines.begin(), lines.end(),
                              [&c] (const juce::String& line)
                              { return line.startsWith ("And ") && line.endsWith (c.counted); });
            ASSERT_NE (counting, lines.end()) << report.substring (0, 4000);
            // Every damaged element is named or counted: the count says how many the named leave.
            const int counted = counting->fromFirstOccurrenceOf ("And ", false, false).getIntValue();
            EXPECT_GT (counted, 1000 - CappedList::named) << *counting;
        }
        // Each named line of the decoder says where it stands.
        for (const auto& line : lines)
        {
            if (line.startsWith ("Element ") || line.contains (" expects field "))
            {
                EXPECT_TRUE (line.contains (" at \"") || line.contains (" in \"")) << line;
            }
        }
        // Every damaged element is named by a decoder's line or counted by the line after them.
        if (c.decoded)
        {
            int accounted = 0;
            for (const auto& line : result.m_errors)
                accounted += line.startsWith ("And ")
                                 ? line.fromFirstOccurrenceOf ("And ", false, false).getIntValue()
                                 : 1;
            EXPECT_GE (accounted, damaged);
        }
    }
}

TEST (LoadReportBound, TextsCutAtAZeroAreCountedAndNamedEachWhereItStands)
{
    // Settings holding the same text with a zero in it: short texts are shared as they are read, but each of
    // these is counted and named by its path.
    test::QuietBoundTransmitter owner;
    auto tree = owner.savedTree();
    auto bands = test::findMember (test::findMember (tree, "VolumeState", "volume"), "enumeration", "bands");
    ASSERT_GE (bands.getNumChildren(), 3);
    juce::StringArray paths;
    const char* ids[] = {"mix", "gain"};
    for (int band = 0; band < 3; ++band)
        for (const auto* id : ids)
            if (auto value = test::findMember (bands.getChild (band), "float", id); value.isValid())
            {
                value.setProperty ("value", juce::String (zeroMarker), nullptr);
                paths.add ("volume/bands/" + juce::String (band) + "/" + id);
            }
    auto master = test::findMember (tree, "float", "masterMix");
    ASSERT_TRUE (master.isValid());
    master.setProperty ("value", juce::String (zeroMarker), nullptr);
    paths.insert (0, "masterMix");
    ASSERT_GE (paths.size(), 7);
    const auto bytes = bytesOf (tree, false);
    const auto result = owner.transmitter.runLoaders (
        test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
    juce::String line;
    for (const auto& warning : result.m_warnings)
        if (warning.contains ("held a zero byte"))
            line = warning;
    EXPECT_TRUE (
        line.startsWith (juce::String (paths.size()) + " texts held a zero byte and were read up to it: "))
        << line;
    for (const auto& path : paths)
        EXPECT_TRUE (line.contains ("\"" + path + "\" (\"0.25\\x00tail\" as \"0.25\")"))
            << path << ": " << line;
}

TEST (LoadReportBound, ARootElementIsNamedWithTheLengthTheFileHolds)
{
    test::QuietBoundTransmitter owner;
    const std::string name (300, 'P');
    const auto text = "<?xml version=\"1.0\"?>\n<" + name + " version=\"71\"/>\n";
    const auto result =
        owner.transmitter.runLoaders (test::QuietBoundTransmitter::request (text.data(), text.size()));
    EXPECT_FALSE (result.m_success);
    ASSERT_EQ (result.m_errors.size(), 1);
    EXPECT_EQ (result.m_errors[0], "The data is XML text whose root element is \"" +
                                       juce::String (name.substr (0, 32)) +
                                       "\"... (300 characters), and a preset's is \"PluginState\".");
}
} // namespace wr

namespace wr
{
TEST (LoadReportBound, APathIsNamedBelowTheRootWhateverTheRootHolds)
{
    // The root's "id" is the document's, no setting's: a path names only what a member was found by.
    test::QuietBoundTransmitter owner;
    auto tree = owner.savedTree();
    tree.setProperty ("id", "line\nbreak", nullptr);
    auto mix = test::findMember (test::findMember (tree, "VolumeState", "volume"), "float", "mix");
    mix.removeProperty ("value", nullptr);
    auto volume = test::findMember (tree, "VolumeState", "volume");
    floatsAsInts (volume);
    const auto bytes = bytesOf (tree, false);
    const auto result = owner.transmitter.runLoaders (
        test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
    const auto report = LoadReport::compose (result.m_errors, result.m_warnings);
    EXPECT_FALSE (report.contains ("line")) << report;
    EXPECT_TRUE (report.contains (" at \"volume/")) << report;
}
} // namespace wr
