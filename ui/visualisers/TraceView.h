#pragma once

#include "modulation/trace/TraceViewProcessor.h"
#include "state/model/SimpleStateModel.h"
#include "ui/styles/OscilloscopeColours.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

#include <array>
#include <memory>
#include <vector>

namespace wr
{
/** Draws a modulation signal over one cycle of its oscillator as a sweeping trace: phase 0 at the left, 1 at
    the right, one entry per 1/1018 of the cycle. The newest part (just behind the write position) is solid;
    older parts fade out paint by paint, and a new cycle never joins the remains of the old one.

    Each paint first takes what the audio side sent through the stream (at most one ring's worth, so a paint
    never chases a writer that keeps up with it). Phases and values that are not finite count as 0 and the
    trace stays near the view however large the values. The editor's tick, while the view is showing, drains
    the stream too and repaints it when something came or the last paint aged the trace. Message thread only.
 */
class TraceView : public ConfigurableElement, public TimerSlave
{
public:
    static constexpr int numEntries = TraceViewProcessor::pointsPerCycle;

    struct Entry
    {
        float minimum = 0.0f, maximum = 0.0f;
        /** 1 when written, falling as the entry ages. */
        float alpha = 0.0f;
        /** The cycle that wrote it. */
        std::int32_t generation = 0;
    };

    TraceView (const UicCarrier* carrier, DataSource<TraceViewCommand>* input, const StyleWrapper& style);
    ~TraceView() override;

    /** Discards what waits in the stream and empties every entry (the cycle counter stays). */
    void flush();

    /** Takes what waits in the stream into the entries; returns the number of commands taken. */
    int drain();

    const Entry& getEntry (int index) const { return m_entries.at (static_cast<std::size_t> (index)); }
    std::int32_t getGeneration() const noexcept { return m_generation; }
    float getFadeStep() const noexcept { return m_fadeStep; }
    bool isDynamicsMode() const noexcept { return m_dynamicsMode; }

    void timerCallback() override;
    /** Starts empty, from the running light as it is now. */
    void catchUp() override { flush(); }
    const StyleClass& getStyleClass() const override;
    void styleChanged() override;
    void paint (juce::Graphics& g) override;

protected:
    /** The height of an entry's value above the bottom, as a fraction of the view's height. */
    float levelOf (const Entry& entry) const noexcept;

private:
    void paintRuns (juce::Graphics& g);

    Observed<DataSource<TraceViewCommand>> m_input;
    std::array<Entry, numEntries> m_entries{};
    std::int32_t m_generation = 0;
    float m_lastIncrement = 0.0f;
    float m_fadeStep = 0.0f;
    /** Whether the next paint draws other alphas than the last one did (the last paint aged some). */
    bool m_fading = false;
    bool m_dynamicsMode = false;
    juce::Colour m_pathColour{juce::Colours::white};
    std::vector<TraceViewCommand> m_commands;
};

/** A trace view with a horizontal threshold line taken from a state value: a plain fraction of the height,
    or, for a threshold in dB, a level on the 60 dB scale. The oscilloscope's fader colours the line. */
class TraceViewWithThreshold : public TraceView, public ThresholdLineColour
{
public:
    TraceViewWithThreshold (const UicCarrier* carrier, DataSource<TraceViewCommand>* input,
                            bool thresholdInDb, StateValue<float>* threshold, const StyleWrapper& style);
    ~TraceViewWithThreshold() override;

    /** Where the line lies, as a fraction of the height from the bottom. */
    float getThresholdLevel() const noexcept { return m_thresholdLevel; }
    juce::Colour getThresholdColour() const noexcept { return m_thresholdColour; }
    void setThresholdColour (juce::Colour colour) override;

    const StyleClass& getStyleClass() const override;
    void styleChanged() override;
    void paint (juce::Graphics& g) override;

private:
    void updateLevel();

    Observed<StateValue<float>> m_threshold;
    bool m_thresholdInDb;
    float m_thresholdLevel = 0.0f;
    juce::Colour m_thresholdColour{juce::Colours::white};
    std::vector<std::unique_ptr<StateValueListener>> m_listeners;
};
} // namespace wr
