// The Standalone's settings file read and written by app/SettingsFile.h: what JUCE's PropertiesFile writes
// reads back as JUCE reads it, what it writes is what JUCE writes, and damaged files are refused, each read
// from a heap block of exactly its bytes.

#include "app/SettingsFile.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    using Values = std::vector<std::pair<juce::String, juce::String>>;

    // Keeps the array's order in the vector, so comparing two results with == checks the order of
    // the settings as well as their names and texts.
    Values valuesOf (const juce::StringPairArray& pairs)
    {
        Values values;
        for (int i = 0; i < pairs.size(); ++i)
            values.emplace_back (pairs.getAllKeys()[i], pairs.getAllValues()[i]);
        return values;
    }

    // Copies the input into a heap block of its own, with no terminating zero after it, so that a
    // memory checker can see a read even one byte past the end. Both the damaged files and the cut
    // ones depend on this: a reader that ran past the end of a string literal or a larger string
    // might go unnoticed.
    SettingsFile::Reading readBytes (const void* data, std::size_t size)
    {
        // An empty input still gets a block of one byte, while the size handed to the reader below
        // stays 0.
        const std::unique_ptr<char[]> copy (new char[std::max<std::size_t> (size, 1)]);
        std::memcpy (copy.get(), data, size);
        // The block is freed on return and the tests look at the reading afterwards, so nothing in
        // the result may point into these bytes.
        return SettingsFile::read (copy.get(), size);
    }

    // Passes the string's own size on, so zero bytes inside the text reach the reader instead of
    // ending it.
    SettingsFile::Reading readBytes (const std::string& bytes)
    {
        return readBytes (bytes.data(), bytes.size());
    }

    // A directory for one test, deleted with its content when the object goes. It has to outlive
    // every use of the files in it, so a test declares it first.
    class Folder
    {
    public:
        // createTempFile only picks an unused name; the directory does not exist until it is
        // created here.
        Folder() : m_folder (juce::File::createTempFile ("settings")) { m_folder.createDirectory(); }
        ~Folder() { m_folder.deleteRecursively(); }
        juce::File file (const juce::String& name) const { return m_folder.getChildFile (name); }

    private:
        juce::File m_folder;
    };

    /** The file JUCE's PropertiesFile writes for the values, and the values it reads back from it. */
    std::pair<juce::MemoryBlock, Values> writtenByJuce (const juce::File& file, const Values& values)
    {
        // PropertiesFile announces its changes through JUCE's asynchronous messages and has a
        // timer, both of which need a message manager to exist before the first value is set.
        juce::MessageManager::getInstance();
        juce::PropertiesFile::Options options;
        // A negative delay turns off the timed saving, so the file is written by the explicit save
        // below, whose result is checked. The other options keep their defaults, which include the
        // XML format and names that differ by case.
        options.millisecondsBeforeSaving = -1;
        // PropertiesFile loads a file that is already there, and its old values would mix with the
        // new ones.
        file.deleteFile();
        {
            // The writer has a scope of its own, so that it is gone before the file is loaded and
            // read back.
            juce::PropertiesFile properties (file, options);
            // Setting a name a second time replaces its text: "repeated" ends as "second" alone,
            // and the file then holds one setting fewer than the list. The tests therefore expect
            // what JUCE reads back, not the list passed in.
            for (const auto& [name, value] : values)
                properties.setValue (name, value);
            EXPECT_TRUE (properties.save());
        }
        juce::MemoryBlock bytes;
        EXPECT_TRUE (file.loadFileAsData (bytes));
        juce::PropertiesFile readBack (file, options);
        return {bytes, valuesOf (readBack.getAllProperties())};
    }

    struct SettingsCase
    {
        // Becomes part of the test's name, so it must be unique in its table and made of letters,
        // digits and underscores, as GoogleTest requires.
        const char* name;
        Values values;
    };

    // GoogleTest finds this by the argument's type and prints the case by its name; without it, a
    // failure would show the raw bytes of the struct.
    void PrintTo (const SettingsCase& settings, std::ostream* os)
    {
        *os << settings.name;
    }

    // Gives 970 characters: 10 pieces of 7, 90 of 8 and 20 of 9, the last one ending in a space.
    juce::String longText()
    {
        juce::String text;
        for (int i = 0; i < 120; ++i)
            text << "text " << i << " ";
        return text;
    }

    // Stands in for a large saved state. JUCE's own base 64 form starts with the size and a dot,
    // so 3000 bytes become "3000." and 4000 characters of 6 bits each.
    juce::String stateText()
    {
        juce::MemoryBlock state (3000);
        // The fixed seed gives the same bytes in each run, so a failure can be repeated.
        juce::Random (93).fillBitsRandomly (state.getData(), state.getSize());
        return state.toBase64Encoding();
    }

    // PropertiesFile stores a value that parses as XML as a child element and other values as an
    // attribute, so the table needs both kinds. A child element comes back as JUCE's own one-line
    // text, which can differ from what was set: "  <a/>  " reads back as "<a/>".
    const SettingsCase settingsCases[] = {
        {"TheStandalonesOwn",
         {{"filterState", stateText()},
          {"windowX", "119"},
          {"windowY", "-20"},
          {"audioSetup",
           "<DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"Built-in Audio Analog Stereo\" "
           "audioInputDeviceName=\"\" audioDeviceRate=\"48000.0\" audioDeviceBufSize=\"512\" "
           "audioDeviceInChans=\"11\" audioDeviceOutChans=\"11\"><MIDIINPUT name=\"Midi Through "
           "Port-0\" identifier=\"14-0\"/></DEVICESETUP>"},
          {"shouldMuteInput", "1"},
          {"lastStateFile", "/home/someone/My States/a & b <c> \"d\" 'e'.wrp"}}},
        {"TextsOfEveryKind",
         {{"empty", ""},
          {"markup", "&<>\"';&amp;&#38;"},
          {"lineBreaks", "a\nb\r\nc\rd"},
          {"controls", "\t\x01\x1f\x7f"},
          {"outsideAscii",
           juce::CharPointer_UTF8 ("\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80 \xc2\xa0")},
          {"long", longText()},
          {"  spaced  ", "  x  "},
          {juce::CharPointer_UTF8 ("n\xc3\xa4me & \"q\""), "v"},
          {"notXml", "<not xml"},
          {"halfXml", "<a/>and more"},
          {"repeated", "first"},
          {"repeated", "second"}}},
        {"XmlValues",
         {{"nested", "<a b=\"1\"><c>text &amp; more</c><d e=\"&lt;&#10;\"/></a>"},
          {"spacedXml", "  <a/>  "},
          {"returns", "<a>x&#13;y&#13;&#10;z</a>"},
          {"mixed", "<a>one<b/>two<c>three</c> four </a>"},
          {"blank", "<a>   </a>"},
          {"wrapped", "<a one=\"1111111111\" two=\"2222222222\" three=\"3333333333\" four=\"4444444444\" "
                      "five=\"5555555555\" six=\"6666666666\"/>"},
          {"deep", "<a><b><c><d><e><f><g><h><i><j/></i></h></g></f></e></d></c></b></a>"},
          {"outsideAsciiXml", juce::CharPointer_UTF8 ("<a b=\"\xc3\xa9\">\xf0\x9f\x98\x80</a>")}}},
    };

    class SettingsFileRoundTrip : public ::testing::TestWithParam<SettingsCase>
    {
    };

    // Works in two rounds. The first compares the reading of JUCE's file with JUCE's own; the
    // second starts from the values as read back, so that both writers get the same input and
    // their files can be compared byte for byte.
    TEST_P (SettingsFileRoundTrip, ReadsWhatJuceWritesAsJuceReadsItAndWritesWhatJuceWrites)
    {
        const Folder folder;
        const auto [bytes, values] = writtenByJuce (folder.file ("first.settings"), GetParam().values);
        // Two empty lists would be equal, so a file that lost its values must stop the test here
        // rather than pass it.
        ASSERT_FALSE (values.empty());

        const auto reading = readBytes (bytes.getData(), bytes.getSize());
        ASSERT_TRUE (reading.isRead()) << reading.problem;
        EXPECT_EQ (valuesOf (reading.values), values);

        // Written again, by JUCE and here, from what was read: the same bytes.
        const auto [again, valuesAgain] = writtenByJuce (folder.file ("second.settings"), values);
        EXPECT_EQ (SettingsFile::write (reading.values), again);
        // Reading back changes a value once at most: "<a/>", left from "  <a/>  " by the first
        // round, has to come out of the second unchanged.
        EXPECT_EQ (valuesAgain, values);
    }

    INSTANTIATE_TEST_SUITE_P (Values, SettingsFileRoundTrip, ::testing::ValuesIn (settingsCases),
                              [] (const auto& info) { return std::string (info.param.name); });

    // A small file that is read whole, with one value as an attribute and one as an element. The
    // tables and tests below build on it, and it must stay above `damagedFiles`: globals of one
    // source file are constructed from top to bottom, and that table copies this string.
    const std::string good = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n"
                             "  <VALUE name=\"windowX\" val=\"119\"/>\r\n"
                             "  <VALUE name=\"audioSetup\">\r\n    <DEVICESETUP deviceType=\"ALSA\"/>\r\n"
                             "  </VALUE>\r\n</PROPERTIES>\r\n";

    // A depth of 3 gives "<a><a><a></a></a></a>"; the outermost element counts as one level.
    std::string nested (int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<a>";
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    }

    // The names are numbered, so none is repeated and the count of values is what the case tests.
    std::string manyValues (int count)
    {
        std::string text = "<PROPERTIES>";
        for (int i = 0; i < count; ++i)
            text += "<VALUE name=\"v" + std::to_string (i) + "\" val=\"1\"/>";
        return text + "</PROPERTIES>";
    }

    /** The bytes of a literal, zero bytes and all. */
    template <std::size_t size> std::string bytesOf (const char (&literal)[size])
    {
        // The array size includes the terminating zero, which is left out. A literal "a\0b" is an
        // array of 4 and gives 3 bytes, where a string made from the bare pointer would end after
        // the "a".
        return std::string (literal, size - 1);
    }

    std::string repeated (const std::string& text, int count)
    {
        std::string all;
        for (int i = 0; i < count; ++i)
            all += text;
        return all;
    }

    // Supplies a sound declaration and root, so that a case differs from a readable file only in
    // what is put between them. The text goes in as it stands, without escaping.
    std::string inProperties (const std::string& values)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n" + values + "\n</PROPERTIES>\n";
    }

    struct DamagedFile
    {
        const char* name;
        std::string bytes;
    };

    void PrintTo (const DamagedFile& file, std::ostream* os)
    {
        *os << file.name;
    }

    // The counted limits are passed by using the reader's own constants, so these cases follow
    // when a limit changes. For "TooManyItems" the "<b/>" elements alone reach the limit, and the
    // elements around them exceed it.
    const DamagedFile damagedFiles[] = {
        // JUCE's parser expands this entity for ever (its check for further entities in it never moves on).
        {"EntityExpandedForEver", "<!DOCTYPE PROPERTIES [<!ENTITY e \"ab;&c\">]>\n<PROPERTIES>\n"
                                  "  <VALUE name=\"x\" val=\"&e;\"/>\n</PROPERTIES>\n"},
        // Malformed UTF-8 in an attribute: JUCE's parser stepped past the file's bytes.
        {"LeadByteAtTheEnd", "<PROPERTIES><VALUE name=\"x\" val=\"\xf0"},
        {"LeadByteBeforeTheQuote", inProperties ("<VALUE name=\"x\" val=\"abc\xe0\"/>")},
        {"OverlongSequence", inProperties ("<VALUE name=\"x\" val=\"\xc0\xaf\"/>")},
        {"LoneContinuationByte", inProperties ("<VALUE name=\"\x80\" val=\"1\"/>")},
        {"EncodedSurrogate", inProperties ("<VALUE name=\"x\" val=\"\xed\xa0\x80\"/>")},
        {"ZeroByte", inProperties (bytesOf ("<VALUE name=\"x\" val=\"a\0b\"/>"))},
        {"HexReferenceAtTheEnd", "<PROPERTIES><VALUE name=\"x\" val=\"&#x"},
        {"HexReferenceWithoutSemicolon", inProperties ("<VALUE name=\"x\" val=\"&#x41\"/>")},
        {"ReferenceToZero", inProperties ("<VALUE name=\"x\" val=\"&#0;\"/>")},
        {"ReferenceToASurrogate", inProperties ("<VALUE name=\"x\" val=\"&#xd800;\"/>")},
        {"ReferencePastUnicode", inProperties ("<VALUE name=\"x\" val=\"&#1114112;\"/>")},
        {"ReferenceWithLetters", inProperties ("<VALUE name=\"x\" val=\"&#1a;\"/>")},
        {"UnknownEntity", inProperties ("<VALUE name=\"x\" val=\"&nbsp;\"/>")},
        {"EntityInCapitals", inProperties ("<VALUE name=\"x\" val=\"&AMP;\"/>")},
        {"Comment", inProperties ("<!-- a comment --><VALUE name=\"x\" val=\"1\"/>")},
        {"Cdata", inProperties ("<VALUE name=\"x\"><a><![CDATA[text]]></a></VALUE>")},
        {"UnmatchedCloseTag", inProperties ("<VALUE name=\"x\"><a></b></VALUE>")},
        {"AttributeTwice", inProperties ("<VALUE name=\"x\" name=\"y\" val=\"1\"/>")},
        {"AttributeWithoutQuotes", inProperties ("<VALUE name=x val=\"1\"/>")},
        {"TextBetweenValues", inProperties ("text<VALUE name=\"x\" val=\"1\"/>")},
        {"TextInAValue", inProperties ("<VALUE name=\"x\">text</VALUE>")},
        {"TwoElementsInAValue", inProperties ("<VALUE name=\"x\"><a/><b/></VALUE>")},
        {"OtherElement", inProperties ("<OTHER name=\"x\" val=\"1\"/>")},
        {"OtherRoot", "<SETTINGS><VALUE name=\"x\" val=\"1\"/></SETTINGS>"},
        {"MoreAfterTheRoot", good + "<PROPERTIES/>"},
        {"DeclarationThatDoesNotEnd", "<?xml version=\"1.0\" <PROPERTIES/>"},
        {"NestedTooDeep", inProperties ("<VALUE name=\"x\">" + nested (32) + "</VALUE>")},
        {"TooManyValues", manyValues (SettingsFile::maxValues + 1)},
        {"TooManyItems",
         inProperties ("<VALUE name=\"x\"><a>" + repeated ("<b/>", SettingsFile::maxItems) + "</a></VALUE>")},
        {"Empty", ""},
        {"OnlySpace", " \r\n\t"},
        {"BinaryJunk", bytesOf ("\x1f\x8b\x08\x00\xff\xfe\x00\x01<PROPERTIES")},
        {"Utf16", bytesOf ("\xff\xfe<\0P\0R\0O\0P\0")},
    };

    class SettingsFileDamaged : public ::testing::TestWithParam<DamagedFile>
    {
    };

    TEST_P (SettingsFileDamaged, IsRefusedWithAReason)
    {
        const auto reading = readBytes (GetParam().bytes);
        EXPECT_FALSE (reading.isRead());
        EXPECT_TRUE (reading.problem.isNotEmpty());
        // Values met before the damage must not be handed out: "MoreAfterTheRoot" has two
        // well-formed settings ahead of the fault.
        EXPECT_EQ (reading.values.size(), 0);
    }

    INSTANTIATE_TEST_SUITE_P (Files, SettingsFileDamaged, ::testing::ValuesIn (damagedFiles),
                              [] (const auto& info) { return std::string (info.param.name); });

    /** The value of a file of `items` elements, attributes and texts: with the root, the value and its name,
        an element and the elements in it. */
    std::string elementOfItems (int items)
    {
        // Four items are there already: the root, the value, its name and the "<a>". With 6 items
        // the text is "<a><b/><b/></a>". Below 4 the loop adds nothing, so the count would no
        // longer match.
        return "<a>" + repeated ("<b/>", items - 4) + "</a>";
    }

    // Uses the same element text that the bounds table expects back, so the text must already be
    // in the one-line form that the reader gives.
    std::string fileOfItems (int items)
    {
        return inProperties ("<VALUE name=\"x\">" + elementOfItems (items) + "</VALUE>");
    }

    struct Bound
    {
        const char* name;
        std::string bytes;
        /** The value "x" reads as; none where the file is refused. */
        std::optional<juce::String> read;
    };

    void PrintTo (const Bound& bound, std::ostream* os)
    {
        *os << bound.name;
    }

    // Returns the optional that the table holds, so the expected text is the decoded character
    // itself.
    std::optional<juce::String> character (juce::juce_wchar c)
    {
        return juce::String::charToString (c);
    }

    // Takes the whole reference, with its "&" and ";". The table writes the last surrogate both as
    // hexadecimal dfff and as decimal 57343, so the limit is checked in both notations.
    std::string withReference (const std::string& reference)
    {
        return inProperties ("<VALUE name=\"x\" val=\"" + reference + "\"/>");
    }

    // Each limit at its last value that is read and its first that is not.
    const Bound bounds[] = {
        {"ReferenceBeforeTheSurrogates", withReference ("&#xd7ff;"), character (0xd7ff)},
        {"ReferenceToTheFirstSurrogate", withReference ("&#xd800;"), std::nullopt},
        {"ReferenceToTheLastSurrogate", withReference ("&#xdfff;"), std::nullopt},
        {"DecimalReferenceToTheLastSurrogate", withReference ("&#57343;"), std::nullopt},
        {"ReferenceAfterTheSurrogates", withReference ("&#xe000;"), character (0xe000)},
        {"ReferenceToTheLastCharacter", withReference ("&#x10ffff;"), character (0x10ffff)},
        {"ReferencePastTheLastCharacter", withReference ("&#x110000;"), std::nullopt},
        {"AsManyItemsAsMayBe", fileOfItems (SettingsFile::maxItems),
         juce::String (elementOfItems (SettingsFile::maxItems))},
        {"OneItemTooMany", fileOfItems (SettingsFile::maxItems + 1), std::nullopt},
    };

    class SettingsFileBound : public ::testing::TestWithParam<Bound>
    {
    };

    TEST_P (SettingsFileBound, IsReadUpToItAndRefusedPastIt)
    {
        const auto reading = readBytes (GetParam().bytes);
        if (!GetParam().read.has_value())
        {
            EXPECT_FALSE (reading.isRead()) << reading.values["x"];
            // The checks below take the expected text out of the optional, which is empty for a
            // refused file.
            return;
        }
        ASSERT_TRUE (reading.isRead()) << reading.problem;
        EXPECT_EQ (reading.values["x"], *GetParam().read);
    }

    INSTANTIATE_TEST_SUITE_P (Limits, SettingsFileBound, ::testing::ValuesIn (bounds),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST (SettingsFile, ACutFileIsRefusedAtEveryLength)
    {
        // Shows that the whole file is read, so the refusals below come from the cutting.
        ASSERT_TRUE (readBytes (good).isRead()) << readBytes (good).problem;
        // The last ">" closes the root. Each size up to its index leaves it out, so the root is
        // still open; past it only the final line break could be missing, and such a file is
        // complete.
        const auto end = good.rfind ('>');
        for (std::size_t size = 0; size <= end; ++size)
            EXPECT_FALSE (readBytes (good.data(), size).isRead()) << size;
    }

    TEST (SettingsFile, ATooLargeFileIsRefusedUnread)
    {
        // One byte past the limit, of a file that would otherwise be read: its size alone refuses it.
        std::string large = good;
        large.resize (SettingsFile::maxBytes + 1, ' ');
        EXPECT_FALSE (readBytes (large).isRead());
        // Cut back to exactly the limit, the same padded file is read, which shows that the limit
        // itself is allowed and that the added spaces are not what refused it.
        large.resize (SettingsFile::maxBytes);
        EXPECT_TRUE (readBytes (large).isRead());
    }

    TEST (SettingsFile, AnElementAfterATextReadsAsOneLine)
    {
        // JUCE's writer, asked for one line, writes such an element as if on lines of its own, and writing
        // their line breaks (before its long attributes, around its children) reads a null text.
        const std::string element = "<a>text<b one=\"1111111111\" two=\"2222222222\" three=\"3333333333\" "
                                    "four=\"4444444444\" five=\"5555555555\"/>more<c><d/></c></a>";
        // The element has both shapes after a text: "b" with attributes long enough to be wrapped,
        // and "c" with a child of its own.
        const auto reading = readBytes (inProperties ("<VALUE name=\"x\">" + element + "</VALUE>"));
        ASSERT_TRUE (reading.isRead()) << reading.problem;
        // The expected text is the input itself, not JUCE's output, since here the two differ.
        EXPECT_EQ (reading.values["x"], juce::String (element));
    }

    TEST (SettingsFile, AValueReadsAsXmlOnlyWhereItIsOneElementOfTheForm)
    {
        // Space around the element is accepted, unlike the other text after it in "<a/>junk"
        // below.
        EXPECT_NE (SettingsFile::readElement ("  <a b=\"1\"><c/></a>\n"), nullptr);
        // Some of these are well-formed XML, such as the one with a declaration and the one with a
        // comment, and are still refused: the accepted form is narrower than XML.
        for (const auto* text :
             {"", "text", "<a/>junk", "<a>", "<!DOCTYPE a [<!ENTITY e \"ab;&c\">]><a b=\"&e;\"/>",
              "<a b=\"&#x", "<?xml version=\"1.0\"?><a/>", "<a><!-- --></a>"})
            EXPECT_EQ (SettingsFile::readElement (text), nullptr) << text;
        // The pair fixes the depth limit: `maxDepth` levels are read, counting the outermost
        // element, and one more is not.
        EXPECT_EQ (SettingsFile::readElement (juce::String (nested (SettingsFile::maxDepth + 1))), nullptr);
        EXPECT_NE (SettingsFile::readElement (juce::String (nested (SettingsFile::maxDepth))), nullptr);
    }

    // The number in parentheses counts characters, not bytes: 40 letters and one three-byte line
    // separator make 41. In the first name, "b" and "c" stand in literals of their own because a
    // hexadecimal escape would take them as further digits.
    TEST (SettingsFile, ARefusalQuotesTheSettingsNameAsEveryOutsideTextIsQuoted)
    {
        // Cut after its first characters, however long the name, and each line break or control of
        // direction shown by its number.
        const std::pair<std::string, const char*> cases[] = {
            {"a\xc2\x85"
             "b\xe2\x80\xae"
             "c",
             "\"a\\u0085b\\u202ec\""},
            {std::string (40, 'n') + "\xe2\x80\xa8",
             "\"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\"... (41 characters)"},
            {std::string (4u << 20, 'n'), "\"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\"... (4194304 characters)"},
        };
        for (const auto& [name, quoted] : cases)
        {
            // The plain text inside the value is what gets it refused, with a message that names
            // the setting. The longest name makes a file of over 4 MiB, which must stay within
            // `maxBytes`, or the size would refuse it first.
            const auto reading = readBytes (inProperties ("<VALUE name=\"" + name + "\">text</VALUE>"));
            EXPECT_FALSE (reading.isRead());
            // Compares the whole message, so a change of its wording has to be made here too.
            EXPECT_EQ (reading.problem,
                       "the setting " + juce::String (quoted) + " holds text or more than one element");
        }
    }
} // namespace
} // namespace wr
