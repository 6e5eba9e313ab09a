/*
 * Tests the forms in which a wave is stored and passed on: JSON text and files, zlib-compressed
 * tree files, and the tree used inside documents. Small helpers build each form by hand, so that a
 * test can feed input the writers would not produce. Refused JSON gives a null wave, and a refused
 * tree file gives false and leaves the target's data object in place, which the tests check by
 * address. Faults in single JSON points and surplus points are milder: those points are dropped
 * and the rest is read.
 */
#include "state/plugin/wave/WaveTransferFormats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace wr
{
namespace
{
    // Adds the points one by one through the direct modifier, which orders them by x and puts a
    // point behind others of equal x. Points of equal x therefore keep the order of the list.
    std::unique_ptr<WaveStateModel> makeWave (std::initializer_list<WavePoint> points)
    {
        auto wave = std::make_unique<WaveStateModel>();
        for (const auto& p : points)
            wave->getDirectWaveModifier().addPoint (p, 0);
        return wave;
    }

    // One point in document form: three value children in the fixed order x, y, factor. Nothing is
    // checked here, so any number can be put in.
    juce::ValueTree pointNode (int x, float y, int factor)
    {
        juce::ValueTree point ("Point");
        point.appendChild (createValueNode ("int", "x", x), nullptr);
        point.appendChild (createValueNode ("float", "y", static_cast<double> (y)), nullptr);
        point.appendChild (createValueNode ("int", "factor", factor), nullptr);
        return point;
    }

    // The points do not hang directly below the wave but in a list child found by its id "points".
    // They keep the given order, unsorted. A ValueTree node has one parent at most, so appending
    // takes the nodes out of any tree that still holds them.
    juce::ValueTree waveTree (const std::vector<juce::ValueTree>& points)
    {
        juce::ValueTree wave ("WaveStateModel");
        juce::ValueTree list ("enumeration");
        list.setProperty ("id", "points", nullptr);
        for (const auto& p : points)
            list.appendChild (p, nullptr);
        wave.appendChild (list, nullptr);
        return wave;
    }

    juce::MemoryBlock zlib (const void* data, size_t size)
    {
        juce::MemoryOutputStream out;
        {
            // The inner scope matters: the compressor writes its last bytes when it is destroyed,
            // so reading `out` before that would give a cut stream.
            juce::GZIPCompressorOutputStream zipper (out, -1, 0);
            zipper.write (data, size);
        }
        return out.getMemoryBlock();
    }

    // Every argument is pasted in as it is. That lets a case write the version as \"1\" or 1.0 and
    // not only as a plain integer. `points` is the inside of the array and may be empty.
    juce::String jsonWith (const juce::String& version, const juce::String& waveSize,
                           const juce::String& points)
    {
        return "{ \"version\": " + version + ", \"waveSize\": " + waveSize + ", \"points\": [" + points +
               "] }";
    }
} // namespace

TEST (WaveTransferFormats, WaveSurvivesJsonAndWaveFileRoundTrips)
{
    // The two points at x 1234 differ in level and factor, so a reader that swapped them would
    // fail the comparison. The last level has more digits than a float holds and must come back
    // within the tolerance of equals.
    const auto wave =
        makeWave ({{0, -1.0f, 3}, {1234, 0.333333f, 1}, {1234, 0.7f, 2}, {8192, 0.123456789f, 3}});

    const auto fromJson = waveFromJsonString (waveToJsonString (*wave));
    ASSERT_NE (fromJson, nullptr);
    EXPECT_TRUE (WaveStateModel::equals (*wave, *fromJson));

    juce::MemoryOutputStream file;
    ASSERT_TRUE (writeWaveToGzipStream (*wave, file));
    const auto bytes = static_cast<const juce::uint8*> (file.getData());
    // The function names say gzip, but a gzip stream would begin with 0x1f.
    EXPECT_EQ (bytes[0], 0x78) << "a zlib header, not gzip";

    // With `false` the stream reads the bytes in place without copying them, so `file` has to live
    // as long as `input`.
    juce::MemoryInputStream input (file.getData(), file.getDataSize(), false);
    WaveStateModel loaded;
    ASSERT_TRUE (readWaveFromGzipStream (loaded, input));
    EXPECT_TRUE (WaveStateModel::equals (*wave, loaded));
}

TEST (WaveTransferFormats, JsonTextIsIndentedWithCrLfAndKeysInOrder)
{
    const auto text = waveToJsonString (*makeWave ({{10, 0.5f, 3}}));
    EXPECT_TRUE (text.contains ("\r\n"));
    // With the CR LF pairs taken out, any LF still found would be a line end written without its
    // CR.
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));
    EXPECT_LT (text.indexOf ("\"version\""), text.indexOf ("\"waveSize\""));
    EXPECT_LT (text.indexOf ("\"waveSize\""), text.indexOf ("\"points\""));
    // The wave has a single point, so each key occurs once and its first index is its place in the
    // text.
    EXPECT_LT (text.indexOf ("\"x\""), text.indexOf ("\"y\""));
    EXPECT_LT (text.indexOf ("\"y\""), text.indexOf ("\"f\""));
}

