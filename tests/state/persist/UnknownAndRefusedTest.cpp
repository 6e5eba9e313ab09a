// What a load cannot read is said: an element that no setting of this version reads (at the root, in a
// module; binary or XML), counted past the first few; an upgraded document's older members are not. A later
// version of any length is a later version, and a refusal quotes what stands there whole, alike in every
// form.

#include "state/persist/LoadReport.h"
#include "state/persist/StateContainer.h"
#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/StoredTrees.h"
#include "tests/state/persist/TreeBytes.h"

#include <gtest/gtest.h>

#include <utility>

namespace wr
{
namespace unknownandrefused
{
    // Runs the loaders and hands back their result, which holds the errors, warnings and refusal
    // the tests compare. The request is made from a pointer into the bytes, so the block must live
    // until the call returns; a temporary passed as the argument does.
    PluginStateTransmitter::Result loadBytes (test::QuietBoundTransmitter& owner,
                                              const juce::MemoryBlock& bytes)
    {
        return owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
    }

    // The type and the value are ordinary ones, so the name alone is what makes the element
    // unknown.
    juce::ValueTree floatNamed (const juce::String& id)
    {
        return juce::ValueTree ("float", {{"id", id}, {"value", 0.5}});
    }

    /** The load of a saved document with `count` elements at its root that no setting reads, stored in the
        form `asXml` says. */
    PluginStateTransmitter::Result loadWithUnknownsAtRoot (int count, bool asXml)
    {
        test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        // The names run from "unknown0" to count - 1 and stand after the saved settings, in that
        // order. The tests on shortened lists rely on this numbering.
        for (int i = 0; i < count; ++i)
            tree.appendChild (floatNamed ("unknown" + juce::String (i)), nullptr);
        return loadBytes (owner, test::storedBytesOf (tree, asXml));
    }

