// What a text built from outside bytes costs as the bytes grow: doubling series from 64 KiB to 4 MiB, one per
// builder, each step timed against the step before in the same run. The figure of each step is the ratio of
// its time to that of the step before ("ratio"): close to linear, each is at most 2.3. A quote that is cut
// costs a plain scan of what it does not show, which the whole quote's builders are measured beside.
//   - the quotes: `quoted` (the whole text, escaped; and of characters looked up in Unicode's table), `quote`
//     and `describeBytes` (cut), `quotePath`;
//   - the markup escape, over a text of markup characters only;
//   - the settings file's reader, over a file with one value whose name is that long and which holds text
//   (the
//     refusal quotes the name);
//   - the texts file's reader, over one text that goes on for that many lines;
//   - SQLite's texts that are no UTF-8 (Latin-1), the library's statement as shown with a value of quote
//   marks,
//     and a text of quote marks as an SQL literal and back;
//   - a document's XML form written with one text that long (of markup, controls and accented letters; and
//     with a character XML cannot hold, written escaped), that escaped text read back, and a document of
//     that many bytes of elements.

#include "BenchTiming.h"
#include "app/SettingsFile.h"
#include "library/database/DatabaseResultCollector.h"
#include "library/database/DatabaseStringConverter.h"
#include "library/database/SqlText.h"
#include "runtime/text/MarkupEscape.h"
#include "runtime/text/OutsideText.h"
#include "state/codec/FlatTree.h"
#include "state/persist/StateContainer.h"
#include "texts/StandardTextManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

namespace wr
{
namespace
{
    /** `size` bytes of `piece` repeated (the last one cut). */
    std::string repeated (const std::string& piece, size_t size)
    {
        std::string text;
        text.reserve (size + piece.size());
        while (text.size() < size)
            text += piece;
        text.resize (size);
        return text;
    }

    juce::String textOf (const std::string& bytes)
    {
        return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
    }

    /** Text of every kind a quote escapes: quote marks, a line break, a control, C1's line break, a control
       of direction, a character beyond ASCII and letters, 16 bytes a piece. */
    std::string mixedText (size_t size)
    {
        return repeated ("a\"\n\x01\xc2\x85\xe2\x80\xae\xc3\xa9xyzw", size);
    }

    /** The same with bytes that are no UTF-8 and zeros among them. */
    std::string mixedBytes (size_t size)
    {
        return repeated (std::string ("a\"\n\x01\xc2\x85\xff\xc0\x80\0xyzwvu", 16), size);
    }

    /** Characters beyond ASCII that the quote looks up in Unicode's table, shown by their number (a
       zero-width space, a tag) and as they are (a CJK character, an emoji, a letter), 16 bytes a piece. */
    std::string lookedUpText (size_t size)
    {
        return repeated ("\xe2\x80\x8b\xf3\xa0\x80\x81\xe4\xb8\xad\xf0\x9f\x98\x80\xc3\xa9", size);
    }

    /** Work on an input of a size: the input made once, the work timed. */
    using Work = std::function<void()>;
    using MakeWork = std::function<Work (size_t size)>;

    /** The best time of each of two sizes (half the step's, and the step's), taken in turn. */
    void doublingStep (benchmark::State& state, const MakeWork& make)
    {
        const auto size = static_cast<size_t> (state.range (0));
        const auto smaller = make (size / 2);
        const auto larger = make (size);
        smaller();
        larger();
        double best[2] = {1e9, 1e9};
        // Others' work on a shared machine only ever adds time: the best of seven rounds, and more while they
        // have taken less than a second, up to thirty.
        const auto start = std::chrono::steady_clock::now();
        const auto another = [&start] (int round)
        {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            return round < 7 || (round < 30 && spent.count() < 1.0);
        };
        for (auto _ : state)
            for (int round = 0; another (round); ++round)
            {
                best[0] = std::min (best[0], bench::secondsOf (smaller));
                best[1] = std::min (best[1], bench::secondsOf (larger));
            }
        state.counters["ratio"] = best[1] / std::max (1e-9, best[0]);
        state.counters["seconds"] = best[1];
    }

    /** Work on the text of `size` bytes that `bytes` makes. */
    MakeWork onText (std::function<std::string (size_t)> bytes,
                     std::function<void (const juce::String&)> work)
    {
        return [bytes, work] (size_t size) -> Work
        {
            const auto text = textOf (bytes (size));
            return [text, work] { work (text); };
        };
    }

    /** A texts file as a developer may write one: a text that goes on for as many lines as fit the size. */
    class TextsOfLines final : public StandardTextManager
    {
    public:
        explicit TextsOfLines (const juce::MemoryBlock& texts) : m_texts (texts) {}
        juce::MemoryBlock getBuiltInTexts() const override { return m_texts; }