TEST (WaveTransferFormats, JsonReaderChecksTheHeaderAndSkipsBadPoints)
{
    const juce::String good = "{ \"x\": 100, \"y\": 0.5, \"f\": 1 }";
    // `expectedPoints` of -1 means that the whole text is refused and no wave comes back; 0 or
    // more means that it is read and that many points are kept.
    struct Case
    {
        const char* name;
        juce::String text;
        int expectedPoints;
    };
    // A wrong header refuses the whole text, while a point out of range only drops that point: of
    // the four points in the "y 1.5 and f 0" case two remain. x is measured against the waveSize
    // of the text, so 4097 is too far for 4096. The huge numbers have to be caught in the text
    // itself: modulo 2^64 the negative f is 1, and modulo 2^32 the size of the long exponent is 1,
    // which range checks after parsing would accept. The number with 18 digits passes that guard
    // and is then dropped as an x out of range.
    const Case cases[] = {
        {"valid", jsonWith ("1", "8192", good), 1},
        {"version 2", jsonWith ("2", "8192", good), -1},
        {"version as text", jsonWith ("\"1\"", "8192", good), -1},
        {"version 1.0", jsonWith ("1.0", "8192", good), -1},
        {"waveSize 0", jsonWith ("1", "0", good), -1},
        {"waveSize 65537", jsonWith ("1", "65537", good), -1},
        {"points not an array", "{ \"version\": 1, \"waveSize\": 8192, \"points\": 3 }", -1},
        {"not an object", "[1, 2]", -1},
        {"not JSON", "{ nope", -1},
        {"y 1.5 and f 0 skipped",
         jsonWith ("1", "8192",
                   good + ", { \"x\": 1, \"y\": 1.5, \"f\": 1 }, "
                          "{ \"x\": 2, \"y\": 0, \"f\": 0 }, "
                          "{ \"x\": 3, \"y\": 1, \"f\": 3 }"),
         2},
        {"x beyond waveSize skipped", jsonWith ("1", "4096", "{ \"x\": 4097, \"y\": 0, \"f\": 1 }"), 0},
        {"empty", jsonWith ("1", "8192", ""), 0},
        // A number with more leading digits than 64 bits hold, or an exponent with more digits than 32 bits
        // hold, is refused before the parser wraps it (2^64 + 1000 would read as 1000); fraction digits are
        // not limited.
        {"x past 64 bits", jsonWith ("1", "8192", "{ \"x\": 18446744073709552616, \"y\": 0.5, \"f\": 1 }"),
         -1},
        {"negative f past 64 bits",
         jsonWith ("1", "8192", "{ \"x\": 1, \"y\": 0.5, \"f\": -18446744073709551615 }"), -1},
        {"18 leading digits",
         jsonWith ("1", "8192", good + ", { \"x\": 100000000000000000, \"y\": 0, \"f\": 1 }"), 1},
        {"long fraction, nine exponent digits",
         jsonWith ("1", "8192",
                   "{ \"x\": 7, \"y\": 0.1234567890123456789012345, \"f\": 1 }, "
                   "{ \"x\": 8, \"y\": 1e-000000005, \"f\": 1 }"),
         2},
        {"exponent past 32 bits", jsonWith ("1", "8192", "{ \"x\": 7, \"y\": 1e-4294967297, \"f\": 1 }"), -1},
    };
    for (const auto& c : cases)
    {
        const auto wave = waveFromJsonString (c.text);
        if (c.expectedPoints < 0)
            EXPECT_EQ (wave, nullptr) << c.name;
        else
        {
            ASSERT_NE (wave, nullptr) << c.name;
            EXPECT_EQ (wave->getNumPoints(), c.expectedPoints) << c.name;
        }
    }

    // Positions are scaled from the text's waveSize to 8192, here by 8192 / 4096 = 2, so 1 becomes
    // 2 and 4096 becomes 8192. The points are given in falling order and come out sorted.
    const auto scaled = waveFromJsonString (jsonWith ("1", "4096",
                                                      "{ \"x\": 4096, \"y\": 0, \"f\": 1 }, "
                                                      "{ \"x\": 1, \"y\": 0, \"f\": 1 }"));
    ASSERT_NE (scaled, nullptr);
    EXPECT_EQ (scaled->getPoints()[0]->x, 2);
    EXPECT_EQ (scaled->getPoints()[1]->x, 8192);
}