    /** The load of a saved document whose version is `version`, in its root's property and its member. */
    PluginStateTransmitter::Result loadWithVersion (const char* version)
    {
        test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        // The version stands in two places, the root's property and the metadata's string member.
        // Both are set, so the document does not contradict itself and the outcome rests on the
        // version text alone.
        tree.setProperty ("version", version, nullptr);
        test::findMember (tree, "string", "version").setProperty ("value", version, nullptr);
        return loadBytes (owner, test::storedBytesOf (tree, false));
    }
} // namespace unknownandrefused

using namespace unknownandrefused;

// Puts one unknown element at the root and one inside a module. The expected text names the
// volume's element first although it is added second, since it stands earlier in the tree than the
// root's last child. The whole line is compared, so a change of wording, order or path shows here.
TEST (UnknownElements, AnElementNoSettingReadsIsNamedByItsPathInBothForms)
{
    for (const bool asXml : {false, true})
    {
        SCOPED_TRACE (asXml ? "XML" : "binary");
        test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        tree.appendChild (floatNamed ("futureSetting"), nullptr);
        test::findMember (tree, "VolumeState", "volume").appendChild (floatNamed ("futureMember"), nullptr);
        const auto result = loadBytes (owner, test::storedBytesOf (tree, asXml));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (
            result.m_warnings.joinIntoString ("\n"),
            "2 elements that no setting of this version reads were not loaded; they are kept as they were "
            "stored, and saves of this document hold them: \"volume/futureMember\" (\"float\") and "
            "\"futureSetting\" (\"float\").");
    }
}

// Two elements of a name no setting has are both kept (neither is a copy of one read), each named by the name
// the document gave it: quoted by the rule for outside text, the second as the first.
TEST (UnknownElements, ASecondCopyOfANameNoSettingHasIsQuotedAsTheFirstIs)
{
    struct Case
    {
        const char* what;
        juce::String name;
        bool asXml;
        const char* quoted;
    };
    const auto zeroWidthSpace = juce::String::charToString (0x200b);
    // The names hold the real character, the expected texts a written escape with a doubled
    // backslash. In "\x07Setting" the escape ends after 07 because S is no hexadecimal digit; a
    // letter from A to F there would be taken into the number.
    const Case cases[] = {
        {"a bell, binary", "future\x07Setting", false, "\"future\\x07Setting\""},
        {"a zero-width space, binary", "future" + zeroWidthSpace + "Setting", false,
         "\"future\\u200bSetting\""},
        {"a zero-width space, XML", "future" + zeroWidthSpace + "Setting", true, "\"future\\u200bSetting\""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        tree.appendChild (floatNamed (c.name), nullptr);
        tree.appendChild (floatNamed (c.name), nullptr);
        const auto result = loadBytes (owner, test::storedBytesOf (tree, c.asXml));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        // Both are kept, neither read: no copy of a setting.
        ASSERT_EQ (result.m_warnings.size(), 1) << result.m_warnings.joinIntoString ("\n");
        const auto& line = result.m_warnings[0];
        EXPECT_TRUE (line.startsWith ("2 elements that no setting of this version reads")) << line;
        // Both copies must appear in the escaped form, joined by "and". The check after this one
        // makes sure that the raw name, with its hidden character, does not get into the line as
        // well.
        EXPECT_TRUE (line.contains (juce::String (c.quoted) + " (\"float\") and " + c.quoted)) << line;
        EXPECT_FALSE (line.contains (c.name)) << "the name as it stands: " << line;
    }
}

// Eight elements are named, "unknown0" to "unknown7", and the rest are counted: 2048 - 8 = 2040.
// The count stays below the 4096 at which the reader refuses a root, so the load itself succeeds.
TEST (UnknownElements, ManyAreCountedPastTheFirstFew)
{
    for (const bool asXml : {false, true})
    {
        SCOPED_TRACE (asXml ? "XML" : "binary");
        const auto result = loadWithUnknownsAtRoot (2048, asXml);
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        ASSERT_EQ (result.m_warnings.size(), 1) << result.m_warnings.joinIntoString ("\n");
        const auto& line = result.m_warnings[0];
        EXPECT_TRUE (line.startsWith ("2048 elements that no setting of this version reads")) << line;
        EXPECT_TRUE (line.contains ("\"unknown7\"")) << line;
        // The closing quote is part of the search, so the text means exactly this element and not
        // "unknown80" or "unknown800".
        EXPECT_FALSE (line.contains ("\"unknown8\"")) << line;
        EXPECT_TRUE (line.endsWith (", and 2040 more elements.")) << line;
    }
}

TEST (UnknownElements, AnUpgradedDocumentsOlderMembersAreNotNamed)
{
    // Version 70 documents hold members the upgrade to 71 leaves beside the newest ones.
    test::QuietBoundTransmitter owner;
    auto tree = owner.savedTree();
    // Only the root's property is lowered; the tree still holds the members of the current
    // version. The upgrade therefore runs on a document that has old and new members side by side.
    tree.setProperty ("version", "70", nullptr);
    const auto result = loadBytes (owner, test::storedBytesOf (tree, false));
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
    // Looks for this one phrase only, so other warnings from the upgrade do not fail the test.
    EXPECT_FALSE (result.m_warnings.joinIntoString ("\n").contains ("no setting of this version reads"))
        << result.m_warnings.joinIntoString ("\n");
}

// The saved settings already stand at the root, so 4096 more take it past the limit however many
// settings there are. The error gives the limit, not the number found, and must read the same for
// both forms.
TEST (UnknownElements, SoManyAtTheRootThatTheReaderRefusesThemNameTheRoot)
{
    for (const bool asXml : {false, true})
    {
        SCOPED_TRACE (asXml ? "XML" : "binary");
        const auto result = loadWithUnknownsAtRoot (4096, asXml);
        EXPECT_FALSE (result.m_success);
        EXPECT_EQ (
            result.m_errors,
            juce::StringArray ("The document holds more elements at its root than the reader takes (4096)."));
        EXPECT_EQ (result.m_message, LoadReport::loadPresetFailedTooManyElements);
    }
}

// The current version is 71, so 72 is the nearest later one. 2147483647 is the largest 32-bit int,
// 9999999999 passes it, and the number of 30 digits passes 64 bits too, so a reader that converts
// to an integer type would go wrong on them. Leading zeros do not count: the long text ending in
// 072 means 72. A trailing letter, a minus sign or a decimal point makes the text damage, however
// large its digits.
TEST (LaterVersions, AVersionOfAnyLengthAfterTheCurrentIsALaterVersion)
{
    // A whole number after the current, of any length, is a later version; anything else there is damage.
    const std::pair<const char*, LoadRefusal> versions[] = {
        {"72", LoadRefusal::newerVersion},
        {"999999999", LoadRefusal::newerVersion},
        {"2147483647", LoadRefusal::newerVersion},
        {"9999999999", LoadRefusal::newerVersion},
        {"00000000000000000000072", LoadRefusal::newerVersion},
        {"123456789012345678901234567890", LoadRefusal::newerVersion},
        {"0000000000071x", LoadRefusal::damaged},
        {"-9999999999", LoadRefusal::damaged},
        {"99999999999.5", LoadRefusal::damaged}};
    for (const auto& [version, refusal] : versions)
    {
        SCOPED_TRACE (version);
        const auto result = loadWithVersion (version);
        EXPECT_FALSE (result.m_success);
        EXPECT_EQ (result.m_refusal, refusal);
    }
}

TEST (RefusedRoots, ARootNameIsQuotedWholeWithAControlByItsNumber)
{
    test::QuietBoundTransmitter owner;
    const auto xml = test::storedBytesOf (owner.savedTree(), true).toString();
    // The name is changed in the text because the control character has to reach the reader raw.
    // Only the opening tag matches "<PluginState"; the closing tag begins with "</" and keeps the
    // old name, yet the error must be about the root's name and not about tags that do not match.
    const auto text = xml.replaceFirstOccurrenceOf ("<PluginState", "<Plugin\x07State");
    // The size is in UTF-8 bytes, not characters, and leaves out the terminating null.
    const auto result = loadBytes (owner, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    EXPECT_FALSE (result.m_success);
    EXPECT_EQ (result.m_errors,
               juce::StringArray ("The data is XML text whose root element is "
                                  "\"Plugin\\x07State\", and a preset's is \"PluginState\"."));
}

// Loads the same renamed tree once plain and once packed, and derives the packed error from the
// plain one. "The data " is cut off and the rest follows "Its content ", so both must describe the
// root in the same words and give the same refusal.
TEST (RefusedRoots, ARenamedRootInsideAPackedChunkIsNamedAsTheUnpackedDataIs)
{
    test::QuietBoundTransmitter owner;
    // A ValueTree's type is fixed when it is made, so the rename needs a new tree that takes over
    // the properties and children.
    juce::ValueTree renamed ("PluginStateX");
    renamed.copyPropertiesAndChildrenFrom (owner.savedTree(), nullptr);
    const auto plain = loadBytes (owner, test::storedBytesOf (renamed, false));
    juce::MemoryBlock packed;
    StateContainer::appendZip (renamed, packed);
    const auto fromPacked = loadBytes (owner, packed);
    ASSERT_EQ (plain.m_errors.size(), 1);
    // An assertion, since the expected text below is cut from this one: without "The data " in it
    // the cut would give an empty text.
    ASSERT_TRUE (plain.m_errors[0].startsWith ("The data ")) << plain.m_errors[0];
    // The binary form ends a type name with a null byte. The quote runs on past the name and shows
    // that byte as \x00, which is why no closing quote follows the X here.
    EXPECT_TRUE (plain.m_errors[0].contains ("\"PluginStateX\\x00")) << plain.m_errors[0];
    EXPECT_EQ (fromPacked.m_errors,
               juce::StringArray (juce::String (LoadReport::packedContentUnknown) + " Its content " +
                                  plain.m_errors[0].fromFirstOccurrenceOf ("The data ", false, false)));
    EXPECT_EQ (fromPacked.m_refusal, plain.m_refusal);
}

// Checks that the error points at the hidden character itself, by line and column, and shows it as
// an escape and as a code point. The expected position is worked out from the unchanged text,
// which is the same up to that character.
TEST (RefusedRoots, AnElementNameHoldingACharacterThatShowsNothingSaysSoWhereItStands)
{
    test::QuietBoundTransmitter owner;
    const auto xml = test::storedBytesOf (owner.savedTree(), true).toString();
    const auto at = xml.indexOf ("<MidiState");
    ASSERT_GE (at, 0);
    const auto line = xml.substring (0, at).retainCharacters ("\n").length() + 1;
    // Counts from the last line break before the tag, with columns starting at 1; the 5 steps over
    // "<Midi". With the break at index 10 and the tag at 13, the "<" is in column 3 and the hidden
    // character in column 13 - 10 + 5 = 8. On the first line the search gives -1, and the sum
    // still holds.
    const auto column = at - xml.substring (0, at).lastIndexOfChar ('\n') + 5;
    for (const juce::juce_wchar hidden : {0xe0041, 0x200b, 0x180b, 0xfe0f})
    {
        const auto number = juce::String::toHexString (static_cast<int> (hidden)).toUpperCase();
        SCOPED_TRACE (number);
        const auto text = xml.replaceFirstOccurrenceOf (
            "<MidiState", "<Midi" + juce::String::charToString (hidden) + "State");
        const auto result = loadBytes (owner, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
        EXPECT_FALSE (result.m_success);
        const auto quoted = hidden > 0xffff ? "\\U000" + number.toLowerCase() : "\\u" + number.toLowerCase();
        EXPECT_EQ (result.m_errors.joinIntoString ("|"),
                   juce::String ("The document's XML text is damaged at line " + juce::String (line) +
                                 ", column " + juce::String (column) + ", where the element name \"Midi" +
                                 quoted + "State\" holds a character that shows nothing (U+" + number +
                                 ")."));
    }
}
} // namespace wr
