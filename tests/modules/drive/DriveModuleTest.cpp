#include "modules/framework/ModuleFixture.h"

#include "modules/drive/DriveWarpelProcessor.h"
#include "state/schema/modules/DriveWarpelState.h"

namespace wr
{
namespace
{
    class DriveModule : public test::ModuleTest
    {
    protected:
        DriveModule() { only ({WarpelId::Drive}); }

        /** The energy of out less in delayed by `delay`, relative to the energy of in, in dB. */
        static double residualDb (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out,
                                  int delay)
        {
            double residual = 0.0, signal = 0.0;
            for (int c = 0; c < 2; ++c)
                for (int i = delay; i < out.getNumSamples(); ++i)
                {
                    const double x = in.getSample (c, i - delay), d = out.getSample (c, i) - x;
                    residual += d * d;
                    signal += x * x;
                }
            return 10.0 * std::log10 (residual / signal);
        }

        /** Plays `blocks` blocks of a 1 kHz sine (a quarter period apart in the two channels) and returns the
            last input and output. */
        std::pair<juce::AudioBuffer<float>, juce::AudioBuffer<float>> settle (int blocks)
        {
            juce::AudioBuffer<float> in (2, 512), out;
            for (int b = 0; b < blocks; ++b)
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 512; ++i)
                        in.setSample (c, i,
                                      0.5f * std::sin (6.2831853f * 1000.0f *
                                                           static_cast<float> (m_played + i) / 44100.0f +
                                                       1.5707964f * static_cast<float> (c)));
                m_played += 512;
                out = in;
                run (out);
            }
            return {in, out};
        }

        int m_played = 0;
    };

    TEST_F (DriveModule, ReportsTheOversamplingLatencyToTheHost)
    {
        struct Case
        {
            double rate;
            int latency, extra;
        };
        for (const auto& c : {Case{44100.0, 16, 8}, Case{88200.0, 16, 8}, Case{96000.0, 16, 8},
                              Case{176400.0, 0, 0}, Case{192000.0, 0, 0}})
        {
            make (c.rate);
            only ({WarpelId::Drive});
            auto& drive = module (WarpelId::Drive);
            EXPECT_EQ (drive.getLatencySamples(), c.latency) << c.rate;
            EXPECT_EQ (drive.getExtraLatency(), c.extra) << c.rate;
            // The host always sees 16: where the module delays less, the processor pads the difference.
            EXPECT_EQ (processor().getRequestedLatency(), 16) << c.rate;
        }
    }

    TEST_F (DriveModule, DriveFollowsTheWave)
    {
        // Drive 0 with neutral settings passes the sine, delayed by the latency; drive 1 distorts it.
        setFlat (lfo (WarpelId::Drive, 1), -1.0f);
        auto [cleanIn, cleanOut] = settle (4);
        EXPECT_LT (residualDb (cleanIn, cleanOut, 16), -40.0);
        EXPECT_GT (residualDb (cleanIn, cleanOut, 0), 0.0);

        setFlat (lfo (WarpelId::Drive, 1), 1.0f);
        auto [drivenIn, drivenOut] = settle (8);
        EXPECT_GT (residualDb (drivenIn, drivenOut, 16), -20.0);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < drivenOut.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (drivenOut.getSample (c, i)));
    }
} // namespace
} // namespace wr
