#include "state/codec/ValueTreeEncoder.h"
#include "tests/state/persist/TreeBytes.h"
#include "state/persist/BinaryTreeWriter.h"
#include "state/persist/StateContainer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    using test::bytesOf;

    juce::MemoryBlock bytesOf (BinaryTreeWriter& writer)
    {
        juce::MemoryOutputStream out;
        writer.writeTo (out);
        return out.getMemoryBlock();
    }

    /** Hands a tree's elements to a sink in document order. */
    void replay (const juce::ValueTree& tree, TreeSink& sink)
    {
        sink.beginElement (tree.getType().toString());
        for (int i = 0; i < tree.getNumProperties(); ++i)
            sink.setProperty (tree.getPropertyName (i), tree[tree.getPropertyName (i)]);
        for (const auto& child : tree)
            replay (child, sink);
        sink.endElement();
    }

    /** A tree with every kind of value the stream form holds, nesting, childless and propertyless elements,
        more children and longer texts than one count byte holds, a text longer than a whole header's buffer,
       the extreme integers and multi-byte text. */
    juce::ValueTree sampleTree()
    {
        juce::ValueTree root ("PluginState");
        root.setProperty ("version", "71", nullptr);
        juce::ValueTree list ("Enumeration");
        for (int i = 0; i < 300; ++i)
        {
            juce::ValueTree point ("Point");
            point.setProperty ("x", i * 16, nullptr);
            point.setProperty ("y", 0.25 * i, nullptr);
            point.setProperty ("on", i % 2 == 0, nullptr);
            list.appendChild (point, nullptr);
        }
        root.appendChild (list, nullptr);
        juce::ValueTree mixed ("Mixed");
        mixed.setProperty ("id", juce::String::repeatedString ("\xc3\xa4", 200), nullptr);
        mixed.setProperty ("long", juce::String::repeatedString ("abc", 1000), nullptr);
        mixed.setProperty ("largest", std::numeric_limits<int>::max(), nullptr);
        mixed.setProperty ("big", static_cast<juce::int64> (1) << 40, nullptr);
        mixed.setProperty ("negative", -70000, nullptr);
        mixed.setProperty ("nothing", juce::var(), nullptr);
        mixed.setProperty ("items", juce::Array<juce::var> ({1, "two", 3.5}), nullptr);
        mixed.setProperty ("blob", juce::MemoryBlock ("\x01\x00\x02", 3), nullptr);
        mixed.appendChild (juce::ValueTree ("Empty"), nullptr);
        root.appendChild (mixed, nullptr);
        root.appendChild (juce::ValueTree ("Last"), nullptr);
        return root;
    }
} // namespace

TEST (BinaryTreeWriter, WritesTheBytesTheLibraryWritesForTheSameTree)
{
    const auto tree = sampleTree();
    BinaryTreeWriter writer;
    replay (tree, writer);
    ASSERT_TRUE (writer.isComplete());
    EXPECT_EQ (bytesOf (writer), bytesOf (tree));

    // The tree sink builds the same tree from the same elements.
    ValueTreeSink sink;
    replay (tree, sink);
    EXPECT_TRUE (sink.takeResult().isEquivalentTo (tree));

    // A lone element.
    BinaryTreeWriter single;
    replay (juce::ValueTree ("Point"), single);
    EXPECT_EQ (bytesOf (single), bytesOf (juce::ValueTree ("Point")));
}

TEST (BinaryTreeWriter, WritersInTurnAndSideBySideWriteOnlyTheirOwnTree)
{
    // Writers one after another, large and small: each writes exactly its own tree, nothing of the one
    // before. The large one is past the size from which a body is set aside in one piece.
    juce::ValueTree large ("PluginState");
    for (int i = 0; i < 50000; ++i)
        large.appendChild (juce::ValueTree ("Point", {{"x", i}, {"y", 0.5 * i}, {"name", "point"}}), nullptr);
    const auto small = sampleTree();
    const juce::ValueTree lone ("Point");
    ASSERT_GT (bytesOf (large).getSize(), 1024u * 1024u);

    for (const auto* tree :
         std::initializer_list<const juce::ValueTree*>{&large, &small, &large, &lone, &large})
    {
        BinaryTreeWriter writer;
        replay (*tree, writer);
        EXPECT_EQ (bytesOf (writer), bytesOf (*tree));
    }

    // Writers alive at once (saves on two threads) share nothing, released in either order.
    for (const bool firstReleasedFirst : {true, false})
    {
        auto first = std::make_unique<BinaryTreeWriter>();
        auto second = std::make_unique<BinaryTreeWriter>();
        replay (large, *first);
        replay (small, *second);
        EXPECT_EQ (bytesOf (*first), bytesOf (large));
        EXPECT_EQ (bytesOf (*second), bytesOf (small));
        (firstReleasedFirst ? first : second).reset();
        (firstReleasedFirst ? second : first).reset();
        BinaryTreeWriter next;
        replay (small, next);
        EXPECT_EQ (bytesOf (next), bytesOf (small));
    }
}

