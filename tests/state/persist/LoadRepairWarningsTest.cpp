// A load that changes what a document stored says so in its warnings: a setting without a value, a value of
// another type, a second copy, a list longer than its setting, a module order or selection that names
// nothing, a wave of more points than a wave holds, and a wave's points named where the document stored
// them. A limit or damage of the stored form is
// named alike in the binary and the XML form, and an XML text behind a byte-order mark reads.

#include "state/persist/LoadReport.h"
#include "state/persist/StateContainer.h"
#include "runtime/text/XmlProlog.h"
#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/StoredTrees.h"
#include "tests/state/persist/TreeBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    using Mutation = std::function<void (juce::ValueTree& root)>;

    using test::findMember;

    // The float is found by its place, the second entry of the Volume module's "bands" list, so
    // the warnings name it "volume/bands/1/mix". A ValueTree is a handle on shared data: the
    // element returned by value is still part of the document, and setting a property on it
    // changes that document although the root is passed as const.
    juce::ValueTree mix (const juce::ValueTree& root)
    {
        const auto volume = findMember (root, "VolumeState", "volume");
        return findMember (volume.getChildWithProperty ("id", "bands").getChild (1), "float", "mix");
    }

    /** A second copy of the mix right after it, holding the value. */
    Mutation secondCopyOfMixHolding (const juce::var& value)
    {
        // The value is captured by copy because the mutation outlives this call: it is put in a
        // table of cases and run later, on the tree of the case's own owner.
        return [value] (juce::ValueTree& root)
        {
            // The copy stands apart from the document until it is added, so giving it another
            // value leaves the original as it was. It goes in at the original's index plus one:
            // the expected warning says that the first was read, and a copy placed before the
            // original would itself be the first.
            auto element = mix (root);
            auto copy = element.createCopy();
            copy.setProperty ("value", value, nullptr);
            element.getParent().addChild (copy, element.getParent().indexOf (element) + 1, nullptr);
        };
    }

    // The int counterpart of mix(). The two have different ranges and defaults, which lets the
    // cases tell a repair to the default from one to an end of the range: for the mix NaN gives 1
    // and minus infinity gives 0.
    juce::ValueTree channel (const juce::ValueTree& root)
    {
        return findMember (root.getChildWithProperty ("id", "midi"), "int", "inChannel");
    }

    // The list of module numbers, whose entries are ints without an "id". Like the other finders
    // it returns a handle, so the callers edit the document through it.
    juce::ValueTree slots (const juce::ValueTree& root)
    {
        return root.getChildWithProperty ("id", "moduleSlots");
    }

    /** The slots as the program writes them: every module once. */
    void permutedSlots (juce::ValueTree& root)
    {
        // Entry i gets the number i, so a list of 14 entries holds 0 to 13, each once. Cases that
        // test one kind of damage call this first: with a sound order underneath, the report holds
        // only what the case itself then spoils.
        auto list = slots (root);
        for (int i = 0; i < list.getNumChildren(); ++i)
            list.getChild (i).setProperty ("value", i, nullptr);
    }

    // An empty id leaves the property out altogether instead of storing an empty text. Entries of
    // the module order are made that way, while the members of a point, such as "x" and "factor",
    // need their id to be found.
    juce::ValueTree intNode (const juce::String& id, const juce::var& value)
    {
        juce::ValueTree node ("int");
        if (id.isNotEmpty())
            node.setProperty ("id", id, nullptr);
        node.setProperty ("value", value, nullptr);
        return node;
    }

    /** Three points stored out of order: the third stored (x 50) holds y. */
    void unsortedWave (juce::ValueTree& root, const juce::var& y)
    {
        // The new points go to the end of the list that the saved document has for this wave, so
        // the index a warning names counts whatever stood there before. The case's expected "/2/y"
        // therefore holds for a list that starts out empty.
        auto points = findMember (findMember (root, "VolumeState", "volume"), "enumeration", "points");
        // An ASSERT in a helper returns from the helper alone, and it can be used here because the
        // function returns void. The test goes on after it, with the failure recorded.
        ASSERT_TRUE (points.isValid());
        // In order of x the points would be 50, 100, 200, which puts the third stored one first. A
        // warning that counted after the sorting would say "/0/y"; the cases expect "/2/y", the
        // place in the document. The level is a var so that the same shape can hold the number 5.0
        // or the text "5.0".
        const std::pair<int, juce::var> stored[] = {{100, 0.5}, {200, 0.25}, {50, y}};
        for (const auto& [x, level] : stored)
        {
            juce::ValueTree point ("Point");
            point.appendChild (intNode ("x", x), nullptr);
            juce::ValueTree value ("float");
            value.setProperty ("id", "y", nullptr).setProperty ("value", level, nullptr);
            point.appendChild (value, nullptr);
            point.appendChild (intNode ("factor", 1), nullptr);
            points.appendChild (point, nullptr);
        }
    }

    /** The path of an element below the root, as the warnings name it. */
    juce::String pathOf (juce::ValueTree node)
    {
        // The path is built from the element upwards, each name put in front of those found so
        // far. The root has no parent and ends the loop, so it adds no name, and an element that
        // is not in a document gives an empty path.
        juce::StringArray names;
        for (; node.isValid() && node.getParent().isValid(); node = node.getParent())
        {
            // An entry of a list has no name of its own and goes by its index. For the y of a
            // wave's third point this gives "y", then 2 because the point's parent is an
            // enumeration, then "points", and so on up: ".../points/2/y".
            const auto parent = node.getParent();
            names.insert (0, parent.hasType ("enumeration") ? juce::String (parent.indexOf (node))
                                                            : node["id"].toString());
        }
        return names.joinIntoString ("/");
    }

    juce::String pointsPath (const juce::ValueTree& root)
    {
        // The path of the first wave's points below the Volume module.
        return pathOf (findMember (findMember (root, "VolumeState", "volume"), "enumeration", "points"));
    }

    /** The first LFO's wave selection, a record of the ints "group" and "localIndex". */
    juce::ValueTree waveSelection (const juce::ValueTree& root)
    {
        // The search starts at the root, not in a named module, so the test does not fix where the
        // selection stands. The cases work out the expected path from the element found, with
        // pathOf().
        return findMember (root, "SelectedWaveId", "selectedWaveButton");
    }

    /** The slots holding the given numbers, and no more. */
    void slotsHolding (juce::ValueTree& root, std::vector<int> ids)
    {
        // The old entries are removed first, so the list's length is that of ids: {5, 99, 5} gives
        // three entries and an empty vector an empty list, both of which the load has to report as
        // not 14.
        auto list = slots (root);
        list.removeAllChildren (nullptr);
        for (int id : ids)
            list.appendChild (intNode ({}, id), nullptr);
    }

    /** The binary bytes with the first stored text `marker` (as the writer stores it, its zero included)
        replaced by as many bytes of `replacement`. */
    juce::MemoryBlock withBytesReplaced (juce::MemoryBlock bytes, const char* marker, const char* replacement,
                                         size_t length)
    {
        // The block is a parameter by value, so the caller's bytes stay as they were. Replacing as
        // many bytes as are taken out matters: the binary form stores a text's size in front of
        // it, and a replacement of another length would make that size wrong and shift what
        // follows.
        const auto* data = static_cast<char*> (bytes.getData());
        // Comparing i + length with the size, and not i alone, keeps memcmp inside the block at
        // its end. A marker longer than the block is compared nowhere and ends in the failure
        // below.
        for (size_t i = 0; i + length <= bytes.getSize(); ++i)
            if (std::memcmp (data + i, marker, length) == 0)
            {
                bytes.copyFrom (replacement, static_cast<int> (i), length);
                return bytes;
            }
        // ADD_FAILURE and not an ASSERT, which cannot be used in a function that returns a value.
        // The unchanged bytes are returned, so the caller still runs, with a failure that names
        // the cause.
        ADD_FAILURE() << "marker not found";
        return bytes;
    }
} // namespace

