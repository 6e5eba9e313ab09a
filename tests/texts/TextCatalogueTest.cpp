/*
 * Follows texts from a texts file to their use: entries are registered under their keys, a load
 * parses the file and fills them, and remarks made on the way pile up in a message list.
 * TestCatalogue supplies the file as a string, while the fallback and reload tests write real
 * files to a temporary folder. Entries are added before the load they are to take part in, and a
 * catalogue loads once. The last test turns to the product's own catalogue, which its threads
 * share.
 */
#include "support/TemporaryEnvironment.h"
#include "texts/StandardTextManager.h"
#include "texts/TextEntry.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <deque>
#include <thread>

namespace wr
{
namespace
{
    /** A catalogue over a texts file given as a string (its "built-in" texts), with entries made on demand.
     */
    class TestCatalogue : public StandardTextManager
    {
    public:
        TestCatalogue() = default;
        explicit TestCatalogue (juce::String builtIn) : m_builtIn (std::move (builtIn)) {}
        // Reads the bytes as UTF-8, which juce::String's own constructor from const char* does not
        // do; some cases hold bytes above 127.
        explicit TestCatalogue (const char* utf8) : m_builtIn (juce::String::fromUTF8 (utf8)) {}

        juce::MemoryBlock getBuiltInTexts() const override
        {
            return juce::MemoryBlock (m_builtIn.toRawUTF8(), m_builtIn.getNumBytesAsUTF8());
        }

        TextEntry& add (const char* key, std::initializer_list<const char*> names = {})
        {
            return m_owned.emplace_back (*this, key, names);
        }

        /** Loads the built-in texts after registering the keys. */
        TestCatalogue& loadWith (std::initializer_list<const char*> keys, bool developerMode = false)
        {
            for (auto* key : keys)
                add (key);
            initialise ({}, developerMode);
            return *this;
        }

        // Throws on a key that was not added, so that a misspelt key fails the test instead of
        // passing as an empty text.
        const TextEntry& entry (const char* key) const
        {
            for (auto& e : m_owned)
                if (e.id == key)
                    return e;
            throw std::runtime_error ("no entry");
        }

    private:
        juce::String m_builtIn;
        // A deque, because add hands out references that have to stay valid while further entries
        // are appended.
        std::deque<TextEntry> m_owned;
    };

    struct ParseCase
    {
        const char* name;
        const char* file;
        std::vector<std::pair<const char*, const char*>> texts;
        // The complete list in order, so an empty one states that loading leaves no message.
        std::vector<const char*> messages;
    };

    // The layout rules the cases settle: an ID starts in the first column; a line indented by a
    // tab or four spaces is text for the ID above it, and three spaces are too few. Text lines are
    // joined by one space, unless the first ends in an escaped line feed. Blank lines and lines
    // that start with #, indented or not, are skipped without ending the entry.
    class TextFileParsing : public testing::TestWithParam<ParseCase>
    {
    };

    TEST_P (TextFileParsing, GivesTextsAndMessages)
    {
        const auto& c = GetParam();
        TestCatalogue catalogue (c.file);
        catalogue.loadWith ({"a", "b"});

        for (const auto& [key, text] : c.texts)
            EXPECT_EQ (catalogue.entry (key).text, juce::String::fromUTF8 (text)) << key;
        juce::StringArray expected;
        for (auto* m : c.messages)
            expected.add (m);
        EXPECT_EQ (catalogue.getMessages(), expected);
    }