TEST (BinaryTreeWriter, RootPropertiesReplaceTheirNamesakeInPlaceOrFollow)
{
    auto tree = sampleTree();
    BinaryTreeWriter writer;
    writer.setRootProperty ("ProgramName", "Name");
    writer.setRootProperty ("version", 72);
    writer.setRootProperty ("timestamp", static_cast<juce::int64> (1700000000123));
    writer.setRootProperty ("ProgramName", "Renamed");
    replay (tree, writer);

    tree.setProperty ("ProgramName", "Renamed", nullptr);
    tree.setProperty ("version", 72, nullptr);
    tree.setProperty ("timestamp", static_cast<juce::int64> (1700000000123), nullptr);
    ASSERT_TRUE (writer.isComplete());
    EXPECT_EQ (bytesOf (writer), bytesOf (tree));
}

TEST (BinaryTreeWriter, ElementsTheStreamCannotHoldInOrderAreRefused)
{
    const std::function<void (TreeSink&)> cases[] = {
        [] (TreeSink&) {}, // nothing
        [] (TreeSink& s)
        {
            s.beginElement ("Root");
            s.beginElement ("Child");
            s.endElement();
            s.setProperty ("late", 1); // after the first child
            s.endElement();
        },
        [] (TreeSink& s)
        {
            s.beginElement ("Root");
            s.endElement();
            s.beginElement ("Second"); // would join the finished root
            s.endElement();
        },
        [] (TreeSink& s)
        {
            s.beginElement ("Root");
            s.beginElement ("Open");
            s.endElement(); // the root is left open
        },
        [] (TreeSink& s) { s.endElement(); },
        [] (TreeSink& s) { s.setProperty ("outside", 1); },
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        BinaryTreeWriter writer;
        cases[i](writer);
        EXPECT_FALSE (writer.isComplete()) << "case " << i;
        EXPECT_EQ (bytesOf (writer).getSize(), 0u) << "case " << i;
    }
}

