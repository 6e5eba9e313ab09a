// Every line of a load's report that quotes a text from the document (a value, a name, a version, an
// element's type) quotes it by one rule: whatever the text holds, the report has the lines the product wrote,
// and no more.

#include "runtime/text/Utf8.h"
#include "state/persist/LoadReport.h"
#include "support/HostileTexts.h"
#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/StoredTrees.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    /** The float "mix" of the Volume's mid band. */
    juce::ValueTree midMix (const juce::ValueTree& root)
    {
        const auto volume = test::findMember (root, "VolumeState", "volume");
        return test::findMember (volume.getChildWithProperty ("id", "bands").getChild (1), "float", "mix");
    }

    juce::ValueTree metaValue (const juce::ValueTree& root, const juce::String& id)
    {
        return test::findMember (root, "string", id);
    }

    /** `text` with every run of `marker` replaced by `bytes` (as long). */
    std::string replacedRuns (std::string text, const std::string& marker, const std::string& bytes)
    {
        for (auto at = text.find (marker); at != std::string::npos;
             at = text.find (marker, at + bytes.size()))
            text.replace (at, marker.size(), bytes);
        return text;
    }

    /** The tree in its binary form, each text and name `marker` replaced by the hostile bytes. */
    std::string binaryWith (const juce::ValueTree& tree, const std::string& marker, const std::string& bytes)
    {
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        return replacedRuns (std::string (static_cast<const char*> (out.getData()), out.getDataSize()),
                             marker, bytes);
    }

    /** The tree as XML text, the marker replaced by the hostile bytes as an attribute holds them, followed by
       a reference to no character (which the reader replaces, and names in a warning). */
    std::string xmlWith (const juce::ValueTree& tree, const std::string& marker, const std::string& bytes)
    {
        std::string attribute;
        attribute.reserve (bytes.size());
        for (const char c : bytes)
        {
            if (c == '&' || c == '<' || c == '"')
                attribute += c == '&' ? "&amp;" : c == '<' ? "&lt;" : "&quot;";
            else
                attribute += c;
        }
        return replacedRuns (tree.toXmlString().toStdString(), marker, attribute + "&#0;");
    }

    enum class Form
    {
        xml,
        binaryText,
        binaryName
    };

    struct Line
    {
        const char* what;
        /** What the line says in every case: the line is there. */
        const char* says;
        /** Where the document holds the text. The binary reader refuses bytes that are no UTF-8 as damage,
           and a zero ends a name there (what follows is damage). */
        Form form;
        /** The document's bytes with the hostile text where the line quotes it; the tree is the saved
           document, the marker a text as long as the hostile bytes. */
        std::function<std::string (juce::ValueTree, const std::string& marker, const std::string& bytes)>
            bytes;
    };

    std::vector<Line> quotingLines()
    {
        return {
            {"a value whose characters were replaced", "replaced by \"\xef\xbf\xbd\" in the value of",
             Form::xml,
             [] (juce::ValueTree tree, const std::string& marker, const std::string& bytes)
             {
                 midMix (tree).setProperty ("value", juce::String (marker), nullptr);
                 return xmlWith (tree, marker, bytes);
             }},
            {"the id of an element, in its path and as a text whose characters were replaced",
             "replaced by \"\xef\xbf\xbd\" in the attribute \"id\" of \"volume/bands/1/", Form::xml,
             [] (juce::ValueTree tree, const std::string& marker, const std::string& bytes)
             {
                 midMix (tree).setProperty ("id", juce::String (marker), nullptr);
                 return xmlWith (tree, marker, bytes);
             }},
            {"a program name whose characters were replaced",
             "replaced by \"\xef\xbf\xbd\" in the program name", Form::xml,
             [] (juce::ValueTree tree, const std::string& marker, const std::string& bytes)
             {
                 tree.setProperty ("ProgramName", juce::String (marker), nullptr);
                 return xmlWith (tree, marker, bytes);
             }},
            {"a version only at the root",
             "Document version not found in its metadata (its root names version", Form::binaryText,
             [] (juce::ValueTree tree, const std::string& marker, const std::string& bytes)
             {
                 auto version = metaValue (tree, "version");
                 version.getParent().removeChild (version, nullptr);
                 tree.setProperty ("version", juce::String (marker), nullptr);
                 return binaryWith (tree, marker, bytes);
             }},
            {"an unknown version, its product and the product's version", "Document was created with",
             Form::binaryText,
             [] (juce::ValueTree tree, const std::string& marker, const std::string& bytes)
             {
                 for (const auto* id : {"version", "productName", "productVersion"})
                     metaValue (tree, id).setProperty ("value", juce::String (marker), nullptr);
                 return binaryWith (tree, marker, bytes);
             }},
            {"an unknown version at the root", "Its root names version", Form::binaryText,
             [] (juce::ValueTree tree, const std::string& marker, const std::string& bytes)
             {
                 tree.setProperty ("version", juce::String (marker), nullptr);
                 return binaryWith (tree, marker, bytes);
             }},
            {"the element a damaged document ends inside", "it ends inside the element", Form::binaryName,
             [] (juce::ValueTree tree, const std::string& marker, const std::string& bytes)
             {
                 tree.appendChild (juce::ValueTree (juce::Identifier (juce::String (marker))), nullptr);
                 auto data = binaryWith (tree, marker, bytes);
                 data.pop_back(); // the last element's count of children
                 return data;
             }},
            {"an element of another type", "Element float expected, but found", Form::binaryName,
             [] (juce::ValueTree tree, const std::string& marker, const std::string& bytes)
             {
                 auto mix = midMix (tree);
                 juce::ValueTree other ((juce::Identifier (juce::String (marker))));
                 other.copyPropertiesFrom (mix, nullptr);
                 mix.getParent().addChild (other, mix.getParent().indexOf (mix), nullptr);
                 mix.getParent().removeChild (mix, nullptr);
                 return binaryWith (tree, marker, bytes);
             }},
            {"a value under another name", "A setting had no value and keeps its default", Form::binaryName,
             [] (juce::ValueTree tree, const std::string& marker, const std::string& bytes)
             {
                 auto mix = midMix (tree);
                 mix.setProperty (juce::Identifier (juce::String (marker)), mix["value"], nullptr);
                 mix.removeProperty ("value", nullptr);
                 return binaryWith (tree, marker, bytes);
             }},
        };
    }

    /** A character that breaks a line beyond ASCII (C1's line break, the line and paragraph separators), a
        control of C1 (a terminal's escape), one that turns the text after it, or one that shows nothing. */
    bool breaksTurnsOrHides (uint32_t c)
    {
        return (c >= 0x80 && c <= 0x9f) || c == 0x2028 || c == 0x2029 || (c >= 0x202a && c <= 0x202e) ||
               (c >= 0x2066 && c <= 0x2069) || c == 0x200e || c == 0x200f || c == 0x061c || c == 0xfeff;
    }

    /** Whether the report reads as the lines it is made of: a headline, then for each list its heading once,
        an item per entry and a blank line; no line longer than a few quotes; no character that is no text,
       nor markup that is not made plain. */
    ::testing::AssertionResult readsAsItsLines (const juce::String& report, int errors, int warnings)
    {
        const auto expectedLines = 1 + (errors > 0 ? errors + 2 : 0) + (warnings > 0 ? warnings + 2 : 0);
        int lines = 0, longest = 0, length = 0, errorHeadings = 0, warningHeadings = 0;
        juce::String line;
        for (auto p = report.getCharPointer(); !p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            if (c == '\n')
            {
                ++lines;
                errorHeadings += line == "Errors:" ? 1 : 0;
                warningHeadings += line == "Warnings:" ? 1 : 0;
                line.clear();
                length = 0;
                continue;
            }
            if (c < 0x20 || c == 0x7f || breaksTurnsOrHides (static_cast<uint32_t> (c)))
                return ::testing::AssertionFailure()
                       << "character " << static_cast<int> (c) << " in the report";
            if (c == '[' || c == ']' || c == '|')
                if (!line.endsWithChar ('^'))
                    return ::testing::AssertionFailure() << "markup in: " << line.substring (0, 200);
            if (length < 200)
                line += juce::String::charToString (c);
            longest = std::max (longest, ++length);
        }
        if (lines != expectedLines)
            return ::testing::AssertionFailure() << lines << " lines, the product wrote " << expectedLines;
        if (errorHeadings != (errors > 0 ? 1 : 0) || warningHeadings != (warnings > 0 ? 1 : 0))
            return ::testing::AssertionFailure()
                   << errorHeadings << " error and " << warningHeadings << " warning headings";
        if (longest > 1000)
            return ::testing::AssertionFailure() << "a line of " << longest << " characters";
        const auto* bytes = report.toRawUTF8();
        if (!Utf8::isValid (bytes, std::strlen (bytes)))
            return ::testing::AssertionFailure() << "bytes that are no UTF-8";
        return ::testing::AssertionSuccess();
    }
} // namespace

