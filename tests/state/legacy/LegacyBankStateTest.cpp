/*
 * Builds bank records in memory, writes fields at fixed byte offsets, converts them into a value
 * tree and checks what arrives there. The first tests go from the untouched default record to its
 * tree, then to a record with chosen values at the edges of its blocks, then to the name stored in
 * it. They share one convert step that fills the tree it is given and hands it back. The last test
 * is about ownership instead: which nodes survive when a tree is released while someone else still
 * holds part of it.
 */
#include "LegacyTestSupport.h"

#include "state/codec/ValueTreeAccessor.h"
#include "state/upgrade/UpgradeSupport.h"

#include <set>

namespace wr
{
using namespace legacyTest;
using namespace DocumentUpgrade;

namespace
{
    // Keeps child order, so comparing the list checks the order of members as well as their
    // presence.
    juce::StringArray idsOf (const juce::ValueTree& tree)
    {
        juce::StringArray ids;
        for (int i = 0; i < tree.getNumChildren(); ++i)
            ids.add (tree.getChild (i)["id"].toString());
        return ids;
    }

    // A ValueTree is a handle to a shared node, so what the accessor writes into its copy of root
    // shows in the returned one.
    juce::ValueTree convert (const LegacyBankState& bank,
                             juce::ValueTree root = juce::ValueTree ("PluginState"))
    {
        ValueTreeAccessor document (root, nullptr);
        convertLegacyBankState (&bank, document, nullptr);
        return root;
    }