TEST (WaveTransferFormats, EverySourceHoldsAWaveToFiveHundredPoints)
{
    juce::String points;
    std::vector<juce::ValueTree> nodes;
    // x runs from 0 to 599 in rising order, so a last x of 499 shows that the first 500 points are
    // kept and the surplus is cut from the end, not that the input is refused.
    for (int i = 0; i < 600; ++i)
    {
        points << (i > 0 ? ", " : "") << "{ \"x\": " << i << ", \"y\": 0.25, \"f\": 3 }";
        nodes.push_back (pointNode (i, 0.25f, 3));
    }

    const auto fromJson = waveFromJsonString (jsonWith ("1", "8192", points));
    ASSERT_NE (fromJson, nullptr);
    EXPECT_EQ (fromJson->getNumPoints(), 500);
    EXPECT_EQ (fromJson->getPoints().back()->x, 499);

    WaveStateModel fromDocument;
    ASSERT_TRUE (decodeWave (fromDocument, waveTree (nodes)));
    EXPECT_EQ (fromDocument.getNumPoints(), 500);
    EXPECT_EQ (fromDocument.getPoints().back()->x, 499);

    juce::MemoryOutputStream treeBytes;
    // The same nodes are used a second time. That works because each call of waveTree takes them
    // into its new tree.
    waveTree (nodes).writeToStream (treeBytes);
    const auto file = zlib (treeBytes.getData(), treeBytes.getDataSize());
    juce::MemoryInputStream input (file, false);
    WaveStateModel fromFile;
    ASSERT_TRUE (readWaveFromGzipStream (fromFile, input));
    EXPECT_EQ (fromFile.getNumPoints(), 500);
}

TEST (WaveTransferFormats, OversizedWaveInputIsRefusedBeforeAndWhileDecompressing)
{
    // The waves below start with this data object, so comparing getData() shows that a failed read
    // replaced nothing, not even by an equal copy.
    const auto original = makeWave ({{5, 0.5f, 1}});

    // Far more decompressed bytes than any wave needs, from a small file.
    juce::MemoryBlock bomb (static_cast<size_t> (WaveTransferLimits::maxDecompressedBytes) + 1024, true);
    const auto compressedBomb = zlib (bomb.getData(), bomb.getSize());
    // A block of zeros shrinks to very little. Were the result above the compressed limit, the
    // refusal would come from that check and say nothing about the limit on decompressed bytes.
    ASSERT_LT (static_cast<juce::int64> (compressedBomb.getSize()), WaveTransferLimits::maxCompressedBytes);
    {
        juce::MemoryInputStream input (compressedBomb, false);
        WaveStateModel wave (original->getData());
        EXPECT_FALSE (readWaveFromGzipStream (wave, input));
        EXPECT_EQ (wave.getData(), original->getData());
    }

    // A file larger than the compressed limit is not read to its end.
    juce::MemoryBlock huge (static_cast<size_t> (WaveTransferLimits::maxCompressedBytes) + 1, true);
    {
        juce::MemoryInputStream input (huge, false);
        WaveStateModel wave (original->getData());
        EXPECT_FALSE (readWaveFromGzipStream (wave, input));
        EXPECT_EQ (wave.getData(), original->getData());
    }

    // Not zlib data at all.
    const char garbage[] = "definitely not a wave";
    juce::MemoryInputStream input (garbage, sizeof (garbage), false);
    WaveStateModel wave (original->getData());
    EXPECT_FALSE (readWaveFromGzipStream (wave, input));
    EXPECT_EQ (wave.getData(), original->getData());

    // A JSON file larger than any wave text is not read; a small one is.
    const auto folder = juce::File::createTempFile ("waves");
    // createTempFile only picks a free name; the folder itself has to be created before files can
    // go into it.
    folder.createDirectory();
    const auto big = folder.getChildFile ("big.json");
    // The text in front is a valid empty wave, and 5 << 20 = 5,242,880 spaces behind it change
    // nothing in its meaning. Size alone is the reason for the refusal.
    big.replaceWithText (jsonWith ("1", "8192", "") + juce::String::repeatedString (" ", 5 << 20));
    EXPECT_EQ (readWaveJsonFile (big), nullptr);
    const auto small = folder.getChildFile ("WaveClipboard.json");
    ASSERT_TRUE (writeWaveJsonFile (*original, small));
    const auto clipboard = readWaveJsonFile (small);
    ASSERT_NE (clipboard, nullptr);
    EXPECT_TRUE (WaveStateModel::equals (*clipboard, *original));
    EXPECT_EQ (readWaveJsonFile (folder.getChildFile ("missing.json")), nullptr);
    folder.deleteRecursively();

    // JSON text beyond its limit is not parsed.
    juce::String padding = juce::String::repeatedString (" ", WaveTransferLimits::maxJsonTextLength);
    // The spaces alone fill the limit, so with the valid text in front the string is past it. The
    // same text without padding reads as a wave with no points.
    EXPECT_EQ (waveFromJsonString (jsonWith ("1", "8192", "") + padding), nullptr);
}

