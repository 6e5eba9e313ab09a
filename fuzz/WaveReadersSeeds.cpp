// Writes the seed corpus of the wave readers' fuzzer: a few real waves (a step, a ramp, a dense curve at the
// point limit) as ".wave" files and as JSON text (the small ones also for the text reader), each prefixed
// with the byte that picks its reader, and each checked to read back; and inputs that once broke a reader,
// each checked to be refused (by the file reader, and by the text reader behind it when the bytes are decoded
// leniently).

#include "state/plugin/wave/WaveTransferFormats.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace wr
{
namespace
{
    std::unique_ptr<WaveStateModel> makeWave (int numPoints, int factor)
    {
        auto wave = std::make_unique<WaveStateModel>();
        for (int i = 0; i < numPoints; ++i)
        {
            const int x = numPoints == 1 ? 0 : i * WaveConstants::periodLength / (numPoints - 1);
            const float y = std::sin (6.2831853f * (float)i / (float)numPoints);
            wave->getDirectWaveModifier().addPoint (x, y, 1 + (i + factor) % 3, 0);
        }
        return wave;
    }

    void writeSeed (const juce::File& file, char reader, const void* bytes, size_t size)
    {
        juce::MemoryBlock seed (&reader, 1);
        seed.append (bytes, size);
        file.replaceWithData (seed.getData(), seed.getSize());
    }
} // namespace
} // namespace wr

using namespace wr;

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    bool allRead = true;
    const std::pair<int, int> shapes[] = {{2, 3}, {5, 1}, {40, 2}, {WaveConstants::maxPoints, 0}};
    for (const auto& [numPoints, factor] : shapes)
    {
        const auto wave = makeWave (numPoints, factor);
        const auto name = "wave" + juce::String (numPoints);

        juce::MemoryOutputStream waveFile;
        writeWaveToGzipStream (*wave, waveFile);
        juce::MemoryInputStream input (waveFile.getData(), waveFile.getDataSize(), false);
        WaveStateModel readBack;
        allRead =
            allRead && readWaveFromGzipStream (readBack, input) && WaveStateModel::equals (readBack, *wave);
        writeSeed (folder.getChildFile (name + ".wave"), 0, waveFile.getData(), waveFile.getDataSize());

        const auto json = waveToJsonString (*wave);
        allRead = allRead && waveFromJsonString (json) != nullptr;
        writeSeed (folder.getChildFile (name + ".json"), 1, json.toRawUTF8(), json.getNumBytesAsUTF8());
        if (numPoints < 10)
            writeSeed (folder.getChildFile (name + ".text"), 2, json.toRawUTF8(), json.getNumBytesAsUTF8());
    }
    // A point's "y" written as a minus sign, a byte that is no UTF-8 and seventeen digits: the JSON parser
    // once took the decoded byte as the first digit and overflowed its integer on the digits behind it.
    {
        const auto json = waveToJsonString (*makeWave (2, 3));
        const int at = json.indexOf ("\"y\": ") + 5;
        const int end = json.indexOfAnyOf (",\r\n}", at);
        juce::MemoryBlock bytes (json.substring (0, at).toRawUTF8(), static_cast<size_t> (at));
        bytes.append ("-\xff"
                      "19510564804077148",
                      19);
        const auto rest = json.substring (end);
        bytes.append (rest.toRawUTF8(), rest.getNumBytesAsUTF8());
        const auto lenient =
            juce::String::createStringFromData (bytes.getData(), static_cast<int> (bytes.getSize()));
        allRead = allRead && at > 5 && end > at &&
                  waveFromJsonFileBytes (bytes.getData(), bytes.getSize()) == nullptr &&
                  waveFromJsonString (lenient) == nullptr;
        writeSeed (folder.getChildFile ("overflowing-number.json"), 1, bytes.getData(), bytes.getSize());
        writeSeed (folder.getChildFile ("overflowing-number.text"), 2, bytes.getData(), bytes.getSize());
    }
    std::printf ("seeds written to %s\n", folder.getFullPathName().toRawUTF8());
    return allRead ? 0 : 1;
}