TEST (BinaryTreeWriter, ValueElementsAreTheBytesOfTheirElementsWrittenInFull)
{
    // Value elements of many types and names (more than the writer's first table of them holds), each pair
    // met again later, with and without a name, as the root's children and deeper, among elements written in
    // full; and a root that is a value element itself, with root properties.
    std::vector<juce::String> types{"int", "float", "string", "bool"}, names;
    for (int i = 0; i < 150; ++i)
        names.push_back ("member" + juce::String (i));
    const juce::String unnamed;
    const juce::var values[] = {7, -70000, 0.25, true, false, "text", static_cast<juce::int64> (1) << 40};

    juce::ValueTree expected ("Root");
    expected.setProperty ("ProgramName", "Name", nullptr);
    BinaryTreeWriter writer;
    ValueTreeSink sink;
    writer.setRootProperty ("ProgramName", "Name");
    for (TreeSink* target : {static_cast<TreeSink*> (&writer), static_cast<TreeSink*> (&sink)})
        target->beginElement ("Root");
    juce::ValueTree group;
    for (int i = 0; i < 1200; ++i)
    {
        if (i % 100 == 0)
        {
            group = juce::ValueTree ("Group");
            group.setProperty ("id", "g" + juce::String (i), nullptr);
            expected.appendChild (group, nullptr);
            for (TreeSink* target : {static_cast<TreeSink*> (&writer), static_cast<TreeSink*> (&sink)})
            {
                if (i > 0)
                    target->endElement();
                target->beginElement ("Group");
                target->setProperty ("id", "g" + juce::String (i));
            }
        }
        const auto& type = types[static_cast<size_t> (i % 4)];
        const auto* name =
            i % 9 == 0 ? (i % 2 == 0 ? nullptr : &unnamed) : &names[static_cast<size_t> (i * 7 % 150)];
        const auto& value = values[i % 7];
        juce::ValueTree element (type);
        if (name != nullptr && name->isNotEmpty())
            element.setProperty ("id", *name, nullptr);
        element.setProperty ("value", value, nullptr);
        group.appendChild (element, nullptr);
        for (TreeSink* target : {static_cast<TreeSink*> (&writer), static_cast<TreeSink*> (&sink)})
            target->valueElement (type, name, value);
    }
    for (TreeSink* target : {static_cast<TreeSink*> (&writer), static_cast<TreeSink*> (&sink)})
    {
        target->endElement();
        target->endElement();
    }
    ASSERT_TRUE (writer.isComplete());
    EXPECT_EQ (bytesOf (writer), bytesOf (expected));
    auto built = sink.takeResult();
    built.setProperty ("ProgramName", "Name", nullptr);
    EXPECT_TRUE (built.isEquivalentTo (expected));

    BinaryTreeWriter root;
    root.setRootProperty ("ProgramName", "Name");
    root.valueElement (types[0], &names[0], 3);
    juce::ValueTree rootElement ("int");
    rootElement.setProperty ("id", names[0], nullptr);
    rootElement.setProperty ("value", 3, nullptr);
    rootElement.setProperty ("ProgramName", "Name", nullptr);
    ASSERT_TRUE (root.isComplete());
    EXPECT_EQ (bytesOf (root), bytesOf (rootElement));

    // After the root, a value element would join the finished tree.
    root.valueElement (types[0], nullptr, 4);
    EXPECT_FALSE (root.isComplete());
    EXPECT_EQ (bytesOf (root).getSize(), 0u);
}