// Small ".wave" files, well inside the size limits, whose tree the library's unchecked reader would follow
// into a stack overflow, a 16 GiB request or a loop of billions of steps: all refused, the wave untouched
// (what a refusal costs against a plain wave: BM_HostileWaveTreeRefusal).
TEST (WaveTransferFormats, HostileWaveTreesAreRefused)
{
    constexpr int arrayMarker = 7;
    // `write` puts out the raw bytes of a tree in the order the library reads them: type name,
    // number of properties, the properties by name and value, number of children, the children.
    struct Case
    {
        const char* name;
        std::function<void (juce::MemoryOutputStream&)> write;
    };
    const Case cases[] = {
        {"children nested 800,000 deep",
         [] (juce::MemoryOutputStream& out)
         {
             // Each level takes 5 bytes: 2 for the name with its terminating zero, 1 for the count
             // 0 and 2 for the count 1. All levels together are about 4 million bytes, and the
             // depth, not the size, is what has to be noticed.
             for (int i = 0; i < 800000; ++i)
             {
                 out.writeString (i == 0 ? "WaveStateModel" : "a");
                 out.writeCompressedInt (0); // properties
                 out.writeCompressedInt (1); // children
             }
         }},
        {"value arrays nested 700,000 deep",
         [] (juce::MemoryOutputStream& out)
         {
             out.writeString ("WaveStateModel");
             out.writeCompressedInt (1);
             out.writeString ("a");
             // Each value is a size, the array marker and an item count of 1, and its one item is
             // the next such value. At 5 bytes a level this makes about 3.5 million bytes.
             for (int i = 0; i < 700000; ++i)
             {
                 out.writeCompressedInt (2);
                 out.writeByte (arrayMarker);
                 out.writeCompressedInt (1);
             }
         }},
        {"two billion children announced",
         [] (juce::MemoryOutputStream& out)
         {
             out.writeString ("WaveStateModel");
             out.writeCompressedInt (0);
             // The tree ends here, after about 20 bytes, with a count of 2,147,483,647 and not one
             // child behind it. A reader has to weigh the count against the bytes that are left
             // before it loops or reserves memory.
             out.writeCompressedInt (0x7fffffff);
         }},
        {"two billion array items announced",
         [] (juce::MemoryOutputStream& out)
         {
             out.writeString ("WaveStateModel");
             out.writeCompressedInt (1);
             out.writeString ("a");
             out.writeCompressedInt (2);
             out.writeByte (arrayMarker);
             out.writeCompressedInt (0x7fffffff);
             out.writeCompressedInt (0);
         }},
        {"negative property count",
         [] (juce::MemoryOutputStream& out)
         {
             out.writeString ("WaveStateModel");
             // A check that only looks for counts that are too large would let a negative one
             // through.
             out.writeCompressedInt (-5);
         }},
    };

    const auto original = makeWave ({{5, 0.5f, 1}});
    for (const auto& c : cases)
    {
        juce::MemoryOutputStream tree;
        c.write (tree);
        // The tree has to fit the size limit, or the refusal would show nothing about how its
        // contents are checked.
        ASSERT_LT (static_cast<juce::int64> (tree.getDataSize()), WaveTransferLimits::maxDecompressedBytes)
            << c.name;
        const auto file = zlib (tree.getData(), tree.getDataSize());

        juce::MemoryInputStream input (file, false);
        WaveStateModel wave (original->getData());
        EXPECT_FALSE (readWaveFromGzipStream (wave, input)) << c.name;
        EXPECT_EQ (wave.getData(), original->getData()) << c.name;
    }
}

