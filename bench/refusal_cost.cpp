// What the refusal of hostile input costs, against the reading of an accepted input of its kind in the same
// run ("refusal_ratio": the refusal's best time over the accepted input's). A refusal that parsed or followed
// the input first would cost in proportion to what it refuses, or to what the input announces.
//   - XML texts of character references past the limits (one attribute of 400,000; a document past its limit
//     in many texts), against a document at the limit;
//   - ".wave" trees nested 800,000 deep (read up to the nesting limit, within the bytes a stream may inflate
//     to) or announcing two billion items, against a wave of 64 points.

#include "BenchTiming.h"
#include "state/persist/StateContainer.h"
#include "state/plugin/wave/WaveTransferFormats.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace wr
{
namespace
{
    /** References of the forms the reader counts: those no writer of the document writes. */
    std::string references (int count)
    {
        std::string r;
        for (int i = 0; i < count; ++i)
            r += i % 2 == 0 ? "&#65;" : "&#xE9;";
        return r;
    }

    std::string xmlRoot (int attributes, int each, const std::string& content = {})
    {
        std::string element = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<R";
        for (int i = 0; i < attributes; ++i)
            element += " a" + std::to_string (i) + "=\"" + references (each) + "\"";
        return content.empty() ? element + "/>" : element + ">" + content + "</R>";
    }

    double secondsToRead (const std::string& text, bool& valid)
    {
        return bench::bestTimeOf (1, [&]
                                  { valid = StateContainer::readXml (text.data(), text.size()).isValid(); });
    }

    juce::MemoryBlock zlib (const juce::MemoryOutputStream& tree)
    {
        juce::MemoryOutputStream out;
        {
            juce::GZIPCompressorOutputStream zipper (out, -1, 0);
            zipper.write (tree.getData(), tree.getDataSize());
        }
        return out.getMemoryBlock();
    }

    double secondsToReadWave (const juce::MemoryBlock& file, bool& read)
    {
        return bench::bestTimeOf (1,
                                  [&]
                                  {
                                      juce::MemoryInputStream input (file, false);
                                      WaveStateModel wave;
                                      read = readWaveFromGzipStream (wave, input);
                                  });
    }
} // namespace

// Arg 0: one attribute of 400,000 references; 1: a document past its limit in texts of 100 references.
static void BM_XmlReferenceRefusal (benchmark::State& state)
{
    const int perText = StateContainer::maxReferencesPerText;
    const int perDocument = StateContainer::maxReferencesPerDocument;
    const auto accepted = xmlRoot (perDocument / perText, perText);
    std::string hostile;
    if (state.range (0) == 0)
        hostile = xmlRoot (1, 400000);
    else
    {
        std::string children;
        for (int i = 0; i <= perDocument / 100; ++i)
            children += "<C>" + references (100) + "</C>";
        hostile = xmlRoot (0, 0, children);
    }
    for (auto _ : state)
    {
        bool acceptedValid = false;
        bool hostileValid = true;
        const double read = secondsToRead (accepted, acceptedValid);
        const double refused = secondsToRead (hostile, hostileValid);
        if (!acceptedValid || hostileValid)
            state.SkipWithError ("the document at the limit was refused, or the hostile one read");
        state.counters["refusal_ratio"] = refused / std::max (1e-9, read);
        state.counters["hostile_bytes"] = static_cast<double> (hostile.size());
    }
}
BENCHMARK (BM_XmlReferenceRefusal)->Arg (0)->Arg (1)->Iterations (1)->Unit (benchmark::kMillisecond);

// Arg 0: children nested 800,000 deep; 1: two billion array items announced.
static void BM_HostileWaveTreeRefusal (benchmark::State& state)
{
    WaveStateModel plain;
    for (int i = 0; i < 64; ++i)
        plain.getDirectWaveModifier().addPoint ({i * 100, 0.5f, 1}, 0);
    juce::MemoryOutputStream plainFile;
    writeWaveToGzipStream (plain, plainFile);
    const auto accepted = plainFile.getMemoryBlock();

    juce::MemoryOutputStream tree;
    if (state.range (0) == 0)
    {
        for (int i = 0; i < 800000; ++i)
        {
            tree.writeString (i == 0 ? "WaveStateModel" : "a");
            tree.writeCompressedInt (0); // properties
            tree.writeCompressedInt (1); // children
        }
    }
    else
    {
        constexpr int arrayMarker = 7;
        tree.writeString ("WaveStateModel");
        tree.writeCompressedInt (1);
        tree.writeString ("a");
        tree.writeCompressedInt (2);
        tree.writeByte (arrayMarker);
        tree.writeCompressedInt (0x7fffffff);
        tree.writeCompressedInt (0);
    }
    const auto hostile = zlib (tree);
    for (auto _ : state)
    {
        bool acceptedRead = false;
        bool hostileRead = true;
        const double read = secondsToReadWave (accepted, acceptedRead);
        const double refused = secondsToReadWave (hostile, hostileRead);
        if (!acceptedRead || hostileRead)
            state.SkipWithError ("the plain wave was refused, or the hostile one read");
        state.counters["refusal_ratio"] = refused / std::max (1e-9, read);
        state.counters["hostile_bytes"] = static_cast<double> (hostile.getSize());
    }
}
BENCHMARK (BM_HostileWaveTreeRefusal)->Arg (0)->Arg (1)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace wr