// Each case takes the document a plain owner saves, changes it in one way, stores it in one of the
// two forms and loads it. The full report is compared, so a repair that is named twice, or a
// second one that the change brings with it, fails the case as much as a missing line does.
TEST (LoadRepairWarnings, EachChangeOfWhatTheDocumentStoredIsNamed)
{
    // The expected lines are a function of the changed tree, not a fixed list, because some paths
    // are known only from the tree: where the first wave selection stands is asked of pathOf()
    // after the mutation has run.
    struct Case
    {
        const char* what;
        Mutation mutate;
        bool asXml;
        std::function<juce::StringArray (const juce::ValueTree&)> warnings;
    };
    // Adapts fixed lines to that function type; the tree is ignored. The list is captured by copy,
    // as the temporary it is built from is gone when the case runs.
    const auto lines = [] (juce::StringArray expected)
    { return [expected] (const juce::ValueTree&) { return expected; }; };
    // The form a case is stored in shows in its line. XML holds each value as text, so the int
    // stored as text is quoted there, held "2.5", while the binary form keeps the type and the
    // same damage reads held 2.5. A case that changes form has to change its expected quotes as
    // well.
    const Case cases[] = {
        {"a float without its value",
         [] (juce::ValueTree& root) { mix (root).removeProperty ("value", nullptr); }, false,
         lines ({"A setting had no value and keeps its default: \"volume/bands/1/mix\" (1)."})},
        {"a float whose value is stored under another name",
         [] (juce::ValueTree& root)
         {
             // The value is first set under the other name and then removed from its own; the
             // other way round there would be nothing left to copy. The load does not take the
             // value from the wrong name: the setting keeps its default of 1, and the line tells
             // which name was found.
             auto element = mix (root);
             element.setProperty ("vVlue", element["value"], nullptr).removeProperty ("value", nullptr);
         },
         true,
         lines (
             {"A setting had no value and keeps its default: \"volume/bands/1/mix\" (1; it holds \"vVlue\" "
              "instead)."})},
        {"an int stored as the real number 2.5",
         [] (juce::ValueTree& root) { channel (root).setProperty ("value", 2.5, nullptr); }, false,
         lines ({"A value stored as another type was read as its setting's: \"midi/inChannel\" held 2.5, "
                 "read as "
                 "2."})},
        {"an int stored as the text 2.5",
         [] (juce::ValueTree& root) { channel (root).setProperty ("value", "2.5", nullptr); }, true,
         lines ({"A value stored as another type was read as its setting's: \"midi/inChannel\" held \"2.5\", "
                 "read as 2."})},
        {"a truth value stored as the int 7",
         [] (juce::ValueTree& root)
         { root.getChildWithProperty ("id", "bypassed").setProperty ("value", 7, nullptr); },
         false,
         lines ({"A value stored as another type was read as its setting's: \"bypassed\" held 7, read as "
                 "true."})},
        {"a second copy of a setting", secondCopyOfMixHolding (1.0e9), false,
         lines (
             {"A second copy of a setting was ignored (the first was read): \"volume/bands/1/mix\" (the copy "
              "held 1e+09)."})},
        {"a second copy of a setting holding an infinity",
         secondCopyOfMixHolding (std::numeric_limits<double>::infinity()), false,
         lines (
             {"A second copy of a setting was ignored (the first was read): \"volume/bands/1/mix\" (the copy "
              "held inf)."})},
        {"a second copy of a setting holding the text inf", secondCopyOfMixHolding ("inf"), false,
         lines (
             {"A second copy of a setting was ignored (the first was read): \"volume/bands/1/mix\" (the copy "
              "held \"inf\")."})},
        {"a truth value stored as the real number 1e300",
         [] (juce::ValueTree& root)
         { root.getChildWithProperty ("id", "bypassed").setProperty ("value", 1.0e300, nullptr); },
         false,
         lines (
             {"A value stored as another type was read as its setting's: \"bypassed\" held 1e+300, read as "
              "true."})},
        {"a module order of 14 Volumes",
         [] (juce::ValueTree& root)
         {
             // The list keeps its 14 entries and each names a real module, 5 being Volume, so
             // neither the length nor an unknown number is at fault. What is left to report is the
             // repetition; the modules that are missing because of it are not listed.
             auto list = slots (root);
             for (int i = 0; i < list.getNumChildren(); ++i)
                 list.getChild (i).setProperty ("value", 5, nullptr);
         },
         false,
         lines (
             {"The module order (\"moduleSlots\") was rebuilt to hold every module once: it named Volume 14 "
              "times."})},
        {"a module order of 300 entries",
         [] (juce::ValueTree& root)
         {
             // The first 14 entries are a complete order, so the order is not rebuilt and the
             // length is the one thing reported. The 286 entries added repeat valid numbers (entry
             // 14 holds 0, entry 299 holds 5), which shows that entries past the fourteenth are
             // not judged.
             permutedSlots (root);
             auto list = slots (root);
             for (int i = 14; i < 300; ++i)
                 list.appendChild (intNode ({}, i % 14), nullptr);
         },
         false,
         lines (
             {"A list held more entries than its setting has, and only the first were read: \"moduleSlots\" "
              "(300 entries, the first 14 read)."})},
        {"a module order naming 99, -1 and the largest int",
         [] (juce::ValueTree& root)
         {
             // Three of 14 entries are spoilt and the other eleven stay distinct, so the line
             // speaks of unknown numbers and not of length or repetition. The three are a number
             // above the modules, one below zero and the largest int, listed in the order they are
             // stored.
             permutedSlots (root);
             auto list = slots (root);
             list.getChild (3).setProperty ("value", 99, nullptr);
             list.getChild (4).setProperty ("value", -1, nullptr);
             list.getChild (5).setProperty ("value", std::numeric_limits<int>::max(), nullptr);
         },
         true,
         lines (
             {"The module order (\"moduleSlots\") was rebuilt to hold every module once: it held 99, -1 and "
              "2147483647, which name no modules."})},
        {"a module order of 5 entries",
         [] (juce::ValueTree& root) {
             // The five numbers are distinct and each names a module, so the length is the one
             // thing wrong. A short list is quoted by module name, in stored order: 5, 0, 1, 2, 3
             // gives Volume, Time, Crush, Filter and Pan.
             slotsHolding (root, {5, 0, 1, 2, 3});
         },
         false,
         lines (
             {"The module order (\"moduleSlots\") was rebuilt to hold every module once: it held 5 entries "
              "(Volume, Time, Crush, Filter and Pan), not 14."})},
        {"a module order of no entries", [] (juce::ValueTree& root) { slotsHolding (root, {}); }, true,
         lines ({"The module order (\"moduleSlots\") was rebuilt to hold every module once: it held no "
                 "entries, not 14."})},
        {"a module order of a single zero", [] (juce::ValueTree& root) { slotsHolding (root, {0}); }, false,
         lines ({"The module order (\"moduleSlots\") was rebuilt to hold every module once: it held 1 entry "
                 "(Time), not 14."})},
        {"a module order of three entries, one repeated and one naming nothing",
         [] (juce::ValueTree& root) {
             // All three kinds of damage at once: 3 entries where 14 belong, 5 (Volume) twice and
             // 99 naming nothing. They are joined in one line, not told in three, and the entry
             // that names no module stands in the list as its number.
             slotsHolding (root, {5, 99, 5});
         },
         false,
         lines (
             {"The module order (\"moduleSlots\") was rebuilt to hold every module once: it held 3 entries "
              "(Volume, 99 and Volume), not 14, named Volume 2 times and held 99, which names no module."})},
        {"an LFO's wave selection past the groups and below none",
         [] (juce::ValueTree& root)
         {
             // Each member of the record is held to its range by itself. The largest int in the
             // group and the smallest in the index both become -1, the value for no selection, so
             // the group is not brought to the nearest group that exists.
             auto selection = waveSelection (root);
             findMember (selection, "int", "group")
                 .setProperty ("value", std::numeric_limits<int>::max(), nullptr);
             findMember (selection, "int", "localIndex")
                 .setProperty ("value", std::numeric_limits<int>::min(), nullptr);
         },
         false,
         [] (const juce::ValueTree& root)
         {
             // Two lines are expected, the group's before the index's. The comparison is of the
             // joined text, so the order of the lines counts.
             const auto path = pathOf (waveSelection (root));
             juce::StringArray expected;
             expected.add ("\"" + path +
                           "/group\" was outside its range and was set to -1 (it held 2147483647).");
             expected.add ("\"" + path +
                           "/localIndex\" was outside its range and was set to -1 (it held -2147483648).");
             return expected;
         }},
        {"an LFO's wave selection past the nine user waves, as text",
         [] (juce::ValueTree& root)
         {
             // The highest index allowed depends on the group. With group 0, the user waves, the
             // nine waves have the indices 0 to 8, so 9 is the first one past them and becomes -1.
             // Where the group is left as saved, a later test shows the same setting taking
             // indices up to 2147483647.
             auto selection = waveSelection (root);
             findMember (selection, "int", "group").setProperty ("value", 0, nullptr);
             findMember (selection, "int", "localIndex").setProperty ("value", 9, nullptr);
         },
         true,
         [] (const juce::ValueTree& root)
         {
             return juce::StringArray (
                 {"\"" + pathOf (waveSelection (root)) +
                  "/localIndex\" was outside its range and was set to -1 (it held \"9\")."});
         }},
        {"a user wave aimed at a section below none",
         [] (juce::ValueTree& root)
         {
             // The search is limited to the "userWaves" list, so the record found belongs to the
             // first user wave, which the expected path names by its index 0.
             findMember (
                 findMember (root.getChildWithProperty ("id", "userWaves"), "SectionBandId", "targetWave"),
                 "int", "localSectionIndex")
                 .setProperty ("value", std::numeric_limits<int>::min(), nullptr);
         },
         false,
         lines (
             {"\"userWaves/0/targetWave/localSectionIndex\" was outside its range and was set to -1 (it held "
              "-2147483648)."})},
        {"a float holding a text that is no number",
         [] (juce::ValueTree& root) { mix (root).setProperty ("value", "loud", nullptr); }, true,
         lines ({"\"volume/bands/1/mix\" held no number and was set to 1 (it held \"loud\")."})},
        {"an int holding a text that is no number",
         [] (juce::ValueTree& root) { channel (root).setProperty ("value", "loud", nullptr); }, false,
         lines ({"\"midi/inChannel\" held no number and was set to 0 (it held \"loud\")."})},
        {"a selected section whose module is no number",
         [] (juce::ValueTree& root)
         {
             // A text that does not begin as a number counts as no number, even with a digit
             // further on: "x7" gives the default 0 and not 7. The line says "held no number",
             // which keeps it apart from a number outside the range.
             findMember (root.getChildWithProperty ("id", "selectedSection"), "int", "warpelId")
                 .setProperty ("value", "x7", nullptr);
         },
         false, lines ({"\"selectedSection/warpelId\" held no number and was set to 0 (it held \"x7\")."})},
        {"a selected section of no module",
         [] (juce::ValueTree& root)
         {
             // A number that names no module is not held to the nearest end as a level would be:
             // the largest int becomes 0. Compare "midi/inChannel", where a number too large
             // becomes 16.
             findMember (root.getChildWithProperty ("id", "selectedSection"), "int", "warpelId")
                 .setProperty ("value", std::numeric_limits<int>::max(), nullptr);
         },
         false,
         lines (
             {"\"selectedSection/warpelId\" was outside its range and was set to 0 (it held 2147483647)."})},
        {"a selected wave group past the groups",
         [] (juce::ValueTree& root)
         {
             // As with the selected module, a group past the last one falls back to 0. The
             // document is stored as XML here, so the number appears in quotes.
             findMember (findMember (root, "VolumeState", "volume"), "int", "selectedWaveGroup")
                 .setProperty ("value", std::numeric_limits<int>::max(), nullptr);
         },
         true,
         lines ({"\"volume/selectedWaveGroup\" was outside its range and was set to 0 (it held "
                 "\"2147483647\")."})},
        {"an unsorted wave, its third point past the top, as text",
         [] (juce::ValueTree& root) { unsortedWave (root, "5.0"); }, true,
         [] (const juce::ValueTree& root)
         {
             // The wave is sorted by x during the load, and the repaired point ends up first. The
             // index 2 in the path is its place in the stored list, where someone looking into the
             // document finds it.
             return juce::StringArray ({"\"" + pointsPath (root) +
                                        "/2/y\" was outside its range and was set to 1 (it held \"5.0\")."});
         }},
        {"an unsorted wave, its third point past the top, as a number",
         [] (juce::ValueTree& root) { unsortedWave (root, 5.0); }, false,
         [] (const juce::ValueTree& root)
         {
             // The same repair as in the case before, from a stored number: the line holds 5
             // without quotes, where the text was quoted as it was spelt, "5.0".
             return juce::StringArray (
                 {"\"" + pointsPath (root) + "/2/y\" was outside its range and was set to 1 (it held 5)."});
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // An owner for each case, so that nothing a case loads can reach the next one.
        test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        c.mutate (tree);
        const auto bytes = test::storedBytesOf (tree, c.asXml);
        // runLoaders hands back its result directly, with errors, warnings and state, so the test
        // needs neither the callback of loadState nor the posted document that goes with it.
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_TRUE (result.m_errors.isEmpty()) << result.m_errors.joinIntoString ("|");
        // The expected lines are worked out after the mutation, from the tree that was stored.
        // Joined with line breaks, the two lists are equal if they hold the same lines in the same
        // order, and a failure prints them readably.
        EXPECT_EQ (result.m_warnings.joinIntoString ("\n"), c.warnings (tree).joinIntoString ("\n"));
    }
}

TEST (LoadRepairWarnings, ANumberNoWriterStoresIsHeldToItsRangeAlikeInBothForms)
{
    // The binary form holds a double (which the library converts undefinedly beyond the int range and when it
    // is not finite), the XML form its text; either loads, held to its setting's range, NaN to the default.
    // A warning writes a stored double as a number and quotes a stored text, even one that reads the same.
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        bool mix; // the Volume's mid band "mix" (0 to 1, default 1), else "midi/inChannel" (0 to 16, default
                  // 0)
        bool asXml;
        juce::var stored;
        const char* warning;
    };
    // The cases come in pairs, the same number as a double in the binary form and as text in XML,
    // and the repair must be the same for both: 2147483648 gives 1 for the mix and 16 for the
    // channel, minus infinity gives 0 for both, and NaN gives the default, which is 1 for the mix
    // and 0 for the channel. Only the quotes differ.
    const Case cases[] = {
        {true, false, 2147483648.0, "was outside its range and was set to 1 (it held 2147483648)."},
        {true, true, "2147483648", "was outside its range and was set to 1 (it held \"2147483648\")."},
        {true, false, 1.0e300, "was outside its range and was set to 1 (it held 1e+300)."},
        {true, true, "1e300", "was outside its range and was set to 1 (it held \"1e300\")."},
        {true, false, infinity, "was outside its range and was set to 1 (it held inf)."},
        {true, true, "inf", "was outside its range and was set to 1 (it held \"inf\")."},
        {true, false, -infinity, "was outside its range and was set to 0 (it held -inf)."},
        {true, true, "-inf", "was outside its range and was set to 0 (it held \"-inf\")."},
        {true, false, nan, "held no number and was set to 1 (it held NaN)."},
        {true, true, "nan", "held no number and was set to 1 (it held \"nan\")."},
        {false, false, 2147483648.0, "was outside its range and was set to 16 (it held 2147483648)."},
        {false, true, "2147483648", "was outside its range and was set to 16 (it held \"2147483648\")."},
        {false, false, -infinity, "was outside its range and was set to 0 (it held -inf)."},
        {false, true, "-inf", "was outside its range and was set to 0 (it held \"-inf\")."},
        {false, false, nan, "held no number and was set to 0 (it held NaN)."},
        {false, true, "nan", "held no number and was set to 0 (it held \"nan\")."},
        // Texts in the binary form, spelt as the reader spells a double it keeps as text.
        {true, false, "5", "was outside its range and was set to 1 (it held \"5\")."},
        {true, false, "1e+300", "was outside its range and was set to 1 (it held \"1e+300\")."},
        {true, false, "inf", "was outside its range and was set to 1 (it held \"inf\")."},
        {false, false, "2147483648", "was outside its range and was set to 16 (it held \"2147483648\")."},
        {false, false, "nan", "held no number and was set to 0 (it held \"nan\")."},
    };
    for (const auto& c : cases)
    {
        // Named by the expected warning, which names what was stored: the library's own text of a double
        // that is no number is undefined.
        SCOPED_TRACE (juce::String (c.mix ? "mix " : "inChannel ") + (c.asXml ? "as XML " : "as binary ") +
                      c.warning);
        // The value goes into a tree the program itself saved, so that one number is all that
        // differs from a sound document and the single expected line is the whole report.
        test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        (c.mix ? mix (tree) : channel (tree)).setProperty ("value", c.stored, nullptr);
        const auto bytes = test::storedBytesOf (tree, c.asXml);
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_TRUE (result.m_errors.isEmpty()) << result.m_errors.joinIntoString ("|");
        // The parentheses are needed: + binds more tightly than ?:, and without them the warning
        // would be added to the channel's path alone, so a case of the mix would expect nothing
        // but its path.
        EXPECT_EQ (result.m_warnings.joinIntoString ("\n"),
                   (c.mix ? "\"volume/bands/1/mix\" " : "\"midi/inChannel\" ") + juce::String (c.warning));
    }
}

TEST (LoadRepairWarnings, ANumberBeyondTheIntRangeIsNamedOnceWhereverTheRangeEnds)
{
    // A stored number beyond the int range saturates as it is read. Where the setting's range ends short of
    // that, the range check names it; where the range reaches the saturated end (a factory wave selection's
    // index), nothing is clamped, and the load still names it, once. A value stored as that very end is no
    // repair.
    const double infinity = std::numeric_limits<double>::infinity();
    // The index reaches up to the largest int, the channel only to 16, so the same stored number
    // takes two routes to its line. 1e300 is first read as 2147483647; for the channel the range
    // check then lowers it to 16, while for the index nothing is left to lower and the reading
    // itself has to report it.
    struct Case
    {
        bool index; // the first LFO's "selectedWaveButton/localIndex" (-1 up, for no group), else
                    // "midi/inChannel" (0 to 16)
        bool asXml;
        juce::var stored;
        const char* warning; // the whole report, "@" for the value's quoted path; empty for none
    };
    // The limits of the rule are in the table. 2147483647 stored as an int, a double or a text
    // gives no line, as it is the very value read. 2147483647.5 loses its fraction and is told as
    // another type, not also as out of range. A text is quoted with its white space, a tab as \t,
    // and cut after 32 characters, as the 40 nines show.
    const Case cases[] = {
        {true, false, infinity, "@ was outside its range and was set to 2147483647 (it held inf)."},
        {true, false, 1.0e300, "@ was outside its range and was set to 2147483647 (it held 1e+300)."},
        {true, false, 2147483648.0,
         "@ was outside its range and was set to 2147483647 (it held 2147483648)."},
        {true, false, -infinity, "@ was outside its range and was set to -1 (it held -inf)."},
        {true, false, -1.0e300, "@ was outside its range and was set to -1 (it held -1e+300)."},
        {true, true, "inf", "@ was outside its range and was set to 2147483647 (it held \"inf\")."},
        {true, true, "1e300", "@ was outside its range and was set to 2147483647 (it held \"1e300\")."},
        {true, false, "1e300", "@ was outside its range and was set to 2147483647 (it held \"1e300\")."},
        {true, false, juce::String::repeatedString ("9", 40),
         "@ was outside its range and was set to 2147483647 (it held \"9999999999999999999999999999999"
         "9\"... (40 characters))."},
        {true, true, "99999999999 ",
         "@ was outside its range and was set to 2147483647 (it held \"99999999999 \")."},
        {true, false, "\t99999999999",
         "@ was outside its range and was set to 2147483647 (it held \"\\t99999999999\")."},
        {true, false, "-99999999999\n",
         "@ was outside its range and was set to -1 (it held \"-99999999999\\n\")."},
        {true, false, " -2147483648",
         "@ was outside its range and was set to -1 (it held \" -2147483648\")."},
        {true, false, 2147483647, ""},
        {true, true, "2147483647", ""},
        {true, false, "2147483647", ""},
        {true, false, 2147483647.0, ""},
        {true, false, juce::int64 (9999999999),
         "@ was outside its range and was set to 2147483647 (it held 9999999999)."},
        // A fraction is named as read as another type, and only so.
        {true, false, 2147483647.5,
         "A value stored as another type was read as its setting's: @ held 2147483647.5, read as "
         "2147483647."},
        {false, false, infinity, "@ was outside its range and was set to 16 (it held inf)."},
        {false, false, 1.0e300, "@ was outside its range and was set to 16 (it held 1e+300)."},
        {false, false, -infinity, "@ was outside its range and was set to 0 (it held -inf)."},
        {false, false, -1.0e300, "@ was outside its range and was set to 0 (it held -1e+300)."},
        {false, true, "inf", "@ was outside its range and was set to 16 (it held \"inf\")."},
    };
    for (const auto& c : cases)
    {
        // The label takes twelve characters of the value, enough to tell the cases apart without
        // printing all forty nines.
        SCOPED_TRACE (juce::String (c.index ? "localIndex " : "inChannel ") +
                      (c.asXml ? "as XML " : "as binary ") + c.stored.toString().substring (0, 12));
        test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        // The handle is kept because it serves twice: to plant the value now and to give the path
        // for the expected line after the load. It has to stay in the tree until then, as pathOf()
        // climbs through its parents.
        auto element = c.index ? findMember (waveSelection (tree), "int", "localIndex") : channel (tree);
        ASSERT_TRUE (element.isValid());
        element.setProperty ("value", c.stored, nullptr);
        const auto bytes = test::storedBytesOf (tree, c.asXml);
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_TRUE (result.m_errors.isEmpty()) << result.m_errors.joinIntoString ("|");
        // A case without a warning has an empty text; replacing "@" in it changes nothing, and the
        // comparison then demands that the load reports nothing at all.
        const auto expected = juce::String (c.warning).replace ("@", "\"" + pathOf (element) + "\"");
        EXPECT_EQ (result.m_warnings.joinIntoString ("\n"), expected);
    }
}

TEST (LoadRepairWarnings, AKindOfRepairIsOneLineNamingTheFirstSettings)
{
    // Every float of the Volume module without its value: one line, naming eight and counting the rest.
    test::QuietBoundTransmitter owner;
    auto tree = owner.savedTree();
    int removed = 0;
    // A std::function, because the lambda calls itself and needs a name it can capture; it is
    // captured by reference, so it must not be called after this scope. Taking the node by value
    // costs little and still edits the document, since the copy is a handle on the same element.
    std::function<void (juce::ValueTree)> strip = [&] (juce::ValueTree node)
    {
        // The count goes up only where a value was really taken away. The test compares it with
        // the number in the warning, so a float that had no value to begin with must not be
        // counted here.
        if (node.hasType ("float") && node.hasProperty ("value"))
        {
            node.removeProperty ("value", nullptr);
            ++removed;
        }
        for (int i = 0; i < node.getNumChildren(); ++i)
            strip (node.getChild (i));
    };
    strip (findMember (tree, "VolumeState", "volume"));
    // Eight settings are named, so at least ten are needed for the ending "more settings" in the
    // plural: ten removed leave 10 - 8 = 2. It also makes sure the module was found and held
    // floats.
    ASSERT_GT (removed, 9);
    const auto bytes = test::storedBytesOf (tree, false);
    const auto result = owner.transmitter.runLoaders (
        test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
    ASSERT_TRUE (result.m_success);
    ASSERT_EQ (result.m_warnings.size(), 1) << result.m_warnings.joinIntoString ("\n");
    const auto& line = result.m_warnings[0];
    // The number at the head of the line counts all the settings, the named ones included; the one
    // at its end counts those left over. With 20 values removed the line would begin with 20 and
    // end with 12 more.
    EXPECT_TRUE (line.startsWith (juce::String (removed) +
                                  " settings had no value and keep their defaults: \"volume/"))
        << line;
    EXPECT_TRUE (line.endsWith (", and " + juce::String (removed - 8) + " more settings.")) << line;
}

namespace
{
    /** The wave's points replaced by `count` points within the period and the levels. */
    void fillWave (juce::ValueTree& points, int count)
    {
        // The points are made so that their number is the only thing to report. x rises by 16 and
        // is in order already, and the last one read, index 499, stands at 7984, within the period
        // of 8192. Points further on may lie beyond the period, as in a wave of 612, but they are
        // not read and so not repaired.
        points.removeAllChildren (nullptr);
        for (int i = 0; i < count; ++i)
        {
            juce::ValueTree point ("Point");
            point.appendChild (intNode ("x", i * 16), nullptr);
            juce::ValueTree level ("float");
            level.setProperty ("id", "y", nullptr).setProperty ("value", 0.5, nullptr);
            point.appendChild (level, nullptr);
            point.appendChild (intNode ("factor", 1), nullptr);
            points.appendChild (point, nullptr);
        }
    }

    void collectWaves (const juce::ValueTree& tree, std::vector<juce::ValueTree>& waves)
    {
        // Goes through the tree depth first, so the waves come in the order of the document, which
        // is the order in which a report names them. It does not go into a list of points once
        // found. The vector holds handles, so filling waves[i] later changes the tree they were
        // collected from.
        for (int i = 0; i < tree.getNumChildren(); ++i)
        {
            const auto child = tree.getChild (i);
            if (child.hasType ("enumeration") && child["id"].toString() == "points")
                waves.push_back (child);
            else
                collectWaves (child, waves);
        }
    }
} // namespace

TEST (LoadRepairWarnings, AWaveOfMorePointsThanAWaveHoldsIsNamed)
{
    struct Case
    {
        int points;
        bool asXml;
        bool cut;
    };
    // 500 points are what a wave holds and give no line; 501, one more, is the first number that
    // is cut. Both forms are tried for each number, and the line must not differ between them.
    const Case cases[] = {{500, false, false}, {500, true, false}, {501, false, true},
                          {501, true, true},   {612, false, true}, {612, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.points) + (c.asXml ? " points as XML" : " points as binary"));
        test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        auto points = findMember (findMember (tree, "VolumeState", "volume"), "enumeration", "points");
        ASSERT_TRUE (points.isValid());
        fillWave (points, c.points);
        const auto bytes = test::storedBytesOf (tree, c.asXml);
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_TRUE (result.m_errors.isEmpty()) << result.m_errors.joinIntoString ("|");
        // The warning names the wave, not its list of points, so the last part of the path is
        // dropped: ".../wave/points" becomes ".../wave".
        const auto wave = pointsPath (tree).upToLastOccurrenceOf ("/points", false, false);
        EXPECT_EQ (result.m_warnings.joinIntoString ("\n"),
                   c.cut ? "A wave held more entries than a wave holds points, and only the first 500 were "
                           "read: \"" +
                               wave + "\" (" + juce::String (c.points) + " entries)."
                         : juce::String());
    }
}

TEST (LoadRepairWarnings, WavesOfTooManyPointsAreOneLineNamingTheFirst)
{
    test::QuietBoundTransmitter owner;
    auto tree = owner.savedTree();
    std::vector<juce::ValueTree> waves;
    collectWaves (tree, waves);
    // The loop below indexes the first ten waves, so a document with fewer has to stop the test
    // here. Ten is also the least that leaves two past the eight that are named.
    ASSERT_GE (waves.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        fillWave (waves[i], 501);
    const auto bytes = test::storedBytesOf (tree, false);
    const auto result = owner.transmitter.runLoaders (
        test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
    ASSERT_EQ (result.m_warnings.size(), 1) << result.m_warnings.joinIntoString ("\n");
    const auto& line = result.m_warnings[0];
    EXPECT_TRUE (line.startsWith (
        "10 waves held more entries than a wave holds points, and only the first 500 of each were read: \""))
        << line;
    // Each named wave has its path in quotes, so eight names make 16 quote characters. Taking them
    // all out and comparing the lengths counts the names without fixing where each wave stands in
    // the document.
    EXPECT_EQ (line.removeCharacters ("\"").length() + 16, line.length()) << line;
    EXPECT_TRUE (line.endsWith ("\" (501 entries), and 2 more waves.")) << line;
}

TEST (LoadRepairWarnings, AFloatStoredAsUtf16TextIsNamedAsStored)
{
    test::QuietBoundTransmitter owner;
    auto tree = owner.savedTree();
    // A placeholder of six characters reserves the room in the stored bytes. A text with zero
    // bytes in it cannot be planted through the tree, since a juce::String ends at its first zero,
    // so the bytes are put in after storing.
    mix (tree).setProperty ("value", "QQQQQQ", nullptr);
    // "0.5" in UTF-16: each character followed by a zero byte; the writer's own zero ends it.
    const auto bytes = withBytesReplaced (test::storedBytesOf (tree, false), "QQQQQQ",
                                          "0\0.\0"
                                          "5\0",
                                          6);
    const auto result = owner.transmitter.runLoaders (
        test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
    // The reader takes the text up to its first zero, "0", which is a number within the range of
    // the mix. So there is one line, on the text, and none on the value. The quote shows the six
    // stored bytes, each zero as \x00, and not the writer's zero after them.
    EXPECT_EQ (
        result.m_warnings,
        juce::StringArray (
            "A text held a zero byte and was read up to it: \"volume/bands/1/mix\" (\"0\\x00.\\x005\\x00\" "
            "as \"0\")."));
}

TEST (LoadRepairWarnings, TheBytesAfterAZeroAreQuotedAsStoredWhateverTheyHold)
{
    // What follows the zero was never read as text: bytes that are no UTF-8 are quoted byte by byte. The zero
    // counts as one character of the quote, which is cut after 32 of them.
    struct Case
    {
        // The bytes are held in a std::string, which keeps its length apart from its content: a
        // plain character pointer would end at the zero each case is about.
        const char* name;
        std::string bytes;
        std::string quoted;
    };
    // The length 2 takes in the literal's own terminator, so the result is the character 0 and a
    // zero byte, followed by the rest.
    const auto zeroThen = [] (const std::string& rest) { return std::string ("0", 2) + rest; };
    const std::string letters (31, 'a');
    // The lengths are counted with the zero: "0", the zero and 29 letters are 31 characters, with
    // 30 letters 32, both quoted whole. With 31 letters there are 33, so the quote stops after 30
    // letters and gives the full count. A valid three-byte character is quoted as itself, while a
    // lead byte without its followers appears as \xc3 or \xf0. The "\xc3" literal is split from
    // "abc", whose letters would otherwise be read as more hex digits.
    const Case cases[] = {
        {"a lead byte followed by letters",
         zeroThen ("\xc3"
                   "abc"),
         "\"0\\x00\\xc3abc\""},
        {"a lead byte at the end", zeroThen ("abc\xf0"), "\"0\\x00abc\\xf0\""},
        {"a whole character", zeroThen ("\xe2\x82\xacx"), "\"0\\x00\xe2\x82\xacx\""},
        {"31 characters, whole", zeroThen (letters.substr (0, 29)),
         "\"0\\x00" + letters.substr (0, 29) + "\""},
        {"32 characters, whole", zeroThen (letters.substr (0, 30)),
         "\"0\\x00" + letters.substr (0, 30) + "\""},
        {"33 characters, cut", zeroThen (letters),
         "\"0\\x00" + letters.substr (0, 30) + "\"... (33 characters)"},
        {"33 characters ending in a byte that is no UTF-8, cut", zeroThen (letters.substr (0, 30) + "\xf0"),
         "\"0\\x00" + letters.substr (0, 30) + "\"... (33 characters)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        // A placeholder as long as the case's bytes, so that the swap keeps the stored size. It is
        // made of one repeated letter that the search has to find first at this setting.
        const std::string marker (c.bytes.size(), 'Q');
        mix (tree).setProperty ("value", juce::String (marker), nullptr);
        const auto bytes = withBytesReplaced (test::storedBytesOf (tree, false), marker.c_str(),
                                              c.bytes.data(), c.bytes.size());
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (result.m_warnings.joinIntoString ("\n"),
                   "A text held a zero byte and was read up to it: \"volume/bands/1/mix\" (" +
                       juce::String::fromUTF8 (c.quoted.c_str()) + " as \"0\").");
    }
}

namespace
{
    /** A compressed int as the library's tree writer stores counts. */
    void appendCount (juce::MemoryOutputStream& out, int count)
    {
        out.writeCompressedInt (count);
    }

    // One document described twice. The body writes the same content to both streams, from the
    // root's number of children onwards; the test has written the root's name and its empty
    // property list by then and closes the XML root afterwards.
    struct Shape
    {
        const char* what;
        ReaderLimit limit;
        /** The status's catalogue key: each limit is told in words of its own. */
        const char* status;
        std::function<void (juce::MemoryOutputStream& binary, std::string& xml)> body;
    };

    /** An element "a" with no properties and the given children, in both forms. */
    void leaves (juce::MemoryOutputStream& binary, std::string& xml, int count)
    {
        // In the binary form a number of children comes before the children, so this call
        // completes an element whose name and properties the caller has just written. Each leaf
        // then is the name "a" with its zero, 2 bytes, and a zero count each for properties and
        // children. In XML the caller writes the parent's tags itself.
        appendCount (binary, count);
        for (int i = 0; i < count; ++i)
        {
            binary.write ("a", 2);
            appendCount (binary, 0);
            appendCount (binary, 0);
            xml += "<a/>";
        }
    }
} // namespace

TEST (LoadRepairWarnings, ALimitIsNamedAlikeInTheBinaryAndTheXmlForm)
{
    // Each shape passes one limit while staying within those that are checked before it, since a
    // load stops with a single error and the wrong one would hide the limit meant.
    const Shape shapes[] = {
        {"4097 children of an element below the root", ReaderLimit::children,
         LoadReport::loadPresetFailedTooManyEntries,
         [] (juce::MemoryOutputStream& binary, std::string& xml)
         {
             // One child of the root, "b", with no properties, which then holds the 4097 leaves.
             // The same number directly below the root, in the next shape, is told as another
             // limit with another status.
             appendCount (binary, 1);
             binary.write ("b", 2);
             appendCount (binary, 0);
             xml += "<b>";
             leaves (binary, xml, 4097);
             xml += "</b>";
         }},
        // The root's children are elements, settings or not: so many are more than any preset holds, and
        // the root is what holds them.
        {"4097 children of the root", ReaderLimit::rootChildren, LoadReport::loadPresetFailedTooManyElements,
         [] (juce::MemoryOutputStream& binary, std::string& xml) { leaves (binary, xml, 4097); }},
        {"70 properties", ReaderLimit::properties, LoadReport::loadPresetFailedTooManyValues,
         [] (juce::MemoryOutputStream& binary, std::string& xml)
         {
             // The order is that of the binary form: name, number of properties, the properties,
             // number of children. The names are ASCII, so length() + 1 is the bytes of the name
             // with its zero. The value is a typed int here and the text "1" in XML.
             appendCount (binary, 1);
             binary.write ("a", 2);
             appendCount (binary, 70);
             xml += "<a";
             for (int p = 0; p < 70; ++p)
             {
                 const auto name = "p" + juce::String (p);
                 binary.write (name.toRawUTF8(), name.length() + 1);
                 juce::var (1).writeToStream (binary);
                 xml += " " + name.toStdString() + "=\"1\"";
             }
             appendCount (binary, 0);
             xml += "/>";
         }},
        {"depth 130", ReaderLimit::depth, LoadReport::loadPresetFailedNestedTooDeeply,
         [] (juce::MemoryOutputStream& binary, std::string& xml)
         {
             // Each round announces one child and begins it, so the elements nest instead of
             // standing side by side. The innermost still needs its number of children, the zero
             // after the loop, or the data would end inside it. XML needs the 130 closing tags
             // instead.
             for (int d = 0; d < 130; ++d)
             {
                 appendCount (binary, 1);
                 binary.write ("a", 2);
                 appendCount (binary, 0);
                 xml += "<a>";
             }
             appendCount (binary, 0);
             for (int d = 0; d < 130; ++d)
                 xml += "</a>";
         }},
        {"1.2 million items", ReaderLimit::items, LoadReport::loadPresetFailedTooManyElements,
         [] (juce::MemoryOutputStream& binary, std::string& xml)
         {
             // 300 elements of 4000 leaves each make 1,200,000 leaves, and with the 300 parents
             // 1,200,300 elements. No single element holds as many as the 4097 children of the
             // first shapes, so the total is what is refused.
             appendCount (binary, 300);
             for (int i = 0; i < 300; ++i)
             {
                 binary.write ("b", 2);
                 appendCount (binary, 0);
                 xml += "<b>";
                 leaves (binary, xml, 4000);
                 xml += "</b>";
             }
         }},
    };
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (shape.what);
        juce::MemoryOutputStream binary;
        // Twelve bytes are the eleven letters of the name and its zero. The zero count that
        // follows says the root has no properties, so the next thing written must be its number of
        // children, with which each body begins.
        binary.write ("PluginState", 12);
        appendCount (binary, 0);
        std::string xml ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PluginState version=\"71\">");
        shape.body (binary, xml);
        xml += "</PluginState>\r\n";

        test::QuietBoundTransmitter owner;
        const auto fromBinary = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (binary.getData(), binary.getDataSize()));
        const auto fromXml =
            owner.transmitter.runLoaders (test::QuietBoundTransmitter::request (xml.data(), xml.size()));
        EXPECT_FALSE (fromBinary.m_success);
        // The binary result is held to the described limit and the XML result to the binary one,
        // so between them all the texts are fixed. An error that is right in one form and differs
        // in the other fails the second check.
        EXPECT_EQ (fromBinary.m_errors, juce::StringArray (StateContainer::describeLimit (shape.limit)));
        EXPECT_EQ (fromBinary.m_errors, fromXml.m_errors);
        EXPECT_EQ (fromBinary.m_message, fromXml.m_message);
        EXPECT_EQ (fromBinary.m_message, shape.status);
    }
}

// The limits only XML text can pass have a status each as well.
TEST (LoadRepairWarnings, CharacterReferencesPastTheLimitsAreToldAsSuch)
{
    // Of a form that no writer writes: those are what the limits count.
    const auto references = [] (int count)
    {
        // Each reference is six characters of XML that stand for one, so the text grows with the
        // number of references and not with what it says once read.
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "&#x26;";
        return text;
    };
    const auto each = StateContainer::maxReferencesPerText;
    std::string many;
    // Each text holds exactly as many references as one text may, so that limit is not passed; the
    // document's is, because the loop runs once more than the division gives. With made-up limits
    // of 4 and 10: 10 / 4 is 2, t runs from 0 to 2, and three texts hold 12.
    for (int t = 0; t <= StateContainer::maxReferencesPerDocument / each; ++t)
        many += "<a v=\"" + references (each) + "\"/>";
    const std::pair<std::string, const char*> cases[] = {
        {"<a v=\"" + references (each + 1) + "\"/>", LoadReport::loadPresetFailedTooManyReferencesInText},
        {many, LoadReport::loadPresetFailedTooManyReferences},
    };
    for (const auto& [body, status] : cases)
    {
        SCOPED_TRACE (status);
        const auto xml = "<PluginState version=\"71\">" + body + "</PluginState>";
        test::QuietBoundTransmitter owner;
        const auto result =
            owner.transmitter.runLoaders (test::QuietBoundTransmitter::request (xml.data(), xml.size()));
        EXPECT_FALSE (result.m_success);
        EXPECT_EQ (result.m_message, status);
    }
}

TEST (LoadRepairWarnings, RefusedDataSaysWhatIsWrongWithIt)
{
    test::QuietBoundTransmitter owner;
    // The same document is saved in both forms: the binary one is cut, packed and repacked below,
    // the XML one is turned into UTF-16.
    juce::MemoryBlock saved;
    {
        PluginStateTransmitter::SaveRequest save (saved);
        save.m_format = PluginStateTransmitter::Format::Binary;
        owner.transmitter.saveState (save);
    }
    juce::MemoryBlock xml;
    {
        PluginStateTransmitter::SaveRequest save (xml);
        save.m_format = PluginStateTransmitter::Format::Xml;
        owner.transmitter.saveState (save);
    }
    const auto text =
        juce::String::fromUTF8 (static_cast<const char*> (xml.getData()), static_cast<int> (xml.getSize()));
    // The bytes ff fe are the mark of little-endian UTF-16, the order in which writeShort stores
    // its two bytes. One short is written for each character, which suits text of characters below
    // U+10000.
    juce::MemoryOutputStream utf16;
    utf16.writeByte (static_cast<char> (0xff));
    utf16.writeByte (static_cast<char> (0xfe));
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        utf16.writeShort (static_cast<short> (p.getAndAdvance()));

    // A zlib stream of the saved document, packed once more into a container.
    juce::MemoryBlock once, packedTwice;
    // The first container is needed for its zlib stream, which begins after six bytes. Packing
    // that stream again gives a container that opens properly and holds packed data where a
    // document should be.
    StateContainer::appendZip (saved.getData(), saved.getSize(), once);
    StateContainer::appendZip (static_cast<const char*> (once.getData()) + 6, once.getSize() - 6,
                               packedTwice);
    juce::MemoryOutputStream gzip;
    {
        // 15 is zlib's largest window and the added 16 asks for a gzip header in place of zlib's
        // own. The packer has a scope of its own because the rest of the data is written out when
        // it is destroyed; read before that, the stream would be incomplete.
        juce::GZIPCompressorOutputStream packer (gzip, 6, 15 + 16);
        packer.write (saved.getData(), saved.getSize());
    }
    // A root without properties that claims 5000 children, with nothing after the claim. An entry
    // takes at least a byte, so the number can be refused from the size of the data, before any
    // child is read.
    juce::MemoryOutputStream pastItsData;
    pastItsData.write ("PluginState", 12);
    pastItsData.writeCompressedInt (0);
    pastItsData.writeCompressedInt (5000);

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        juce::String error;
        LoadRefusal refusal;
    };
    // In the first case the size 13 is given because the name's zero would otherwise end the
    // literal. After the twelve bytes of the name comes a 1, which in the library's packed form
    // says that the count takes one more byte; the data ends there. Damage to a preset and data
    // that is no preset are refused under different kinds, which the last member checks.
    const Case cases[] = {
        {"a document cut after its type name and counts", juce::MemoryBlock ("PluginState\0\x01", 13),
         "The document's data is cut short: it ends inside the element \"PluginState\".",
         LoadRefusal::damaged},
        {"a count past the data", pastItsData.getMemoryBlock(),
         "The document's data is damaged: a count inside the element \"PluginState\" claims 5000 entries, "
         "more "
         "than the 0 bytes after it can hold.",
         LoadRefusal::damaged},
        {"UTF-16 text", utf16.getMemoryBlock(),
         "The data is text in UTF-16, and presets are stored as UTF-8 text.", LoadRefusal::notAPreset},
        {"a gzip file", gzip.getMemoryBlock(),
         "The data is packed with gzip, and presets are not stored that way.", LoadRefusal::notAPreset},
        {"a packed container packed once more", packedTwice, LoadReport::packedAgain(),
         LoadRefusal::notAPreset},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (c.bytes.getData(), c.bytes.getSize()));
        EXPECT_FALSE (result.m_success);
        EXPECT_EQ (result.m_errors, juce::StringArray (c.error)) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (result.m_refusal, c.refusal);
    }

    // A truncated saved document names the element it ends in.
    const auto cut = owner.transmitter.runLoaders (
        test::QuietBoundTransmitter::request (saved.getData(), saved.getSize() / 2));
    // Where half of the saved document ends depends on its size, so the element's name cannot be
    // written down here and the start of the line is compared. The number of errors is asserted
    // first, because the next check reads the first one.
    ASSERT_EQ (cut.m_errors.size(), 1);
    EXPECT_TRUE (
        cut.m_errors[0].startsWith ("The document's data is cut short: it ends inside the element \""))
        << cut.m_errors[0];
}

