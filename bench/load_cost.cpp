// What a host's restore of a preset costs, and the report of it, as the preset grows: doubling series
// of damaged documents, each loaded through the processor as a host loads it (the load: `setStateInformation`
// and the message thread's turn that posts the status and the report), and its report made into the text
// wr-render-verdict prints (the report). The figure of each step is the ratio of its times to those of the
// step before, measured in the same run: close to linear, each is at most 2.3 ("load_ratio",
// "report_ratio"). The report's time is that of one making of it among many in a row, for at least a
// millisecond: a bounded report takes a few microseconds, and a single such time, taken right after a load
// of megabytes, says more of the caches that load left than of the report. The single time's ratio is
// still printed beside it ("report_once_ratio"), as this benchmark first measured it. The sizes and the
// report's lines say what was loaded and how much the report said.
//   - by document size: every wave drawn with more points, each point's level and curve just out of range;
//   - by repairs: more wave points stored as XML, each with its position stored as a real number, a character
//     that is no text for its level (which then holds no number) and a second copy of its curve;
//   - by unread children: 64 elements of the document, each holding more children that no member reads,
//     every one named differently (and, again, with names that share one hash, and in a document of the
//     version before, which is upgraded first);
//   - by unknown elements: every wave's points replaced by more elements of a type no list holds, from 64 KiB
//     to 4 MiB of document, each a line of the decoder (the report names a few and counts the rest).