    // Writes three consecutive words at a byte offset. This fits both layouts: user-wave points
    // lie 12 bytes apart, wave points 16 apart, where the fourth word stays as it was. The record
    // is replaced as a whole, so a Bytes taken before this call is stale afterwards.
    void setSlot (LegacyBankState& bank, size_t slot, int32_t x, float y, int32_t factor)
    {
        Bytes bytes (bank.record);
        bytes.setWord (slot, x).setReal (slot + 4, y).setWord (slot + 8, factor);
        bank.record = bytes.bytes();
    }
} // namespace

TEST (LegacyBankState, TheDefaultRecordHasNoTargetsAndNothingElse)
{
    const LegacyBankState bank;
    ASSERT_EQ (bank.record.size(), 104536u);
    EXPECT_EQ (bank.format, 13);
    EXPECT_FALSE (bank.converted);
    const Bytes record (bank.record);
    // Counting nonzero words and then finding nine words of -1 together prove that the rest of the
    // record is zero.
    size_t nonZero = 0;
    for (size_t i = 0; i < record.size(); i += 4)
        nonZero += record.word (i) != 0 ? 1 : 0;
    EXPECT_EQ (nonZero, 9u);
    // A user wave takes 1204 bytes: 100 points of 12 bytes, then its target word. The first target
    // is thus at 93628 + 1200 = 94828, the last at 104460.
    for (size_t u = 0; u < 9; ++u)
        EXPECT_EQ (record.word (94828 + 1204 * u), -1) << u;
}

TEST (LegacyBankState, TheDefaultRecordBecomesTheSevenMembersOfAVersion14DocumentThatStepsRead)
{
    LegacyBankState bank;
    bank.version = "legacy 13";
    bank.productName = "WarpelRack3";
    bank.productVersion = "legacy";
    const auto root = convert (bank, juce::ValueTree ("PluginState").setProperty ("kept", 1, nullptr));
    const auto document = ValueTreeAccessor (root, nullptr);

    EXPECT_EQ (idsOf (root), juce::StringArray ({"metaData", "parameters", "waves", "userWaves", "linkLfos",
                                                 "linkMixes", "selectedWaveGroups"}));
    EXPECT_EQ (root["kept"], juce::var (1));
    const std::pair<const char*, int> counts[] = {
        {"metaData", 3},   {"parameters", 7800},      {"waves", 39}, {"userWaves", 9}, {"linkLfos", 13},
        {"linkMixes", 10}, {"selectedWaveGroups", 10}};
    for (const auto& [key, count] : counts)
        EXPECT_EQ (childCount (document.getMember (key)), count) << key;

    EXPECT_EQ (readString (path (document, {"metaData", "version"})), "legacy 13");
    EXPECT_EQ (readString (path (document, {"metaData", "productName"})), "WarpelRack3");
    EXPECT_EQ (readString (path (document, {"metaData", "productVersion"})), "legacy");
    EXPECT_EQ (root.getChild (0).getType().toString(), "PluginStateMetaData");
    // The waves that steps replace or drop unread keep their places without points.
    const std::set<int> unread{3, 4, 5, 15, 16, 17, 18, 19, 20, 24, 25, 26, 27, 28, 29, 36, 37, 38};
    for (int w = 0; w < 39; ++w)
    {
        const auto wave = document.getMember ("waves").getChild (w);
        EXPECT_EQ (wave.getTree().getType().toString(), "WaveStateModel") << w;
        // A member that does not exist also counts 0 children, so validity is checked apart from
        // the count to tell absent points from an empty list.
        EXPECT_EQ (wave.getMember ("points").isValid(), unread.count (w) == 0) << w;
        EXPECT_EQ (childCount (wave.getMember ("points")), 0) << w;
    }
    for (int u = 0; u < 9; ++u)
    {
        const auto user = document.getMember ("userWaves").getChild (u);
        EXPECT_EQ (idsOf (user.getTree()), juce::StringArray ({"waveStateModel", "targetWave"}));
        EXPECT_TRUE (user.getMember ("waveStateModel").getMember ("points").isValid());
        EXPECT_EQ (readInt (user.getMember ("targetWave")), -1);
    }
    EXPECT_EQ (childCount (document.getMember ("linkLfos").getChild (12)), 3);

    // An invalid node gets nothing and nothing fails.
    ValueTreeAccessor invalid;
    convertLegacyBankState (&bank, invalid, nullptr);
    EXPECT_FALSE (invalid.isValid());
}

TEST (LegacyBankState, RecordFieldsAreTakenOverAsStored)
{
    LegacyBankState bank;
    Bytes record (bank.record);
    record.setReal (entry (5), 0.1f).setReal (entry (7799), -3.0f);
    bank.record = record.bytes();
    // Wave 0: slot 0 unused, slots 1 and 5 used; wave 1: positions at and past the wrap.
    setSlot (bank, 31228 + 16 * 0, 5, 0.5f, 0);
    // A negative position is moved up by one period of 8192: -1 becomes 8191, and -8192 in slot 5
    // becomes 0.
    setSlot (bank, 31228 + 16 * 1, -1, 0.25f, 2);
    setSlot (bank, 31228 + 16 * 5, -8192, -0.25f, 1);
    const int32_t xs[] = {-8193, 9000, 0, 8191};
    for (size_t k = 0; k < 4; ++k)
        setSlot (bank, 31228 + 1600 + 16 * k, xs[k], 0.0f, 3);
    setSlot (bank, 93628 + 1204 * 2 + 12 * 99, 3, 0.5f, 1);
    // Taken afresh because setSlot has replaced the record since the first copy; writing that one
    // back would lose the points.
    Bytes withTarget (bank.record);
    withTarget.setWord (93628 + 1204 * 2 + 1200, 7);
    bank.record = withTarget.bytes();
    // A flag byte of 2 must read as true, just like 1.
    bank.record[104464 + 1] = 2;
    // The last of the 30 mix flags, at 104503 + 29 = 104532; the byte set next lies just past it.
    bank.record[104503 + 3 * 9 + 2] = 1;
    bank.record[104533] = 1; // not a link flag

    const auto root = convert (bank);
    const auto document = ValueTreeAccessor (root, nullptr);
    // The float is widened to double without rounding back to 0.1.
    EXPECT_EQ (static_cast<double> (document.getMember ("parameters").getChild (5).getTree()["value"]),
               0.10000000149011612);
    EXPECT_EQ (readFloat (document.getMember ("parameters").getChild (7799)), -3.0f);

    const auto wave0 = document.getMember ("waves").getChild (0).getMember ("points");
    // Slots with factor 0 are skipped and the rest close up, so slots 1 and 5 become children 0
    // and 1.
    ASSERT_EQ (childCount (wave0), 2);
    EXPECT_EQ (idsOf (wave0.getChild (0).getTree()), juce::StringArray ({"x", "y", "factor"}));
    EXPECT_EQ (readInt (wave0.getChild (0).getMember ("x")), 8191);
    EXPECT_EQ (readInt (wave0.getChild (0).getMember ("factor")), 2);
    EXPECT_EQ (readInt (wave0.getChild (1).getMember ("x")), 0);
    EXPECT_EQ (readFloat (wave0.getChild (1).getMember ("y")), -0.25f);
    const auto wave1 = document.getMember ("waves").getChild (1).getMember ("points");
    // The period is added once and just to negative positions: -8193 ends at -1, and 9000 stays
    // beyond the period.
    const int wrapped[] = {-1, 9000, 0, 8191};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (readInt (wave1.getChild (k).getMember ("x")), wrapped[k]) << k;

    const auto user = document.getMember ("userWaves").getChild (2);
    EXPECT_EQ (readInt (user.getMember ("targetWave")), 7);
    // The one used slot is the last of 100, which shows that the whole list is scanned.
    EXPECT_EQ (childCount (path (user, {"waveStateModel", "points"})), 1);
    EXPECT_EQ (readInt (path (user, {"waveStateModel", "points"}).getChild (0).getMember ("x")), 3);

    EXPECT_TRUE (readBool (document.getMember ("linkLfos").getChild (0).getChild (1)));
    EXPECT_FALSE (readBool (document.getMember ("linkLfos").getChild (0).getChild (0)));
    EXPECT_TRUE (readBool (document.getMember ("linkMixes").getChild (9).getChild (2)));
    // The stray byte at 104533 must not reach the selected groups.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ (readInt (document.getMember ("selectedWaveGroups").getChild (k)), 0);
}

TEST (LegacyBankState, TheRecordNameIsLatin1UpToItsEnd)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        juce::String name;
    };
    const Case cases[] = {
        {{'a', 'b', 0, 'c'}, "ab"},
        {{}, ""},
        {{'C', 'a', 'f', 0xE9}, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9"))},
        // 24 characters without an end: the next byte belongs to the first parameter, not to the name.
        {std::vector<uint8_t> (25, 'x'), juce::String::repeatedString ("x", 24)},
    };
    for (const auto& c : cases)
    {
        LegacyBankState bank;
        // The name field starts at byte 4 and holds 24 bytes; the 25-byte case spills into byte 28
        // on purpose.
        std::copy (c.bytes.begin(), c.bytes.end(), bank.record.begin() + 4);
        EXPECT_EQ (bank.getRecordName(), c.name);
    }
}
} // namespace wr

