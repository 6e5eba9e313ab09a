#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"
#include "ui/toolkit/tips/ControlTips.h"
#include "ui/visualisers/DisplayDigest.h"

#include <atomic>
#include <memory>

namespace wr
{
/** Behind the Time module's wave: a line from the top-left corner whose slope is the module's time scale,
    the area under it hatched. Nothing while the scale is 0 or less (or not a number). Takes no mouse clicks;
    buffered to an image. Message thread only. */
class WaveTimeBackground : public ConfigurableElement
{
public:
    WaveTimeBackground (const UicCarrier* carrier, const StyleWrapper& style);

    /** The time scale; repaints when it changed. */
    void setTimeScale (float scale);
    float getTimeScale() const noexcept { return m_timeScale; }

    /** Where the line ends for the scale on a component of this size; none when nothing is drawn. */
    static std::optional<juce::Point<float>> lineEnd (float scale, float width, float height);

    void paint (juce::Graphics& g) override;
    const StyleClass& getStyleClass() const override;

private:
    float m_timeScale = -1.0f;
};

/** The audio of the Time module's section as a ring of peak pairs, as the trace feed fills it; read on the
    message thread without locking (a torn entry shows for one frame). */
class WaveOffsetTrace
{
public:
    virtual ~WaveOffsetTrace() = default;

    virtual bool isActive() const = 0;
    /** The ring is being rebuilt and must not be read. */
    virtual bool isUnusable() const = 0;
    /** N: the entries of each of the two sequences. */
    virtual int size() const = 0;
    /** Entry `index` (0 .. N - 1) of sequence 0 or 1: {minimum, maximum}. */
    virtual std::pair<float, float> peak (int sequence, int index) const = 0;
};

/** The Time module's offset strip: a ruler, the section's audio as a peak trace, a line at the LFO's play
    position and a pointer that lags it by the delay the speed factor and time scale give, the two joined by
    a fading band. Above 20 periods per second the pointer leaves a blurred trail instead.

    Reads the audio side's live values (play position, rate, speed factor, pointer-hidden flag, host playing)
    as atomics; without them, or with a value that is not finite, no pointer is drawn. The editor's tick
    repaints the strip only when what its next paint draws has changed (`pictureDigest`): a trace of silence
    and a pointer that is not shown (the host stopped) draw the picture they drew. Message thread only;
   the sources outlive the strip. */
class WaveTimeOffset : public ConfigurableElement, public TimerSlave, public TipClientHolder
{
public:
    struct Sources
    {
        Observed<const std::atomic<float>> playPosition = nullptr;
        Observed<const std::atomic<float>> speedFactor = nullptr;
        Observed<const std::atomic<float>> playRate = nullptr;
        /** Non-zero while the pointer is hidden. */
        Observed<const std::atomic<float>> pointerHidden = nullptr;
        Observed<const std::atomic<bool>> hostPlaying = nullptr;
    };

    WaveTimeOffset (const UicCarrier* carrier, Sources sources, const StyleWrapper& style);
    ~WaveTimeOffset() override;

    void setTimeScale (float scale);
    float getTimeScale() const noexcept { return m_timeScale; }
    /** Takes over the trace (the previous one goes). */
    void setTrace (std::unique_ptr<WaveOffsetTrace> trace);
    void setTip (const juce::String& text) { m_tipClient->setText (text); }
    TipClient* getTipClient() const override { return m_tipClient.get(); }

    /** The display area inside the box. */
    juce::Rectangle<int> getDisplayArea() const noexcept;
    /** Whether the last paint drew into the trail images (rates above 20). */
    bool hasTrailImages() const noexcept { return m_trailImage.isValid(); }

    /** The horizontal blur of the trail: a triangle of radius `radius` pixels, per channel, into `out` (of
        the size of `in`). */
    static void blurRows (const juce::Image& in, juce::Image& out, int radius);

    /** A digest of what the next paint draws: the display area, the time scale, the trace's columns and the
        pointer's values while it shows. */
    DisplayDigest pictureDigest() const;

    void paint (juce::Graphics& g) override;
    const StyleClass& getStyleClass() const override;
    void timerCallback() override;

private:
    struct Pointer
    {
        float position, rate, speed;
    };
    /** The pointer's values when it shows: the host playing, the pointer not hidden, every value finite. */
    std::optional<Pointer> shownPointer() const;
    /** Calls `column (x, top, height)` for each column of the trace that has a height, in the display area
        `area`; nothing while the trace is off, being rebuilt or empty. */
    template <class F> void forEachTraceColumn (juce::Rectangle<int> area, F column) const;
    void paintTrace (juce::Graphics& g, juce::Rectangle<int> area) const;
    void paintPointer (juce::Graphics& g, juce::Rectangle<float> area, float position, float speed) const;
    void paintTrail (juce::Graphics& g, juce::Rectangle<int> area, float position, float rate, float speed);

    std::unique_ptr<WaveOffsetTrace> m_trace;
    Sources m_sources;
    float m_timeScale = -1.0f;
    juce::Image m_trailImage, m_blurImage;
    std::unique_ptr<juce::Graphics> m_trailGraphics;
    float m_trailScale = 1.0f;
    std::uint64_t m_shownDigest = 0;
    std::unique_ptr<TipClient> m_tipClient;
};
} // namespace wr
