// Writes the fuzzer's seed corpus: documents saved by the transmitter in every container, default and
// changed, plus a "#zip#" container wrapping a "#zipFile#" one.

#include "tests/state/persist/TestDocument.h"

#include <cstdio>

namespace
{
bool allLoaded = true;

/** Writes a seed after checking that it loads: a seed that fails would only exercise the refusals. */
void write (TestTransmitter& transmitter, const juce::File& folder, const juce::String& name,
            const juce::MemoryBlock& bytes)
{
    TestTransmitter::Request request;
    request.m_data = bytes.getData();
    request.m_size = static_cast<int32_t> (bytes.getSize());
    const auto result = transmitter.runLoaders (request);
    if (!result.m_success || !result.m_errors.isEmpty())
    {
        std::fprintf (stderr, "seed %s does not load cleanly: %s\n", name.toRawUTF8(),
                      result.m_errors.joinIntoString ("; ").toRawUTF8());
        allLoaded = false;
    }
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
        {TestTransmitter::Format::Binary, "binary"},
        {TestTransmitter::Format::Zip, "zip"},
        {TestTransmitter::Format::Xml, "xml"},
        {TestTransmitter::Format::ZipFile, "zipfile"},
    };

    for (int variant = 0; variant < 2; ++variant)
    {
        if (variant == 1)
        {
            bound.setContent (0.25f, "changed \xc3\xa9", 7, false);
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
            write (transmitter, folder, juce::String (name) + "-" + juce::String (variant), bytes);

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
                write (transmitter, folder, "zip-zipfile-" + juce::String (variant), nested);
            }
        }
    }
    std::printf ("seeds written to %s\n", folder.getFullPathName().toRawUTF8());
    return allLoaded ? 0 : 1;
}