#include "plugin/processor/AudioProcessor.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "state/context/AudioPluginContext.h"
#include "state/persist/LoadReport.h"
#include "state/persist/StateContainer.h"
#include "state/plugin/wave/WavePoint.h"
#include "tests/support/DrawnDocument.h"
#include "tools/render/VerdictReport.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    using Clock = std::chrono::steady_clock;

    double secondsSince (Clock::time_point from)
    {
        return std::chrono::duration<double> (Clock::now() - from).count();
    }

    /** A processor whose loads are timed, with the report of the last one as its event carried it. */
    class Loader
    {
    public:
        Loader()
            : m_responder (EventResponder::callFunctionOn (
                  *m_processor.getBaseContext().getEventDispatcher(),
                  {static_cast<ActionId> (LoadReport::reportEventId)},
                  [this] (const Event& event)
                  {
                      if (const auto* text = dynamic_cast<const StringEvent*> (&event))
                          m_report = text->m_text;
                  }))
        {
            m_processor.getBaseContext().getCollectingEventFactory()->releaseCollected();
            m_processor.getPluginContext().executeUserQueue();
        }

        ~Loader() { m_responder.reset(); }

        /** The saved default document with every wave drawn with `points` points, as a tree. */
        juce::ValueTree drawnTree (int points)
        {
            test::drawEveryWave (m_processor.getUserDocument(), points);
            m_processor.timerCallback();
            juce::MemoryBlock saved;
            PluginStateTransmitter::SaveRequest save (saved);
            save.m_format = PluginStateTransmitter::Format::Binary;
            m_processor.getTransmitter().saveState (save);
            return StateContainer::readBinary (saved.getData(), saved.getSize());
        }

        struct Times
        {
            double loaded;
            /** The report made once, right after the load. */
            double reportedOnce;
            /** One making of the report among those in a row that took at least a millisecond. */
            double reported;
        };

        /** Seconds of the load of the bytes, and of the report made of it. */
        Times load (const juce::MemoryBlock& bytes)
        {
            m_report.clear();
            const auto start = Clock::now();
            m_processor.setStateInformation (bytes.getData(), static_cast<int> (bytes.getSize()));
            m_processor.getPluginContext().executeUserQueue();
            const double loaded = secondsSince (start);
            const auto reportStart = Clock::now();
            m_text = indentedVerdictReport (m_report);
            benchmark::DoNotOptimize (m_text.data());
            const double reportedOnce = secondsSince (reportStart);
            int made = 0;
            const auto repeatStart = Clock::now();
            double repeated = 0.0;
            do
            {
                m_text = indentedVerdictReport (m_report);
                benchmark::DoNotOptimize (m_text.data());
                ++made;
                repeated = secondsSince (repeatStart);
            } while (repeated < 1e-3);
            m_processor.timerCallback();
            return {loaded, reportedOnce, repeated / made};
        }

        const std::string& getReportText() const { return m_text; }

    private:
        const juce::ScopedJuceInitialiser_GUI m_juce;
        AudioProcessor m_processor;
        juce::String m_report;
        std::string m_text;
        std::unique_ptr<EventResponder> m_responder;
    };

    juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
    {
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        return out.getMemoryBlock();
    }

    void forEachPoint (const juce::ValueTree& tree, const std::function<void (juce::ValueTree)>& f)
    {
        for (int i = 0; i < tree.getNumChildren(); ++i)
        {
            const auto child = tree.getChild (i);
            if (child.hasType ("Point"))
                f (child);
            else
                forEachPoint (child, f);
        }
    }

    juce::ValueTree memberOf (const juce::ValueTree& point, const char* id)
    {
        return point.getChildWithProperty ("id", id);
    }

    /** The documents of one series: the document of a step, from its size (points, children). */
    using MakeDocument = std::function<juce::MemoryBlock (Loader&, int size)>;

    juce::MemoryBlock pointsOutOfRange (Loader& loader, int points)
    {
        auto tree = loader.drawnTree (points);
        forEachPoint (tree,
                      [] (juce::ValueTree point)
                      {
                          memberOf (point, "y").setProperty ("value", 1.0001, nullptr);
                          memberOf (point, "factor").setProperty ("value", 4, nullptr);
                      });
        return bytesOf (tree);
    }

    /** Stored as XML, where a text can hold characters that are no text. */
    juce::MemoryBlock pointsRepaired (Loader& loader, int points)
    {
        auto tree = loader.drawnTree (points);
        forEachPoint (
            tree,
            [] (juce::ValueTree point)
            {
                memberOf (point, "x").setProperty ("value", "0.5", nullptr);
                memberOf (point, "y").setProperty ("value", juce::String::charToString (1), nullptr);
                point.appendChild (memberOf (point, "factor").createCopy(), nullptr);
            });
        juce::MemoryBlock bytes;
        StateContainer::appendXml (tree, bytes);
        return bytes;
    }

    /** The first `count` elements below the tree that hold members (an element named by its "id" under
        another that is no list), in the tree's order. */
    void collectRecords (const juce::ValueTree& tree, int count, std::vector<juce::ValueTree>& found)
    {
        for (int i = 0; i < tree.getNumChildren() && static_cast<int> (found.size()) < count; ++i)
        {
            const auto child = tree.getChild (i);
            if (child.getNumChildren() > 0 && !child.hasType ("enumeration") && child.hasProperty ("id"))
                found.push_back (child);
            collectRecords (child, count, found);
        }
    }

    /** Each of 64 elements of the document given children that no member reads, up to `children` in all,
        named by `nameOf` (from the child's number) and added before (`ahead`) or after its members. Of an
        older version (`older`), the document is upgraded first, and the delay's first band (which the
        upgrade replaces) is one of the 64. */
    juce::MemoryBlock unreadChildren (Loader& loader, int children,
                                      const std::function<juce::String (int)>& nameOf, bool ahead,
                                      bool older = false)
    {
        auto tree = loader.drawnTree (0);
        std::vector<juce::ValueTree> records;
        if (older)
        {
            tree.setProperty ("version", "70", nullptr);
            for (const auto& module : tree)
                if (module["id"].toString() == "delay")
                    records.push_back (module.getChildWithProperty ("id", "bands").getChild (0));
        }
        collectRecords (tree, 64 - static_cast<int> (records.size()), records);
        for (auto& record : records)
            for (int i = record.getNumChildren(); i < children; ++i)
            {
                juce::ValueTree unread ("float");
                unread.setProperty ("id", nameOf (i), nullptr);
                unread.setProperty ("value", 0.5, nullptr);
                record.addChild (unread, ahead ? 0 : -1, nullptr);
            }
        return bytesOf (tree);
    }

    /** Every wave's points replaced by empty elements of an unknown type, `elements` in all. */
    juce::MemoryBlock unknownElements (Loader& loader, int elements)
    {
        auto tree = loader.drawnTree (0);
        std::vector<juce::ValueTree> waves;
        const std::function<void (const juce::ValueTree&)> collect = [&] (const juce::ValueTree& node)
        {
            for (int i = 0; i < node.getNumChildren(); ++i)
            {
                const auto child = node.getChild (i);
                if (child.hasType ("enumeration") && child["id"].toString() == "points")
                    waves.push_back (child);
                else
                    collect (child);
            }
        };
        collect (tree);
        // The first wave holds more entries than a wave can at every size, so that each step's report holds
        // the same kinds of line (a wave passing the limit at one size but not at half of it would add a
        // kind, and the step would time a longer report rather than a larger document); the rest are spread.
        const int first = std::min (elements, WaveConstants::maxPoints + 1);
        const int rest = elements - first;
        const int others = static_cast<int> (waves.size()) - 1;
        for (size_t w = 0; w < waves.size(); ++w)
        {
            waves[w].removeAllChildren (nullptr);
            const int count =
                w == 0 ? first : rest / others + (static_cast<int> (w) - 1 < rest % others ? 1 : 0);
            for (int i = 0; i < count; ++i)
                waves[w].appendChild (juce::ValueTree ("BogusElement"), nullptr);
        }
        return bytesOf (tree);
    }

    juce::String numberedName (int i)
    {
        return "unread" + juce::String (i);
    }

    /** Names of 24 characters whose hashes (the library's) are all equal: each is twelve of two pairs of
        characters of equal hashes, chosen by the bits of the number. */
    juce::String nameOfOneHash (int i)
    {
        static const juce::String pairs[2] = {
            juce::String::charToString (0x61) + juce::String::charToString (0x7a),
            juce::String::charToString (0x62) + juce::String::charToString (0x7a - 101)};
        juce::String name;
        for (int bit = 0; bit < 12; ++bit)
            name << pairs[(i >> bit) & 1];
        return name;
    }

    /** The fastest of several loads of each document, the two taken in turn, so that both see the same
        machine: on a shared machine others' work only ever adds time. Five rounds (two where loads take
        seconds), and more while they have taken less than two seconds in all, up to twenty. */
    void doublingStep (benchmark::State& state, const MakeDocument& make)
    {
        const int size = static_cast<int> (state.range (0));
        Loader loader;
        const auto smaller = make (loader, size / 2);
        const auto larger = make (loader, size);
        double load[2] = {1e9, 1e9}, report[2] = {1e9, 1e9}, reportOnce[2] = {1e9, 1e9};
        size_t lines = 0, reportBytes = 0;
        // A process's first loads take longer than the later ones: both documents are loaded once first.
        loader.load (smaller);
        loader.load (larger);
        const auto start = Clock::now();
        const auto another = [&start] (int round)
        {
            const double spent = secondsSince (start);
            return round < 2 || (round < 5 && spent < 10.0) || (round < 20 && spent < 2.0);
        };
        for (auto _ : state)
            for (int round = 0; another (round); ++round)
                for (int which = 0; which < 2; ++which)
                {
                    const auto times = loader.load (which == 0 ? smaller : larger);
                    load[which] = std::min (load[which], times.loaded);
                    report[which] = std::min (report[which], times.reported);
                    reportOnce[which] = std::min (reportOnce[which], times.reportedOnce);
                    if (which == 1)
                    {
                        const auto& text = loader.getReportText();
                        lines = static_cast<size_t> (std::count (text.begin(), text.end(), '\n'));
                        reportBytes = text.size();
                    }
                }
        state.counters["load_ratio"] = load[1] / std::max (1e-12, load[0]);
        state.counters["report_ratio"] = report[1] / std::max (1e-12, report[0]);
        // A report of a few lines takes microseconds: the ratio of two single such times is noise, so it is
        // taken of times of at least a microsecond.
        state.counters["report_once_ratio"] = std::max (1e-6, reportOnce[1]) / std::max (1e-6, reportOnce[0]);
        state.counters["bytes"] = static_cast<double> (larger.getSize());
        state.counters["report_lines"] = static_cast<double> (lines);
        state.counters["report_bytes"] = static_cast<double> (reportBytes);
    }
} // namespace