TEST (BinaryTreeWriter, RecordElementsAreTheBytesOfTheirElementsWrittenInFull)
{
    // Records of more shapes than the writer keeps (each shape met again later): with and without a name, of
    // one to four children of every kind (numbers at their extremes, both truth values, a text among numbers,
    // unnamed children), among value elements and elements written in full; a record as the root, with root
    // properties, and a record after the finished root.
    const juce::String recordTypes[] = {"Point", "Pair"}, childTypes[] = {"int", "float", "bool", "string"};
    std::vector<juce::String> names;
    for (int i = 0; i < 90; ++i)
        names.push_back ("m" + juce::String (i));
    const juce::String unnamed;
    const juce::String text ("text");
    const juce::var textValue (text);
    const int integers[] = {0, -1, 70000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const double reals[] = {0.0, -0.5, 1.0e300, 0.1};

    // The children of the `r`th record of shape `k`: the kinds and names follow the shape, the values differ
    // from one record of the shape to the next.
    auto childrenOf = [&] (int k, int r)
    {
        std::vector<TreeSink::ValueChild> children;
        for (int c = 0; c <= k % 4; ++c)
        {
            const auto kind = (k / 4 + c) % (k % 10 == 9 ? 4 : 3);
            const auto* id = (k + c) % 7 == 0 ? &unnamed : &names[static_cast<size_t> ((k * 3 + c) % 90)];
            const auto value = kind == 0   ? TreeSink::Value::of (integers[(r + c) % 5])
                               : kind == 1 ? TreeSink::Value::of (reals[(r + c) % 4])
                               : kind == 2 ? TreeSink::Value::of ((r + c) % 2 == 0)
                                           : TreeSink::Value::of (textValue);
            children.push_back ({&childTypes[kind], id, value});
        }
        return children;
    };
    auto expectedOf = [] (const juce::String& type, const juce::String* id,
                          const std::vector<TreeSink::ValueChild>& children)
    {
        juce::ValueTree element (type);
        if (id != nullptr && id->isNotEmpty())
            element.setProperty ("id", *id, nullptr);
        for (const auto& child : children)
        {
            juce::ValueTree value (*child.type);
            if (child.id != nullptr && child.id->isNotEmpty())
                value.setProperty ("id", *child.id, nullptr);
            value.setProperty ("value", child.value.toVar(), nullptr);
            element.appendChild (value, nullptr);
        }
        return element;
    };

    juce::ValueTree expected ("Root");
    BinaryTreeWriter writer;
    ValueTreeSink sink;
    const std::vector<TreeSink*> targets{&writer, &sink};
    for (auto* target : targets)
        target->beginElement ("Root");
    for (int r = 0; r < 400; ++r)
    {
        const int k = (r * 37) % 80;
        const auto& type = recordTypes[k % 2];
        const auto* id = k % 3 == 0 ? nullptr : &names[static_cast<size_t> (k)];
        const auto children = childrenOf (k, r / 80);
        expected.appendChild (expectedOf (type, id, children), nullptr);
        for (auto* target : targets)
            target->recordElement (type, id, children.data(), children.size());
        if (r % 50 == 0)
        {
            expected.appendChild (juce::ValueTree ("Group", {{"id", "g"}}, {juce::ValueTree ("Inner")}),
                                  nullptr);
            expected.appendChild (juce::ValueTree ("int", {{"id", names[0]}, {"value", r}}), nullptr);
            for (auto* target : targets)
            {
                target->beginElement ("Group");
                target->setProperty ("id", "g");
                target->beginElement ("Inner");
                target->endElement();
                target->endElement();
                target->valueElement (childTypes[0], &names[0], TreeSink::Value::of (r));
            }
        }
    }
    for (auto* target : targets)
        target->endElement();
    ASSERT_TRUE (writer.isComplete());
    EXPECT_EQ (bytesOf (writer), bytesOf (expected));
    EXPECT_TRUE (sink.takeResult().isEquivalentTo (expected));

    // Records in a row, one of them with a value of another kind, and as the root.
    std::vector<TreeSink::ValueChild> row;
    juce::ValueTree rowExpected ("Row");
    for (int r = 0; r < 5; ++r)
    {
        auto children = childrenOf (2, r);
        if (r == 3)
            children[1].value = TreeSink::Value::of (textValue);
        row.insert (row.end(), children.begin(), children.end());
        rowExpected.appendChild (expectedOf (recordTypes[0], nullptr, children), nullptr);
    }
    BinaryTreeWriter rowWriter;
    rowWriter.beginElement ("Row");
    rowWriter.recordElements (recordTypes[0], row.data(), 3, 5);
    rowWriter.endElement();
    ASSERT_TRUE (rowWriter.isComplete());
    EXPECT_EQ (bytesOf (rowWriter), bytesOf (rowExpected));
    BinaryTreeWriter rowRoot;
    rowRoot.recordElements (recordTypes[0], row.data(), 3, 1);
    ASSERT_TRUE (rowRoot.isComplete());
    EXPECT_EQ (bytesOf (rowRoot), bytesOf (rowExpected.getChild (0)));

    const auto children = childrenOf (1, 0);
    BinaryTreeWriter root;
    root.setRootProperty ("ProgramName", "Name");
    root.recordElement (recordTypes[0], &names[1], children.data(), children.size());
    auto rootElement = expectedOf (recordTypes[0], &names[1], children);
    rootElement.setProperty ("ProgramName", "Name", nullptr);
    ASSERT_TRUE (root.isComplete());
    EXPECT_EQ (bytesOf (root), bytesOf (rootElement));

    root.recordElement (recordTypes[0], nullptr, children.data(), children.size());
    EXPECT_FALSE (root.isComplete());
    EXPECT_EQ (bytesOf (root).getSize(), 0u);
}

TEST (BinaryTreeReader, ReadsBackManyMoreDistinctNamesAndTextsThanItRemembersAtOnce)
{
    // Hundreds of distinct element types, property names and short texts, each met again after many others
    // (names and texts that share a remembered slot displace each other), among texts too long to share.
    auto tree = sampleTree();
    juce::ValueTree many ("Many");
    for (int i = 0; i < 2000; ++i)
    {
        const auto k = (i * 7) % 700;
        juce::ValueTree child ("T" + juce::String (k % 350));
        child.setProperty ("p" + juce::String (k), "v" + juce::String ((k * 13) % 600), nullptr);
        child.setProperty ("q" + juce::String ((k + 1) % 700), juce::String::repeatedString ("w", 30 + k % 5),
                           nullptr);
        many.appendChild (child, nullptr);
    }
    tree.appendChild (many, nullptr);
    const auto bytes = bytesOf (tree);
    const auto read = StateContainer::readBinary (bytes.getData(), bytes.getSize());
    ASSERT_TRUE (read.isValid());
    EXPECT_TRUE (read.isEquivalentTo (tree));
    EXPECT_EQ (bytesOf (read), bytes);
}

TEST (BinaryTreeReader, NamesAndTextsOfEveryLengthReadAsTheLibraryReadsThem)
{
    // Names and texts of each length around a word's eight bytes, each met many times; texts whose stored
    // bytes differ only after a zero or in their zero (the library's reader stops at the first zero); a
    // short name in the last bytes of the data.
    auto textOf = [] (int length) { return juce::String::repeatedString ("n", length); };
    juce::MemoryOutputStream out;
    out.writeString ("Root");
    const int lengths = 12;
    out.writeCompressedInt (0);
    out.writeCompressedInt (3 * lengths + 1);
    auto writeText = [&out] (const char* bytes, int count)
    {
        out.writeCompressedInt (count + 1);
        out.writeByte (5);
        out.write (bytes, static_cast<size_t> (count));
    };
    const char* texts[] = {"x", "x\0", "x\0y\0", "xy\0", "abcdef\0", "abcdefg\0", "abcdefgh\0", "\0", ""};
    const int textLengths[] = {1, 2, 4, 3, 7, 8, 9, 1, 0};
    for (int round = 0; round < 3; ++round)
        for (int length = 1; length <= lengths; ++length)
        {
            out.writeString (textOf (length));
            out.writeCompressedInt (static_cast<int> (std::size (texts)));
            for (size_t t = 0; t < std::size (texts); ++t)
            {
                out.writeString (textOf (length) + juce::String (static_cast<int> (t)));
                writeText (texts[t], textLengths[t]);
            }
            out.writeCompressedInt (0);
        }
    out.writeString ("E");
    out.writeCompressedInt (0);
    out.writeCompressedInt (0);

    const auto bytes = out.getMemoryBlock();
    const auto expected = juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
    ASSERT_EQ (expected.getNumChildren(), 3 * lengths + 1);
    EXPECT_EQ (expected.getChild (0).getProperty ("n1").toString(), "x");
    const auto read = StateContainer::readBinary (bytes.getData(), bytes.getSize());
    ASSERT_TRUE (read.isValid());
    EXPECT_TRUE (read.isEquivalentTo (expected));
}

TEST (BinaryTreeReader, NamesAreTheLibrarysOrRefusedWhenTheirBytesAreNotText)
{
    // Names are looked up in the pool at their place in the data: each of these as an element type and as
    // a property name, short (ending within a word's eight bytes) and long, read twice (once new to the
    // pool, once already in it).
    struct Case
    {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"\xc3\xa4", true},
        {"\xe2\x82\xac\xf0\x9f\x8e\xb9", true},
        {"na\xc3\xafve-and-long-\xc3\xa4", true},
        {"\xff", false},
        {"ab\xc3", false},
        {"long-name-\xc0\xaf-overlong", false},
        {"long-name-\xed\xa0\x80-surrogate", false},
        {"\x80long-name-continuation-first", false},
    };
    for (const auto& c : cases)
        for (const bool asType : {true, false})
        {
            juce::MemoryOutputStream out;
            out.write (asType ? c.name : "Root", std::strlen (asType ? c.name : "Root") + 1);
            out.writeCompressedInt (1);
            out.write (asType ? "p" : c.name, std::strlen (asType ? "p" : c.name) + 1);
            out.writeCompressedInt (2);
            out.writeByte (5);
            out.writeByte ('x');
            out.writeCompressedInt (0);
            const auto bytes = out.getMemoryBlock();
            for (int round = 0; round < 2; ++round)
            {
                const auto read = StateContainer::readBinary (bytes.getData(), bytes.getSize());
                EXPECT_EQ (read.isValid(), c.valid) << c.name << asType;
                if (!c.valid)
                    continue;
                const auto name = juce::String (juce::CharPointer_UTF8 (c.name));
                EXPECT_EQ (read.getType().toString(), asType ? name : "Root") << c.name;
                EXPECT_EQ (read.getPropertyName (0).toString(), asType ? "p" : name) << c.name;
                EXPECT_TRUE (
                    read.isEquivalentTo (juce::ValueTree::readFromData (bytes.getData(), bytes.getSize())));
            }
        }
}

