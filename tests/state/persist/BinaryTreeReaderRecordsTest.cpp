#include "state/codec/FlatTree.h"
#include "tests/state/persist/TreeBytes.h"
#include "state/persist/BinaryTreeReader.h"
#include "state/persist/StateContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace wr
{
namespace
{
    using test::bytesOf;

    juce::ValueTree valueElement (const char* type, const char* id, const juce::var& value)
    {
        juce::ValueTree element (type);
        element.setProperty ("id", id, nullptr);
        element.setProperty ("value", value, nullptr);
        return element;
    }

    /** A point as the document writes it: a record of three value elements. */
    juce::ValueTree point (int x, double y, int factor)
    {
        juce::ValueTree record ("Point");
        record.appendChild (valueElement ("int", "x", x), nullptr);
        record.appendChild (valueElement ("float", "y", y), nullptr);
        record.appendChild (valueElement ("int", "factor", factor), nullptr);
        return record;
    }

    /** A list of points, the one at `odd` changed by `change`, inside a root. */
    juce::ValueTree listWith (int count, int odd, const std::function<void (juce::ValueTree&)>& change)
    {
        juce::ValueTree root ("Root");
        root.setProperty ("version", "71", nullptr);
        juce::ValueTree list ("points");
        for (int i = 0; i < count; ++i)
        {
            auto record = point (i * 16, 0.5 - i * 0.01, i % 4);
            if (i == odd)
                change (record);
            list.appendChild (record, nullptr);
        }
        root.appendChild (list, nullptr);
        root.appendChild (valueElement ("int", "after", 7), nullptr);
        return root;
    }

    int itemsOf (const juce::ValueTree& tree)
    {
        int items = 1 + tree.getNumProperties();
        for (const auto& child : tree)
            items += itemsOf (child);
        return items;
    }
} // namespace

// Long lists of records of one shape are read from the shape of the one before; any record that differs from
// it outside its numbers (names, kinds, texts, truth values, counts) must still read exactly as written.
TEST (BinaryTreeReaderRecords, EveryRecordOfAListReadsAsWritten)
{
    const std::pair<const char*, std::function<void (juce::ValueTree&)>> changes[] = {
        {"nothing", [] (juce::ValueTree&) {}},
        {"another member name", [] (juce::ValueTree& r) { r.getChild (1).setProperty ("id", "z", nullptr); }},
        {"an int for a double",
         [] (juce::ValueTree& r) { r.getChild (1).setProperty ("value", 3, nullptr); }},
        {"a text for a number",
         [] (juce::ValueTree& r) { r.getChild (0).setProperty ("value", "8", nullptr); }},
        {"a truth value", [] (juce::ValueTree& r) { r.getChild (2).setProperty ("value", true, nullptr); }},
        {"an int64",
         [] (juce::ValueTree& r) { r.getChild (0).setProperty ("value", juce::int64 (1) << 40, nullptr); }},
        {"an extra property", [] (juce::ValueTree& r) { r.setProperty ("extra", 1, nullptr); }},
        {"a missing member", [] (juce::ValueTree& r) { r.removeChild (2, nullptr); }},
        {"a grandchild",
         [] (juce::ValueTree& r) { r.getChild (0).appendChild (valueElement ("int", "deep", 1), nullptr); }},
        {"another type",
         [] (juce::ValueTree& r)
         {
             r = juce::ValueTree ("Pair");
             r.appendChild (valueElement ("int", "x", 1), nullptr);
         }},
        {"extreme numbers",
         [] (juce::ValueTree& r)
         {
             r.getChild (0).setProperty ("value", std::numeric_limits<int>::min(), nullptr);
             r.getChild (1).setProperty ("value", -2147483647.5, nullptr);
         }},
    };
    for (const auto& [name, change] : changes)
        for (const int odd : {0, 1, 2, 9, 19})
        {
            SCOPED_TRACE (juce::String (name) + " at " + juce::String (odd));
            const auto tree = listWith (20, odd, change);
            const auto bytes = bytesOf (tree);
            const auto read = StateContainer::readBinary (bytes.getData(), bytes.getSize());
            ASSERT_TRUE (read.isValid());
            EXPECT_TRUE (read.isEquivalentTo (tree)) << read.toXmlString();
        }
}

// A number the reader refuses refuses the whole tree, wherever in a list its record stands.
TEST (BinaryTreeReaderRecords, ARefusedNumberInAListRefusesTheTree)
{
    for (const double refused : {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), 2147483648.0, -1.0e300})
        for (const int odd : {0, 2, 15})
        {
            SCOPED_TRACE (juce::String (refused) + " at " + juce::String (odd));
            const auto tree = listWith (16, odd,
                                        [refused] (juce::ValueTree& r)
                                        { r.getChild (1).setProperty ("value", refused, nullptr); });
            const auto bytes = bytesOf (tree);
            EXPECT_FALSE (StateContainer::readBinary (bytes.getData(), bytes.getSize()).isValid());
        }
}

