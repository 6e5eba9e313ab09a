// Writes the fuzzer's seed corpus: documents saved by the transmitter in every container, default and
// changed, plus a "#zip#" container wrapping a "#zipFile#" one.

#include "tests/state/persist/TestDocument.h"

#include <cstdio>

namespace
{
void write (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& bytes)
{
    folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    RecordingTransmitterContext context;
    TestTransmitter transmitter (context);
    TestDocument bound;
    auto binding = std::make_unique<TestTransmitter::Binding>();
    binding->m_document = &bound;
    transmitter.bind (std::move (binding));

    const std::pair<TestTransmitter::Format, const char*> formats[] = {
        { TestTransmitter::Format::Binary, "binary" },
        { TestTransmitter::Format::Zip, "zip" },
        { TestTransmitter::Format::Xml, "xml" },
        { TestTransmitter::Format::ZipFile, "zipfile" },
    };

    for (int variant = 0; variant < 2; ++variant)
    {
        if (variant == 1)
        {
            bound.gain = 0.25f;
            bound.label = "changed \xc3\xa9";
            bound.mode = 7;
            bound.links[1] = false;
        }
        for (const auto& [format, name] : formats)
        {
            juce::MemoryBlock bytes;
            TestTransmitter::SaveRequest save (bytes);
            save.m_programName = variant == 0 ? "" : "Program";
            if (variant == 1)
                save.m_programTag = juce::String ("tag");
            save.m_timestamp = variant == 0 ? 0 : 1700000000000;
            transmitter.setFormat (format);
            transmitter.saveState (save);
            write (folder, juce::String (name) + "-" + juce::String (variant), bytes);

            if (format == TestTransmitter::Format::ZipFile)
            {
                // "#zip#" around the "#zipFile#" container.
                juce::MemoryBlock nested;
                juce::MemoryOutputStream out (nested, false);
                out.write ("#zip#", 6);
                {
                    juce::GZIPCompressorOutputStream zip (out, -1, 0);
                    zip.write (bytes.getData(), bytes.getSize());
                }
                out.flush();
                write (folder, "zip-zipfile-" + juce::String (variant), nested);
            }
        }
    }
    std::printf ("seeds written to %s\n", folder.getFullPathName().toRawUTF8());
    return 0;
}