TEST (BinaryTreeReader, ATreeReadIntoTheRoomOfAnEarlierOneHoldsNothingOfIt)
{
    // A large tree released leaves its arrays to the next one read: a smaller tree of other names and texts,
    // then the large one again, then a tree too large for that room, each read back exactly.
    auto treeOf = [] (int children, const juce::String& prefix)
    {
        juce::ValueTree root ("Root" + prefix);
        for (int i = 0; i < children; ++i)
        {
            if (i % 1000 == 0)
                root.appendChild (juce::ValueTree ("Group"), nullptr);
            juce::ValueTree child (prefix + juce::String (i % 7));
            child.setProperty ("id", prefix + juce::String (i % 5), nullptr);
            child.setProperty ("value", i % 3 == 0 ? juce::var (i) : juce::var (0.5 * i), nullptr);
            if (i % 11 == 0)
                child.appendChild (juce::ValueTree ("Inner"), nullptr);
            root.getChild (root.getNumChildren() - 1).appendChild (child, nullptr);
        }
        return root;
    };
    const std::pair<int, const char*> reads[] = {
        {30000, "a"}, {9000, "b"}, {30000, "a"}, {60000, "c"}, {2, "d"}};
    for (const auto& [children, prefix] : reads)
    {
        SCOPED_TRACE (prefix);
        const auto tree = treeOf (children, prefix);
        const auto bytes = bytesOf (tree);
        const auto read = StateContainer::readBinary (bytes.getData(), bytes.getSize());
        ASSERT_TRUE (read.isValid());
        EXPECT_TRUE (read.isEquivalentTo (tree));
    }
}
TEST (BinaryTreeReader, TextsMatchOnlyTheirOwnTreeWhenTreesAreReadInTurnIntoOneFlatTree)
{
    // The same member names asked for in trees whose texts come in other orders (and with texts that share a
    // beginning with a name), read one after the other into the same flat tree: a text that matched a name
    // in an earlier tree says nothing about the text of the same place in the next.
    const juce::String names[] = {"x", "y", "xy"};
    const std::vector<std::vector<juce::var>> orders = {
        {"x", "y", "xy"}, {"xy", "y", "x"}, {"y", 3, "x"}, {"x", "x", "y"}};
    FlatTree flat;
    for (const auto& ids : orders)
    {
        juce::ValueTree root ("Root");
        for (const auto& id : ids)
        {
            juce::ValueTree child ("int");
            child.setProperty ("id", id, nullptr);
            root.appendChild (child, nullptr);
        }
        const auto bytes = bytesOf (root);
        ASSERT_TRUE (StateContainer::readBinary (bytes.getData(), bytes.getSize(), flat));
        const auto read = flat.getRoot();
        for (size_t i = 0; i < ids.size(); ++i)
            for (const auto& name : names)
            {
                SCOPED_TRACE (ids[i].toString() + " " + name);
                // Asked twice: the second answer comes from what the first remembered.
                for (int round = 0; round < 2; ++round)
                    EXPECT_EQ (read.getChild (static_cast<int> (i)).isText ("id", name),
                               ids[i].isString() && ids[i].toString() == name);
            }
    }
}

TEST (BinaryTreeReader, ATextAskedForOnceAndReleasedDoesNotMatchTheNextTextAtItsAddress)
{
    // Texts made and released in turn usually get the same memory: what the tree remembers of the first must
    // not answer for the second.
    juce::ValueTree root ("Root");
    juce::ValueTree child ("int");
    child.setProperty ("id", "member", nullptr);
    root.appendChild (child, nullptr);
    const auto bytes = bytesOf (root);
    FlatTree flat;
    ASSERT_TRUE (StateContainer::readBinary (bytes.getData(), bytes.getSize(), flat));
    const auto read = flat.getRoot().getChild (0);
    for (int round = 0; round < 4; ++round)
    {
        EXPECT_TRUE (read.isText ("id", juce::String ("member")));
        EXPECT_FALSE (read.isText ("id", juce::String ("memben")));
    }
}
} // namespace wr