    private:
        const juce::MemoryBlock& m_texts;
    };
} // namespace

#define WR_DOUBLING(name)                                                                                    \
    BENCHMARK (name)                                                                                         \
        ->RangeMultiplier (2)                                                                                \
        ->Range (128 << 10, 4 << 20)                                                                         \
        ->Iterations (1)                                                                                     \
        ->Unit (benchmark::kMillisecond)

// The whole text quoted, every character of it looked at and most escaped.
static void BM_OutsideTextCostQuoted (benchmark::State& state)
{
    doublingStep (state, onText (mixedText, [] (const juce::String& text)
                                 { benchmark::DoNotOptimize (OutsideText::quoted (text)); }));
}
WR_DOUBLING (BM_OutsideTextCostQuoted);

// The whole text quoted, each of its characters beyond ASCII looked up in Unicode's table.
static void BM_OutsideTextCostQuotedLookedUp (benchmark::State& state)
{
    doublingStep (state, onText (lookedUpText, [] (const juce::String& text)
                                 { benchmark::DoNotOptimize (OutsideText::quoted (text)); }));
}
WR_DOUBLING (BM_OutsideTextCostQuotedLookedUp);

// A text quoted and cut: its first characters shown, the rest only counted.
static void BM_OutsideTextCostQuote (benchmark::State& state)
{
    doublingStep (state, onText (mixedText, [] (const juce::String& text)
                                 { benchmark::DoNotOptimize (OutsideText::quote (text)); }));
}
WR_DOUBLING (BM_OutsideTextCostQuote);

// Bytes quoted and cut, with bytes that are no UTF-8 and zeros among them.
static void BM_OutsideTextCostDescribeBytes (benchmark::State& state)
{
    doublingStep (state,
                  [] (size_t size)
                  {
                      const auto bytes = mixedBytes (size);
                      return [bytes]
                      { benchmark::DoNotOptimize (OutsideText::describeBytes (bytes.data(), bytes.size())); };
                  });
}
WR_DOUBLING (BM_OutsideTextCostDescribeBytes);

// The start of a path that is no setting's, with spaces between its steps.
static void BM_OutsideTextCostQuotePath (benchmark::State& state)
{
    // Its length in characters is the caller's, counted as the path was read: here the path's bytes.
    doublingStep (state,
                  [] (size_t size) -> Work
                  {
                      const auto start = textOf (repeated ("a b/", size));
                      return [start, size]
                      { benchmark::DoNotOptimize (OutsideText::quotePath (start, static_cast<int> (size))); };
                  });
}
WR_DOUBLING (BM_OutsideTextCostQuotePath);

// A whole path whose last step is an id of "/" and backslashes only, each escaped in the path and counted as
// one.
static void BM_OutsideTextCostQuoteWholePath (benchmark::State& state)
{
    doublingStep (
        state,
        [] (size_t size) -> Work
        {
            const auto id = textOf (repeated ("/\\", size));
            return [id]
            { benchmark::DoNotOptimize (OutsideText::quotePath ("a/" + OutsideText::pathStep (id))); };
        });
}
WR_DOUBLING (BM_OutsideTextCostQuoteWholePath);

// A name of no-break spaces only, each shown by its number.
static void BM_OutsideTextCostQuoteName (benchmark::State& state)
{
    doublingStep (state, onText ([] (size_t size) { return repeated ("\xc2\xa0", size); },
                                 [] (const juce::String& text)
                                 { benchmark::DoNotOptimize (OutsideText::quoteName (text)); }));
}
WR_DOUBLING (BM_OutsideTextCostQuoteName);

// A text of markup characters only, each made plain.
static void BM_OutsideTextCostMarkupEscape (benchmark::State& state)
{
    doublingStep (state,
                  onText ([] (size_t size) { return repeated ("[|]^", size); }, [] (const juce::String& text)
                          { benchmark::DoNotOptimize (escapeTextMarkup (text)); }));
}
WR_DOUBLING (BM_OutsideTextCostMarkupEscape);

// A settings file with one value whose name is the size long and which holds text: refused, the name quoted.
static void BM_OutsideTextCostSettingsFileLongName (benchmark::State& state)
{
    doublingStep (state,
                  [] (size_t size)
                  {
                      const auto file =
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"" +
                          std::string (size, 'n') + "\">text</VALUE>\n</PROPERTIES>\n";
                      return [file]
                      {
                          const auto reading = SettingsFile::read (file.data(), file.size());
                          if (reading.isRead())
                              std::abort();
                          benchmark::DoNotOptimize (reading.problem);
                      };
                  });
}
WR_DOUBLING (BM_OutsideTextCostSettingsFileLongName);

// A texts file whose one text goes on for lines of a few characters each, up to the size.
static void BM_OutsideTextCostTextsFileLines (benchmark::State& state)
{
    doublingStep (state,
                  [] (size_t size)
                  {
                      const auto lines = "text\n" + repeated ("\tab\n", size);
                      const juce::MemoryBlock texts (lines.data(), lines.size());
                      return [texts]
                      {
                          TextsOfLines catalogue (texts);
                          catalogue.initialise ({}, false);
                          benchmark::DoNotOptimize (catalogue.getMessages());
                      };
                  });
}
WR_DOUBLING (BM_OutsideTextCostTextsFileLines);

// A text SQLite hands over that is no UTF-8, read as Latin-1.
static void BM_OutsideTextCostLatin1 (benchmark::State& state)
{
    doublingStep (state,
                  [] (size_t size)
                  {
                      const auto bytes = repeated ("caf\xe9 ", size);
                      return [bytes]
                      { benchmark::DoNotOptimize (DatabaseResultCollector::decode (bytes.c_str())); };
                  });
}
WR_DOUBLING (BM_OutsideTextCostLatin1);

// The library's statement as shown, with one value of quote marks (each doubled).
static void BM_OutsideTextCostSqlShown (benchmark::State& state)
{
    doublingStep (state,
                  [] (size_t size)
                  {
                      const auto statement =
                          SqlText::format ("SELECT * FROM presets WHERE name = {:};",
                                           {SqlText::value (textOf (repeated ("'a", size)))});
                      return [statement] { benchmark::DoNotOptimize (statement.toDisplayString()); };
                  });
}
WR_DOUBLING (BM_OutsideTextCostSqlShown);

// A text of quote marks as an SQL literal (each doubled) and read back.
static void BM_OutsideTextCostSqlLiteral (benchmark::State& state)
{
    doublingStep (state, onText ([] (size_t size) { return repeated ("'a", size); },
                                 [] (const juce::String& text)
                                 {
                                     const DefaultDatabaseStringConverter<juce::String> converter;
                                     benchmark::DoNotOptimize (converter.unquote (converter.quote (text)));
                                 }));
}
WR_DOUBLING (BM_OutsideTextCostSqlLiteral);

namespace
{
    /** A document whose root holds the text as an attribute. */
    juce::ValueTree documentHolding (const std::string& bytes)
    {
        return juce::ValueTree ("PluginState", {{"ProgramName", textOf (bytes)}});
    }

