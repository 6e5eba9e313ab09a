// Writes the fuzzer's seed corpus: documents saved by the transmitter in every container, default and
// changed, plus a "#zip#" container wrapping a "#zipFile#" one.

#include "fuzz/SeedCorpus.h"
#include "tests/state/persist/TestDocument.h"

using namespace wr;

// Both passes save one bound document through one transmitter, and each seed is loaded back before
// it is written. The exit code is 2 without a folder argument, 1 if a seed did not load cleanly
// (its file is written all the same) and 0 otherwise.
int main (int argc, char** argv)
{
    const auto folder = SeedCorpus<TestTransmitter>::folderFromArguments (argc, argv);
    if (folder == juce::File())
        return 2;

    RecordingTransmitterContext context;
    TestTransmitter transmitter (context);
    TestDocument bound;
    auto binding = std::make_unique<TestTransmitter::Binding>();
    // The binding holds the address of the document, so the change made in the second pass reaches
    // the next save without binding again.
    binding->m_document = &bound;
    transmitter.bind (std::move (binding));
    SeedCorpus<TestTransmitter> corpus (transmitter, folder);

    for (int variant = 0; variant < 2; ++variant)
    {
        if (variant == 1)
        {
            bound.setContent (0.25f, "changed \xc3\xa9", 7, false);
        }
        const auto saved = corpus.writeEveryFormat (juce::String (variant),
                                                    [variant] (TestTransmitter::SaveRequest& save)
                                                    {
                                                        save.m_programName = variant == 0 ? "" : "Program";
                                                        // Left unset in the first pass, so the seeds cover
                                                        // saves with and without a tag.
                                                        if (variant == 1)
                                                            save.m_programTag = juce::String ("tag");
                                                        save.m_timestamp = variant == 0 ? 0 : 1700000000000;
                                                    });

        // "#zip#" around the "#zipFile#" container, the last of the containers.
        static_assert (std::size (SeedCorpus<TestTransmitter>::formats) == 4 &&
                       SeedCorpus<TestTransmitter>::formats[3].first == TestTransmitter::Format::ZipFile);
        const auto& zipFile = saved[3];
        juce::MemoryBlock nested;
        juce::MemoryOutputStream out (nested, false);
        // Six bytes: the marker goes in uncompressed and without its terminating zero.
        out.write ("#zip#", 6);
        {
            // The inner scope matters: the compressor writes the end of its stream when destroyed.
            juce::GZIPCompressorOutputStream zip (out, -1, 0);
            zip.write (zipFile.getData(), zipFile.getSize());
        }
        // Trims the block, which grows ahead of the data, to the bytes written.
        out.flush();
        corpus.write ("zip-zipfile-" + juce::String (variant), nested);
    }
    return corpus.finish();
}
