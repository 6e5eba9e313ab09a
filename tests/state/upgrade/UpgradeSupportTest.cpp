/*
 * Checks the helpers that the upgrade steps are built on: number conversion, interned names, value
 * nodes, slot repair, wave queries and the band templates. Much of it concerns nodes that are
 * held, meaning that their content is built only when an accessor reads it; a held node has to
 * read, decode and take edits just like a full copy. Since reading through an accessor builds
 * nodes, the order of looking and reading matters in these tests: a raw `getNumChildren` shows
 * what has been built so far. The template tests share one table and run over all its entries.
 */
#include "UpgradeTestSupport.h"

#include "../schema/SchemaTestSupport.h"
#include "resources/constants/BandStateTemplates.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace wr
{
using namespace upgradeTest;

TEST (UpgradeSupport, TheOneFloatToIntConversionSaturatesAndMapsNaNToZero)
{
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. The range has to be tested
    // before the cast, because casting a double that doesn't fit into an int is undefined in C++.
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double in;
        int out;
    } cases[] = {
        {std::nan (""), 0},       {inf, INT_MAX}, {-inf, INT_MIN}, {1e30, INT_MAX},
        {-1e30, INT_MIN},         {2.9, 2},       {-2.9, -2},      {2147483647.0, INT_MAX},
        {-2147483648.0, INT_MIN}, {0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ (toIndex (c.in), c.out) << c.in;

    EXPECT_EQ (saturatingAdd (INT_MAX, 1), INT_MAX);
    EXPECT_EQ (saturatingAdd (INT_MIN, -1), INT_MIN);
    EXPECT_EQ (saturatingAdd (10, 1), 11);
}

TEST (UpgradeSupport, ANameIsFoundByItsTextNotByWhereTheTextLives)
{
    // One buffer holds one name after another: a name remembered by its address would come back wrong.
    char buffer[16];
    // Pointers are collected, not copies, since the test is about identity: `made[0]` and
    // `made[2]` both come from "lfo" and have to be the same object, although "wave" overwrote the
    // buffer in between.
    std::vector<const juce::String*> made;
    for (const char* name : {"lfo", "wave", "lfo", "points"})
    {
        std::strcpy (buffer, name);
        made.push_back (&key (buffer));
        EXPECT_EQ (*made.back(), juce::String (name));
    }
    EXPECT_EQ (made[0], made[2]) << "the same name is made once";
    EXPECT_NE (made[0], made[1]);
    EXPECT_TRUE (key (nullptr).isEmpty());
    EXPECT_TRUE (key ("").isEmpty());

    std::vector<const juce::Identifier*> types;
    for (const char* name : {"LfoState", "WaveStateModel", "LfoState"})
    {
        // The longest name here, "WaveStateModel", takes 15 of the buffer's 16 bytes with its end
        // mark. A longer one needs a bigger buffer.
        std::strcpy (buffer, name);
        types.push_back (&nodeType (buffer));
        EXPECT_EQ (*types.back(), juce::Identifier (name));
    }
    EXPECT_EQ (types[0], types[2]);
    EXPECT_NE (*types[0], *types[1]);
}

TEST (UpgradeSupport, ValueNodesNamedInTheCodeAreTheNodesNamedByATextAndNoKeyGivesNoId)
{
    // Each value is built twice, once from a literal key and once from a `juce::String`, so both
    // overloads have to agree. The XML text also shows that an empty key leaves the `id` property
    // out altogether and doesn't store an empty one.
    const juce::String on ("on"), none;
    const struct
    {
        juce::ValueTree made, expected;
        const char* xml;
    } cases[] = {
        {boolNode ("on", true), boolNode (on, true), R"(<bool id="on" value="1"/>)"},
        {intNode ("x", -3), intNode (juce::String ("x"), -3), R"(<int id="x" value="-3"/>)"},
        {floatNode ("y", 0.25f), floatNode (juce::String ("y"), 0.25f), R"(<float id="y" value="0.25"/>)"},
        {stringNode ("file", "a"), stringNode (juce::String ("file"), "a"),
         R"(<string id="file" value="a"/>)"},
        {intNode ({}, 7), intNode (none, 7), R"(<int value="7"/>)"},
        {boolNode ("", false), boolNode (none, false), R"(<bool value="0"/>)"},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (c.made.isEquivalentTo (c.expected)) << c.xml;
        EXPECT_EQ (c.made.toXmlString (juce::XmlElement::TextFormat().withoutHeader().singleLine()).trim(),
                   juce::String (c.xml));
    }
}

TEST (UpgradeSupport, ValuesReadFromTheDocumentAreFiniteAndBounded)
{
    // A hostile "value" of every kind: numbers out of range, non-finite reals, texts.
    auto tree = node ("PluginState", {},
                      {createValueNode ("int", "nan", juce::var (std::nan (""))),
                       createValueNode ("int", "huge", juce::var (1e300)),
                       createValueNode ("float", "inf", juce::var (std::numeric_limits<double>::infinity())),
                       createValueNode ("float", "text", juce::var ("0.25")),
                       createValueNode ("int", "intText", juce::var ("-99999999999"))});
    // Finite numbers out of range stop at the nearest int, so 1e300 gives INT_MAX and the text
    // "-99999999999" gives INT_MIN. A NaN read as an int and an infinity read as a float give 0.
    // Texts are parsed as numbers, and an absent member reads as 0 or an empty string, so a step
    // can read without asking first.
    const auto root = rootOf (tree);
    EXPECT_EQ (readInt (root.getMember ("nan")), 0);
    EXPECT_EQ (readInt (root.getMember ("huge")), INT_MAX);
    EXPECT_EQ (readFloat (root.getMember ("inf")), 0.0f);
    EXPECT_EQ (readFloat (root.getMember ("text")), 0.25f);
    EXPECT_EQ (readInt (root.getMember ("intText")), INT_MIN);
    EXPECT_EQ (readInt (root.getMember ("absent")), 0);
    EXPECT_EQ (readString (root.getMember ("absent")), "");
}

TEST (UpgradeSupport, SlotRepairGivesAPermutationKeepingTheStoredOrder)
{
    // The first sight of each id from 0 to 9 is kept in its stored order, and the missing ids
    // follow in rising order. Ten times 9 gives 9, 0, 1 up to 8; in {16, -1, 1000, INT_MIN, 3}
    // only 3 counts and comes first. A list that is too short grows to the count, even from
    // nothing.
    const struct
    {
        std::vector<int> stored;
        std::vector<int> repaired;
    } cases[] = {
        {{0, 3, 1, 2, 4, 5, 6, 7, 8, 9}, {0, 3, 1, 2, 4, 5, 6, 7, 8, 9}},
        {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {9, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {{16, -1, 1000, INT_MIN, 3}, {3, 0, 1, 2, 4, 5, 6, 7, 8, 9}},
        {{}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 42},
         {2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 42}}, // beyond the count untouched
    };
    for (const auto& c : cases)
    {
        auto tree = slotList (c.stored);
        repairModuleSlots (rootOf (tree), 10);
        EXPECT_EQ (slotValues (rootOf (tree)), c.repaired);
    }
}

TEST (UpgradeSupport, ModuleVisibilityAndFlatWaves)
{
    auto both = node ("VolumeState", "volume", {boolNode ("VISIBLE", false), boolNode ("on", false)});
    // A hidden module is not switched on: the first flag is false, so `on` stays false although
    // the second flag asks for true.
    setModuleVisibleAndOn (rootOf (both), false, true);
    EXPECT_FALSE (readBool (rootOf (both).getMember ("on")));
    setModuleVisibleAndOn (rootOf (both), true, true);
    EXPECT_TRUE (readBool (rootOf (both).getMember ("VISIBLE")));
    EXPECT_TRUE (readBool (rootOf (both).getMember ("on")));

    auto visibleOnly = node ("VolumeState", "volume", {boolNode ("VISIBLE", false)});
    setModuleVisibleAndOn (rootOf (visibleOnly), true, true);
    EXPECT_TRUE (readBool (rootOf (visibleOnly).getMember ("VISIBLE")));
    // A missing `on` is not created; the module still has its one member.
    EXPECT_EQ (visibleOnly.getNumChildren(), 1);

    auto section = [] (juce::ValueTree lfoNode) { return node ("SectionEnvState", "cutoff", {lfoNode}); };
    // Flat means exactly one point at the given level. Two points at the same level don't count,
    // and neither does a wave without points or a section without an LFO. A point without a y
    // reads as 0, so it is flat at 0 and not at 1.
    const auto flat = section (lfo ({-1.0f}));
    EXPECT_TRUE (isSectionWaveFlatAt (rootOf (flat), -1.0f));
    EXPECT_FALSE (isSectionWaveFlatAt (rootOf (flat), 1.0f));
    EXPECT_FALSE (isSectionWaveFlatAt (rootOf (section (lfo ({1.0f, 1.0f}))), 1.0f));
    EXPECT_FALSE (isSectionWaveFlatAt (rootOf (section (lfo ({}))), 0.0f));
    const auto noY = section (
        node ("LfoState", "lfo", {node ("WaveStateModel", "wave", {list ("points", {node ("Point", {})})})}));
    EXPECT_TRUE (isSectionWaveFlatAt (rootOf (noY), 0.0f));
    EXPECT_FALSE (isSectionWaveFlatAt (rootOf (noY), 1.0f));
    EXPECT_FALSE (isSectionWaveFlatAt (rootOf (node ("SectionEnvState", "cutoff")), 0.0f));
}

TEST (UpgradeSupport, AWaveLooksTheSameWhetherItsPointsAreHeldOrBuiltAndALookBuildsNone)
{
    const std::vector<LegacyWavePoint> cases[] = {
        {}, {{0, -1.0f, 3}}, {{-5, 0.25f, 1}}, {{0, 1.0f, 3}, {4096, 1.0f, 3}}};
    for (const auto& points : cases)
    {
        const auto held = createHeldWave (points);
        auto built = createHeldWave (points);
        // Called for its effect only: asking for the points builds them as nodes, which makes
        // `built` the counterpart of the wave that is still held.
        wavePoints (rootOf (built));
        const auto heldShape = readWaveShape (rootOf (held));
        const auto builtShape = readWaveShape (rootOf (built));
        EXPECT_EQ (heldShape.count, static_cast<int> (points.size()));
        EXPECT_EQ (builtShape.count, heldShape.count);
        // A wave without points reports a first level of 0, so callers have to look at the count
        // to tell it from a point at 0.
        EXPECT_EQ (heldShape.firstLevel, points.empty() ? 0.0f : points[0].y);
        EXPECT_EQ (builtShape.firstLevel, heldShape.firstLevel);
        EXPECT_EQ (held.getChild (0).getNumChildren(), 0) << "a look leaves the points held";
    }
}

TEST (UpgradeSupport, AppendingANodeThatHasAParentMovesIt)
{
    auto first = node ("A", {}, {intNode ("x", 1)});
    auto second = node ("B", {});
    // This handle goes on referring to the same node after the move, which is how the last line
    // can ask it for its new parent.
    auto child = first.getChild (0);
    append (rootOf (second), child);
    EXPECT_EQ (first.getNumChildren(), 0);
    EXPECT_EQ (second.getNumChildren(), 1);
    EXPECT_EQ (child.getParent(), second);
}
} // namespace wr

namespace wr
{
namespace
{
    // The table stores addresses of the template texts, not their content. It can therefore be set
    // up before those strings are, as they are read only once the tests run.
    const struct
    {
        DocumentUpgrade::StateTemplate which;
        const juce::String* text;
    } templateCases[] = {
        {DocumentUpgrade::StateTemplate::liquidBand, &BandStateTemplates::liquidBand},
        {DocumentUpgrade::StateTemplate::filterBand, &BandStateTemplates::filterBand},
        {DocumentUpgrade::StateTemplate::oscilloscopeBand, &BandStateTemplates::oscilloscopeBand},
        {DocumentUpgrade::StateTemplate::pitchSection, &BandStateTemplates::pitchSection},
        {DocumentUpgrade::StateTemplate::shiftBand, &BandStateTemplates::shiftBand},
        {DocumentUpgrade::StateTemplate::reverbBand, &BandStateTemplates::reverbBand},
        {DocumentUpgrade::StateTemplate::delayBand, &BandStateTemplates::delayBand},
        {DocumentUpgrade::StateTemplate::envelopeFollower, &BandStateTemplates::envelopeFollower},
    };
} // namespace

TEST (UpgradeSupport, EachTemplateCopyIsTheParsedTextAndSharesNothing)
{
    for (const auto& c : templateCases)
    {
        // Parsing the text anew gives a reference that the code under test never touches.
        const auto parsed = juce::ValueTree::fromXml (*c.text);
        auto first = DocumentUpgrade::copyTemplate (c.which);
        ASSERT_TRUE (first.isEquivalentTo (parsed)) << c.text->substring (0, 40);

        // A step edits what it inserts: the next copy must not see the edits, however deep.
        first.setProperty ("id", "edited", nullptr);
        first.getChild (0).setProperty ("value", "edited", nullptr);
        first.getChild (1).removeAllChildren (nullptr);
        first.appendChild (juce::ValueTree ("extra"), nullptr);
        EXPECT_TRUE (DocumentUpgrade::copyTemplate (c.which).isEquivalentTo (parsed))
            << c.text->substring (0, 40);
    }
}

namespace
{
    /** The node as text, every node on the way read (and so built) through the accessor first. */
    juce::String readWhole (const ValueTreeAccessor& node)
    {
        // The text at the end comes from the raw tree, which shows only what has been built. The
        // walk therefore has to come first, and the results of the inner calls are thrown away
        // because only their building is wanted.
        for (int i = 0; i < childCount (node); ++i)
            readWhole (node.getChild (i));
        return node.getTree().toXmlString (juce::XmlElement::TextFormat().withoutHeader().singleLine());
    }
} // namespace

TEST (UpgradeSupport, AHeldTemplateReadsAsItsCopyAndBuildsOnlyTheWayToWhatIsRead)
{
    for (const auto& c : templateCases)
    {
        const auto copy = DocumentUpgrade::copyTemplate (c.which);
        auto copyParent = node ("P", {}), heldParent = node ("P", {});
        // Copy and held node are put into like parents, so the two can later be compared from the
        // parent down.
        rootOf (copyParent).setMemberTree ("band", copy);
        auto held = DocumentUpgrade::holdTemplate (c.which);
        rootOf (heldParent).setMemberTree ("band", held);
        ASSERT_EQ (held.getNumChildren(), 0) << "nothing is copied before it is read";

        // A read builds the nodes on its way; the content of the others stays held (a template whose
        // children all are values has none to hold).
        const auto first = rootOf (held).getChild (0);
        // This count builds the content of child 0. Getting the child had already built the list
        // of its siblings, but they stay without content, as the loop below checks.
        EXPECT_EQ (childCount (first), copy.getChild (0).getNumChildren());
        EXPECT_EQ (held.getNumChildren(), copy.getNumChildren());
        for (int i = 1; i < held.getNumChildren(); ++i)
        {
            EXPECT_EQ (held.getChild (i).getNumChildren(), 0) << i;
        }

        EXPECT_EQ (readWhole (rootOf (heldParent)), readWhole (rootOf (copyParent)))
            << c.text->substring (0, 40);
    }
}

TEST (UpgradeSupport, AHeldTemplateDecodesAsItsCopyWhetherHeldWholeOrInPart)
{
    using schema_test::decode;
    using schema_test::encode;
    auto decoded = [] (const juce::ValueTree& tree)
    {
        // Decode errors and the encoded result are joined into one text, so two trees match only
        // if they give both the same errors and the same state.
        WarpelSectionEnvState section;
        const auto errors = decode (tree, section);
        return errors.joinIntoString ("|") + encode (section).toXmlString();
    };
    const auto copy = DocumentUpgrade::copyTemplate (DocumentUpgrade::StateTemplate::pitchSection);
    // The edited copy gives the reference for an edit deep inside the follower.
    setFloat (path (rootOf (copy), {"envelopeFollower", "threshold"}), 0.75f);
    const auto expected = decoded (copy);

    // Held whole, its LFO and follower held as members, a value deep inside the follower edited.
    const auto whole = DocumentUpgrade::holdTemplate (DocumentUpgrade::StateTemplate::pitchSection);
    const auto part = DocumentUpgrade::holdTemplate (DocumentUpgrade::StateTemplate::pitchSection);
    // Reading one child is enough to turn the whole into a partly built node whose members are
    // held one by one.
    rootOf (part).getChild (0);
    const auto edited = DocumentUpgrade::holdTemplate (DocumentUpgrade::StateTemplate::pitchSection);
    setFloat (path (rootOf (edited), {"envelopeFollower", "threshold"}), 0.75f);
    // Guards the test itself: if the edit didn't change the decoded text, the comparison in the
    // last line would prove nothing about it.
    EXPECT_NE (decoded (whole), expected) << "the edit shows";
    EXPECT_EQ (decoded (whole),
               decoded (DocumentUpgrade::copyTemplate (DocumentUpgrade::StateTemplate::pitchSection)));
    EXPECT_EQ (decoded (part), decoded (whole));
    EXPECT_EQ (decoded (edited), expected);
}

TEST (UpgradeSupport, AnEditOfAWholeHeldTemplateIsMadeOnceAndReadsAsTheEditOfItsCopy)
{
    // Works at two depths, adding a node to the band and another to its first child, so it covers
    // content that is itself still held.
    const auto edit = [] (const ValueTreeAccessor& band)
    {
        append (band, intNode ("extra", 7));
        append (band.getChild (0), boolNode ("deep", true));
    };
    const auto editTop = [] (const ValueTreeAccessor& band)
    {
        // The local variable is a second handle to the same node, not a copy of it; it is needed
        // because `setProperty` can't be called on a const tree.
        juce::ValueTree top (band.getTree());
        top.setProperty ("mark", 1, nullptr);
    };
    for (const auto& c : templateCases)
    {
        SCOPED_TRACE (c.text->substring (0, 40));
        const auto copy = DocumentUpgrade::copyTemplate (c.which);
        edit (rootOf (copy));
        const auto expected = readWhole (rootOf (copy));

        // Held whole: nothing is built, and a second copy stands for the same edited template.
        const auto first = DocumentUpgrade::holdTemplate (c.which);
        const auto second = DocumentUpgrade::holdTemplate (c.which);
        // The label stands for the edit: the second call with it ends at the same shared template
        // as the first, and neither node has been built. The same label serves for every template
        // in the loop, so the result has to depend on the template as well as on the label.
        editHeld (rootOf (first), "test edit", edit);
        editHeld (rootOf (second), "test edit", edit);
        EXPECT_EQ (first.getNumChildren(), 0);
        EXPECT_EQ (HeldTemplate::of (first), HeldTemplate::of (second));
        // The edited form is a template of its own, and a freshly held node still refers to the
        // unedited one.
        EXPECT_NE (HeldTemplate::of (first), HeldTemplate::of (DocumentUpgrade::holdTemplate (c.which)));
        EXPECT_EQ (readWhole (rootOf (first)), expected);

        // Built in part, or given a property of its own, the node is edited as it stands.
        const auto part = DocumentUpgrade::holdTemplate (c.which);
        // A node that is no longer held whole can't be exchanged for a shared edited template, as
        // that would lose what was built or set on it. The edit then works on the node itself, but
        // the content has to come out the same.
        rootOf (part).getChild (0);
        editHeld (rootOf (part), "test edit", edit);
        EXPECT_EQ (readWhole (rootOf (part)), expected);
        auto named = DocumentUpgrade::holdTemplate (c.which);
        named.setProperty ("own", 1, nullptr);
        editHeld (rootOf (named), "test edit", edit);
        EXPECT_GT (named.getNumChildren(), 0);
        // The test's own property has to go first, or it would show up in the text and spoil the
        // comparison.
        named.removeProperty ("own", nullptr);
        EXPECT_EQ (readWhole (rootOf (named)), expected);

        // An edit of the node's own properties is made on the node.
        const auto marked = DocumentUpgrade::holdTemplate (c.which);
        // The property belongs to this one node and not to the shared content. The mark is
        // therefore found on the node, which afterwards refers to no held template. The different
        // label matters too, since "test edit" already stands for the other edit.
        editHeld (rootOf (marked), "test mark", editTop);
        EXPECT_EQ (static_cast<int> (marked["mark"]), 1);
        EXPECT_EQ (HeldTemplate::of (marked), nullptr);
    }
}

TEST (UpgradeSupport, TemplatesCanBeCopiedAndEditedFromSeveralThreadsAtOnce)
{
    // Loads run on whichever thread asks for them; the shared templates must stay as they were parsed.
    std::vector<std::thread> threads;
    // Four threads with 20 rounds over eight templates make 640 copies, each edited at the top and
    // in its first child. The edits go into the copies only.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back (
            []
            {
                for (int round = 0; round < 20; ++round)
                    for (const auto& c : templateCases)
                    {
                        auto copy = DocumentUpgrade::copyTemplate (c.which);
                        copy.getChild (0).setProperty ("value", round, nullptr);
                        copy.setProperty ("id", "edited", nullptr);
                    }
            });
    for (auto& thread : threads)
        thread.join();
    // The check waits until all threads are joined, so an edit that had reached a shared template
    // in some round would show here.
    for (const auto& c : templateCases)
        EXPECT_TRUE (
            DocumentUpgrade::copyTemplate (c.which).isEquivalentTo (juce::ValueTree::fromXml (*c.text)))
            << c.text->substring (0, 40);
}
} // namespace wr