namespace
{
    /** The bound document, with one setting changed, saved as XML text. */
    std::string savedXml (test::QuietBoundTransmitter& owner)
    {
        // A value other than the default of 1, so that a load that skipped the setting would show.
        // 0.25 is exact in binary and in its decimal text, so the tests can compare it for
        // equality.
        owner.bound.volume.getBand (1)->mix.setValue (0.25f);
        juce::MemoryBlock xml;
        PluginStateTransmitter::SaveRequest save (xml);
        save.m_format = PluginStateTransmitter::Format::Xml;
        owner.transmitter.saveState (save);
        return xml.toString().toStdString();
    }

    std::string replacedOnce (std::string text, const std::string& from, const std::string& to)
    {
        // The first match is replaced and others are left alone. Without a match the failure is
        // recorded, naming the text sought, and the input comes back unchanged, so the caller
        // tests the wrong text but does not read past its end.
        const auto at = text.find (from);
        EXPECT_NE (at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace (at, from.size(), to);
    }
} // namespace

// An XML preset as an editor or a person writes it loads as the saved one does: what comes before its root
// element, and white space of any kind between its tag's name and attributes, is no part of it.
TEST (LoadRepairWarnings, AnXmlPresetAsPeopleWriteItLoads)
{
    test::QuietBoundTransmitter owner;
    const auto xml = savedXml (owner);
    // The blank in the search makes sure the name is complete and an attribute follows. What
    // stands from there on, the body, is the preset without the declaration the writer puts before
    // it.
    const auto root = xml.find ("<PluginState ");
    ASSERT_NE (root, std::string::npos);
    const auto body = xml.substr (root);
    const std::string mark = "\xef\xbb\xbf";
    const std::string longDeclaration =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"" + std::string (200, ' ') + "?>\n";
    // Each text puts the same preset behind another opening, or other white space inside the
    // root's tag, and none may add a warning. A plain save comes first: if that case fails too,
    // the fault is not in the opening.
    const std::pair<const char*, std::string> texts[] = {
        {"as saved", xml},
        {"behind a byte-order mark", mark + xml},
        {"behind two byte-order marks", mark + mark + xml},
        {"a line break after the root's name", replacedOnce (xml, "<PluginState ", "<PluginState\n  ")},
        {"a tab after the root's name", replacedOnce (xml, "<PluginState ", "<PluginState\t")},
        {"a longer declaration", longDeclaration + body},
        {"a comment before the root", replacedOnce (xml, "<PluginState ", "<!-- my bass -->\n<PluginState ")},
        {"blank lines before the root", std::string (300, '\n') + xml},
        {"a processing instruction before the root",
         replacedOnce (xml, "<PluginState ", "<?editor saved?>\r\n<PluginState ")},
        {"no declaration", body},
    };
    for (const auto& [what, text] : texts)
    {
        SCOPED_TRACE (what);
        const auto result =
            owner.transmitter.runLoaders (test::QuietBoundTransmitter::request (text.data(), text.size()));
        EXPECT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        // The state is read below, so a refused text goes on to the next case here. The failure is
        // recorded already, and the remaining texts still run.
        if (!result.m_success)
            continue;
        EXPECT_TRUE (result.m_errors.isEmpty());
        EXPECT_TRUE (result.m_warnings.isEmpty()) << result.m_warnings.joinIntoString ("\n");
        EXPECT_EQ (result.m_state->volume.getBand (1)->mix.m_value, 0.25f);
    }
}

// XML text that is no preset, or a preset whose text does not read, is refused with what was found.
TEST (LoadRepairWarnings, XmlThatDoesNotLoadIsRefusedWithWhatWasFound)
{
    test::QuietBoundTransmitter owner;
    const auto xml = savedXml (owner);
    // The preset from its root tag on, to be placed behind each faulty opening. Where a case
    // refuses text that ends in this sound body, what stands before the body is the reason.
    const auto body = xml.substr (xml.find ("<PluginState "));
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    struct Case
    {
        const char* what;
        std::string text;
        juce::String error;
        LoadRefusal refusal;
    };
    // Lines and columns count from 1, and a text that is cut short is placed one past its last
    // character. <PluginState version="71" name="a&am has 36 characters, so it ends at column 37.
    // In the case of the unended reference, the & is the 34th character of its line and is named
    // itself, with what follows it.
    const Case cases[] = {
        {"another root element", declaration + "<plist version=\"1.0\"><dict/></plist>\n",
         "The data is XML text whose root element is \"plist\", and a preset's is \"PluginState\".",
         LoadRefusal::notAPreset},
        {"a document type declaration",
         declaration + "<!DOCTYPE PluginState>\n" + xml.substr (xml.find ("<PluginState ")),
         "The data is XML text with a document type declaration, which no preset holds.",
         LoadRefusal::notAPreset},
        {"a comment that does not end", declaration + "<!-- <PluginState version=\"71\"/>",
         "The data is XML text whose comment at line 2, column 1, before its root element, does not end.",
         LoadRefusal::notAPreset},
        {"a comment that does not end, in more than the bound's bytes",
         declaration + "<!-- " + std::string (XmlProlog::maxBytes, 'x') + body,
         "The data is XML text whose comment at line 2, column 1, before its root element, does not end.",
         LoadRefusal::notAPreset},
        {"a processing instruction that does not end, in more than the bound's bytes",
         declaration + "<?editor " + std::string (XmlProlog::maxBytes, 'x') + body,
         "The data is XML text whose processing instruction at line 2, column 1, before its root element, "
         "does not end.",
         LoadRefusal::notAPreset},
        {"a declaration that does not end", "<?xml version=\"1.0\"\n" + body,
         "The data is XML text whose processing instruction at line 1, column 1, before its root element, "
         "does not end.",
         LoadRefusal::notAPreset},
        {"a comment's opener and '>'", declaration + "<!-->\n" + body,
         "The data is XML text whose comment at line 2, column 1, before its root element, does not end.",
         LoadRefusal::notAPreset},
        {"a comment's opener, '-' and '>'", declaration + "<!--->\n" + body,
         "The data is XML text whose comment at line 2, column 1, before its root element, does not end.",
         LoadRefusal::notAPreset},
        {"a comment that does not end after one that does", declaration + "<!-- a -->\r\n\t<!-- b" + body,
         "The data is XML text whose comment at line 3, column 2, before its root element, does not end.",
         LoadRefusal::notAPreset},
        {"a comment that ends at the bound's last byte, the file's last",
         [&]
         {
             // The filler brings the text to exactly the bound. The declaration has 39 bytes and
             // the comment's opener with its blank 5, so 65536 - 44 - 3 = 65489 letters leave room
             // for the three of the end mark. The comment thus ends within the bound, and what is
             // reported is the missing root, not an open comment.
             auto text = declaration + "<!-- ";
             text += std::string (XmlProlog::maxBytes - text.size() - 3, 'x') + "-->";
             return text;
         }(),
         "The data is XML text without a root element.", LoadRefusal::notAPreset},
        {"a root element whose name begins with a letter and \"DOCTYPE\"",
         declaration + "<ADOCTYPE version=\"71\"/>\n",
         "The data is XML text whose root element is \"ADOCTYPE\", and a preset's is \"PluginState\".",
         LoadRefusal::notAPreset},
        {"a root element whose name begins with a letter and \"Doctype\"",
         declaration + "<ADoctypeList version=\"71\"/>\n",
         "The data is XML text whose root element is \"ADoctypeList\", and a preset's is \"PluginState\".",
         LoadRefusal::notAPreset},
        {"a preset cut right after the '/' of a self-closing tag",
         declaration + "<PluginState version=\"71\">\n  <x/",
         "The document's XML text is cut short: it ends at line 3, column 6, before its root element is "
         "closed.",
         LoadRefusal::damaged},
        {"a preset cut inside a reference", declaration + "<PluginState version=\"71\" name=\"a&am",
         "The document's XML text is cut short: it ends at line 2, column 37, before its root element is "
         "closed.",
         LoadRefusal::damaged},
        {"a preset cut inside a numeric reference", declaration + "<PluginState version=\"71\" name=\"&#x4",
         "The document's XML text is cut short: it ends at line 2, column 37, before its root element is "
         "closed.",
         LoadRefusal::damaged},
        {"a preset cut inside a close tag's name", declaration + "<PluginState version=\"71\">\n</PluginSt",
         "The document's XML text is cut short: it ends at line 3, column 11, before its root element is "
         "closed.",
         LoadRefusal::damaged},
        {"a reference that does not end before a quote",
         declaration + "<PluginState version=\"71\" name=\"a&am\"/>\n",
         "The document's XML text is damaged at line 2, column 34, where it holds \"&am\\\"/>\".",
         LoadRefusal::damaged},
        {"a document type declaration in lower case", declaration + "<!doctype PluginState>\n" + body,
         "The data is XML text with a document type declaration, which no preset holds.",
         LoadRefusal::notAPreset},
        {"a CDATA section before the root", declaration + "<![CDATA[my bass]]>\n" + body,
         "The data is XML text that holds \"<![CDATA[my bass]]>\" at line 2, column 1, before its root "
         "element, "
         "where XML text holds only comments and processing instructions.",
         LoadRefusal::notAPreset},
        {"text before the root", declaration + "<!-- a -->\r\n  my bass\r\n" + body,
         "The data is XML text that holds \"my bass\" at line 3, column 3, before its root element, where "
         "XML "
         "text holds only comments and processing instructions.",
         LoadRefusal::notAPreset},
        {"a declaration alone", declaration, "The data is XML text without a root element.",
         LoadRefusal::notAPreset},
        {"a root element beyond the bound", std::string (XmlProlog::maxBytes, '\n') + xml,
         "The data holds no XML root element within its first 65536 bytes.", LoadRefusal::notAPreset},
        {"an attribute without its quotes",
         declaration + "<PluginState version=\"71\">\n  <bad value=1/>\n</PluginState>\n",
         "The document's XML text is damaged at line 3, column 14, where it holds \"1/>\".",
         LoadRefusal::damaged},
        {"a preset cut short", xml.substr (0, xml.size() / 2), {}, LoadRefusal::damaged},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (c.text.data(), c.text.size()));
        EXPECT_FALSE (result.m_success);
        ASSERT_EQ (result.m_errors.size(), 1) << result.m_errors.joinIntoString ("|");
        // The case without an expected text is the preset cut in half: its line and column depend
        // on how long the saved text is, so the start of the sentence is compared.
        if (c.error.isNotEmpty())
            EXPECT_EQ (result.m_errors[0], c.error);
        else
            EXPECT_TRUE (
                result.m_errors[0].startsWith ("The document's XML text is cut short: it ends at line "))
                << result.m_errors[0];
        EXPECT_EQ (result.m_refusal, c.refusal);
    }
}