    INSTANTIATE_TEST_SUITE_P (
        Cases, TextFileParsing,
        testing::Values (
            ParseCase{"IdWithTrailingSpaces", "a   \n\tHello\n", {{"a", "Hello"}}, {}},
            ParseCase{"IdWithLeadingSpace",
                      " a\n\tHello\n",
                      {{"a", ""}},
                      {"[line:1] PARSE ERROR: Expecting text ID", "[line:2] PARSE ERROR: Expecting text ID"}},
            ParseCase{"IdRightAfterId", "a\nb\n\tB\n", {{"a", ""}, {"b", "B"}}, {}},
            ParseCase{"ThreeSpacesEndTheEntry",
                      "a\n   x\n   y\n",
                      {{"a", ""}},
                      {"[line:2] PARSE ERROR: Expecting text ID", "[line:3] PARSE ERROR: Expecting text ID"}},
            ParseCase{
                "CommentAndBlankInsideAnEntry", "a\n\tone\n# note\n\n    two\n", {{"a", "one two"}}, {}},
            ParseCase{"IndentedHashIsAComment", "a\n\t# not text\n\tx\n", {{"a", "x"}}, {}},
            ParseCase{"NoSpaceAfterAnEscapedLineFeed", "a\n\tone\\n\n\ttwo\n", {{"a", "one\ntwo"}}, {}},
            ParseCase{"RepeatedIdKeepsTheFirst",
                      "a\n\tfirst\nb\n\tB\na\n\tsecond\n",
                      {{"a", "first"}, {"b", "B"}},
                      {"[line:6] PARSE ERROR: ID defined twice: a"}},
            ParseCase{"ReferencesAndEscapes",
                      "a\n\tx{@b}{@b}\\{@b}\nb\n\tB\\x41\\xc3\\xa9\\\"\\t\\q\n",
                      {{"a", "xBA\xc3\xa9\"\t\\qBA\xc3\xa9\"\t\\q{@b}"}, {"b", "BA\xc3\xa9\"\t\\q"}},
                      {}},
            ParseCase{"ZeroByteEndsTheText", "a\n\tx\\x00y\n", {{"a", "x"}}, {}},
            ParseCase{"UnresolvedAndSelfReferences",
                      "a\n\t<{@zz}>\nb\n\tx{@b}\n",
                      {{"a", "<{@zz}>"}, {"b", "x{@b}"}},
                      {"Unresolved text reference: zz.", "Unresolved text reference: b."}},
            ParseCase{"RingOfReferencesEndsWithOneMessage",
                      "a\n\t1{@b}\nb\n\t2{@a}\n",
                      {{"a", "12{@a}"}, {"b", "2{@a}"}},
                      {"Unresolved text reference: a."}}),
        [] (const auto& info) { return std::string (info.param.name); });

    TEST (TextFile, LongLinesAreScannedWithoutRecursion)
    {
        // A pattern engine that recurses per character would overflow its stack on this.
        std::string file ("a\n\t");
        // Five characters a round make one line of a million, full of braces that are not closed.
        for (int i = 0; i < 200000; ++i)
            file += "{a{@\\";
        // The space keeps the last backslash of the loop from escaping the brace of {@b}. That
        // reference then becomes B, which shows that the scan got to the end of the line.
        file += " {@b}\nb\n\tB\n";
        TestCatalogue catalogue (file.c_str());
        catalogue.loadWith ({"a", "b"});
        EXPECT_TRUE (catalogue.entry ("a").text.endsWith ("B"));
    }

    TEST (TextEntry, PlaceholdersAreFoundAndFilled)
    {
        TestCatalogue catalogue ("a\n\t\xc3\xa9 {x}{y} {x} {0} \\{y\\}\n");
        auto& a = catalogue.add ("a", {"x", "y"});
        catalogue.initialise ({}, false);

        // Unescaped, the text is é {x}{y} {x} {0} {y}. The escaped {y} counts as a place to fill,
        // {0} does not, which makes four.
        ASSERT_EQ (a.occurrences.size(), 4u);
        // Positions count characters, not bytes: é and the space take 0 and 1, where bytes would
        // give 3. The length takes in both braces.
        EXPECT_EQ (a.occurrences[0].start, 2);
        EXPECT_EQ (a.occurrences[0].length, 3);
        EXPECT_EQ (a.format ({{"x", "long value"}, {"y", ""}}),
                   juce::String::fromUTF8 ("\xc3\xa9 long value long value {0} "));
        EXPECT_EQ (a.format ({}), a.text);
        EXPECT_EQ (a.format ({{"other", "v"}}), a.text);
    }

