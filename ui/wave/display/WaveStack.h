#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/QvComponent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace wr
{
class WaveCurve;
class WaveStateModel;

/** The waves behind the edited one: every wave of the rack is registered once; the panel gives a curve to
    those it shows and tells each its period relative to the edited wave's. The curves are no children: the
    stack paints them into one off-screen image at the display's pixel density, spending about 50 ms per
    paint at most and repainting itself until the pass is done, while it keeps showing the last complete
    image. Takes no mouse clicks. Message thread only; the registered waves outlive the stack. */
class WaveStack : public QvComponent
{
public:
    static constexpr float minimumRatio = 0.02f, maximumRatio = 50.0f;
    /** The drawing time one paint may spend on curves. */
    static constexpr std::uint32_t passBudgetMilliseconds = 51;

    using Clock = std::function<std::uint32_t()>;

    explicit WaveStack (const UicCarrier& carrier);
    ~WaveStack() override;

    /** Registers a wave under `id`; an id already registered keeps its first wave. */
    void addWave (int id, WaveStateModel& wave);
    /** The wave's curve, made on first use; null for an id never registered. */
    WaveCurve* createOrGetWaveCurve (int id);
    /** Drops the wave's curve (the wave stays registered). */
    void releaseWaveCurve (int id);
    /** The wave's period over the edited wave's; a shown curve takes it within 0.02 .. 50 as its period
        width. */
    void setLengthRatio (int id, float ratio);

    WaveCurve* findCurve (int id) const;
    int getNumCurves() const;
    /** Calls `function` with every curve the stack holds (they are not its children). */
    template <class F> void forEachCurve (F function) const
    {
        for (const auto& entry : m_entries)
            if (entry.second.curve != nullptr)
                function (*entry.second.curve);
    }
    /** Whether a render pass is still unfinished. */
    bool isRendering() const noexcept { return m_renderGraphics != nullptr; }

    /** Where the stack reads the time for its budget (milliseconds); the wall clock by default. */
    void setClock (Clock clock) { m_clock = std::move (clock); }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    struct Entry
    {
        int id = 0;
        Observed<WaveStateModel> wave = nullptr;
        std::shared_ptr<WaveCurve> curve;
        float lengthRatio = -1.0f;
    };

    static float clampRatio (float ratio) { return juce::jlimit (minimumRatio, maximumRatio, ratio); }
    Entry* find (int id);
    void startPass (float scale);

    float m_renderScale = -1.0f;
    juce::Image m_shownImage, m_renderImage;
    std::unique_ptr<juce::Graphics> m_renderGraphics;
    bool m_dirty = false;
    std::unordered_map<int, Entry> m_entries;
    std::unordered_map<int, Entry>::iterator m_nextEntry;
    int m_remaining = -1;
    int m_drawnInPass = 0;
    Clock m_clock;
};
} // namespace wr