// Data of no kind is quoted from its first byte, whatever the bytes are, cut as every quote is cut.
TEST (LoadRepairWarnings, DataOfNoKindIsQuotedFromItsFirstByte)
{
    // Builds the expected quote from one piece. A byte outside ASCII is written as four
    // characters, so \x80 repeated 32 times stands for 32 bytes of data but is 128 characters
    // long.
    const auto repeated = [] (const char* text, int times)
    {
        juce::String all;
        for (int i = 0; i < times; ++i)
            all << text;
        return all;
    };
    struct Case
    {
        const char* what;
        std::string bytes;
        juce::String error;
    };
    // The quote is cut after 32 characters of the data, not of the quote. In the second case these
    // are the 20 letters and the first 12 of the 44 bytes after them. The number in brackets is
    // the length of the data, 64, as each stray byte counts as one character.
    const Case cases[] = {
        {"continuation bytes alone", std::string (64, '\x80'),
         "The data (64 bytes) is of no kind a preset is stored in: it begins \"" + repeated ("\\x80", 32) +
             "\"... (64 characters)."},
        {"letters, then continuation bytes", std::string (20, 'a') + std::string (44, '\xbf'),
         "The data (64 bytes) is of no kind a preset is stored in: it begins \"" + repeated ("a", 20) +
             repeated ("\\xbf", 12) + "\"... (64 characters)."},
    };
    // (The host's loader takes data that begins with a byte past ASCII for a legacy chunk: the line is the
    // one a program file of no kind gets.)
    for (const auto& c : cases)
        EXPECT_EQ (StateContainer::describeUnknownData (c.bytes.data(), static_cast<int> (c.bytes.size()),
                                                        "PluginState"),
                   c.error)
            << c.what;
}

