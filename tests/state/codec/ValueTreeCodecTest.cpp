/*
 * Tests the codec that turns described objects into stored trees and back. Encoding is compared
 * with trees built by hand and with their binary form; decoding is run on intact, damaged and
 * reordered documents, checking both the values and the exact report texts. Many tests decode the
 * same content twice, once as a juce::ValueTree and once as a flat tree read from stored bytes,
 * and require equal results. A target keeps its earlier value wherever nothing usable is stored,
 * so the tests choose stored values that differ from the defaults.
 */
#include "CodecTestTypes.h"

#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/persist/BinaryTreeWriter.h"
#include "state/persist/StateContainer.h"
#include "state/types/DiverseTypeDescriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace wr
{
using namespace codectest;

namespace
{
    // The type's own static descriptor drives the encoding, so a versioned type gets its version
    // without further arguments.
    template <class T> juce::ValueTree encode (T& value)
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeEncoder encoder (&settings);
        return encoder.encode (toDescribedPointer (&value), T::getStaticTypeDescriptor());
    }

    // Uses new settings for each call, so the returned errors belong to this decoding alone. The
    // value is not reset first: members that are not read keep what the caller put there.
    template <class T> juce::StringArray decode (const juce::ValueTree& tree, T& value)
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeDecoder decoder (&settings);
        decoder.decode (tree, T::getStaticTypeDescriptor(), toDescribedPointer (&value));
        return settings.getErrors();
    }

    // Picks values that differ from the defaults and are exact in binary, so tests can compare
    // floats with ==. Only the second link is set, which would expose swapped array elements.
    void fill (ExampleState& s)
    {
        s.gain.setValue (0.75f);
        s.on.setValue (1);
        s.mode.setValue (2);
        s.links[1].setValue (1);
        s.band.mix.setValue (0.125f);
    }

    // Returns a handle on the first child with this id, not a copy, so changing the result changes
    // the tree. Without a match the result is an invalid tree.
    juce::ValueTree childWithId (const juce::ValueTree& tree, const char* id)
    {
        return tree.getChildWithProperty ("id", juce::String (id));
    }

    /** A record with a member that is never stored and one whose type writes nothing. */
    struct Settings
    {
        int kept = 1;
        int skipped = 2;
        int nothing = 3;

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            // Encoding through this descriptor produces no child, though the member still counts
            // as expected when decoding.
            static const NullDescriptor writesNothing ("Nothing");
            static const auto* d = ClassDescriptorBuilder<Settings> ("Settings")
                                       .member ("kept", &Settings::kept)
                                       .member ("skipped", &Settings::skipped, {&TransientFlag::instance()})
                                       .member ("nothing", &Settings::nothing, writesNothing)
                                       .build();
            return *d;
        }
    };

    /** Twice a count, wrapped around as an unsigned word (the largest count a sample holds has no double in
       an int, and an int overflow is undefined). */
    int twiceOf (int count)
    {
        return static_cast<int> (2u * static_cast<unsigned> (count));
    }

    /** A record of numbers (with a member never stored and one reached through a getter), in a list and
     * alone. */
    struct Sample
    {
        // Brace initialisers follow this order of fields, with hidden last, whereas the descriptor
        // puts hidden between level and on. Being transient, it must be skipped in the middle of a
        // record.
        int count = 0;
        float level = 0.0f;
        bool on = false;
        int hidden = 0;

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            // The setter of "twice" does nothing, so a stored value for it is accepted but cannot
            // alter the record; the getter computes it from count when encoding.
            static const auto* d = ClassDescriptorBuilder<Sample> ("Sample")
                                       .member ("count", &Sample::count)
                                       .member ("level", &Sample::level)
                                       .member ("hidden", &Sample::hidden, {&TransientFlag::instance()})
                                       .member ("on", &Sample::on)
                                       .accessor<int> (
                                           "twice", [] (const Sample& s) { return twiceOf (s.count); },
                                           [] (Sample&, const int&) {})
                                       .build();
            return *d;
        }
    };

    struct Samples
    {
        std::vector<Sample> list;
        Sample single;
        juce::String name;

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            static const auto* d = ClassDescriptorBuilder<Samples> ("Samples")
                                       .member ("list", &Samples::list)
                                       .member ("single", &Samples::single)
                                       .member ("name", &Samples::name)
                                       .build();
            return *d;
        }
    };

    /** A record of more members than a parent is searched for by a walk, in lists of such records. */
    struct Wide
    {
        // Starts as zeros, so a member absent from the stored record reads back as 0.
        std::array<int, 12> values{};

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            static const auto* d = []
            {
                // Registers "m0" to "m11" in a loop. Each pair of lambdas captures its own copy of
                // i, so the accessors keep pointing at their element after the loop has ended.
                ClassDescriptorBuilder<Wide> builder ("Wide");
                for (size_t i = 0; i < 12; ++i)
                    builder.accessor<int> (
                        "m" + juce::String (static_cast<int> (i)),
                        [i] (const Wide& w) { return w.values[i]; },
                        [i] (Wide& w, const int& v) { w.values[i] = v; });
                return builder.build();
            }();
            return *d;
        }
    };

    struct WideList
    {
        std::vector<Wide> list;

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            static const auto* d =
                ClassDescriptorBuilder<WideList> ("WideList").member ("list", &WideList::list).build();
            return *d;
        }
    };

    juce::ValueTree intMember (const juce::String& id, int value)
    {
        return juce::ValueTree ("int", {{"id", id}, {"value", value}});
    }
    /** What a step does to a document before it is decoded: the same to a juce::ValueTree and to the flat
        tree read from its bytes. */
    using Edit = std::function<void (juce::ValueTree&, FlatTree::Node)>;

    /** Reads `root` the general way and, from its stored bytes, through a flat tree, each into a copy of
        `start` (after the edit, where there is one); expects the same values, bit for bit, and the same
        reports. Returns the general reading's. */
    Samples expectFlatReadsAsTree (const juce::ValueTree& stored, const Samples& start, const Edit& edit = {})
    {
        // The bytes are taken before the edit, so the edit has to be applied to the flat tree
        // separately and tests how that tree handles a change after loading.
        juce::MemoryOutputStream bytes;
        stored.writeToStream (bytes);
        FlatTree flat;
        EXPECT_TRUE (StateContainer::readBinary (bytes.getData(), bytes.getDataSize(), flat));
        // A deep copy, because a plain ValueTree copy shares its nodes and the edit would alter
        // the caller's document, which may be used again for the next case.
        auto root = stored.createCopy();
        if (edit)
            edit (root, flat.getRoot());

        // Both readings begin with equal copies of start, so a member that only one of them leaves
        // untouched shows up as a difference.
        auto fromTree = start;
        const auto treeErrors = decode (root, fromTree);
        ValueTreeTranscoderSettings settings;
        TreeDecoder<FlatTree::Node> flatDecoder (&settings);
        auto fromFlat = start;
        flatDecoder.decodeAs (flat.getRoot(), Samples::getStaticTypeDescriptor(),
                              toDescribedPointer (&fromFlat));

        EXPECT_EQ (settings.getErrors(), treeErrors);
        EXPECT_EQ (fromFlat.list.size(), fromTree.list.size());
        // A size mismatch is only recorded above and does not stop the function, so the smaller
        // size keeps the loop inside both lists.
        for (size_t r = 0; r < std::min (fromTree.list.size(), fromFlat.list.size()); ++r)
        {
            const auto& a = fromFlat.list[r];
            const auto& b = fromTree.list[r];
            EXPECT_EQ (a.count, b.count) << r;
            // Compares the bytes because NaN is unequal to itself, and because == would take 0.0
            // and -0.0 for the same.
            EXPECT_EQ (std::memcmp (&a.level, &b.level, sizeof (float)), 0)
                << r << ": " << a.level << " " << b.level;
            EXPECT_EQ (a.on, b.on) << r;
            EXPECT_EQ (a.hidden, b.hidden) << r;
        }
        return fromTree;
    }
} // namespace

