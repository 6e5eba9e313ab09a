/*
 * Tests the style attribute types from the single key up to the object that carries them: key
 * identity, typed storage in a list, the helpers that build entries, and the lists and kinds of a
 * Configurable. Stored values are read back with a default that differs from them, so a failed
 * read cannot pass as a hit. Notification tests use a small recording subclass and compare its log
 * as one string, which checks order and count together.
 */
#include "ToolkitTestSupport.h"

namespace wr::test
{
namespace
{
    // A second key object for an identifier the probe class already holds.
    const ColourKey lateColour{ProbeKeys::getStyleClassId(), "COLOUR", true};

    class Recorder : public Configurable
    {
    public:
        // Reads the index inside the callback, so the log also shows that the new kind is already
        // in place when the notification arrives.
        void kindIndexChanged() override { events.add ("kind " + juce::String (getKindIndex())); }
        void styleChanged() override { events.add ("style"); }
        juce::StringArray events;
    };
} // namespace

TEST (StyleAttributes, KeysAreNamedByTheirClassAndTheFirstRegistrationStays)
{
    EXPECT_EQ (ProbeKeys::COLOUR.getId().toString(), "Probe#COLOUR");
    EXPECT_EQ (lateColour.getId(), ProbeKeys::COLOUR.getId());
    // Compares addresses, because both key objects carry the same identifier and only the address
    // tells which of them the record points at.
    EXPECT_EQ (ProbeKeys::getStyleClassId().find (lateColour.getId()), &ProbeKeys::COLOUR);
    EXPECT_EQ (ProbeKeys::getStyleClassId().getAttributes().size(), 2u);

    EXPECT_EQ (ProbeKeys::COLOUR.getType(), AttributeType::Colour);
    EXPECT_FALSE (ProbeKeys::COLOUR.isOptional());
    EXPECT_TRUE (lateColour.isOptional());

    // Another class's key of the same name is another identifier.
    static StyleClass otherClass ("Other");
    // Static because the class record refers to the key by pointer; constructed after otherClass,
    // it is also destroyed before it.
    static const ColourKey otherColour{otherClass, "COLOUR", false};
    EXPECT_NE (otherColour.getId(), ProbeKeys::COLOUR.getId());
}

TEST (StyleAttributes, ValuesAreReadOnlyAsTheKindOfTheirKey)
{
    AttributeList list;
    list.set (ProbeKeys::COLOUR, juce::Colours::red);
    list.set (ProbeKeys::SIZE, 4);
    EXPECT_EQ (list.get (ProbeKeys::COLOUR, {}), juce::Colours::red);
    EXPECT_EQ (list.get (ProbeKeys::SIZE, -1), 4);

    // A merge may put a value of another kind under a key: the reader gets its default, not a
    // reinterpretation.
    AttributeList foreign;
    foreign.set (ProbeKeys::COLOUR.getId(), AttributeValue::of<AttributeType::Float> (0.5f));
    foreign.set (ProbeKeys::SIZE.getId(), AttributeValue::of<AttributeType::Colour> (juce::Colours::white));
    list.merge (foreign);
    // The entry is present under its foreign kind; only the typed reads that follow miss it.
    EXPECT_EQ (list.findValue (ProbeKeys::COLOUR.getId())->getType(), AttributeType::Float);
    EXPECT_EQ (list.find (ProbeKeys::COLOUR), nullptr);
    EXPECT_EQ (list.get (ProbeKeys::COLOUR, juce::Colours::green), juce::Colours::green);
    EXPECT_EQ (list.get (ProbeKeys::SIZE, -1), -1);

    // Merging an empty list changes nothing; entries the other list lacks stay.
    const auto before = list.size();
    list.merge (AttributeList());
    EXPECT_EQ (list.size(), before);
    // SIZE holds a Colour in list at this point, so reading 9 shows that the second argument's
    // entry replaces the first one's, kind included.
    EXPECT_EQ (AttributeList::merged (
                   list, AttributeList{{ProbeKeys::SIZE.getId(), AttributeValue::of<AttributeType::Int> (9)}})
                   .get (ProbeKeys::SIZE, -1),
               9);
}

TEST (StyleAttributes, EntryHelpersBuildTheirKinds)
{
    const auto colour = makeColourAttribute (ProbeKeys::COLOUR.getId(), juce::Colour (0x80112233));
    EXPECT_EQ (*colour.second.getIf<AttributeType::Colour>(), juce::Colour (0x80112233));

    const Corners round{Corners::halfOfSmallerSide, true, false, true, false};
    EXPECT_EQ (*makeCornersAttribute ("Probe#CORNERS", round).second.getIf<AttributeType::Corners>(), round);

    struct Case
    {
        int sizeIndex;
        float height;
    };
    for (auto c : {Case{0, 10.0f}, Case{1, 11.0f}, Case{7, 13.2f}, Case{9, 21.0f}, Case{10, 10.0f}})
    {
        const auto entry = makeFontAttribute ("Probe#FONT", c.sizeIndex);
        const auto* font = entry.second.getIf<AttributeType::Font>();
        // Two levels can be empty: the pointer is null when the entry is not a Font, and the Font
        // value may itself hold nothing. Both have to be ruled out before the double dereference
        // below.
        ASSERT_TRUE (font != nullptr && font->has_value()) << c.sizeIndex;
        EXPECT_EQ ((*font)->getTypefaceName(), "Verdana");
        EXPECT_FLOAT_EQ ((*font)->getHeight(), c.height) << c.sizeIndex;
        EXPECT_EQ ((*font)->getStyleFlags(), juce::Font::plain);
    }
}

TEST (StyleAttributes, AConfigurableStartsWithOneEmptyListAndReportsBase)
{
    Recorder object;
    EXPECT_EQ (object.getAttributeLists().size(), 1u);
    EXPECT_TRUE (object.getAttributes().isEmpty());
    EXPECT_EQ (object.getKindIndex(), 0);
    EXPECT_EQ (object.getAttribute (ProbeKeys::SIZE, 3), 3);
    EXPECT_EQ (object.getStyleClass().getName().toString(), "Base");
    EXPECT_TRUE (object.getStyleClass().getAttributes().empty());
}

TEST (StyleAttributes, ReplacingAStyleReturnsToTheFirstKindAndAnEmptySetChangesNothing)
{
    Recorder object;
    object.resetAttributes();
    // Kind 1 exists only because resetAttributes() made two lists; a new object has one. Starting
    // from kind 1 makes a return to kind 0 visible.
    ASSERT_TRUE (object.setKindIndex (1));
    object.events.clear();

    object.replaceStyle ({});
    EXPECT_TRUE (object.events.isEmpty());
    EXPECT_EQ (object.getKindIndex(), 1);

    object.replaceStyle (
        {AttributeList{makeColourAttribute (ProbeKeys::COLOUR.getId(), juce::Colours::red)}});
    EXPECT_EQ (object.events.joinIntoString (","), "kind 0,style");
    EXPECT_EQ (object.getAttribute (ProbeKeys::COLOUR, {}), juce::Colours::red);

    EXPECT_FALSE (object.setKindIndex (1)); // one list now
    object.events.clear();
    object.setAttribute (ProbeKeys::SIZE, 5);
    EXPECT_EQ (object.getAttribute (ProbeKeys::SIZE, 0), 5);
    EXPECT_EQ (object.events.joinIntoString (","), "style");
}

TEST (StyleAttributes, ResettingAttributesGivesTwoEmptyKindsAndNotifiesTheKindOnce)
{
    Recorder object;
    object.resetAttributes();
    // Moves off kind 0 so that the "kind 0" event expected below reports a real change of index.
    ASSERT_TRUE (object.setKindIndex (1));
    object.events.clear();
    object.resetAttributes();
    EXPECT_EQ (object.getAttributeLists().size(), 2u);
    EXPECT_EQ (object.events.joinIntoString (","), "kind 0,style");
}
} // namespace wr::test