// A preset's root tag damaged right after its name is a preset's damage, named where it stands: the name is
// the preset's.
TEST (LoadRepairWarnings, ARootTagDamagedAfterItsNameIsNamedWhereItIs)
{
    test::QuietBoundTransmitter owner;
    // Each byte is paired with the way a quote shows it: a quotation mark gets a backslash, and
    // control characters are written as hex. Vertical tab and form feed are among them because XML
    // does not count them as white space, so they cannot part the name from the attribute.
    const std::pair<char, const char*> damage[] = {
        {'=', "="}, {'"', "\\\""}, {'\v', "\\x0b"}, {'\f', "\\x0c"}, {'\x01', "\\x01"}};
    for (const auto& [byte, shown] : damage)
    {
        SCOPED_TRACE (shown);
        const auto text =
            "<?xml version=\"1.0\"?>\n<PluginState" + std::string (1, byte) + "version=\"71\"/>\n";
        const auto result =
            owner.transmitter.runLoaders (test::QuietBoundTransmitter::request (text.data(), text.size()));
        EXPECT_FALSE (result.m_success);
        EXPECT_EQ (
            result.m_errors,
            juce::StringArray ("The document's XML text is damaged at line 2, column 13, where it holds \"" +
                               juce::String (shown) + "version=\\\"71\\\"/>\"."));
        EXPECT_EQ (result.m_refusal, LoadRefusal::damaged);
    }
}

