#include "modules/framework/ModuleFixture.h"

#include "plugin/context/DocumentServices.h"
#include "state/schema/modules/ReverbWarpelState.h"
#include "support/MessageLoop.h"

#include <cmath>

namespace wr
{
namespace
{
    using test::ModuleTest;

    // The Reverb added to an empty rack and left at its defaults (Send, Volume, mix, the bands' settings)
    // with the built-in hall, which takes the product's own road: the background loader, the message thread,
    // the audio side. White noise comes out at most 3 dB louder once the tail has built up, at the rates
    // hosts run.
    class ReverbLevel : public ModuleTest, public ::testing::WithParamInterface<double>
    {
    };

    TEST_P (ReverbLevel, TheBuiltInHallAtTheDefaultsKeepsTheLevelOfWhiteNoise)
    {
        make (GetParam());
        only ({WarpelId::Reverb});
        auto& band = *user().reverb.getTypedBand (1);
        band.impulseResponseFile.getSimpleModifier()->setValue (DocumentServices::standardResponse,
                                                                StateUpdateContext (0));
        test::runMessageLoop (10000,
                              [&]
                              {
                                  timerTick();
                                  return band.impulseResponse.m_value != nullptr;
                              });
        ASSERT_NE (band.impulseResponse.m_value, nullptr);

        const int second = static_cast<int> (GetParam());
        double input = 0.0, output = 0.0, difference = 0.0;
        for (int n = 0; n < 4 * second; n += 512)
        {
            auto [in, out] = play();
            if (n < second) // the tail builds up
                continue;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                {
                    input += static_cast<double> (in.getSample (c, i)) * in.getSample (c, i);
                    output += static_cast<double> (out.getSample (c, i)) * out.getSample (c, i);
                    const double d = static_cast<double> (out.getSample (c, i)) - in.getSample (c, i);
                    difference += d * d;
                }
        }
        const double gainDb = 10.0 * std::log10 (output / input);
        const double reverbDb = 10.0 * std::log10 (difference / input);
        EXPECT_LE (gainDb, 3.0);
        EXPECT_GT (gainDb, -3.0);
        EXPECT_GT (reverbDb, -30.0); // the hall is heard
    }

    INSTANTIATE_TEST_SUITE_P (Rates, ReverbLevel, ::testing::Values (44100.0, 48000.0, 96000.0));
} // namespace
} // namespace wr
