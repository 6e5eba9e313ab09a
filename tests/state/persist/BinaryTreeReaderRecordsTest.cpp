#include "state/codec/FlatTree.h"
#include "tests/state/persist/TreeBytes.h"
#include "state/persist/BinaryTreeReader.h"
#include "state/persist/StateContainer.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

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

    /** Whether two values are the same kind of var holding the same thing (a double bit for bit). */
    bool sameVar (const juce::var& a, const juce::var& b)
    {
        if (a.isVoid() != b.isVoid() || a.isInt() != b.isInt() || a.isInt64() != b.isInt64() ||
            a.isDouble() != b.isDouble() || a.isBool() != b.isBool() || a.isString() != b.isString())
            return false;
        if (a.isDouble())
        {
            const double x = a, y = b;
            return std::memcmp (&x, &y, sizeof (x)) == 0;
        }
        return a == b;
    }

    /** What a primitive type reads from the node's property: starting from a value no document holds. */
    template <class T> T readFrom (const FlatTree::Node& node, const juce::Identifier& name, T start)
    {
        node.readValue (name, ConcretePrimitiveTypeDescriptor<T>::getInstance(), &start);
        return start;
    }
    template <class T> T readFrom (const juce::ValueTree& node, const juce::Identifier& name, T start)
    {
        // As a document's reader stores a value (a float that is no usable number becomes NaN, for the
        // loader's range check).
        if (node.hasProperty (name))
            PrimitiveForms::readStoredValue (ConcretePrimitiveTypeDescriptor<T>::getInstance(), node[name],
                                             &start);
        return start;
    }

    /** Expects the flat node to answer every question the decoder and the copy ask as the tree does. Counts
        the records it meets that a run holds. */
    void expectSameNode (const FlatTree::Node& flat, const juce::ValueTree& tree, const juce::String& path,
                         int& members)
    {
        SCOPED_TRACE (path.toStdString());
        ASSERT_TRUE (flat.isValid());
        EXPECT_EQ (flat.getType(), tree.getType());
        members += flat.recordShape() != 0 ? 1 : 0;
        ASSERT_EQ (flat.getNumProperties(), tree.getNumProperties());
        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            const auto name = tree.getPropertyName (i);
            EXPECT_EQ (flat.getPropertyName (i), name);
            EXPECT_TRUE (flat.hasProperty (name));
            const auto* value = flat.getPropertyPointer (name);
            ASSERT_NE (value, nullptr) << name.toString();
            EXPECT_TRUE (sameVar (*value, tree[name])) << name.toString() << ": " << value->toString();
            EXPECT_EQ (value, &flat[name]);
            EXPECT_EQ (flat.isText (name, tree[name].toString()), tree[name].isString());
            EXPECT_FALSE (flat.isText (name, tree[name].toString() + "x"));
            EXPECT_EQ (readFrom (flat, name, -77), readFrom (tree, name, -77));
            const auto a = readFrom (flat, name, -7.5f), b = readFrom (tree, name, -7.5f);
            EXPECT_EQ (std::memcmp (&a, &b, sizeof (a)), 0);
            EXPECT_EQ (readFrom (flat, name, false), readFrom (tree, name, false));
        }
        for (const auto* absent : {"absent", "id", "value", "weight"})
            if (!tree.hasProperty (absent))
            {
                EXPECT_FALSE (flat.hasProperty (absent));
                EXPECT_EQ (flat.getPropertyPointer (absent), nullptr);
                EXPECT_TRUE (flat[absent].isVoid());
                EXPECT_EQ (readFrom (flat, absent, -77), -77);
            }
        EXPECT_EQ (flat.getPropertyName (tree.getNumProperties()), juce::Identifier());
        ASSERT_EQ (flat.getNumChildren(), tree.getNumChildren());
        EXPECT_FALSE (flat.getChild (-1).isValid());
        EXPECT_FALSE (flat.getChild (tree.getNumChildren()).isValid());
        for (int c = 0; c < tree.getNumChildren(); ++c)
            expectSameNode (flat.getChild (c), tree.getChild (c), path + "/" + juce::String (c), members);
    }

    /** Expects two juce trees to be the same, each value of the same kind. */
    void expectSameTree (const juce::ValueTree& a, const juce::ValueTree& b)
    {
        ASSERT_EQ (a.getType(), b.getType());
        ASSERT_EQ (a.getNumProperties(), b.getNumProperties());
        for (int i = 0; i < a.getNumProperties(); ++i)
        {
            ASSERT_EQ (a.getPropertyName (i), b.getPropertyName (i));
            EXPECT_TRUE (sameVar (a[a.getPropertyName (i)], b[a.getPropertyName (i)]));
        }
        ASSERT_EQ (a.getNumChildren(), b.getNumChildren());
        for (int c = 0; c < a.getNumChildren(); ++c)
            expectSameTree (a.getChild (c), b.getChild (c));
    }

    /** Documents whose lists of records the reader holds as runs, broken and resumed in every way. */
    juce::ValueTree pointsEvery (int count, const std::function<void (int, juce::ValueTree&)>& change)
    {
        juce::ValueTree list ("points");
        for (int i = 0; i < count; ++i)
        {
            auto record = point (i * 16, 0.5 - i * 0.01, i % 4);
            change (i, record);
            list.appendChild (record, nullptr);
        }
        return list;
    }

    const std::vector<std::pair<const char*, std::function<juce::ValueTree()>>>& documentsWithRuns()
    {
        static const std::vector<std::pair<const char*, std::function<juce::ValueTree()>>> documents = {
            {"one list", [] { return listWith (30, -1, [] (juce::ValueTree&) {}); }},
            {"an optional property on some points",
             []
             {
                 return juce::ValueTree ("Root", {},
                                         {pointsEvery (40,
                                                       [] (int i, juce::ValueTree& r)
                                                       {
                                                           if (i % 7 == 3)
                                                               r.setProperty ("weight", 0.25 * i, nullptr);
                                                       })});
             }},
            {"an optional member on some points",
             []
             {
                 return juce::ValueTree (
                     "Root", {},
                     {pointsEvery (40,
                                   [] (int i, juce::ValueTree& r)
                                   {
                                       if (i % 9 == 4)
                                           r.appendChild (valueElement ("bool", "smooth", true), nullptr);
                                   })});
             }},
            {"a run broken by another shape",
             []
             {
                 return juce::ValueTree (
                     "Root", {},
                     {pointsEvery (30,
                                   [] (int i, juce::ValueTree& r)
                                   {
                                       if (i == 12)
                                           r = juce::ValueTree ("Pair", {}, {valueElement ("int", "x", i)});
                                   })});
             }},
            {"records of every kind of value",
             []
             {
                 return juce::ValueTree (
                     "Root", {},
                     {pointsEvery (24,
                                   [] (int i, juce::ValueTree& r)
                                   {
                                       r.setProperty ("id", "p", nullptr);
                                       r.setProperty ("weight", -1.5 * i, nullptr);
                                       r.appendChild (valueElement ("bool", "on", i % 5 != 2), nullptr);
                                       r.appendChild (
                                           valueElement ("int64", "at", (juce::int64 (i) << 36) - 5),
                                           nullptr);
                                       r.appendChild (valueElement ("string", "name", "n"), nullptr);
                                   })});
             }},
            {"lists in lists",
             []
             {
                 juce::ValueTree waves ("waves");
                 for (int w = 0; w < 10; ++w)
                 {
                     juce::ValueTree wave ("wave", {{"id", "w" + juce::String (w)}, {"size", w}});
                     wave.appendChild (
                         pointsEvery (12 + w, [w] (int i, juce::ValueTree& r)
                                      { r.getChild (0).setProperty ("value", 100 * w + i, nullptr); }),
                         nullptr);
                     wave.appendChild (valueElement ("int", "after", w), nullptr);
                     waves.appendChild (wave, nullptr);
                 }
                 return juce::ValueTree ("Root", {{"version", "71"}}, {waves});
             }},
        };
        return documents;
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

// A list of records is held as one shape and each member's numbers; every node of it must still answer as the
// element it stands for, and copy into the same juce::ValueTree.
TEST (BinaryTreeReaderRecords, AMemberOfARunReadsAsThePlainElement)
{
    for (const auto& [name, make] : documentsWithRuns())
    {
        SCOPED_TRACE (name);
        const auto tree = make();
        const auto bytes = bytesOf (tree);
        FlatTree flat;
        ASSERT_TRUE (StateContainer::readBinary (bytes.getData(), bytes.getSize(), flat));
        int members = 0;
        expectSameNode (flat.getRoot(), tree, "", members);
        EXPECT_GT (members, 10) << "the document's lists are read as runs";
        expectSameTree (flat.getRoot().toValueTree(), tree);
    }
}

// A property taken from a member (as an upgrade step takes one) is gone from that member alone, for every
// question, for the copy and for the walk over values.
TEST (BinaryTreeReaderRecords, APropertyTakenFromAMemberOfARunIsGoneFromItAlone)
{
    for (const auto& [name, make] : documentsWithRuns())
        for (const int k : {3, 9, 17})
        {
            SCOPED_TRACE (juce::String (name) + " at " + juce::String (k));
            auto tree = make();
            const auto bytes = bytesOf (tree);
            FlatTree flat;
            ASSERT_TRUE (StateContainer::readBinary (bytes.getData(), bytes.getSize(), flat));
            // The first list of the document, and the number its k-th record's second element holds.
            auto list = tree.getChild (0);
            auto flatList = flat.getRoot().getChild (0);
            if (list.getType() == juce::Identifier ("waves"))
            {
                list = list.getChild (9).getChild (0);
                flatList = flatList.getChild (9).getChild (0);
            }
            ASSERT_GT (list.getNumChildren(), k + 1);
            auto element = list.getChild (k).getChild (1);
            auto flatElement = flatList.getChild (k).getChild (1);
            const auto taken = element["value"];
            const auto holds = [&taken] (const juce::var& v) { return v.isDouble() && sameVar (v, taken); };
            const bool unique = taken.isDouble() && juce::String (name) == "one list";
            if (unique)
            {
                EXPECT_TRUE (flat.anyValue (holds));
            }

            element.removeProperty ("value", nullptr);
            flatElement.removeProperty ("value", nullptr);
            flatElement.removeProperty ("value", nullptr); // taking it again changes nothing
            list.getChild (k + 1).getChild (0).removeProperty ("id", nullptr);
            flatList.getChild (k + 1).getChild (0).removeProperty ("id", nullptr);
            list.getChild (k + 1).removeProperty ("weight", nullptr);
            flatList.getChild (k + 1).removeProperty ("weight", nullptr);

            EXPECT_EQ (flatList.getChild (k).recordShape(), 0u)
                << "a run missing a property has no one shape";
            int members = 0;
            expectSameNode (flat.getRoot(), tree, "", members);
            expectSameTree (flat.getRoot().toValueTree(), tree);
            if (unique)
            {
                EXPECT_FALSE (flat.anyValue (holds));
            }
        }
}

// A number no writer stores (beyond the int range, or not finite), which the library would convert
// undefinedly, is read as its text, as the XML form holds it, wherever in a list its record stands; the rest
// of the list reads as it is.
TEST (BinaryTreeReaderRecords, ANumberNoWriterStoresIsReadAsItsTextWhereverItsRecordStands)
{
    const std::pair<double, const char*> numbers[] = {{std::numeric_limits<double>::quiet_NaN(), "nan"},
                                                      {std::numeric_limits<double>::infinity(), "inf"},
                                                      {-std::numeric_limits<double>::infinity(), "-inf"},
                                                      {2147483648.0, "2147483648"},
                                                      {-2147483648.0, "-2147483648"},
                                                      {-1.0e300, "-1e+300"}};
    for (const auto& [number, text] : numbers)
        for (const int odd : {0, 2, 15})
        {
            SCOPED_TRACE (juce::String (text) + " at " + juce::String (odd));
            const auto holding = [] (const juce::var& value) {
                return [value] (juce::ValueTree& r) { r.getChild (1).setProperty ("value", value, nullptr); };
            };
            const auto bytes = bytesOf (listWith (16, odd, holding (number)));
            FlatTree flat;
            ASSERT_TRUE (BinaryTreeReader (bytes.getData(), bytes.getSize(), 16, 100000).read (flat));
            expectSameTree (flat.getRoot().toValueTree(), listWith (16, odd, holding (juce::String (text))));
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
