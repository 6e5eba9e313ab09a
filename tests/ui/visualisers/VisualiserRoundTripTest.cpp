#include "ui/modules/ModulePanelFixture.h"
#include "ui/modules/StripControls.h"
#include "ui/toolkit/controls/ControlTestSupport.h"

#include "plugin/context/ProductBaseContext.h"
#include "state/context/DisplayData.h"
#include "state/schema/lfo/WarpelLfoState.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/visualisers/BandsplitControl.h"
#include "ui/visualisers/BandsplitElements.h"
#include "ui/visualisers/SpectrumUi.h"

#include <cmath>

namespace wr::test
{
namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;

    /** The Volume panel over a processor that a host plays at 48 kHz with the editor open: what the
        musician sees and hears of the displays. */
    class VisualiserRoundTrip : public ModulePanelFixture
    {
    protected:
        VisualiserRoundTrip()
        {
            transport.info.setBpm (120.0);
            transport.info.setIsPlaying (true);
            processor->setPlayHead (&transport);
            processor->prepareToPlay (rate, blockSize);
            set (document().metaData.editorOpen, true);
            openPanel (WarpelId::Volume);
        }
        ~VisualiserRoundTrip() override { processor->setPlayHead (nullptr); }

        /** Plays `seconds` of a sine of `hertz` and `amplitude` in both channels; the output's RMS over the
            last tenth of a second of the left channel, and the input's. */
        std::pair<float, float> playSine (double hertz, float amplitude, double seconds)
        {
            const int total = static_cast<int> (seconds * rate);
            const int measured = static_cast<int> (rate / 10.0);
            double in = 0.0, out = 0.0;
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            for (int start = 0; start < total; start += blockSize)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto t = static_cast<double> (m_played + i) / rate;
                    const auto v = static_cast<float> (
                        amplitude * std::sin (juce::MathConstants<double>::twoPi * hertz * t));
                    buffer.setSample (0, i, v);
                    buffer.setSample (1, i, v);
                }
                // The host's transport moves on with the blocks: synced LFOs follow its position.
                transport.info.setTimeInSamples (m_played);
                transport.info.setTimeInSeconds (static_cast<double> (m_played) / rate);
                transport.info.setPpqPosition (static_cast<double> (m_played) / rate * 2.0);
                m_played += blockSize;
                std::vector<float> input (buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
                processor->processBlock (buffer, midi);
                for (int i = 0; i < blockSize; ++i)
                    if (start + i >= total - measured)
                    {
                        in += static_cast<double> (input[static_cast<size_t> (i)]) *
                              input[static_cast<size_t> (i)];
                        out += static_cast<double> (buffer.getSample (0, i)) * buffer.getSample (0, i);
                    }
            }
            return {static_cast<float> (std::sqrt (out / measured)),
                    static_cast<float> (std::sqrt (in / measured))};
        }

        /** The level of the output against the input, in dB. */
        static float gainDb (const std::pair<float, float>& levels)
        {
            return juce::Decibels::gainToDecibels (levels.first / levels.second, -200.0f);
        }

        BandsplitControl& bandsplit()
        {
            auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
            EXPECT_NE (split, nullptr);
            auto* box = split != nullptr ? split->getSpectrumBox() : nullptr;
            EXPECT_NE (box, nullptr);
            for (int i = 0; box != nullptr && i < box->getNumChildComponents(); ++i)
                if (auto* spectrum = dynamic_cast<SpectrumUi*> (box->getChildComponent (i)))
                    if (auto* control = spectrum->getBandsplitControl())
                        return *control;
            ADD_FAILURE() << "no band-split editor";
            throw std::runtime_error ("no band-split editor");
        }

        float hostValue (const StateModel& node) const
        {
            const int index = processor->getParameterIndexForNode (node.getNodeIndex());
            EXPECT_GE (index, 0);
            return index >= 0 ? processor->getParameters()[index]->getValue() : -1.0f;
        }

        TestTransport transport;

