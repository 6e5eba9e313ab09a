#include "../PanelGestures.h"

#include "support/TestHelpers.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/buttons/WaveToolButtons.h"

#include <cmath>

namespace wr::test
{
namespace
{
    /** The Volume panel over a playing processor: a sine through the module, its LFO running free at 2 Hz,
        and the musician's clicks on the panel's own wave control. */
    class VolumeWaveEditTest : public PanelGestureFixture
    {
    protected:
        void SetUp() override
        {
            openPanel (WarpelId::Volume);
            auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
            ASSERT_NE (split, nullptr);
            auto* waveUi = dynamic_cast<WarpelWaveUi*> (split->getWaveUi());
            ASSERT_NE (waveUi, nullptr);
            control = waveUi->getWaveControl();
            ASSERT_NE (control, nullptr);
            control->setPointerAccess (pointer);
            row = waveUi->getToolButtons (1);
            ASSERT_NE (row, nullptr);

            const auto& config = getWarpelConfig (WarpelId::Volume);
            lfo = &document()
                       .getModuleState (WarpelId::Volume)
                       ->getBand (1)
                       ->getSection (config.mainSectionIndex)
                       ->lfo;
            ASSERT_EQ (&lfo->wave, &control->getWave());
            set (lfo->triggerMode, LfoTriggerMode::Sync);
            set (lfo->timingMode, LfoTimingMode::Hz); // a rate in hertz
            set (lfo->speed,
                 static_cast<float> (std::log2 (100.0) / 18.0)); // 0.02 Hz × 2^(18 × speed) = 2 Hz
            set (lfo->smoothing, 0.0f);
            set (document().waveSettings.isSnapped, false);
        }

        /** A click of the left button on the wave control at a pixel. */
        void click (juce::Point<int> at)
        {
            auto source = juce::Desktop::getInstance().getMainMouseSource();
            auto event = [&] (juce::int64 t)
            {
                return juce::MouseEvent (source, at.toFloat(), juce::ModifierKeys::leftButtonModifier, 0.0f,
                                         0.0f, 0.0f, 0.0f, 0.0f, control, control, juce::Time (t),
                                         at.toFloat(), juce::Time (time), 1, false);
            };
            pointer->position = at.toFloat();
            control->mouseMove (event (time));
            control->mouseDown (event (time));
            control->mouseUp (event (time + 40));
            time += 1000;
        }

        juce::Point<int> pixel (int x, float y) const
        {
            return control->getGuiUtil().toRoundedPixel ({x, y});
        }

        /** The sine's level in windows of 1/16 s over one second, in dB; counts the audio thread's
           allocations and locks meanwhile. */
        std::vector<double> envelope()
        {
            const int window = 3000;
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            std::vector<double> levels;
            double sum = 0.0;
            int inWindow = 0;
            for (int b = 0; b < 48000 / blockSize; ++b)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto t = static_cast<float> (played + i) / 48000.0f;
                    const float s = 0.5f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * t);
                    buffer.setSample (0, i, s);
                    buffer.setSample (1, i, s);
                }
                played += blockSize;
                {
                    AllocationCounter allocations;
                    LockCounter locks;
                    processor->processBlock (buffer, midi);
                    audioAllocations += allocations.count();
                    foreignLocks += locks.locks() - locks.realtimeLocks();
                }
                for (int i = 0; i < blockSize; ++i)
                {
                    const double v = buffer.getSample (0, i);
                    sum += v * v;
                    if (++inWindow == window)
                    {
                        levels.push_back (10.0 * std::log10 (sum / window + 1e-12));
                        sum = 0.0;
                        inWindow = 0;
                    }
                }
            }
            return levels;
        }

        /** Delivers the audio side's changes to the panels, as the processor's timer does. */
        void settle()
        {
            processor->timerCallback();
            envelope();
        }

        std::shared_ptr<RecordingPointer> pointer = std::make_shared<RecordingPointer>();
        WaveControl* control = nullptr;
        WaveToolButtons* row = nullptr;
        WarpelLfoState* lfo = nullptr;
        juce::int64 time = 1'000'000;
        std::int64_t played = 0;
        std::int64_t audioAllocations = 0;
        std::int64_t foreignLocks = 0;
    };
} // namespace

TEST_F (VolumeWaveEditTest, ClicksDrawASquareWaveThatIsHeardAndUndoneStepByStep)
{
    // A wave without points to draw on, then its level as it is.
    control->getEditUtil().deletePoints();
    std::unique_ptr<WaveStateModel> before (static_cast<WaveStateModel*> (lfo->wave.clone()));
    settle();
    const auto flat = envelope();

    // Four clicks, each in the free area: the top of the first half, the bottom of the second.
    click (pixel (0, 1.0f));
    click (pixel (4100, -1.0f));
    click ({pixel (8192, -1.0f).x - 1, pixel (0, -1.0f).y});
    click ({pixel (4096, 1.0f).x - 1, pixel (0, 1.0f).y});
    const auto drawn = control->getWave().getPoints();
    ASSERT_EQ (drawn.size(), 4u);
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        EXPECT_EQ (drawn[i]->factor, 3) << i;
        EXPECT_FLOAT_EQ (drawn[i]->y, i < 2 ? 1.0f : -1.0f) << i;
    }
    EXPECT_NEAR (drawn[1]->x, 4096, 12);
    EXPECT_NEAR (drawn[2]->x, 4096, 12);

    // Heard: loud and quiet quarters of a second by turns, at least 6 dB apart.
    settle();
    const auto square = envelope();
    int changes = 0;
    const double middle = (*std::max_element (square.begin(), square.end()) +
                           *std::min_element (square.begin(), square.end())) /
                          2.0;
    for (size_t i = 1; i < square.size(); ++i)
        changes += (square[i] > middle) != (square[i - 1] > middle) ? 1 : 0;
    EXPECT_GE (*std::max_element (square.begin(), square.end()) -
                   *std::min_element (square.begin(), square.end()),
               6.0);
    EXPECT_GE (changes, 3);
    EXPECT_LE (changes, 5);

    // Each click was one step: four undos bring the empty wave back, and its sound.
    auto* undo = row->getControl (WaveModifier::undo);
    for (int i = 0; i < 4; ++i)
        undo->performClick ({});
    EXPECT_TRUE (WaveStateModel::equals (lfo->wave, *before));
    settle();
    const auto restored = envelope();
    ASSERT_EQ (restored.size(), flat.size());
    for (size_t i = 0; i < flat.size(); ++i)
        EXPECT_NEAR (restored[i], flat[i], 0.1) << i;

    EXPECT_EQ (audioAllocations, 0);
    EXPECT_EQ (foreignLocks, 0);
}
} // namespace wr::test