namespace wr
{
TEST (LegacyDocumentRelease, NodesHeldElsewhereKeepTheirContent)
{
    // root > a > (b > c, d): `b` is also held outside, so only its link to `a` may go.
    const auto build = []
    {
        // These handles die on return, leaving the inner nodes held by their parents alone.
        juce::ValueTree root ("root"), a ("a"), b ("b"), c ("c"), d ("d");
        b.appendChild (c, nullptr);
        a.appendChild (b, nullptr);
        a.appendChild (d, nullptr);
        root.appendChild (a, nullptr);
        return root;
    };

    auto root = build();
    auto held = root.getChild (0).getChild (0);
    releaseFromTheLeaves (root);
    EXPECT_FALSE (root.isValid());
    EXPECT_FALSE (held.getParent().isValid());
    ASSERT_EQ (held.getNumChildren(), 1);
    EXPECT_TRUE (held.getChild (0).hasType ("c"));

    // A tree whose root is shared is left whole: only this holder lets go.
    auto shared = build();
    // Copying the handle shares the root node, it does not clone the tree.
    auto other = shared;
    releaseFromTheLeaves (shared);
    EXPECT_FALSE (shared.isValid());
    EXPECT_TRUE (other.isEquivalentTo (build()));

    // The converted document lets go of its tree the same way.
    auto kept = build();
    {
        LegacyDocument document;
        document.tree = kept;
        // Moving kept from the root to its child leaves the document as sole holder of the root.
        // Otherwise the root would count as shared and stay whole when the document is destroyed
        // at the end of this block.
        kept = document.tree.getChild (0);
    }
    EXPECT_FALSE (kept.getParent().isValid());
    EXPECT_EQ (kept.getNumChildren(), 2);
}
} // namespace wr