// Records read from the shape count their elements and values against the limit as any others.
TEST (BinaryTreeReaderRecords, RecordsCountAgainstTheItemLimit)
{
    const auto tree = listWith (40, -1, [] (juce::ValueTree&) {});
    const auto bytes = bytesOf (tree);
    const auto items = itemsOf (tree);
    EXPECT_TRUE (BinaryTreeReader (bytes.getData(), bytes.getSize(), 16, items).read().isEquivalentTo (tree));
    for (const int fewer : {1, 2, 8, 30})
        EXPECT_FALSE (BinaryTreeReader (bytes.getData(), bytes.getSize(), 16, items - fewer).read().isValid())
            << fewer;
}

// A list cut short inside a record is refused.
TEST (BinaryTreeReaderRecords, AListCutInsideARecordIsRefused)
{
    const auto tree = listWith (20, -1, [] (juce::ValueTree&) {});
    const auto bytes = bytesOf (tree);
    for (size_t cut = bytes.getSize() / 2; cut < bytes.getSize() / 2 + 120; ++cut)
        EXPECT_FALSE (StateContainer::readBinary (bytes.getData(), cut).isValid()) << cut;
}

// A text the decoder cannot safely read as a number refuses a flat tree read from bytes, wherever it is held:
// a property, an array's item, a long text, a record of a list; the same tree without it reads.
TEST (BinaryTreeReaderRecords, OversizedExponentsRefuseTheFlatTreeWhereverTheyAreHeld)
{
    const juce::String oversized = "1e1234567890";
    const juce::String longOversized = "                                      " + oversized;
    const std::pair<const char*, std::function<void (juce::ValueTree&, const juce::var&)>> places[] = {
        {"root property", [] (juce::ValueTree& t, const juce::var& v) { t.setProperty ("v", v, nullptr); }},
        {"array item",
         [] (juce::ValueTree& t, const juce::var& v) {
             t.setProperty ("a", juce::Array<juce::var>{1, juce::Array<juce::var>{2.5, v}}, nullptr);
         }},
        {"record", [] (juce::ValueTree& t, const juce::var& v)
         { t.getChild (0).getChild (7).getChild (0).setProperty ("value", v, nullptr); }},
    };
    for (const auto& [name, place] : places)
        for (const auto& text : {oversized, longOversized})
        {
            SCOPED_TRACE (juce::String (name) + " " + text);
            auto tree = listWith (20, -1, [] (juce::ValueTree&) {});
            place (tree, text);
            const auto bytes = bytesOf (tree);
            FlatTree flat;
            EXPECT_FALSE (StateContainer::readBinary (bytes.getData(), bytes.getSize(), flat));
            auto safe = listWith (20, -1, [] (juce::ValueTree&) {});
            place (safe, "1e12");
            const auto safeBytes = bytesOf (safe);
            EXPECT_TRUE (StateContainer::readBinary (safeBytes.getData(), safeBytes.getSize(), flat));
        }
}
} // namespace wr
