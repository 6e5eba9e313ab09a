#include "dsp/core/AudioMathNodeContext.h"
#include "modulation/lfo/OscControllers.h"
#include "modulation/lfo/WaveOsc.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/plugin/wave/WaveData.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

namespace wr
{
namespace
{
    struct Section
    {
        EnumState<LfoTimingMode> timingMode{LfoTimingMode::Beat};
        EnumState<LfoTriggerMode> triggerMode{LfoTriggerMode::Sync};
        EnumState<Defs::LfoLength> length{Defs::LfoLength::Bar1};
        FloatState speed{0.5f};
        FloatState pitchOffset{0.0f};

        OscControllerWarpelRackLfo::Ports ports()
        {
            return {timingMode, triggerMode, length, speed, pitchOffset};
        }
    };

    struct RateControllers : ::testing::Test
    {
        AudioMathNodeContext context{48000.0};
        MonoPort out;
        WaveOsc osc{&context, out, nullptr};
        Section section;
        OscControllerWarpelRackLfo controller{&context, section.ports()};
    };
} // namespace

TEST_F (RateControllers, WorkedRates)
{
    auto& math = context.getAudioMath();
    math.setTempo (120.0);

    controller.updateFrequency (osc);
    EXPECT_DOUBLE_EQ (osc.getFrequency(), 0.5) << "one whole note at 120 BPM";

    math.setPpqAt (64, 6.0);
    controller.updatePhase (osc, OscController::PhaseUpdate::perBlock, 64);
    EXPECT_DOUBLE_EQ (osc.getPhase(), 1.5) << "the host's beat position 64 samples back";

    section.length.m_value = static_cast<Defs::LfoLength> (5);
    controller.updateFrequency (osc);
    EXPECT_NEAR (osc.getFrequency(), 16.0 / 3.0, 1e-12) << "3/32 at 120 BPM";

    section.timingMode.m_value = LfoTimingMode::Hz;
    controller.updateFrequency (osc);
    EXPECT_FLOAT_EQ (static_cast<float> (osc.getFrequency()), 10.24f);

    section.timingMode.m_value = LfoTimingMode::Note;
    controller.getNoteController().setNote (69);
    for (const auto& [offset, hertz] : {std::pair{12.0f, 880.0f}, {-12.0f, 220.0f}, {0.0f, 440.0f}})
    {
        section.pitchOffset.m_value = offset;
        controller.updateFrequency (osc);
        EXPECT_NEAR (osc.getFrequency(), hertz, hertz * 1e-6) << offset;
    }

    section.pitchOffset.m_value = NAN;
    controller.updateFrequency (osc);
    EXPECT_NEAR (osc.getFrequency(), 440.0, 1e-3) << "a damaged offset plays the note";
    section.timingMode.m_value = LfoTimingMode::Hz;
    section.speed.m_value = NAN;
    controller.updateFrequency (osc);
    EXPECT_FLOAT_EQ (static_cast<float> (osc.getFrequency()), 0.02f) << "never zero";
}

TEST_F (RateControllers, BeatRateAndPhaseFollowTheLengthSetBeforeEachBlock)
{
    auto& math = context.getAudioMath();
    math.setTempo (120.0);
    math.setPpqAt (0, 6.0);
    // Quarter notes per cycle: a whole note, then 3/32 twice, then the whole note again.
    constexpr int bar = static_cast<int> (Defs::LfoLength::Bar1);
    for (const auto& [length, beats] : {std::pair{bar, 4.0}, {5, 0.375}, {5, 0.375}, {bar, 4.0}})
    {
        section.length.m_value = static_cast<Defs::LfoLength> (length);
        controller.updatePhase (osc, OscController::PhaseUpdate::perBlock, 0);
        EXPECT_DOUBLE_EQ (osc.getFrequency(), 2.0 / beats) << length;
        EXPECT_DOUBLE_EQ (osc.getPhase(), 6.0 / beats) << length;
    }
}

TEST_F (RateControllers, HertzPhaseFollowsTheHostOnlyOnRestartsAndTriggerModesFreeRun)
{
    section.timingMode.m_value = LfoTimingMode::Hz;
    auto& math = context.getAudioMath();
    math.setTimeAt (0, 2.0);
    osc.setPhase (0.25);

    controller.updatePhase (osc, OscController::PhaseUpdate::triggerRestart, 0);
    EXPECT_EQ (osc.getPhase(), 0.25) << "a trigger leaves the phase where it put it";
    controller.updatePhase (osc, OscController::PhaseUpdate::transportRestart, 0);
    EXPECT_NEAR (osc.getPhase(), 20.48, 1e-5);

    section.triggerMode.m_value = LfoTriggerMode::Loop;
    osc.setPhase (0.25);
    controller.updatePhase (osc, OscController::PhaseUpdate::modeChange, 0);
    EXPECT_EQ (osc.getPhase(), 0.25);
    EXPECT_TRUE (controller.doesNotFollowHost());
}

TEST_F (RateControllers, OneShotIsTriggerModeTwoExceptInNoteTiming)
{
    const auto wave = std::make_unique<WaveData>();
    osc.setWave (wave.get());
    section.triggerMode.m_value = LfoTriggerMode::OneShot;
    controller.process (osc, 64, 0, 0);
    EXPECT_TRUE (osc.isOneShot());
    EXPECT_TRUE (osc.isStopped()) << "a one-shot waits for its trigger";

    section.timingMode.m_value = LfoTimingMode::Note;
    controller.process (osc, 64, 0, 0);
    EXPECT_FALSE (osc.isOneShot());
    EXPECT_FALSE (osc.isStopped()) << "leaving one-shot resumes the oscillator";
    EXPECT_TRUE (controller.doesNotFollowHost());

    section.timingMode.m_value = static_cast<LfoTimingMode> (7);
    osc.setFrequency (3.0);
    controller.updateFrequency (osc);
    EXPECT_EQ (osc.getFrequency(), 3.0) << "an unknown timing mode changes nothing";
}

namespace
{
    /** Everything a reader may ask of a section LFO after its block, as bits. */
    std::array<double, 14> observe (const WaveOsc& osc, const MonoPort& out)
    {
        return {osc.getPhase(),
                osc.getBlockStartPhase(),
                osc.getShownPhase(),
                osc.getFrequency(),
                osc.getProgress(),
                osc.getDisplayPhase(),
                osc.getLastValue(),
                osc.getEndPositionInCycle(),
                double (osc.isStopped()),
                double (osc.isOneShot()),
                double (osc.wasStopped()),
                double (out.perSample),
                out.channel()[0],
                out.channel()[out.perSample ? 63 : 0]};
    }
} // namespace

// A section LFO's own oscillator takes a shorter step while it loops a wave without a table at the host's
// beat, and works out its phases only when asked. Two LFOs, one stepped through the oscillator interface and
// one through its own type, go through the same blocks: trigger and timing modes switched between blocks (a
// one-shot left while fading, a stopped oscillator resumed), lengths, tempi, block sizes and host positions
// (negative, huge, just below a whole cycle, not a number), flat waves and a drawn one. The end phase, the
// ramp mode and the sample rate change after a block, before it is read; some blocks are not read at all
// before the next. Whenever read, both must show the same bits.
TEST_F (RateControllers, TheSteadyBeatStepLeavesWhatTheGeneralStepLeaves)
{
    MonoPort steadyOut;
    FloatState end{0.6f};
    WaveOsc general{&context, out, &end}, steady{&context, steadyOut, &end};
    OscControllerWarpelRackLfo steadyController{&context, section.ports()};

    WaveData low, high;
    low.constantValue = -0.95f;
    high.constantValue = 0.3f;
    low.rampMode = high.rampMode = 2; // a one-shot fades to its end
    const auto drawn = []
    {
        auto wave = std::make_unique<WaveData>();
        wave->cubicTable = std::make_shared<WaveData::CubicTable>();
        for (int i = 0; i < 8192; ++i)
            wave->cubicTable->data[i].c0 = static_cast<float> (std::sin (2.0 * M_PI * i / 8192.0));
        wave->rendered = true;
        return wave;
    }();

    using T = LfoTriggerMode;
    using M = LfoTimingMode;
    struct Block
    {
        T trigger;
        M timing;
        int length, n, offset;
        double ppq, tempo;
        const WaveData* wave;
    };
    const double nan = std::nan ("");
    const Block blocks[] = {
        {T::Sync, M::Beat, 0, 512, 0, 6.0, 120.0, &high},
        {T::Sync, M::Beat, 0, 1, 3, -3.25, 120.0, &high},
        {T::OneShot, M::Beat, 5, 64, 0, 0.0, 90.0, &low},
        {T::OneShot, M::Beat, 5, 64, 0, 1.0, 90.0, &low},
        {T::Sync, M::Beat, 5, 64, 0, 2.0, 90.0, &low},
        {T::OneShot, M::Beat, 5, 64, 0, 2.5, 90.0, &low},
        {T::Sync, M::Beat, 5, 100, 17, 1e12, 133.0, &high},
        {T::Sync, M::Beat, 5, 100, 0, -1e-300, 133.0, &high},
        {T::Sync, M::Beat, 1, 7, 0, nan, 60.0, &high},
        {T::Loop, M::Beat, 1, 64, 0, 0.0, 60.0, &high},
        {T::Sync, M::Hz, 1, 64, 0, 0.0, 60.0, &high},
        {T::Sync, M::Beat, 3, 512, 40, 4.0 - 1e-17, 60.0, &low},
        {T::Sync, M::Beat, 3, 512, 0, 8.0, 60.0, drawn.get()},
        {T::Sync, M::Note, 3, 64, 0, 8.0, 60.0, &low},
        {T::Sync, M::Beat, 4, 300, 0, 9.0, nan, &low},
        {T::Sync, M::Beat, 4, 300, 0, 9.5, 0.0, &high},
    };
    for (size_t b = 0; b < std::size (blocks); ++b)
    {
        const auto& block = blocks[b];
        section.triggerMode.m_value = block.trigger;
        section.timingMode.m_value = block.timing;
        section.length.m_value = static_cast<Defs::LfoLength> (block.length);
        context.getAudioMath().setTempo (block.tempo);
        context.getAudioMath().setPpqAt (block.offset, block.ppq);
        general.setWave (block.wave);
        steady.setWave (block.wave);
        if (b == 3)
        {
            // The one-shot restarted by its trigger just before its end: it ends and fades.
            for (auto* osc : {&general, &steady})
            {
                osc->setPhase (0.5999);
                osc->resume();
            }
        }
        controller.process (static_cast<OscCore&> (general), block.n, block.offset, 0);
        steadyController.process (steady, block.n, block.offset, 0);
        if (b == 3)
        {
            ASSERT_FALSE (general.isStopped()) << "still fading when the loop takes over";
        }
        end.m_value = b % 2 == 0 ? 0.3f : 0.8f;
        context.getAudioMath().setSampleRate (512, b % 2 == 0 ? 44100.0 : 48000.0);
        low.rampMode = high.rampMode = b % 3 == 0 ? 0 : 2;
        if (b % 4 == 1)
            continue; // the next block comes before anyone asks
        const auto expected = observe (general, out), actual = observe (steady, steadyOut);
        EXPECT_EQ (std::memcmp (expected.data(), actual.data(), sizeof (expected)), 0) << "block " << b;
        for (int i = 0; i < block.n; ++i)
            ASSERT_EQ (std::memcmp (&out.channel()[out.perSample ? i : 0],
                                    &steadyOut.channel()[steadyOut.perSample ? i : 0], sizeof (float)),
                       0)
                << "block " << b << ", sample " << i;
    }
}
} // namespace wr