TEST (ValueTreeCodec, RecordsOfNumbersAreWrittenMemberByMember)
{
    // A list longer than the encoder hands over at once.
    Samples samples;
    // Counts run from -1 to 598, covering negative and zero values. The 7 goes into hidden and
    // must appear nowhere in the output.
    for (int i = 0; i < 600; ++i)
        samples.list.push_back ({i - 1, 0.5f * static_cast<float> (i), i % 2 == 1, 7});
    // Twice the largest int wraps to -2 in the "twice" member. The level -0.1f has no exact binary
    // form, so its stored double must be the widened float and not -0.1 itself.
    samples.single = {std::numeric_limits<int>::max(), -0.1f, true, 7};
    samples.name = "n";
    // Substitutes replace one number of a record alone and of a record in the list.
    const TreeEncoder::Substitutes substitutes{{&samples.single.level, "stamped"},
                                               {&samples.list[300].on, 2}};

    // Builds the expected record by hand. A null id leaves the property out, as for list elements,
    // and level is a var so that a substituted text can take the number's place while the element
    // type stays "float".
    auto sampleTree = [] (const Sample& s, const char* id, const juce::var& level)
    {
        juce::ValueTree tree ("Sample");
        if (id != nullptr)
            tree.setProperty ("id", id, nullptr);
        tree.appendChild (juce::ValueTree ("int", {{"id", "count"}, {"value", s.count}}), nullptr);
        tree.appendChild (juce::ValueTree ("float", {{"id", "level"}, {"value", level}}), nullptr);
        tree.appendChild (juce::ValueTree ("bool", {{"id", "on"}, {"value", s.on}}), nullptr);
        tree.appendChild (juce::ValueTree ("int", {{"id", "twice"}, {"value", twiceOf (s.count)}}), nullptr);
        return tree;
    };
    juce::ValueTree expected ("Samples");
    juce::ValueTree list ("enumeration", {{"id", "list"}});
    for (const auto& s : samples.list)
        list.appendChild (sampleTree (s, nullptr, static_cast<double> (s.level)), nullptr);
    // Child 2 is "on", since the transient member takes up no index. Record 300 has it false, so
    // the stored 2 can only come from the substitute.
    list.getChild (300).getChild (2).setProperty ("value", 2, nullptr);
    expected.appendChild (list, nullptr);
    expected.appendChild (sampleTree (samples.single, "single", "stamped"), nullptr);
    expected.appendChild (juce::ValueTree ("string", {{"id", "name"}, {"value", "n"}}), nullptr);

    ValueTreeTranscoderSettings settings;
    ValueTreeSink sink;
    // Substitutes are keyed by the address of a member, so the original object must be encoded,
    // and its list must not reallocate between building the map and this call.
    TreeEncoder (&settings, sink, &substitutes).encode (&samples, Samples::getStaticTypeDescriptor());
    EXPECT_TRUE (sink.takeResult().isEquivalentTo (expected));

    // The same encoder now feeds a sink that writes bytes directly, and these must equal what the
    // library writes for the expected tree.
    BinaryTreeWriter writer;
    TreeEncoder (&settings, writer, &substitutes).encode (&samples, Samples::getStaticTypeDescriptor());
    ASSERT_TRUE (writer.isComplete());
    // The bytes also carry the order of properties, which isEquivalentTo does not check, so "id"
    // has to be written ahead of "value".
    juce::MemoryOutputStream expectedBytes;
    expected.writeToStream (expectedBytes);
    const auto bytes = writer.getBytes();
    EXPECT_EQ (juce::MemoryBlock (bytes.data, bytes.size), expectedBytes.getMemoryBlock());

    // A record alone at the root.
    EXPECT_TRUE (encode (samples.single).isEquivalentTo (sampleTree (samples.single, nullptr, -0.1f)));
}

