#include "ProcessorFixture.h"

#include "state/context/DisplayData.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace wr
{
namespace
{
    // What an open editor reads while the audio thread plays: the oscilloscope traces, the impulse-response
    // trace and its peak, the spectrum and the trace view's records. Every value crosses as an atomic or
    // through a lock-free stream, so the reads are race-free (run under ThreadSanitizer to see it) and never
    // see a torn or non-finite number.
    class DisplayReaders : public test::ProcessorTest
    {
    protected:
        DisplayReaders()
        {
            processor().prepareToPlay (48000.0, 512);
            test::showOnly (audio(), WarpelId::Filter);
            audio().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Filter, 0},
                                                                   StateUpdateContext (0));
            audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
        }
    };

    bool finite (float x)
    {
        return std::isfinite (x);
    }

    TEST_F (DisplayReaders, ReadWhileTheAudioThreadWrites)
    {
        auto& display = *processor().getDisplayData();
        std::atomic<bool> stop{false};
        std::atomic<int> blocks{0};
        std::thread audioThread (
            [&]
            {
                juce::AudioBuffer<float> buffer (2, 512);
                juce::MidiBuffer midi;
                for (int n = 0; !stop.load(); ++n)
                {
                    for (int c = 0; c < 2; ++c)
                        for (int i = 0; i < 512; ++i)
                            buffer.setSample (c, i,
                                              0.5f * std::sin (0.01f * static_cast<float> (n * 512 + i)));
                    processor().processBlock (buffer, midi);
                    blocks.fetch_add (1);
                }
            });

        int nonFinite = 0;
        std::int32_t positions = 0;
        TraceViewCommand commands[64];
        while (blocks.load() < 400)
        {
            for (int t = 0; t < DisplayData::numTraces; ++t)
            {
                auto* trace = &display.getTrace (t);
                for (int k = 0; k < OscilloscopeLayerData::capacity; ++k)
                    nonFinite +=
                        finite (trace->m_first[(size_t)k].low()) && finite (trace->m_second[(size_t)k].high())
                            ? 0
                            : 1;
                positions += trace->m_writePosition.load();
                if (blocks.load() % 50 == 0)
                    trace->m_resetPending.store (1); // the editor clears a trace
            }
            for (int k = 0; k < OscilloscopeLayerData::capacity; ++k)
                nonFinite += finite (display.getImpulseResponseTrace().m_first[(size_t)k].high()) ? 0 : 1;
            nonFinite += finite (display.getImpulseResponsePeak().peek()) ? 0 : 1;
            for (int i = 0; i < SpectrumArray::size; i += 7)
                nonFinite += finite (display.getSpectrum().get (i)) ? 0 : 1;
            processor().getTraceViewInput().read (commands, 64);
            std::this_thread::yield();
        }
        stop = true;
        audioThread.join();

        EXPECT_EQ (nonFinite, 0);
        EXPECT_GT (positions, 0); // the scope drew while it was read
    }
} // namespace
} // namespace wr
