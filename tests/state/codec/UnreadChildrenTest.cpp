// The children of a stored element that no member read are looked at for second copies: a child named like
// a member and like one before it is a second copy (the first of a name is the one read), named in the load's
// repairs in the order the children stand, with what the copy held. Children of names no member has, each
// once or more, are no copies: none of them was read. Both readings (a juce::ValueTree, and the flat tree
// read from stored bytes) name the same.

#include "CodecTestTypes.h"

#include "state/codec/DecodeRepairs.h"
#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/persist/StateContainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace wr
{
using namespace codectest;

namespace
{
    /** A child added to the stored document: where it goes (-1: last), its "id" and its value. */
    struct Added
    {
        juce::var id;
        double value;
        int at = -1;
        /** Added to the band's element instead of the document's. */
        bool inBand = false;
    };

    /** A second copy as the repairs keep it: its path and what it held. */
    struct Copy
    {
        juce::String path;
        double stored;
    };

    juce::ValueTree storedDocument (const std::vector<Added>& added)
    {
        ExampleState source;
        ValueTreeTranscoderSettings settings;
        ValueTreeEncoder encoder (&settings);
        auto tree = encoder.encode (toDescribedPointer (&source), ExampleState::getStaticTypeDescriptor());
        for (const auto& child : added)
        {
            auto parent = child.inBand ? tree.getChildWithProperty ("id", "band") : tree;
            parent.addChild (juce::ValueTree ("float", {{"id", child.id}, {"value", child.value}}), child.at,
                             nullptr);
        }
        return tree;
    }

    std::vector<Copy> keptCopies (const DecodeRepairs& repairs)
    {
        std::vector<Copy> copies;
        for (const auto& repair : repairs.getKept (DecodeRepairs::Kind::secondCopy))
            copies.push_back ({repair.path, static_cast<double> (repair.stored)});
        return copies;
    }

    /** The second copies that decoding the tree notes (kept, and counted), read as a juce::ValueTree and as
        the flat tree of its stored bytes. */
    std::pair<std::vector<Copy>, int> secondCopies (const juce::ValueTree& tree, bool flat)
    {
        ValueTreeTranscoderSettings settings;
        DecodeRepairs repairs;
        settings.getServiceProvider()->setService (DecodeRepairs::getServiceName(), &repairs);
        ExampleState target;
        if (flat)
        {
            juce::MemoryOutputStream bytes;
            tree.writeToStream (bytes);
            FlatTree stored;
            EXPECT_TRUE (StateContainer::readBinary (bytes.getData(), bytes.getDataSize(), stored));
            TreeDecoder<FlatTree::Node> decoder (&settings);
            decoder.decodeAs (stored.getRoot(), ExampleState::getStaticTypeDescriptor(),
                              toDescribedPointer (&target));
        }
        else
        {
            ValueTreeDecoder decoder (&settings);
            decoder.decode (tree, ExampleState::getStaticTypeDescriptor(), toDescribedPointer (&target));
        }
        settings.getServiceProvider()->removeService (DecodeRepairs::getServiceName(), &repairs);
        EXPECT_TRUE (settings.getErrors().isEmpty()) << settings.getErrors().joinIntoString ("|");
        return {keptCopies (repairs), repairs.getCount (DecodeRepairs::Kind::secondCopy)};
    }

    /** Two texts of two characters each whose hashes (the library's) are equal; any sequence of them has the
        hash of any other sequence of as many. */
    const juce::String collidingA = juce::String::charToString (0x61) + juce::String::charToString (0x7a);
    const juce::String collidingB =
        juce::String::charToString (0x62) + juce::String::charToString (0x7a - 101);

    /** The `n`th of the texts of `length` pairs whose hashes are all equal. */
    juce::String collidingName (int n, int length)
    {
        juce::String name;
        for (int bit = 0; bit < length; ++bit)
            name << ((n >> bit) & 1 ? collidingB : collidingA);
        return name;
    }
} // namespace

TEST (UnreadChildren, EveryLaterChildOfANameFoundBeforeIsNamedAsASecondCopyInTheOrderTheyStand)
{
    ASSERT_EQ (collidingName (0, 6).hash(), collidingName (63, 6).hash());
    ASSERT_NE (collidingName (0, 6), collidingName (63, 6));

    struct Case
    {
        const char* what;
        std::vector<Added> added;
        std::vector<Copy> kept;
        int count;
    };
    std::vector<Case> cases;

    // One shared name, many times: the copies in their order, the first eight named.
    {
        Case c{"twenty copies of one member", {}, {}, 20};
        for (int i = 0; i < 20; ++i)
        {
            c.added.push_back ({"gain", 1.0 + i});
            if (i < CappedList::named)
                c.kept.push_back ({"gain", 1.0 + i});
        }
        cases.push_back (c);
    }
    // Names of no member, each once, however many: no copies.
    {
        Case c{"a hundred children of distinct names", {}, {}, 0};
        for (int i = 0; i < 100; ++i)
            c.added.push_back ({"unread" + juce::String (i), 0.5});
        cases.push_back (c);
    }
    {
        Case c{"distinct names whose hashes are equal", {}, {}, 0};
        for (int i = 0; i < 64; ++i)
            c.added.push_back ({collidingName (i, 6), 0.5});
        cases.push_back (c);
    }
    {
        Case c{"distinct names whose hashes are equal, one twice", {}, {}, 0};
        for (int i = 0; i < 64; ++i)
            c.added.push_back ({collidingName (i, 6), i == 17 ? 1.0 : 0.5});
        c.added.push_back ({collidingName (17, 6), 2.0});
        cases.push_back (c);
    }
    // Copies of members (one ahead of the member, which is then the copy), of names of no member, of a
    // member of the band; names told apart only by case; a number, which names nothing, beside its text.
    const auto u = juce::String::fromUTF8 ("\xc3\xbc");
    cases.push_back ({"mixed",
                      {
                          {"gain", 9.0, 0}, // ahead of the member: it is read
                          {"x", 1.0},
                          {"gain", 2.0},
                          {"Gain", 3.0},
                          {"x", 4.0},
                          {5, 5.0},
                          {"5", 6.0},
                          {5, 7.0},
                          {"5", 8.0},
                          {u, 9.0},
                          {u, 10.0},
                          {"", 11.0},
                          {"", 12.0},
                          {"mix", 13.0, -1, true},
                          {"gain", 14.0},
                      },
                      // The band's element is read, and its copies named, before the document's end.
                      {{"band/mix", 13.0}, {"gain", 0.5}, {"gain", 2.0}, {"gain", 14.0}},
                      4});
    {
        Case c{"more copies than are named", {}, {}, 12};
        for (int i = 0; i < 12; ++i)
        {
            c.added.push_back ({"x", 1.0 + i});
            c.added.push_back ({"on", 10.0 + i, 2}); // each ahead of the one before, after the member
        }
        for (int i = 0; i < CappedList::named; ++i)
            c.kept.push_back ({"on", 21.0 - i});
        cases.push_back (c);
    }

    for (const auto& c : cases)
        for (const bool flat : {false, true})
        {
            SCOPED_TRACE (juce::String (c.what) + (flat ? ", read as a flat tree" : ", read as a tree"));
            const auto [kept, count] = secondCopies (storedDocument (c.added), flat);
            EXPECT_EQ (count, c.count);
            ASSERT_EQ (kept.size(), c.kept.size());
            for (size_t i = 0; i < kept.size(); ++i)
            {
                EXPECT_EQ (kept[i].path, c.kept[i].path) << i;
                EXPECT_EQ (kept[i].stored, c.kept[i].stored) << i;
            }
        }
}
} // namespace wr
