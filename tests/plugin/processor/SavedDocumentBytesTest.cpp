// What a host stores for a fresh instance and for the largest document must not change by accident: a
// reshaped module configuration or a moved member could reorder or rename what is written and every saved
// project would then differ (or, worse, no longer restore). The stored tree is compared without its save
// time, which is the only part that changes from one save to the next.

#include "plugin/processor/AudioProcessor.h"
#include "state/document/PluginState.h"
#include "state/persist/StateContainer.h"
#include "state/schema/split/BandSplitEnums.h"
#include "support/DrawnDocument.h"
#include "support/TemporaryEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace wr::test
{
namespace
{

    struct StoredTree
    {
        size_t bytes = 0;
        juce::String fingerprint;
    };

    /** The host chunk's tree without its save time: its size and a 64-bit FNV-1a of its bytes. */
    StoredTree storedTree (AudioProcessor& processor)
    {
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        const auto prefix = std::strlen (StateContainer::zipPrefix) + 1;
        EXPECT_TRUE (StateContainer::isZip (chunk.getData(), static_cast<int> (chunk.getSize())));
        juce::MemoryBlock raw;
        StateContainer::inflateZlib (static_cast<const char*> (chunk.getData()) + prefix,
                                     chunk.getSize() - prefix, raw);
        auto tree = StateContainer::readBinary (raw.getData(), raw.getSize());
        EXPECT_TRUE (tree.isValid());
        EXPECT_TRUE (tree.hasProperty ("timestamp"));
        tree.removeProperty ("timestamp", nullptr);
        juce::MemoryBlock withoutTime;
        StateContainer::appendBinary (tree, withoutTime);

        uint64_t hash = 14695981039346656037ull;
        for (size_t i = 0; i < withoutTime.getSize(); ++i)
        {
            hash ^= static_cast<uint8_t> (withoutTime[i]);
            hash *= 1099511628211ull;
        }
        return {withoutTime.getSize(), juce::String::toHexString (static_cast<juce::int64> (hash))};
    }

    class SavedDocumentBytesTest : public ::testing::Test
    {
    protected:
        juce::ScopedJuceInitialiser_GUI m_juce;
        TemporaryConfigHome m_preferences;
    };
} // namespace

TEST_F (SavedDocumentBytesTest, AFreshInstanceAndTheLargestDocumentStoreTheBytesTheyAlwaysStored)
{
    auto processor = std::make_unique<AudioProcessor>();
    processor->prepareToPlay (48000.0, 512);

    const auto fresh = storedTree (*processor);
    EXPECT_EQ (fresh.bytes, 93735u);
    EXPECT_EQ (fresh.fingerprint, "520e361c54af7aac");

    test::drawEveryWave (processor->getUserDocument(), 500);
    processor->timerCallback();
    const auto largest = storedTree (*processor);
    EXPECT_EQ (largest.bytes, 3993885u);
    EXPECT_EQ (largest.fingerprint, "3684157750dbe775");
}
} // namespace wr::test