// Arg: the points of each wave (the last step the most a wave holds).
static void BM_LoadCostByDocumentSize (benchmark::State& state)
{
    doublingStep (state, pointsOutOfRange);
}
BENCHMARK (BM_LoadCostByDocumentSize)
    ->Arg (16)
    ->Arg (32)
    ->Arg (64)
    ->Arg (128)
    ->Arg (250)
    ->Arg (500)
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);

// Arg: the points of each wave, four repairs each.
static void BM_LoadCostByRepairs (benchmark::State& state)
{
    doublingStep (state, pointsRepaired);
}
BENCHMARK (BM_LoadCostByRepairs)
    ->Arg (16)
    ->Arg (32)
    ->Arg (64)
    ->Arg (128)
    ->Arg (250)
    ->Arg (500)
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);

// Arg: the children of each of the 64 elements (the last step the most an element may hold).
static void childCounts (benchmark::internal::Benchmark* series)
{
    for (const int children : {256, 512, 1024, 2048, 4096})
        series->Arg (children);
    series->Iterations (1)->Unit (benchmark::kMillisecond);
}

static void BM_LoadCostByUnreadChildren (benchmark::State& state)
{
    doublingStep (state, [] (Loader& loader, int size)
                  { return unreadChildren (loader, size, numberedName, false); });
}
BENCHMARK (BM_LoadCostByUnreadChildren)->Apply (childCounts);

// The same with names made to share one hash, ahead of the members, so that finding each member searches
// the children.
static void BM_LoadCostByUnreadChildrenOfOneHash (benchmark::State& state)
{
    doublingStep (state, [] (Loader& loader, int size)
                  { return unreadChildren (loader, size, nameOfOneHash, true); });
}
BENCHMARK (BM_LoadCostByUnreadChildrenOfOneHash)->Apply (childCounts);
// The same in a document of the version before this one: the elements no version has are followed through
// the upgrade, those of the delay's band to where the upgrade drops them.
static void BM_LoadCostByUnreadChildrenOfAnOlderVersion (benchmark::State& state)
{
    doublingStep (state, [] (Loader& loader, int size)
                  { return unreadChildren (loader, size, numberedName, false, true); });
}
BENCHMARK (BM_LoadCostByUnreadChildrenOfAnOlderVersion)->Apply (childCounts);

// Arg: the unknown elements in all, some sixteen bytes each beside the drawn document's 94 KB: the document
// from some 126 KB to 4.3 MB, below the reader's limit of elements.
static void BM_LoadCostByUnknownElements (benchmark::State& state)
{
    doublingStep (state, unknownElements);
}
BENCHMARK (BM_LoadCostByUnknownElements)
    ->Arg (2048)
    ->Arg (4096)
    ->Arg (8192)
    ->Arg (16384)
    ->Arg (32768)
    ->Arg (65536)
    ->Arg (131072)
    ->Arg (262144)
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);
} // namespace wr