TEST (QuotedOutsideText, EveryReportLineThatQuotesADocumentsTextHasOnlyTheLinesTheProductWrote)
{
    test::QuietBoundTransmitter owner;
    const auto saved = owner.savedTree();
    for (const auto& line : quotingLines())
        for (const auto& hostile : test::hostileTexts())
        {
            SCOPED_TRACE (std::string (line.what) + ", " + hostile.what);
            const auto bytes =
                line.bytes (saved.createCopy(), std::string (hostile.bytes.size(), 'Q'), hostile.bytes);
            const auto result = owner.transmitter.runLoaders (
                test::QuietBoundTransmitter::request (bytes.data(), bytes.size()));
            // As the report is posted: its headline, then the lists.
            const auto report = (result.m_success ? result.m_message : juce::String ("headline")) + "\n" +
                                LoadReport::compose (result.m_errors, result.m_warnings);
            EXPECT_TRUE (readsAsItsLines (report, result.m_errors.size(), result.m_warnings.size()))
                << report.substring (0, 2000);
            const bool zero = hostile.holdsZero();
            // A text is read in either form, bytes that are no UTF-8 and all (each becomes U+FFFD); so is a
            // name of the binary form (read as another, which costs only what holds it); a name that holds a
            // zero ends there, and what follows is no document.
            const bool read = line.form == Form::xml || line.form == Form::binaryText || !zero;
            EXPECT_TRUE (report.contains (read ? juce::String::fromUTF8 (line.says)
                                               : juce::String ("The document's data is damaged")))
                << report.substring (0, 2000);
        }
}