    /** Work that writes the XML form of the document `make` builds for a size. */
    MakeWork writingXml (std::function<juce::ValueTree (size_t)> make)
    {
        return [make] (size_t size) -> Work
        {
            const auto tree = make (size);
            return [tree]
            {
                juce::MemoryBlock bytes;
                StateContainer::appendXml (tree, bytes);
                benchmark::DoNotOptimize (bytes.getData());
            };
        };
    }
} // namespace

// A text of markup, a tab, a line end, a C1 control and accented letters: written by entities, numbers and
// as UTF-8.
static void BM_OutsideTextCostXmlWritten (benchmark::State& state)
{
    doublingStep (state,
                  writingXml ([] (size_t size)
                              { return documentHolding (repeated ("a<&\"\t\n\xc2\x85\xc3\xa9xyz", size)); }));
}
WR_DOUBLING (BM_OutsideTextCostXmlWritten);

// A text that holds a character XML cannot hold, written escaped.
static void BM_OutsideTextCostXmlEscapedWritten (benchmark::State& state)
{
    doublingStep (state, writingXml ([] (size_t size) { return documentHolding (mixedText (size)); }));
}
WR_DOUBLING (BM_OutsideTextCostXmlEscapedWritten);

// The escaped text read back by the document's XML reader.
static void BM_OutsideTextCostXmlEscapedRead (benchmark::State& state)
{
    doublingStep (state,
                  [] (size_t size)
                  {
                      juce::MemoryBlock bytes;
                      StateContainer::appendXml (documentHolding (mixedText (size)), bytes);
                      return [bytes]
                      {
                          FlatTree tree;
                          if (!StateContainer::readXml (bytes.getData(), bytes.getSize(), tree))
                              std::abort();
                          benchmark::DoNotOptimize (tree.getRoot());
                      };
                  });
}
WR_DOUBLING (BM_OutsideTextCostXmlEscapedRead);

// Elements of a few short attributes, nested in rows of 64 below the root, some 64 bytes each.
static void BM_OutsideTextCostXmlElementsWritten (benchmark::State& state)
{
    doublingStep (
        state,
        writingXml (
            [] (size_t size)
            {
                juce::ValueTree root ("PluginState");
                juce::ValueTree row;
                for (size_t i = 0; i < size / 64; ++i)
                {
                    if (i % 64 == 0)
                    {
                        row = juce::ValueTree ("Row");
                        root.appendChild (row, nullptr);
                    }
                    row.appendChild (juce::ValueTree ("float", {{"id", "v"}, {"value", 0.25}}), nullptr);
                }
                return root;
            }));
}
WR_DOUBLING (BM_OutsideTextCostXmlElementsWritten);
} // namespace wr
