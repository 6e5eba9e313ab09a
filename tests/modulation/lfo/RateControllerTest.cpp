#include "dsp/core/AudioMathNodeContext.h"
#include "modulation/lfo/OscControllers.h"
#include "modulation/lfo/WaveOsc.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/plugin/wave/WaveData.h"

#include <gtest/gtest.h>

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
} // namespace wr
