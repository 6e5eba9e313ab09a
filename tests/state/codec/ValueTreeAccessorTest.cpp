/*
 * Checks the accessor that finds, replaces, renames and removes the named children of a stored
 * node, changes a node's type and reads a parameter list. Most tests build a small tree, act
 * through the accessor and then look at the tree itself, since ValueTree handles share one node
 * and an edit shows through each of them. Nodes that are absent are covered too: lookups on them
 * give invalid accessors and edits do not fail.
 */
#include "state/codec/ValueTreeAccessor.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    juce::ValueTree member (const char* type, const char* id)
    {
        return createMemberNode (juce::Identifier (type), id);
    }

    // The members a, b and c stand at indices 0, 1 and 2, which the tests rely on.
    juce::ValueTree makeRecord()
    {
        return createMemberNode ("Record", "",
                                 {member ("int", "a"), member ("int", "b"), member ("float", "c")});
    }

    // Lists the ids in child order, so one comparison checks both which members exist and where
    // they stand.
    juce::StringArray ids (const juce::ValueTree& tree)
    {
        juce::StringArray result;
        for (int i = 0; i < tree.getNumChildren(); ++i)
            result.add (tree.getChild (i)["id"].toString());
        return result;
    }

    // Converts everything to zero, so a parameter that reads back as 0.5 shows that its value did
    // not pass through toValue.
    class NoQuantification : public AbstractQuantification
    {
    public:
        int toIndex (int, float) const override { return 0; }
        float toValue (int, int) const override { return 0.0f; }
    };
} // namespace

TEST (ValueTreeAccessor, LookupsAcceptAbsentNodes)
{
    ValueTreeTranscoderSettings settings;
    ValueTreeAccessor record (makeRecord(), &settings);

    // ValueTree's == holds only for the same underlying node, so this proves that the lookup
    // returns the stored child and not an equal copy.
    EXPECT_EQ (record.getMember ("b").m_tree, record.m_tree.getChild (1));
    EXPECT_EQ (record.getMember ("b").m_settings, &settings);
    EXPECT_FALSE (record.getMember ("missing").isValid());
    // With three children, -1 and 3 are the nearest indices outside the valid range 0 to 2.
    EXPECT_FALSE (record.getChild (-1).isValid());
    EXPECT_FALSE (record.getChild (3).isValid());
    EXPECT_TRUE (record.getChild (2).isValid());

    ValueTreeAccessor absent;
    EXPECT_FALSE (absent.getMember ("a").isValid());
    absent.removeMember ("a");
    EXPECT_FALSE (absent.renameMember ("a", "b").isValid());
}

TEST (ValueTreeAccessor, SetMemberReplacesInPlaceOrAppends)
{
    ValueTreeTranscoderSettings settings;
    ValueTreeAccessor record (makeRecord(), &settings);
    // Keeps a handle on the node about to be replaced, so that its state can be checked after it
    // has left the record.
    const auto old = record.m_tree.getChild (2);

    // The new node comes without an id; it must take the name "c" and the old node's index.
    record.setMemberTree ("c", member ("string", ""));
    EXPECT_EQ (ids (record.m_tree), (juce::StringArray{"a", "b", "c"}));
    EXPECT_EQ (record.m_tree.getChild (2).getType().toString(), "string");
    // The replaced node is detached and loses its id, so it no longer carries the name of a member
    // it has ceased to be.
    EXPECT_FALSE (old.getParent().isValid());
    EXPECT_FALSE (old.hasProperty ("id"));

    // A node that is a child elsewhere moves.
    auto otherParent = createMemberNode ("Other", "", {member ("bool", "moving")});
    auto moving = otherParent.getChild (0);
    // A node can have only one parent, so it has to leave "Other" before it is appended here.
    record.setMember ("d", ValueTreeAccessor (moving, &settings));
    EXPECT_EQ (otherParent.getNumChildren(), 0);
    EXPECT_EQ (ids (record.m_tree), (juce::StringArray{"a", "b", "c", "d"}));

    // On an absent node: the given node is detached and named, but inserted nowhere.
    auto holder = createMemberNode ("Holder", "", {member ("int", "x")});
    auto detached = holder.getChild (0);
    ValueTreeAccessor absent;
    absent.setMember ("y", ValueTreeAccessor (detached, &settings));
    EXPECT_EQ (holder.getNumChildren(), 0);
    EXPECT_EQ (detached["id"].toString(), "y");
}