    TEST (TextCatalogue, DeveloperModeShowsKeysOfEmptyTexts)
    {
        TestCatalogue catalogue ("a\nb\n\tB\n");
        EXPECT_EQ (catalogue.add ("early").text, "") << "before loading every text is empty";
        // The file has a without a text and lacks missing altogether; in developer mode both show
        // # and their key, where a normal load leaves the text empty.
        catalogue.loadWith ({"a", "b", "missing"}, true);
        EXPECT_EQ (catalogue.entry ("a").text, "#a");
        EXPECT_EQ (catalogue.entry ("missing").text, "#missing");
        EXPECT_TRUE (catalogue.entry ("missing").occurrences.empty());
        EXPECT_FALSE (catalogue.entry ("missing").defined);
        EXPECT_EQ (catalogue.entry ("b").text, "B");
    }

    TEST (TextCatalogue, ConsistencyReport)
    {
        TestCatalogue catalogue ("a\n\t{one}\nb\n\t{extra}\nunused\n\tU\n");
        EXPECT_FALSE (catalogue.checkConsistency());
        EXPECT_TRUE (catalogue.getMessages().isEmpty()) << "nothing is written before loading";

        catalogue.add ("a", {"one", "two"});
        catalogue.add ("b");
        catalogue.add ("missing", {"p", "q"});
        catalogue.initialise ({}, false);

        EXPECT_FALSE (catalogue.checkConsistency());
        // An entry missing from the file is listed once with its declared names and gets no
        // mismatch message as well. That makes four messages a report, hence eight after the
        // second.
        const juce::StringArray expected{"Unused Texts:\n    unused", "Missing Texts:\n    missing(p, q)",
                                         "Replacement mismatch: a\n    - missing: two",
                                         "Replacement mismatch: b\n    - undeclared: extra"};
        EXPECT_EQ (catalogue.getMessages(), expected);

        catalogue.checkConsistency();
        EXPECT_EQ (catalogue.getMessages().size(), 8) << "each report appends again";
    }

    TEST (TextCatalogue, UnreadableOrBrokenFilesFallBackToTheBuiltInTexts)
    {
        wr::test::TemporaryFolder folder;
        const auto broken = folder.getFolder().getChildFile ("broken.txt");
        // FF and FE occur in no valid UTF-8, so the file can be read but not decoded.
        broken.replaceWithData ("a\n\t\xff\xfe\n", 6);
        const auto huge = folder.getFolder().getChildFile ("huge.txt");
        {
            juce::FileOutputStream out (huge);
            const juce::String line ("a\n\tx\n");
            // Stops once the count has passed the limit, which leaves the file one to five bytes
            // too large. Characters equal bytes here because the line is ASCII.
            for (juce::int64 written = 0; written <= StandardTextManager::maxFileBytes;
                 written += line.length())
                out << line;
        }

        for (const auto& path :
             {folder.getFolder().getChildFile ("absent.txt").getFullPathName(), broken.getFullPathName(),
              huge.getFullPathName(), juce::String ("relative/path.txt")})
        {
            // A catalogue loads once, so each path gets a new one. Its text differs from the x in
            // the oversized file, which shows where the result came from.
            TestCatalogue catalogue ("a\n\tbuilt in\n");
            catalogue.add ("a");
            catalogue.initialise ({TextSourceKind::file, path}, true);
            EXPECT_EQ (catalogue.getSource().kind, TextSourceKind::file);
            EXPECT_EQ (catalogue.getSource().path, path);
            ASSERT_FALSE (catalogue.getMessages().isEmpty());
            EXPECT_EQ (catalogue.getMessages()[0],
                       "TextsFilePath preferences key exists, but the file is not readable. "
                       "Using internal texts as fallback.");
            EXPECT_EQ (catalogue.entry ("a").text, "built in") << path;
        }
    }

