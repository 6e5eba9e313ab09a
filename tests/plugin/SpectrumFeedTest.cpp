/*
 * Feeds a sine through the processor and reads back the spectrum it keeps for the editor. The
 * fixture prepares the processor, leaves one module shown and selects its first section; the tests
 * choose whether the editor counts as open, run blocks and look at the bins. An open editor and a
 * shown module are both needed for the bins to leave zero.
 */
#include "ProcessorFixture.h"

#include "state/context/SpectrumArray.h"
#include "state/document/WarpelSlotOrder.h"
#include "support/TestHelpers.h"

#include <cmath>

namespace wr
{
using wr::test::ProcessorTest;

namespace
{
    /** The Filter module alone in the rack and its first section selected, fed a 1 kHz sine at 48 kHz. */
    class SpectrumFeed : public ProcessorTest
    {
    protected:
        SpectrumFeed()
        {
            processor().prepareToPlay (48000.0, 512);
            auto& document = audio();
            wr::test::showOnly (document, WarpelId::Filter);
            document.selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Filter, 0},
                                                                    StateUpdateContext (0));
        }

        void setEditorOpen (bool open)
        {
            audio().metaData.editorOpen.setValue (open ? 1 : 0, StateUpdateContext (0));
        }

        /** Runs `numBlocks` blocks of 512 samples; the allocations made while they ran. */
        std::int64_t runSine (int numBlocks)
        {
            auto buffer = block (512);
            std::int64_t allocations = 0;
            for (int b = 0; b < numBlocks; ++b)
            {
                // The buffer is refilled for each block with the phase taken from m_sample, so the
                // sine runs on without a jump at block borders: the second block starts at sample
                // 512.
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 512; ++i)
                        buffer.setSample (
                            c, i,
                            0.5f * static_cast<float> (std::sin (
                                       2.0 * M_PI * 1000.0 * static_cast<double> (m_sample + i) / 48000.0)));
                m_sample += 512;
                // Created after the buffer is filled, so only allocations made during run are
                // counted.
                wr::test::AllocationCounter counter;
                run (buffer);
                allocations += counter.count();
            }
            return allocations;
        }

        float peak() const
        {
            const auto& spectrum = m_processor->getSpectrum();
            float result = 0.0f;
            for (int i = 0; i < SpectrumArray::size; ++i)
                result = std::max (result, spectrum.get (i));
            return result;
        }

        long m_sample = 0;
    };
} // namespace

TEST_F (SpectrumFeed, FillsWhileTheEditorIsOpenWithoutAllocating)
{
    setEditorOpen (true);
    // The first block may allocate, so its count is dropped; the eight that follow may not.
    runSine (1);
    EXPECT_EQ (runSine (8), 0);
    EXPECT_GT (peak(), 0.01f);
    // The 1 kHz sine lands near bin 1000 / (48000 / 2048), about 42.7.
    const auto& spectrum = processor().getSpectrum();
    int loudest = 0;
    for (int i = 1; i < SpectrumArray::size; ++i)
        if (spectrum.get (i) > spectrum.get (loudest))
            loudest = i;
    EXPECT_NEAR (loudest, 43, 1);
}

TEST_F (SpectrumFeed, StaysZeroWhileTheEditorIsClosedOrNoModuleIsShown)
{
    setEditorOpen (false);
    runSine (1);
    EXPECT_EQ (runSine (8), 0);
    EXPECT_EQ (peak(), 0.0f);

    // With the editor open but every module hidden there is no source either.
    setEditorOpen (true);
    // Filter is the one module the fixture left shown, so this hides the last one.
    audio().filter.VISIBLE.setValue (0, StateUpdateContext (0));
    runSine (8);
    EXPECT_EQ (peak(), 0.0f);
}
} // namespace wr