TEST (ValueTreeAccessor, RemoveAndRenameMembers)
{
    // These edits work on the tree alone, so they need no settings.
    ValueTreeAccessor record (makeRecord(), nullptr);
    const auto b = record.m_tree.getChild (1);
    record.removeMember ("b");
    EXPECT_EQ (ids (record.m_tree), (juce::StringArray{"a", "c"}));
    EXPECT_FALSE (b.hasProperty ("id"));

    auto renamed = record.renameMember ("c", "gain");
    EXPECT_EQ (renamed.m_tree["id"].toString(), "gain");
    // Renaming changes the id in place, so the member keeps its position.
    EXPECT_EQ (ids (record.m_tree), (juce::StringArray{"a", "gain"}));
}

// A member is the child whose "id" text the library finds equal to the name, however the name is given: as a
// text, or as a literal whose bytes the library reads as Latin-1 characters. Stored ids are raw UTF-8 bytes,
// malformed ones among them (an overlong "A", a lone continuation byte), which the library decodes leniently.
TEST (ValueTreeAccessor, MembersAreFoundAsTheLibraryComparesTexts)
{
    struct Case
    {
        const char* storedUtf8;
        const char* name;
    };
    const Case cases[] = {
        {"gain", "gain"},
        {"gain", "gaim"},
        {"gain", "gai"},
        {"gai", "gain"},
        {"", ""},
        {"", "a"},
        {"\xC1\x81", "A"},
        {"\xC1\x81x", "Ax"},
        {"\xC1\x81", "B"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"caf\xE9", "caf\xE9"},
        {"\x80", "\x80"},
        {"a\xC3\xA9z", "a\xC3\xA9y"},
    };
    for (const auto& c : cases)
    {
        // CharPointer_UTF8 takes the bytes as they are, unlike the plain literal constructor used
        // for the name, so malformed bytes reach the stored id.
        const auto stored = juce::String (juce::CharPointer_UTF8 (c.storedUtf8));
        SCOPED_TRACE ("stored " + stored.quoted() + " name " + juce::String (c.name).quoted());
        auto record = createMemberNode ("Record", "", {member ("int", "first"), member ("int", "")});
        // Set afterwards because createMemberNode leaves the id out when it is empty; the cases
        // with an empty stored text need a property that exists.
        record.getChild (1).setProperty ("id", stored, nullptr);
        // The library's own comparison gives the expected result, so the test repeats no decoding
        // rules.
        const bool expected = stored == juce::String (c.name);

        ValueTreeAccessor accessor (record, nullptr);
        EXPECT_EQ (accessor.getMember (c.name).m_tree == record.getChild (1), expected);
        EXPECT_EQ (accessor.getMember (juce::String (c.name)).m_tree == record.getChild (1), expected);

        auto renamed = accessor.renameMember (c.name, "renamed");
        EXPECT_EQ (renamed.isValid(), expected);
        EXPECT_EQ (record.getChild (1)["id"].toString() == "renamed", expected);
        // Follows from the rename: a matched child is now called "renamed" and goes, leaving 1
        // child, while an unmatched name leaves both.
        accessor.removeMember ("renamed");
        EXPECT_EQ (record.getNumChildren(), expected ? 1 : 2);
    }

    // Only a text names a member.
    auto record = createMemberNode ("Record", "", {member ("int", "")});
    // The number 5 would turn into the text "5" if converted, yet it must not match that name.
    record.getChild (0).setProperty ("id", 5, nullptr);
    EXPECT_FALSE (ValueTreeAccessor (record, nullptr).getMember ("5").isValid());
}