    private:
        std::int64_t m_played = 0;
    };

    /** Counts the gestures a host sees on a node: begins and ends. */
    struct Gestures
    {
        explicit Gestures (StateModel& node) : listener (std::make_unique<Listener> (Count{*this}))
        {
            node.addListener (listener.get());
        }
        int begun = 0, ended = 0;

    private:
        struct Count
        {
            Gestures& gestures;
            void operator() (const StateUpdateContext& c) const
            {
                if (c.getDetail() == StateUpdateContext::gestureBeginDetail)
                    ++gestures.begun;
                else if (c.getDetail() == StateUpdateContext::gestureEndDetail)
                    ++gestures.ended;
            }
        };
        using Listener = StateModel::FunctionListener<Count>;
        std::unique_ptr<Listener> listener;
    };
} // namespace

TEST_F (VisualiserRoundTrip, DraggingTheLowHandleSplitsTheSoundAndTheSoloedLowBandKeepsOnlyTheBass)
{
    auto& split = document().volume.split;
    auto& editor = bandsplit();
    // The levels the whole module gives a bass and a treble tone before the split.
    const float bass = gainDb (playSine (40.0, 0.5f, 0.5)), treble = gainDb (playSine (5000.0, 0.5f, 0.5));
    ASSERT_EQ (editor.getWidth(), 340);
    Gestures gestures (split.lowFrequencyParameter);

    // From the strip's left end, where an unsplit module keeps its low handle, 102 px to the right.
    auto& handle = editor.getHandle (0);
    auto& movable = editor.getSplitMovable (0);
    auto pointer = std::make_shared<RecordingPointer>();
    movable.setPointerAccess (pointer);
    const auto grip = juce::Point<float> (handle.getWidth() * 0.5f, handle.getKnobTop() * 0.5f);
    pointer->position = handle.localPointToGlobal (grip);
    auto& mouse = movable.getMouseListener();
    mouse.mouseDown (mouseEventAt (handle, grip));
    for (int step = 1; step <= 3; ++step)
        mouse.mouseDrag (mouseEventAt (handle, grip.translated (34.0f * (float)step, 0.0f)));
    pointer->buttonDown = false;
    mouse.mouseUp (mouseEventAt (handle, grip.translated (102.0f, 0.0f)));
    movable.setPointerAccess (nullptr);

    EXPECT_NEAR (split.lowFrequencyParameter.m_value, 0.3f, 2.0f / 340.0f);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
    EXPECT_NEAR (hostValue (split.lowFrequencyParameter), split.lowFrequencyParameter.m_value, 1e-6f);
    ASSERT_NE (editor.getFrequencyLabel (0).getValueAdapter(), nullptr);
    EXPECT_EQ (editor.getFrequencyLabel (0).getValueAdapter()->getText(), "165Hz");

    // The low band soloed: the bass passes as before, the treble is gone.
    set (split.selectedBand, Defs::Band::Low);
    set (split.soloSelectedBand, true);
    EXPECT_NEAR (gainDb (playSine (40.0, 0.5f, 0.5)), bass, 1.0f);
    EXPECT_LE (gainDb (playSine (5000.0, 0.5f, 0.5)), treble - 20.0f);
}

TEST_F (VisualiserRoundTrip, TheScopeDrawsAFourHertzSineAsFourCyclesOfTheOneHertzLfo)
{
    auto& lfo = document().volume.getTypedBand (1)->volume.lfo;
    set (lfo.timingMode, LfoTimingMode::Hz);
    set (lfo.speed, std::log2 (1.0f / 0.02f) / 18.0f); // 1 Hz
    playSine (4.0, 0.5f, 2.5);

    const auto* display = processor->getBaseContext().getDisplayData();
    ASSERT_NE (display, nullptr);
    const auto& trace = display->getTrace (0); // the shown band's input
    const int slots = trace.getResolution();
    ASSERT_GT (slots, 100);
    float lowest = 0.0f, highest = 0.0f;
    int crossings = 0;
    float previous = 0.0f;
    for (int i = 0; i < slots; ++i)
    {
        const auto& entry = trace.m_first[static_cast<size_t> (i)];
        lowest = std::min (lowest, entry.low());
        highest = std::max (highest, entry.high());
        const float middle = 0.5f * (entry.low() + entry.high());
        if (i > 0 && (middle > 0.0f) != (previous > 0.0f))
            ++crossings;
        previous = middle;
    }
    EXPECT_NEAR (highest, 0.5f, 0.005f);
    EXPECT_NEAR (lowest, -0.5f, 0.005f);
    // Four cycles cross the middle eight times (seven or nine where a slot boundary falls on a crossing).
    EXPECT_NEAR (crossings, 8, 1);
}
} // namespace wr::test