TEST (WaveTransferFormats, DeeplyNestedJsonIsRefusedBeforeParsing)
{
    const auto wave = makeWave ({{0, 0.5f, 1}});
    const auto text = waveToJsonString (*wave);
    // Makes sure that the plain text reads, so that the results below depend only on what is added
    // to it.
    ASSERT_NE (waveFromJsonString (text), nullptr);

    // Brackets in strings (either quote) do not count; an escaped quote does not end a string.
    const juce::String quoted = "\"" + juce::String::repeatedString ("[{", 100) + "\\\"'\"";
    // The note holds 200 opening brackets, an escaped double quote, an apostrophe and then the
    // closing quote. A scan that ended the string at the escaped quote would take the apostrophe
    // for the start of another string and lose its place. The extra key itself is ignored.
    EXPECT_NE (waveFromJsonString (text.replace ("\"version\"", "\"note\": " + quoted + ", \"version\"")),
               nullptr);

    // The nesting comes as arrays, as objects, and behind a string in single quotes that holds one
    // double quote. A scan that knew only double quotes would take that one for the start of a
    // string and miss the 100,000 brackets after it.
    for (const auto& deep :
         {juce::String::repeatedString ("[", 200000), juce::String::repeatedString ("{\"a\":", 100000),
          "{\"points\": ['\"', " + juce::String::repeatedString ("[", 100000) + "]}"})
        EXPECT_EQ (waveFromJsonString (deep), nullptr);
}

