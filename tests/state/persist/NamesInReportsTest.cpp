// A load's lines name what a document stored by names (elements', attributes', ids): each character of a
// name that is not what it looks like (one that shows nothing, a space that is no space) is quoted by its
// number, in an element's and an attribute's name alike, and an id holding "/" reads as one step of a path.

#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/TreeBytes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wr
{
namespace namesinreports
{
    juce::MemoryBlock bytesOfText (const juce::String& text)
    {
        return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
    }

    juce::String number (juce::juce_wchar c)
    {
        return juce::String::toHexString (static_cast<int> (c)).toUpperCase().paddedLeft ('0', 4);
    }

    juce::String escaped (juce::juce_wchar c)
    {
        return "\\u" + number (c).toLowerCase();
    }

    bool anyLineHolds (const juce::StringArray& lines, const juce::String& part)
    {
        return std::any_of (lines.begin(), lines.end(),
                            [&part] (const juce::String& line) { return line.contains (part); });
    }
} // namespace namesinreports

using namespace namesinreports;

TEST (NamesInReports, ACharacterOfAnXmlNameThatIsNotWhatItLooksLikeIsSaidWhereItStands)
{
    struct Case
    {
        const char* placement;
        const char* from;   // the markup the character goes into
        const char* before; // the part of it before the character
        juce::juce_wchar character;
        const char* named; // the line's words for where it stands, the name following
    };
    const Case cases[] = {
        {"an element name, a no-break space", "<MidiState", "<Midi", 0xa0, "the element name \"Midi"},
        {"an element name, an ideographic space", "<MidiState", "<Midi", 0x3000, "the element name \"Midi"},
        {"an attribute name, a zero-width space", "<MidiState id", "<MidiState i", 0x200b,
         "the attribute name \"i"},
        {"an attribute name, a no-break space", "<MidiState id", "<MidiState i", 0xa0,
         "the attribute name \"i"},
        {"an attribute name, a figure space", "<MidiState id", "<MidiState i", 0x2007,
         "the attribute name \"i"},
    };
    test::QuietBoundTransmitter owner;
    const auto xml = test::storedBytesOf (owner.savedTree(), true).toString();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.placement);
        ASSERT_TRUE (xml.contains (c.from));
        const auto after = juce::String (c.from).substring (juce::String (c.before).length());
        const auto text = xml.replaceFirstOccurrenceOf (
            c.from, c.before + juce::String::charToString (c.character) + after);
        const auto result = owner.load (bytesOfText (text));
        EXPECT_FALSE (result.m_success);
        ASSERT_EQ (result.m_errors.size(), 1);
        const auto& line = result.m_errors[0];
        const auto what = c.character == 0x200b
                              ? juce::String ("a character that shows nothing")
                              : juce::String ("a character that looks like a space and is none");
        const auto name = juce::String (c.named) + escaped (c.character) +
                          after.upToFirstOccurrenceOf (" ", false, false) + "\"";
        EXPECT_TRUE (line.contains (", where " + name)) << line;
        EXPECT_TRUE (line.endsWith (" holds " + what + " (U+" + number (c.character) + ").")) << line;
        if (juce::String (c.named).contains ("attribute"))
        {
            EXPECT_TRUE (line.contains (name + " of the element \"MidiState\" holds ")) << line;
        }
    }
}

// An element no setting reads is named by its type and by its id, in the binary and the XML form: a space
// that is no space in either is quoted by its number, and a "/" of its id is no step of the path.
TEST (NamesInReports, AnUnreadElementsTypeAndIdAreQuotedAsNames)
{
    struct Case
    {
        const char* what;
        juce::String type, id;
        const char* shown; // how the line names it
        bool binaryOnly;   // the XML form holds no such type name
    };
    const Case cases[] = {
        {"an id holding a slash", "FutureThing", "a/b", "\"volume/a\\u002fb\" (\"FutureThing\")", false},
        {"an id holding two", "FutureThing", "bands/1/gain",
         "\"volume/bands\\u002f1\\u002fgain\" (\"FutureThing\")", false},
        {"an id holding a no-break space", "FutureThing",
         juce::String::fromUTF8 ("a\xc2\xa0"
                                 "b"),
         "\"volume/a\\u00a0b\" (\"FutureThing\")", false},
        {"a type holding a no-break space",
         juce::String::fromUTF8 ("Future\xc2\xa0"
                                 "Thing"),
         "t", "\"volume/t\" (\"Future\\u00a0Thing\")", true},
    };
    test::QuietBoundTransmitter owner;
    const auto saved = owner.savedTree();
    for (const bool asXml : {false, true})
        for (const auto& c : cases)
        {
            if (asXml && c.binaryOnly)
                continue;
            SCOPED_TRACE (juce::String (c.what) + (asXml ? " as XML" : " as binary"));
            auto tree = saved.createCopy();
            auto volume = tree.getChildWithProperty ("id", "volume");
            ASSERT_TRUE (volume.isValid());
            volume.appendChild (juce::ValueTree (c.type, {{"id", c.id}, {"value", 1}}), nullptr);
            const auto result = owner.load (test::storedBytesOf (tree, asXml));
            ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("\n");
            EXPECT_TRUE (anyLineHolds (result.m_warnings, c.shown))
                << result.m_warnings.joinIntoString ("\n");
        }
}
} // namespace wr