// Where XML text is damaged is said as an editor shows it: a line ends at LF, CR or CR LF, a byte-order mark
// is no column, and a close tag of another element is named at its name.
TEST (LoadRepairWarnings, DamageIsNamedAtTheLineAndColumnAnEditorShows)
{
    test::QuietBoundTransmitter owner;
    const auto damaged = [] (const char* lineEnd)
    {
        return "<?xml version=\"1.0\"?>" + std::string (lineEnd) + "<PluginState version=\"71\">" + lineEnd +
               "  <bad value=1/>" + lineEnd + "</PluginState>" + lineEnd;
    };
    const std::pair<std::string, const char*> cases[] = {
        {damaged ("\n"), "line 3, column 14, where it holds \"1/>\""},
        {damaged ("\r"), "line 3, column 14, where it holds \"1/>\""},
        {damaged ("\r\n"), "line 3, column 14, where it holds \"1/>\""},
        {damaged ("\n\r"), "line 5, column 14, where it holds \"1/>\""},
        {"\xef\xbb\xbf<PluginState version=\"71\"><bad value=1/></PluginState>",
         "line 1, column 38, where it holds \"1/></PluginState>\""},
        {"\xef\xbb\xbf\xef\xbb\xbf\n<PluginState version=\"71\">\n  <a>\n  </b>\n</PluginState>\n",
         "line 4, column 5, where it holds \"b>\""},
    };
    for (const auto& [text, where] : cases)
    {
        SCOPED_TRACE (where);
        const auto result =
            owner.transmitter.runLoaders (test::QuietBoundTransmitter::request (text.data(), text.size()));
        EXPECT_FALSE (result.m_success);
        // The position and the quoted text are checked together with the sentence around them, and
        // as the one error of the load.
        EXPECT_EQ (result.m_errors,
                   juce::StringArray ("The document's XML text is damaged at " + juce::String (where) + "."));
    }
}
} // namespace wr