TEST (WaveTransferFormats, AMinusSignBeforeANonDigitOrBytesThatAreNoUtf8AreRefusedBeforeParsing)
{
    const juce::String good = "{ \"x\": 100, \"y\": 0.5, \"f\": 1 }";
    const auto point = [] (const char* y)
    { return "{ \"x\": 100, \"y\": " + juce::String (y) + ", \"f\": 1 }"; };
    // The size leaves out the terminating zero, so pieces can be joined without a zero byte
    // between them.
    const auto bytesOf = [] (const juce::String& text)
    { return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); };
    // The cases are joined as bytes because some of them are not valid UTF-8 and would not pass
    // through a juce::String unchanged.
    const auto concat = [] (std::initializer_list<juce::MemoryBlock> parts)
    {
        juce::MemoryBlock all;
        for (const auto& part : parts)
            all.append (part.getData(), part.getSize());
        return all;
    };
    const auto raw = [] (const char* bytes) { return juce::MemoryBlock (bytes, std::strlen (bytes)); };
    // jsonWith closes its text with three characters, a bracket, a space and a brace. Cutting them
    // off leaves the text open right where the value of y belongs; `tail` then finishes the point,
    // the array and the object.
    const auto head = bytesOf (jsonWith ("1", "8192", "{ \"x\": 100, \"y\": ").dropLastCharacters (3));
    const auto tail = bytesOf (", \"f\": 1 }] }");

    // The parser takes the character after a minus sign as a digit: the byte 0xff read as text, a letter or
    // a CJK character in front of seventeen digits made an integer past 64 bits.
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        int expectedPoints;
    };
    // The literals are split after the escapes because a hex escape takes in every hex digit that
    // follows: in one literal the digits of the number would become part of \xff. What counts is
    // the character after the minus sign: digits, also behind white space, are read, anything else
    // is refused, and inside a string a minus has no meaning.
    const Case cases[] = {
        {"good", bytesOf (jsonWith ("1", "8192", good)), 1},
        {"minus, 0xff, 17 digits",
         concat ({head,
                  raw ("-\xff"
                       "19510564804077148"),
                  tail}),
         -1},
        {"minus, y with diaeresis, 17 digits",
         concat ({head,
                  raw ("-\xc3\xbf"
                       "19510564804077148"),
                  tail}),
         -1},
        {"minus, CJK, 17 digits",
         concat ({head,
                  raw ("-\xe4\xb8\x80"
                       "19510564804077148"),
                  tail}),
         -1},
        {"minus, letter", bytesOf (jsonWith ("1", "8192", point ("-x1"))), -1},
        {"minus at the end", bytesOf (jsonWith ("1", "8192", good) + " -"), -1},
        {"minus, white space, digits", bytesOf (jsonWith ("1", "8192", point ("- \t0.25"))), 1},
        {"minus in an exponent", bytesOf (jsonWith ("1", "8192", point ("-5e-1"))), 1},
        {"minus and 0xff in a string",
         concat ({bytesOf ("{ \"note\": \"-"), raw ("\xc3\xbf"),
                  bytesOf ("1\", \"version\": 1, \"waveSize\": 8192, \"points\": [" + good + "] }")}),
         1},
        // Well-formed UTF-8 (a byte-order mark, characters of two, three and four bytes in a string) reads;
        // a stray continuation byte, a cut sequence, an overlong form or a surrogate is no text.
        {"byte-order mark", concat ({raw ("\xef\xbb\xbf"), bytesOf (jsonWith ("1", "8192", good))}), 1},
        {"multi-byte characters",
         concat ({bytesOf ("{ \"note\": \""), raw ("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"),
                  bytesOf ("\", \"version\": 1, \"waveSize\": 8192, \"points\": [" + good + "] }")}),
         1},
    };
    for (const auto& c : cases)
    {
        // Goes in as bytes, so the check of the encoding runs as well as the checks of the text.
        const auto wave = waveFromJsonFileBytes (c.bytes.getData(), c.bytes.getSize());
        if (c.expectedPoints < 0)
            EXPECT_EQ (wave, nullptr) << c.name;
        else
        {
            ASSERT_NE (wave, nullptr) << c.name;
            EXPECT_EQ (wave->getNumPoints(), c.expectedPoints) << c.name;
        }
        // Decoded as files were decoded before (bytes that are no UTF-8 taken as Windows-1252), the text is
        // still refused by the text reader's own limits.
        if (c.expectedPoints < 0)
        {
            const auto decoded =
                juce::String::createStringFromData (c.bytes.getData(), static_cast<int> (c.bytes.getSize()));
            EXPECT_EQ (waveFromJsonString (decoded), nullptr) << c.name;
        }
    }

    // Besides the forms named above, the list has a sequence for a value past U+10FFFF, the last
    // code point, and the byte 0xff, which UTF-8 does not use. Each sits in a note that the reader
    // ignores, within an otherwise valid wave, so only the encoding can be the reason for the
    // refusal.
    for (const char* bad : {"\x80", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff"})
    {
        const auto bytes =
            concat ({bytesOf ("{ \"note\": \""), raw (bad),
                     bytesOf ("\", \"version\": 1, \"waveSize\": 8192, \"points\": [" + good + "] }")});
        EXPECT_EQ (waveFromJsonFileBytes (bytes.getData(), bytes.getSize()), nullptr)
            << juce::String::toHexString (bad, static_cast<int> (std::strlen (bad)));
        EXPECT_FALSE (jsonTextFromFileBytes (bytes.getData(), bytes.getSize()).has_value());
    }

    // The same through files, as favourites and the clipboard are read; UTF-16 behind its byte-order mark
    // reads as it always has.
    const juce::TemporaryFile temporary (".json");
    const auto& file = temporary.getFile();
    // Index 1 is the case with the minus sign and the byte 0xff; a row added in front of it would
    // change what is tested here.
    const auto& failing = cases[1].bytes;
    ASSERT_TRUE (file.replaceWithData (failing.getData(), failing.getSize()));
    EXPECT_EQ (readWaveJsonFile (file), nullptr);
    // The two `true` arguments ask for UTF-16 and for its byte-order mark, and nullptr leaves the
    // line ends as they are.
    ASSERT_TRUE (file.replaceWithText (jsonWith ("1", "8192", good), true, true, nullptr));
    const auto utf16 = readWaveJsonFile (file);
    ASSERT_NE (utf16, nullptr);
    EXPECT_EQ (utf16->getNumPoints(), 1);
}

// The favourites' export document and wave JSON reach the library's parser through one guard: what it
// refuses never reaches the parser (whose integer would overflow or whose recursion would run deep), what it
// lets through parses as the library parses it.
TEST (WaveTransferFormats, JsonFromOutsideIsParsedOnlyWithinTheParserLimits)
{
    // Not a wave but a general document without a waveSize, with a null among its entries. Its
    // brackets nest five deep, within the limit of 8 used below.
    const juce::String valid = "{ \"version\": 1, \"Time\": [ { \"points\": [ { \"x\": 4096, \"y\": -0.25, "
                               "\"f\": 2 } ] }, null ] }";
    // The fuzzer's input: a minus sign, the byte 0xff decoded on its own and seventeen digits.
    const char crashBytes[] = "{ \"y\": -\xff"
                              "19510564804077148 }";
    const auto crash =
        juce::String::createStringFromData (crashBytes, static_cast<int> (std::strlen (crashBytes)));
    struct Case
    {
        const char* name;
        juce::String text;
        bool parses;
    };
    // The guard counts digits, not values: 1234567890123456789 would fit a signed 64-bit integer
    // but is refused for its 19 digits, while 18 digits pass. The nesting limit is inclusive, so
    // with a limit of 8 eight brackets parse and nine do not. Text that passes the guard but is
    // not JSON gives no value either.
    const Case cases[] = {
        {"valid document", valid, true},
        {"minus, 0xff, 17 digits", crash, false},
        {"20-digit integer", "{ \"x\": 12345678901234567890 }", false},
        {"19-digit integer", "{ \"x\": 1234567890123456789 }", false},
        {"18-digit integer", "{ \"x\": -123456789012345678 }", true},
        {"nested past the limit",
         juce::String::repeatedString ("[", 9) + juce::String::repeatedString ("]", 9), false},
        {"nested to the limit", juce::String::repeatedString ("[", 8) + juce::String::repeatedString ("]", 8),
         true},
        {"not JSON", "{ \"x\": }", false},
    };
    for (const auto& c : cases)
    {
        const auto parsed = parseJsonFromOutside (c.text, 8);
        ASSERT_EQ (parsed.has_value(), c.parses) << c.name;
        if (parsed)
        {
            // Compared as text because two vars that hold objects are equal only if they hold the
            // very same object.
            EXPECT_EQ (juce::JSON::toString (*parsed), juce::JSON::toString (juce::JSON::parse (c.text)))
                << c.name;
        }
    }
    const auto document = parseJsonFromOutside (valid, 8);
    ASSERT_TRUE (document.has_value());
    EXPECT_EQ (static_cast<double> ((*document)["Time"][0]["points"][0]["y"]), -0.25);
}

TEST (WaveTransferFormats, DocumentShapeSortsByXAndKeepsUnusualFactors)
{
    // The factor 0 is the unusual one: the JSON reader skips a point with it, whereas the document
    // form has to keep it in both directions.
    const auto wave = makeWave ({{10, 0.5f, 0}, {20, -0.25f, 3}});
    const auto tree = encodeWave (*wave);
    ASSERT_TRUE (tree.hasType ("WaveStateModel"));
    const auto list = tree.getChildWithProperty ("id", "points");
    ASSERT_TRUE (list.hasType ("enumeration"));
    ASSERT_EQ (list.getNumChildren(), 2);
    const auto point = list.getChild (0);
    ASSERT_TRUE (point.hasType ("Point"));
    ASSERT_EQ (point.getNumChildren(), 3);
    // The children are checked by position as well as by id, so their order is part of the format.
    EXPECT_TRUE (point.getChild (0).hasType ("int"));
    EXPECT_EQ (point.getChild (0)["id"].toString(), "x");
    EXPECT_TRUE (point.getChild (1).hasType ("float"));
    EXPECT_EQ (point.getChild (2)["id"].toString(), "factor");
    EXPECT_EQ (static_cast<int> (point.getChild (2)["value"]), 0);

    WaveStateModel decoded;
    ASSERT_TRUE (decodeWave (decoded, tree));
    EXPECT_TRUE (WaveStateModel::equals (*wave, decoded));

    // Out of order in the document: sorted by x, equal x kept in document order.
    WaveStateModel sorted;
    ASSERT_TRUE (decodeWave (
        sorted, waveTree ({pointNode (300, 0.1f, 1), pointNode (100, 0.2f, 1), pointNode (100, 0.3f, 1)})));
    // The input has x 300, 100, 100. The result begins with the two at 100, levels 0.2 and 0.3 as
    // they stood in the document, and ends with 300.
    ASSERT_EQ (sorted.getNumPoints(), 3);
    EXPECT_EQ (sorted.getPoints()[0]->y, 0.2f);
    EXPECT_EQ (sorted.getPoints()[1]->y, 0.3f);
    EXPECT_EQ (sorted.getPoints()[2]->x, 300);

    const auto empty = encodeWave (WaveStateModel());
    EXPECT_EQ (empty.getChildWithProperty ("id", "points").getNumChildren(), 0);
}

// Decoded points are named by their addresses and shared with later data objects, undo steps and readers:
// each keeps its own address and its value after the wave that decoded it has changed and gone.
TEST (WaveTransferFormats, DecodedPointsAreDistinctAndOutliveTheirWave)
{
    // Declared outside the block so that it outlives the wave; from then on these shared pointers
    // are what keeps the points alive.
    WavePointList held;
    {
        WaveStateModel decoded;
        ASSERT_TRUE (decodeWave (decoded, waveTree ({pointNode (0, -1.0f, 3), pointNode (100, 0.25f, 1),
                                                     pointNode (100, 0.5f, 2), pointNode (8192, 1.0f, 3)})));
        held = decoded.getPoints();
        decoded.getDirectWaveModifier().removePoint (held[1].get(), 0);
        ASSERT_EQ (decoded.getNumPoints(), 3);
        // Compares pointers: after the removal the point from index 2 stands at index 1 and is
        // still the same object, not a copy.
        EXPECT_EQ (decoded.getPoints()[1], held[2]);
        // A second decode replaces the wave's points before the wave itself goes, so the held ones
        // have to survive both.
        ASSERT_TRUE (decodeWave (decoded, waveTree ({pointNode (7, 0.0f, 1)})));
    }
    const std::vector<WavePoint> expected{{0, -1.0f, 3}, {100, 0.25f, 1}, {100, 0.5f, 2}, {8192, 1.0f, 3}};
    ASSERT_EQ (held.size(), expected.size());
    for (size_t i = 0; i < held.size(); ++i)
    {
        EXPECT_EQ (*held[i], expected[i]) << i;
        // Compares each point with those before it, which covers every pair. The two at x 100
        // matter most, since selection data keyed by address could not tell them apart if they
        // shared one.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE (held[i].get(), held[j].get());
    }
}

TEST (WaveTransferFormats, RescaledCopiesAndValueNodes)
{
    const auto wave = makeWave ({{0, -0.5f, 1}, {100, 0.25f, 3}, {200, 0.5f, 1}});
    // Stretches the wave's own range, -0.5 to 0.5, onto -1 to 1. The level 0.25 lies three
    // quarters of the way up, and so does 0.5 in the new range; factors stay as they are.
    const auto doubled = createRescaledWave (*wave, -1.0f, 1.0f);
    ASSERT_NE (doubled, nullptr);
    EXPECT_FLOAT_EQ (doubled->getPoints()[0]->y, -1.0f);
    EXPECT_FLOAT_EQ (doubled->getPoints()[1]->y, 0.5f);
    EXPECT_EQ (doubled->getPoints()[1]->factor, 3);
    // Null means that there is no copy to use: here the wave already has the range asked for, next
    // all its levels are equal and leave no span to stretch, and last the target range itself has
    // no width.
    EXPECT_EQ (createRescaledWave (*wave, -0.5f, 0.5f), nullptr);
    EXPECT_EQ (createRescaledWave (*makeWave ({{0, 0.3f, 1}, {9, 0.3f, 1}}), -1.0f, 1.0f), nullptr);
    EXPECT_EQ (createRescaledWave (*wave, 0.2f, 0.2f), nullptr);

    const auto unnamed = createValueNode ("int", "", 4);
    EXPECT_FALSE (unnamed.hasProperty ("id"));
    EXPECT_EQ (static_cast<int> (unnamed["value"]), 4);
    const auto named = createValueNode ("float", "y", 0.5);
    EXPECT_EQ (named["id"].toString(), "y");
}
} // namespace wr