    TEST (TextCatalogue, LoadsOnceSoReadersNeverSeeATextChange)
    {
        wr::test::TemporaryFolder folder;
        const auto file = folder.getFolder().getChildFile ("texts.txt");
        file.replaceWithText ("a\n\tfirst\n");

        TestCatalogue catalogue;
        auto& a = catalogue.add ("a");
        catalogue.initialise ({TextSourceKind::file, file.getFullPathName()}, true);
        EXPECT_EQ (a.text, "first");

        file.replaceWithText ("a\n\tsecond\n");
        // Neither a direct load nor a second initialise takes in the changed file, and the
        // developer mode of the first call stays: false is passed next, yet true is expected.
        catalogue.load();
        catalogue.initialise ({TextSourceKind::file, file.getFullPathName()}, false);
        EXPECT_EQ (a.text, "first");
        EXPECT_TRUE (catalogue.isDeveloperMode());
    }

    TEST (TextCatalogue, DeveloperNamesChooseTheirFileExactly)
    {
        bool developer = false;
        const auto& names = TextCatalogue::getDeveloperUserNames();
        ASSERT_EQ (names.size(), 4);

        auto source = TextCatalogue::chooseSource (names[0], "/tmp/texts.txt", developer);
        EXPECT_TRUE (developer);
        EXPECT_EQ (source.kind, TextSourceKind::file);
        EXPECT_EQ (source.path, "/tmp/texts.txt");

        // The comparison is case-sensitive. The flag is still true from the call before, so this
        // also shows that chooseSource resets it.
        source = TextCatalogue::chooseSource (names[0].toUpperCase(), "/tmp/texts.txt", developer);
        EXPECT_FALSE (developer);
        EXPECT_EQ (source.kind, TextSourceKind::builtIn);
        EXPECT_TRUE (source.path.isEmpty());
    }

    TEST (Texts, TheProductCatalogueHoldsItsKeysAndItsBuiltInTextsAgree)
    {
        wr::test::TemporaryConfigHome preferences;

        auto& texts = Texts::get();
        const auto entries = texts.getTexts();
        // The numbers go with the product's list of texts: a new text changes 428, one with
        // declared names also 46, and one inserted before deletePresetQuestion shifts its index
        // 41.
        ASSERT_EQ (entries.size(), 428u);
        EXPECT_EQ (entries.front()->id, "emptyText");
        EXPECT_EQ (entries.back()->id, "hostStreamTooLarge");
        EXPECT_EQ (std::count_if (entries.begin(), entries.end(),
                                  [] (auto* e) { return !e->declaredNames.isEmpty(); }),
                   46);
        EXPECT_EQ (&texts.deletePresetQuestion, entries[std::size_t (41)])
            << "members are the entries, in order";
        EXPECT_EQ (texts.wavePosition.declaredNames, (juce::StringArray{"yLabel", "xValue", "yValue"}));

        // Two threads using the catalogue first at once load it once.
        juce::String seen[2];
        // Each thread initialises before it reads and writes to an element of its own, so the
        // strings need no lock; they are compared after both joins.
        std::thread first (
            [&]
            {
                TextCatalogue::initialiseFromPreferences();
                seen[0] = Texts::get().bypass.text;
            });
        std::thread second (
            [&]
            {
                TextCatalogue::initialiseFromPreferences();
                seen[1] = Texts::get().bypass.text;
            });
        first.join();
        second.join();
        EXPECT_EQ (seen[0], "Bypass");
        EXPECT_EQ (seen[1], "Bypass");

        EXPECT_TRUE (texts.isLoaded());
        EXPECT_FALSE (texts.isDeveloperMode());
        EXPECT_TRUE (texts.checkConsistency());
        EXPECT_TRUE (texts.getMessages().isEmpty()) << texts.getMessages().joinIntoString ("\n");
        // The quotation marks come from the text itself, not from the value passed in.
        EXPECT_TRUE (texts.deletePresetQuestion.format ({{"presetName", "Kick"}}).contains ("\"Kick\""));
    }
} // namespace
} // namespace wr