TEST (ValueTreeAccessor, ChangeTypeKeepsContentAndPlace)
{
    // Siblings on both sides of the node show that the changed node stays at index 1.
    auto parent = createMemberNode ("Parent", "", {member ("int", "first")});
    auto node =
        createMemberNode ("OldType", "node", {member ("int", "x"), member ("int", "y"), member ("int", "z")});
    node.setProperty ("extra", 5, nullptr);
    parent.appendChild (node, nullptr);
    parent.appendChild (member ("int", "last"), nullptr);

    ValueTreeAccessor accessor (node, nullptr);
    // A ValueTree's type is fixed once created, so the accessor has to put a new node in the old
    // one's place and move the content over.
    accessor.changeType ("NewType");

    EXPECT_EQ (accessor.m_tree.getType().toString(), "NewType");
    EXPECT_EQ (parent.getChild (1), accessor.m_tree);
    EXPECT_EQ (ids (accessor.m_tree), (juce::StringArray{"x", "y", "z"}));
    // The two properties are "id" and "extra".
    EXPECT_EQ (accessor.m_tree.getNumProperties(), 2);
    EXPECT_EQ (static_cast<int> (accessor.m_tree["extra"]), 5);
    EXPECT_EQ (accessor.m_tree["id"].toString(), "node");

    EXPECT_FALSE (node.getParent().isValid());
    // The children move, since each can have only one parent, while the properties are copied and
    // stay on the old node too.
    EXPECT_EQ (node.getNumChildren(), 0);
    EXPECT_EQ (node.getNumProperties(), 2);

    ValueTreeAccessor absent;
    // With no node to convert, the accessor creates an empty one of the given type and becomes
    // valid.
    absent.changeType ("Fresh");
    EXPECT_TRUE (absent.isValid());
    EXPECT_EQ (absent.m_tree.getNumChildren(), 0);
}

TEST (ValueTreeAccessor, CreateMemberNodeWithAndWithoutId)
{
    const auto named = createMemberNode ("float", "gain");
    EXPECT_EQ (named["id"].toString(), "gain");
    const auto unnamed = createMemberNode ("float", "");
    EXPECT_EQ (unnamed.getNumProperties(), 0);
}

TEST (ValueTreeAccessor, ParameterList)
{
    NoQuantification quantification;
    auto document = createMemberNode ("PluginState", "");
    // Without a "parameters" child the list counts as empty, and the write that follows has no
    // effect.
    auto withoutParameters = ValueTreeAccessor (document, nullptr).getParameterAccessor (quantification);
    EXPECT_EQ (withoutParameters.getCount(), 0);
    withoutParameters.setValue (0, 1.0f);

    // The list is found by its id; its entries have no names and are reached by index.
    auto parameters = createMemberNode ("enumeration", "parameters",
                                        {createMemberNode ("float", ""), createMemberNode ("float", "")});
    parameters.getChild (0).setProperty ("value", 0.5, nullptr);
    document.appendChild (parameters, nullptr);

    auto accessor = ValueTreeAccessor (document, nullptr).getParameterAccessor (quantification);
    EXPECT_EQ (accessor.getCount(), 2);
    EXPECT_EQ (accessor.getValue (0), 0.5f);
    // The second entry has no "value" yet and reads as 0, just like the index 7 that does not
    // exist.
    EXPECT_EQ (accessor.getValue (1), 0.0f);
    EXPECT_EQ (accessor.getValue (7), 0.0f);
    accessor.setValue (1, 0.25f);
    EXPECT_EQ (static_cast<float> (parameters.getChild (1)["value"]), 0.25f);
    // A write past the end is dropped and does not extend the list.
    accessor.setValue (5, 1.0f);
    EXPECT_EQ (parameters.getNumChildren(), 2);
    EXPECT_EQ (&accessor.getQuantification(), &quantification);
}
} // namespace wr