TEST (ValueTreeCodec, EncodesTheDocumentLayout)
{
    VersionedExampleState s;
    s.gain.setValue (0.75f);
    s.mode.setValue (2);
    const auto tree = encode (s);

    EXPECT_EQ (tree.getType().toString(), "ExampleState");
    // The version is a text and stands on the root only; the loop below checks that no child has
    // one.
    EXPECT_EQ (tree["version"].toString(), "71");
    EXPECT_FALSE (tree.hasProperty ("id"));
    ASSERT_EQ (tree.getNumChildren(), 5);

    struct Case
    {
        int child;
        const char* type;
        const char* id;
        juce::var value;
    };
    // An enum is stored as "int". A void value marks the children that hold further elements in
    // place of a value; these are looked at after the loop.
    const Case cases[]{{0, "float", "gain", 0.75},
                       {1, "bool", "on", false},
                       {2, "int", "mode", 2},
                       {3, "enumeration", "links", {}},
                       {4, "ExampleBand", "band", {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto child = tree.getChild (c.child);
        EXPECT_EQ (child.getType().toString(), c.type);
        EXPECT_EQ (child["id"].toString(), c.id);
        EXPECT_FALSE (child.hasProperty ("version"));
        if (!c.value.isVoid())
        {
            EXPECT_EQ (child["value"], c.value);
        }
    }

    const auto links = tree.getChild (3);
    ASSERT_EQ (links.getNumChildren(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ (links.getChild (i).getType().toString(), "bool");
        // Array elements are identified by position, so they carry no id.
        EXPECT_FALSE (links.getChild (i).hasProperty ("id"));
        EXPECT_TRUE (links.getChild (i).hasProperty ("value"));
    }
    const auto band = tree.getChild (4);
    ASSERT_EQ (band.getNumChildren(), 1);
    EXPECT_EQ (band.getChild (0)["id"].toString(), "mix");

    // A root type that is not versioned carries no "version"; the encoder can be reused.
    ExampleState plain;
    ValueTreeTranscoderSettings settings;
    ValueTreeEncoder encoder (&settings);
    const auto first = encoder.encode (&plain, ExampleState::getStaticTypeDescriptor());
    const auto second = encoder.encode (&plain, ExampleState::getStaticTypeDescriptor());
    EXPECT_FALSE (first.hasProperty ("version"));
    // Compares content; == would ask whether both handles refer to the same node, which two
    // encodings never do.
    EXPECT_TRUE (first.isEquivalentTo (second));
}

TEST (ValueTreeCodec, RoundTripRestoresEveryValue)
{
    ExampleState source;
    fill (source);
    const auto tree = encode (source);

    ExampleState target;
    EXPECT_TRUE (decode (tree, target).isEmpty());
    EXPECT_EQ (target.gain.m_value, 0.75f);
    EXPECT_TRUE (target.on.m_value);
    EXPECT_EQ (target.mode.m_value, Mode::fast);
    // The first link was never set, so it shows that the true value went to the second element and
    // not to both.
    EXPECT_FALSE (target.links[0].m_value);
    EXPECT_TRUE (target.links[1].m_value);
    EXPECT_EQ (target.band.mix.m_value, 0.125f);

    // Through a binary round trip as the persistence layer stores it.
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    const auto restored = juce::ValueTree::readFromData (out.getData(), out.getDataSize());
    // A new target, so that values left from the first decoding cannot make this one pass.
    ExampleState again;
    EXPECT_TRUE (decode (restored, again).isEmpty());
    EXPECT_EQ (again.band.mix.m_value, 0.125f);
}

// Each case damages a freshly encoded document, then compares the full list of reports, including
// their order, and checks that the members not affected are still read.
TEST (ValueTreeCodec, MalformedDocumentsReportTextsAndDecodingGoesOn)
{
    struct Case
    {
        const char* name;
        // Takes the tree by reference so that a case can replace the whole document and not just
        // edit its nodes.
        std::function<void (juce::ValueTree&)> damage;
        juce::StringArray expectedErrors;
        std::function<void (const ExampleState&)> check;
    };

    const std::vector<Case> cases{
        {"mode stored as float",
         [] (juce::ValueTree& t)
         {
             // The replacement goes back to index 2, where mode stood, so only its type is wrong
             // and not its place.
             auto mode = childWithId (t, "mode");
             t.removeChild (mode, nullptr);
             juce::ValueTree replacement ("float");
             replacement.setProperty ("id", "mode", nullptr);
             replacement.setProperty ("value", 1.0, nullptr);
             t.addChild (replacement, 2, nullptr);
         },
         {"Element int expected, but found \"float\" at \"mode\""},
         [] (const ExampleState& s)
         {
             // The mode keeps its default, and the band, which stands after the faulty element, is
             // still decoded.
             EXPECT_EQ (s.mode.m_value, Mode::off);
             EXPECT_EQ (s.band.mix.m_value, 0.125f);
         }},
        {"band missing",
         [] (juce::ValueTree& t) { t.removeChild (childWithId (t, "band"), nullptr); },
         {"ExampleState expects field band"},
         [] (const ExampleState& s)
         {
             // This is the target's own default; the source held 0.125, which went with the
             // removed element.
             EXPECT_EQ (s.band.mix.m_value, 0.25f);
             EXPECT_EQ (s.gain.m_value, 0.75f);
         }},
        {"two members missing, reported in declaration order",
         [] (juce::ValueTree& t)
         {
             // Removed with the later member first, while the reports must follow the descriptor
             // and name gain before band.
             t.removeChild (childWithId (t, "band"), nullptr);
             t.removeChild (childWithId (t, "gain"), nullptr);
         },
         {"ExampleState expects field gain", "ExampleState expects field band"},
         {}},
        {"links with one element",
         [] (juce::ValueTree& t)
         {
             auto links = childWithId (t, "links");
             // The value moves to the first element, so the check can tell the element that was
             // read from the second, which keeps its default.
             links.getChild (0).setProperty ("value", true, nullptr);
             links.removeChild (1, nullptr);
         },
         {},
         [] (const ExampleState& s)
         {
             ASSERT_EQ (s.links.size(), 2);
             EXPECT_TRUE (s.links[0].m_value);
             EXPECT_FALSE (s.links[1].m_value);
         }},
        {"links with four elements",
         [] (juce::ValueTree& t)
         {
             // Makes four stored elements for an array of two; the surplus is ignored without a
             // report.
             auto links = childWithId (t, "links");
             links.appendChild (links.getChild (1).createCopy(), nullptr);
             links.appendChild (links.getChild (1).createCopy(), nullptr);
         },
         {},
         [] (const ExampleState& s) { EXPECT_EQ (s.links.size(), 2); }},
        {"links of another type",
         [] (juce::ValueTree& t)
         {
             auto links = childWithId (t, "links");
             auto replacement = juce::ValueTree ("float");
             replacement.setProperty ("id", "links", nullptr);
             // Inserted before the old node is removed, because indexOf needs that node to be
             // still in the tree.
             t.addChild (replacement, t.indexOf (links), nullptr);
             t.removeChild (links, nullptr);
         },
         {"Element enumeration expected, but found \"float\" at \"links\""},
         [] (const ExampleState& s)
         {
             ASSERT_EQ (s.links.size(), 2);
             EXPECT_FALSE (s.links[1].m_value);
         }},
        {"array element of an unexpected type",
         [] (juce::ValueTree& t)
         {
             auto links = childWithId (t, "links");
             links.removeChild (1, nullptr);
             juce::ValueTree wrong ("int");
             wrong.setProperty ("value", 1, nullptr);
             // The element is named in the report by its index, giving the path "links/1".
             links.appendChild (wrong, nullptr);
         },
         {"Found unexpected element: \"int\" at \"links/1\""},
         [] (const ExampleState& s)
         {
             // A rejected element leaves the target's existing object in place, not a null entry.
             ASSERT_NE (s.links.getElement (1), nullptr);
             EXPECT_FALSE (s.links[1].m_value);
         }},
        {"null array element",
         [] (juce::ValueTree& t)
         {
             auto element = childWithId (t, "links").getChild (1);
             // Gives the element the form in which a null entry is encoded: "empty" and no
             // "value". The target still keeps its own object there.
             element.removeProperty ("value", nullptr);
             element.setProperty ("empty", true, nullptr);
         },
         {},
         [] (const ExampleState& s)
         {
             ASSERT_NE (s.links.getElement (1), nullptr);
             EXPECT_FALSE (s.links[1].m_value);
         }},
        {"unknown member and extra properties are ignored",
         [] (juce::ValueTree& t)
         {
             juce::ValueTree extra ("float");
             extra.setProperty ("id", "unknown", nullptr);
             t.appendChild (extra, nullptr);
             t.setProperty ("colour", "red", nullptr);
         },
         {},
         [] (const ExampleState& s) { EXPECT_EQ (s.gain.m_value, 0.75f); }},
        {"primitive without value keeps its value",
         [] (juce::ValueTree& t) { childWithId (t, "gain").removeProperty ("value", nullptr); },
         {},
         [] (const ExampleState& s) { EXPECT_EQ (s.gain.m_value, 0.5f); }},
        {"value of another kind is converted",
         [] (juce::ValueTree& t) { childWithId (t, "mode").setProperty ("value", "1", nullptr); },
         {},
         [] (const ExampleState& s) { EXPECT_EQ (s.mode.m_value, Mode::slow); }},
        {"two children with the same id: the first is read",
         [] (juce::ValueTree& t)
         {
             // The copy keeps the id "gain" but holds 0 and stands last, so reading 0.75 proves
             // that the first child counts.
             auto second = childWithId (t, "gain").createCopy();
             second.setProperty ("value", 0.0, nullptr);
             t.appendChild (second, nullptr);
         },
         {},
         [] (const ExampleState& s) { EXPECT_EQ (s.gain.m_value, 0.75f); }},
        {"members in reverse order are each found",
         [] (juce::ValueTree& t)
         {
             // Moving each child to the front in turn reverses the list: gain, on, mode becomes
             // on, gain, mode and then mode, on, gain.
             for (int i = 1; i < t.getNumChildren(); ++i)
                 t.moveChild (i, 0, nullptr);
         },
         {},
         [] (const ExampleState& s)
         {
             EXPECT_EQ (s.gain.m_value, 0.75f);
             EXPECT_TRUE (s.on.m_value);
             EXPECT_EQ (s.mode.m_value, Mode::fast);
             EXPECT_TRUE (s.links[1].m_value);
             EXPECT_EQ (s.band.mix.m_value, 0.125f);
         }},
        {"a copy of a later member ahead of it: the first is read",
         [] (juce::ValueTree& t)
         {
             auto early = childWithId (t, "mode").createCopy();
             early.setProperty ("value", 1, nullptr);
             // The order becomes gain, mode (1), on, mode (2), links, band. The member "on" must
             // be found past the early copy, and mode must then take that copy, whose 1 means
             // slow.
             t.addChild (early, 1, nullptr);
         },
         {},
         [] (const ExampleState& s)
         {
             EXPECT_EQ (s.gain.m_value, 0.75f);
             EXPECT_TRUE (s.on.m_value);
             EXPECT_EQ (s.mode.m_value, Mode::slow);
             EXPECT_EQ (s.band.mix.m_value, 0.125f);
         }},
        {"root of another type",
         [] (juce::ValueTree& t)
         {
             juce::ValueTree other ("OtherState");
             // A node's type cannot be changed, so the content is copied to a new root and the
             // caller's handle is set to it. The content is complete, yet none of it may be read
             // under the wrong type.
             other.copyPropertiesAndChildrenFrom (t, nullptr);
             t = other;
         },
         {"Element ExampleState expected, but found \"OtherState\""},
         [] (const ExampleState& s) { EXPECT_EQ (s.gain.m_value, 0.5f); }},
        {"no document at all",
         [] (juce::ValueTree& t) { t = juce::ValueTree(); },
         {"Missing element: ExampleState"},
         {}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ExampleState source;
        fill (source);
        // Encoded anew for each case, so one case's damage never reaches the next.
        auto tree = encode (source);
        c.damage (tree);

        ExampleState target;
        EXPECT_EQ (decode (tree, target), c.expectedErrors);
        if (c.check)
            c.check (target);
    }
}

TEST (ValueTreeCodec, NumbersWhereTextsBelongNeverNameAMemberOrAVersion)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ExampleState source;
    fill (source);
    auto tree = encode (source);
    // Ids that are numbers match no name, so gain and band both count as missing although their
    // elements are still there.
    childWithId (tree, "gain").setProperty ("id", nan, nullptr);
    childWithId (tree, "band").setProperty ("id", 0.0, nullptr);
    // This child keeps its text id, so it is found and not reported; its NaN must not come out as
    // true.
    childWithId (tree, "on").setProperty ("value", nan, nullptr);

    ExampleState target;
    EXPECT_EQ (decode (tree, target),
               (juce::StringArray{"ExampleState expects field gain", "ExampleState expects field band"}));
    EXPECT_EQ (target.gain.m_value, 0.5f);
    EXPECT_FALSE (target.on.m_value);
    EXPECT_EQ (target.mode.m_value, Mode::fast);

    VersionedExampleState versionedSource;
    auto versioned = encode (versionedSource);
    versioned.setProperty ("version", nan, nullptr);
    VersionedExampleState versionedTarget;
    // The report ends after the colon: a number in place of the version is not turned into text.
    EXPECT_EQ (decode (versioned, versionedTarget), juce::StringArray{"Unknown version: "});
}

// Members stored out of their declared order are found by name in records of many members, each record of a
// list on its own (a record's lookups never see another's children), and of two children of one name the
// first counts; the flat tree reads the same.
TEST (ValueTreeCodec, MembersOutOfOrderAreFoundByNameInEveryRecordOfAList)
{
    // Each record: the ids in stored order; a member's value is 100 * record + its number.
    const std::vector<std::vector<juce::String>> records{
        {"m11", "m10", "m9", "m8", "m7", "m6", "m5", "m4", "m3", "m2", "m1", "m0"},
        {"m0", "m1", "m2", "m5", "m3", "m4", "m6", "m7", "m8", "m9", "m10", "m11", "m3"}, // a second "m3"
        {"m4", "m0", "extra", "m1", "m2", "m3", "m6", "m8", "m9", "m10", "m11"}, // "m5" and "m7" absent
    };
    juce::ValueTree list ("enumeration", {{"id", "list"}});
    for (size_t r = 0; r < records.size(); ++r)
    {
        juce::ValueTree record ("Wide");
        std::vector<juce::String> seen;
        for (const auto& id : records[r])
        {
            // A repeated id gets -1, a value no member should end up with, so reading the second
            // "m3" would be noticed.
            const bool again = std::find (seen.begin(), seen.end(), id) != seen.end();
            seen.push_back (id);
            // For example "m11" in record 1 gives 11 and is stored as 111; "extra" gets 99, which
            // belongs to no member.
            const int number = id.startsWith ("m") ? id.substring (1).getIntValue() : 99;
            record.appendChild (intMember (id, again ? -1 : 100 * static_cast<int> (r) + number), nullptr);
        }
        list.appendChild (record, nullptr);
    }
    juce::ValueTree root ("WideList");
    root.appendChild (list, nullptr);

    const auto check = [&] (const WideList& decoded, const juce::StringArray& errors)
    {
        // Only the third record lacks members. The reports name them in declared order and give
        // the record's index in the path.
        EXPECT_EQ (errors, (juce::StringArray{"Wide expects field m5 in \"list/2\"",
                                              "Wide expects field m7 in \"list/2\""}));
        // Ends only this lambda when it fails, so the second reading is still checked.
        ASSERT_EQ (decoded.list.size(), records.size());
        for (size_t r = 0; r < records.size(); ++r)
            for (size_t m = 0; m < 12; ++m)
            {
                const bool absent = r == 2 && (m == 5 || m == 7);
                EXPECT_EQ (decoded.list[r].values[m], absent ? 0 : static_cast<int> (100 * r + m))
                    << "record " << r << " member " << m;
            }
    };

    WideList fromTree;
    // The first argument is bound by reference, so the check sees the decoded values whichever
    // argument is evaluated first.
    check (fromTree, decode (root, fromTree));

    juce::MemoryOutputStream bytes;
    root.writeToStream (bytes);
    FlatTree flat;
    ASSERT_TRUE (StateContainer::readBinary (bytes.getData(), bytes.getDataSize(), flat));
    ValueTreeTranscoderSettings settings;
    TreeDecoder<FlatTree::Node> flatDecoder (&settings);
    WideList fromFlat;
    flatDecoder.decodeAs (flat.getRoot(), WideList::getStaticTypeDescriptor(),
                          toDescribedPointer (&fromFlat));
    check (fromFlat, settings.getErrors());
}

TEST (ValueTreeCodec, AFlatTreeReadsEveryNumberFromASharedTextAsEachElementAloneWould)
{
    // A stored document keeps each text once, however many elements hold it; every element must still read
    // it as its own type reads it, a text that is no number marking the value NaN every time (the loader
    // then sets the default and names it) and an infinite one saturating.
    const juce::var values[] = {"0.25", "3", "-2.5e1", "1e999", "abc", " 7x", juce::var (0.5), juce::var (4)};
    juce::ValueTree list ("enumeration", {{"id", "list"}});
    for (int r = 0; r < 24; ++r)
    {
        // Three rounds of the eight values. The count below is shifted by three, so a text read as
        // float and bool in one record is read as int in another: record 0 has "0.25" for level
        // and "1e999" for count.
        const auto& shared = values[r % 8];
        list.appendChild (
            juce::ValueTree ("Sample", {{"id", ""}},
                             {juce::ValueTree ("int", {{"id", "count"}, {"value", values[(r + 3) % 8]}}),
                              juce::ValueTree ("float", {{"id", "level"}, {"value", shared}}),
                              juce::ValueTree ("bool", {{"id", "on"}, {"value", shared}})}),
            nullptr);
    }
    Samples start;
    start.list.resize (24);
    // Gives both readings the same non-default records to start from, so a difference in which
    // members they set becomes visible.
    for (auto& sample : start.list)
        sample = {-1, -1.5f, true, 0};
    const auto fromTree = expectFlatReadsAsTree (juce::ValueTree ("Samples", {}, {list}), start);
    // Record 4 takes the text "abc" and record 3 takes "1e999".
    EXPECT_TRUE (std::isnan (fromTree.list[4].level))
        << "a text that is no number is marked for the range check";
    EXPECT_EQ (fromTree.list[3].level, std::numeric_limits<float>::max()) << "an infinity saturates";
    EXPECT_EQ (fromTree.list[0].level, 0.25f);
}

// A list's records whose elements hold their members in order are read member by member; any other element
// must read into the same values with the same reports as the general reading of a juce::ValueTree gives.
TEST (ValueTreeCodec, AFlatTreeReadsEveryRecordOfAListAsTheGeneralReadingDoes)
{
    const auto member = [] (const char* type, const char* id, const juce::var& value) {
        return juce::ValueTree (type, {{"id", id}, {"value", value}});
    };
    const auto complete = [&] (int r)
    {
        // Members stand in declared order without the transient one, which is the regular form;
        // each change below departs from it in one way.
        return juce::ValueTree ("Sample", {},
                                {member ("int", "count", r), member ("float", "level", 0.5 * r),
                                 member ("bool", "on", r % 2 == 0), member ("int", "twice", 2 * r)});
    };
    // "nothing" is the control case. Each change takes the record by reference, because the last
    // one replaces it with a node of another type that holds the original as a child.
    const std::pair<const char*, std::function<void (juce::ValueTree&)>> changes[] = {
        {"nothing", [] (juce::ValueTree&) {}},
        {"a member of another type",
         [] (juce::ValueTree& r) { r.getChild (0).setProperty ("value", 7.75, nullptr); }},
        {"a member element of another type name",
         [&] (juce::ValueTree& r)
         {
             r.removeChild (1, nullptr);
             // Put back at index 1, so the id and the position are as expected and only the
             // element's type name differs.
             r.addChild (member ("int", "level", 3), 1, nullptr);
         }},
        {"members swapped", [] (juce::ValueTree& r) { r.moveChild (0, 1, nullptr); }},
        {"a member missing", [] (juce::ValueTree& r) { r.removeChild (2, nullptr); }},
        {"a member more", [&] (juce::ValueTree& r) { r.appendChild (member ("int", "more", 1), nullptr); }},
        {"a member without a value",
         [] (juce::ValueTree& r) { r.getChild (0).removeProperty ("value", nullptr); }},
        {"a member of another name",
         [] (juce::ValueTree& r) { r.getChild (2).setProperty ("id", "off", nullptr); }},
        {"a number for a name", [] (juce::ValueTree& r) { r.getChild (0).setProperty ("id", 5, nullptr); }},
        {"a text for a number",
         [] (juce::ValueTree& r) { r.getChild (1).setProperty ("value", "0.125", nullptr); }},
        {"another record type",
         [] (juce::ValueTree& r) { r = juce::ValueTree ("Other", {}, {r.createCopy()}); }},
    };
    // The changed record is the first, a middle and the last of twelve, as a reader working
    // through the list in order could go wrong at either end.
    for (const auto& [name, change] : changes)
        for (const int odd : {0, 5, 11})
        {
            SCOPED_TRACE (juce::String (name) + " at " + juce::String (odd));
            juce::ValueTree list ("enumeration", {{"id", "list"}});
            for (int r = 0; r < 12; ++r)
            {
                // Changed before it is appended: once in the list, replacing the handle would
                // leave the list with the old record.
                auto record = complete (r);
                if (r == odd)
                    change (record);
                list.appendChild (record, nullptr);
            }
            const auto fromTree = expectFlatReadsAsTree (juce::ValueTree ("Samples", {}, {list}), {});
            // Also checks a record that was not changed: record 4 when 5 is the odd one, otherwise
            // record 5, whose count equals its index.
            EXPECT_EQ (fromTree.list[odd == 5 ? 4 : 5].count, odd == 5 ? 4 : 5);
        }
}

// A step may take a property from a record of a list that the flat tree holds in a run; the record, and only
// it, then reads as the general reading reads it without that property, wherever it stands in the run.
TEST (ValueTreeCodec, AFlatTreeReadsARecordWithATakenPropertyAsTheGeneralReadingDoes)
{
    const auto member = [] (const char* type, const char* id, const juce::var& value) {
        return juce::ValueTree (type, {{"id", id}, {"value", value}});
    };
    juce::ValueTree list ("enumeration", {{"id", "list"}});
    for (int r = 0; r < 16; ++r)
        list.appendChild (juce::ValueTree ("Sample", {},
                                           {member ("int", "count", r), member ("float", "level", 0.5 * r),
                                            member ("bool", "on", true), member ("int", "twice", 2 * r)}),
                          nullptr);
    const juce::ValueTree stored ("Samples", {}, {list});
    // Each pair is a child index and the property to take from it: the values of level and on,
    // then the ids of count and twice.
    const std::pair<int, const char*> taken[] = {{1, "value"}, {2, "value"}, {0, "id"}, {3, "id"}};
    for (const auto& [child, property] : taken)
        for (const int r : {2, 8, 15})
        {
            SCOPED_TRACE (juce::String (property) + " of member " + juce::String (child) + " of record " +
                          juce::String (r));
            // Starts from the same stored document in each round; the helper edits a copy, so
            // removals do not add up.
            const auto fromTree = expectFlatReadsAsTree (
                stored, {},
                [child = child, property = property, r = r] (juce::ValueTree& tree, FlatTree::Node flat)
                {
                    // Child 0 of the root is the list. Both trees lose the same property, so their
                    // readings must stay equal.
                    tree.getChild (0).getChild (r).getChild (child).removeProperty (property, nullptr);
                    flat.getChild (0).getChild (r).getChild (child).removeProperty (property, nullptr);
                });
            // A record that was not edited: 9 when 8 was, with level 4.5, and otherwise 8, with
            // level 4.0.
            EXPECT_EQ (fromTree.list[static_cast<size_t> (r == 8 ? 9 : 8)].level, r == 8 ? 4.5f : 4.0f);
        }
}

TEST (ValueTreeCodec, NullArrayElementIsWrittenAsEmpty)
{
    ExampleState source;
    auto& elements = source.links.getElements();
    delete elements.getUnchecked (1);
    elements.set (1, nullptr);

    const auto tree = encode (source);
    const auto element = childWithId (tree, "links").getChild (1);
    // The element type comes from the array's descriptor, as there is no object to ask; "empty"
    // stands alone, without a "value".
    EXPECT_EQ (element.getType().toString(), "bool");
    EXPECT_EQ (element.getNumProperties(), 1);
    EXPECT_TRUE (static_cast<bool> (element["empty"]));

    ExampleState target;
    EXPECT_TRUE (decode (tree, target).isEmpty());
    // Decoding the empty element does not carry the null over: the target keeps the object it was
    // constructed with.
    ASSERT_NE (target.links.getElement (1), nullptr);
}

TEST (ValueTreeCodec, TransientMembersAreNeitherWrittenNorExpected)
{
    Settings source;
    source.kept = 10;
    source.skipped = 20;
    const auto tree = encode (source);
    // Only "kept" is stored: one of the other two is transient and the other has a type that
    // writes nothing.
    ASSERT_EQ (tree.getNumChildren(), 1);
    EXPECT_EQ (tree.getChild (0)["id"].toString(), "kept");

    // A member whose type writes nothing but that is not transient is reported on reading.
    Settings target;
    // The transient member is missing from the tree as well but is not reported, and it keeps its
    // default of 2.
    EXPECT_EQ (decode (tree, target), juce::StringArray{"Settings expects field nothing"});
    EXPECT_EQ (target.kept, 10);
    EXPECT_EQ (target.skipped, 2);
}

// An element with no children at all counts as nothing to read, so it gives no reports, whereas an
// element with some children has each missing member reported.
TEST (ValueTreeCodec, EmptyRecordElementKeepsEveryMember)
{
    ExampleState target;
    target.gain.setValue (0.9f);
    EXPECT_TRUE (decode (juce::ValueTree ("ExampleState"), target).isEmpty());
    EXPECT_EQ (target.gain.m_value, 0.9f);
}
} // namespace wr
