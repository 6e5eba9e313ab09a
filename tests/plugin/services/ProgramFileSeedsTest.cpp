#include "plugin/context/ProductInstance.h"

#include "fuzz/ProgramSeeds.h"
#include "plugin/services/ProgramFile.h"

#include <gtest/gtest.h>

// The fuzzers of program files start from seeds that load, or they would only exercise the refusals; they are
// built only where libFuzzer is. Here every seed is loaded by the plug-in's own reader in the normal build,
// so that a change to a reader that stops taking one fails every CI run.

namespace wr
{
using wr::fuzz::ProgramSeed;
using wr::fuzz::ProgramSeeds;
using wr::test::ProductInstance;

namespace
{
    /** Loads every seed into a plug-in instance: checked as the seed programs check it, then read as the
        plug-in reads it (a program file from a stream, other bytes as a host's state). */
    void expectEverySeedLoads (ProductInstance& instance, const std::vector<ProgramSeed>& seeds)
    {
        for (const auto& seed : seeds)
        {
            SCOPED_TRACE (seed.name.toStdString());
            EXPECT_EQ (ProgramSeeds::findLoadFailure (instance.transmitter(), seed), juce::String());
            if (seed.isProgramFile)
            {
                juce::MemoryInputStream stream (seed.bytes, false);
                EXPECT_TRUE (
                    ProgramFile::load (instance.transmitter(), stream, {}, LoadingRequester::PresetManager));
            }
            else
            {
                PluginStateTransmitter::Request request;
                request.m_data = seed.bytes.getData();
                request.m_size = static_cast<int32_t> (seed.bytes.getSize());
                request.m_requester = LoadingRequester::Daw;
                EXPECT_TRUE (instance.transmitter().loadState (request));
            }
        }
    }
} // namespace

TEST (ProgramFileSeeds, EverySeedOfTheProgramFileFuzzerLoads)
{
    ProductInstance instance;
    const auto seeds = ProgramSeeds::programFileSeeds (instance.transmitter());
    // Containers, document parts and legacy programs in both forms.
    ASSERT_GE (seeds.size(), 8u);
    expectEverySeedLoads (instance, seeds);
}

TEST (ProgramFileSeeds, EverySeedOfTheLegacyChunkFuzzerLoads)
{
    ProductInstance instance;
    const auto seeds = ProgramSeeds::legacyChunkSeeds();
    // Every format filled in a program file, plus the bare and record forms of format 0 (empty and filled)
    // and of the filled format 13.
    ASSERT_EQ (seeds.size(), std::size (ProgramSeeds::legacyFormats) + 6u);
    expectEverySeedLoads (instance, seeds);
}
} // namespace wr