// A root element whose name holds C1's line break is named as it is, the line break shown by its number: the
// user reads two names that differ, not the same name twice.
TEST (QuotedOutsideText, ARootElementIsNamedWithItsLineBreakShown)
{
    test::QuietBoundTransmitter owner;
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Plugin\xc2\x85State version=\"71\"/>\n";
    const auto result =
        owner.transmitter.runLoaders (test::QuietBoundTransmitter::request (text.data(), text.size()));
    EXPECT_FALSE (result.m_success);
    ASSERT_EQ (result.m_errors.size(), 1) << result.m_errors.joinIntoString ("|");
    const juce::String line =
        "The data is XML text whose root element is \"Plugin\\u0085State\", and a preset's "
        "is \"PluginState\".";
    EXPECT_EQ (result.m_errors[0], line);
    // As the report is posted, read line by line.
    const auto report = LoadReport::compose (result.m_errors, result.m_warnings);
    EXPECT_TRUE (readsAsItsLines ("headline\n" + report, 1, 0)) << report;
    EXPECT_TRUE (report.contains (line)) << report;
}
} // namespace wr

// A character that shows nothing is shown by its number in the binary form and in XML alike: a root whose
// type holds one is named so in the refusal. A binary text keeps U+FFFF as it stands; XML allows no U+FFFF,
// and its reader replaces it and says so.
namespace wr
{
TEST (QuotedOutsideText, ARootWhoseNameHoldsACharacterThatShowsNothingIsNamedWithItShown)
{
    struct Case
    {
        const char* what;
        std::string bytes, shown;
    };
    const Case cases[] = {
        {"a zero-width space", "\xe2\x80\x8b", "\\u200b"},
        {"a word joiner", "\xe2\x81\xa0", "\\u2060"},
        {"a soft hyphen", "\xc2\xad", "\\u00ad"},
        {"a tag", "\xf3\xa0\x80\x81", "\\U000e0001"},
    };
    test::QuietBoundTransmitter owner;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Opened, as a refusal of data of no kind quotes the bytes after it too.
        const juce::String name ("\"Plugin" + c.shown + "State");
        const auto xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Plugin" + c.bytes + "State version=\"71\"/>\n";
        const auto binary = binaryWith (
            juce::ValueTree (juce::Identifier ("Plugin" + std::string (c.bytes.size(), 'Q') + "State")),
            std::string (c.bytes.size(), 'Q'), c.bytes);
        for (const std::string& bytes : {std::string (xml), binary})
        {
            const auto result = owner.transmitter.runLoaders (
                test::QuietBoundTransmitter::request (bytes.data(), bytes.size()));
            EXPECT_FALSE (result.m_success);
            EXPECT_TRUE (result.m_errors.joinIntoString ("\n").contains (name))
                << result.m_errors.joinIntoString ("\n");
        }
    }
}
} // namespace wr
