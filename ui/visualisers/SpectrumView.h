#pragma once

#include "resources/constants/FrequencyScale.h"
#include "state/context/SpectrumArray.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"
#include "ui/visualisers/DisplayDigest.h"

#include <vector>

namespace wr
{
/** The magnitude spectrum of the shared spectrum array, in dB (0 at the top, -72 at the bottom) over ten
   octaves from 20.6 Hz: a filled outline, repainted at an editor tick that finds its levels changed. Where
   several columns show one bin group the outline runs smoothly between the groups' levels without
   overshooting them; where a column covers many bins it shows their largest.

    The bins are mapped to columns for the view's width and the rate the analyser published, on the message
    thread: a new rate is taken at the next tick. Message thread only; the array is read without a lock. */
class SpectrumView : public ConfigurableElement, public TimerSlave
{
public:
    static constexpr float lowestFrequency = FrequencyScale::lowestHzFloat;
    static constexpr float shownRange = 72.0f;

    /** Bins `firstBin` ... `endBin` - 1, drawn over `pixels` columns (the first group: up to its end column).
     */
    struct BinGroup
    {
        int firstBin = 0, endBin = 0, pixels = 0;
        /** In dB, renewed by every paint. */
        float level = 0.0f;
    };

    SpectrumView (const UicCarrier* carrier, const SpectrumArray* spectrum, const StyleWrapper& style);
    ~SpectrumView() override;

    const std::vector<BinGroup>& getBinGroups() const noexcept { return m_binGroups; }
    float getBinsPerHz() const noexcept { return m_binsPerHz; }
    /** The level drawn at each column by the latest paint, in dB (empty before the first). */
    const std::vector<float>& getColumnLevels() const noexcept { return m_columnLevels; }
    /** The y of a level in dB in a view of height `height`. */
    static float yOf (float level, float height) noexcept;

    void timerCallback() override;
    const StyleClass& getStyleClass() const override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** The rate the bins are mapped with: the analyser's, or the default before it ran. */
    float currentRate() const noexcept;
    void rebuildBinGroups();
    void updateLevels();
    void buildOutline (float height);

    /** Where a column of a group drawn over several columns lies between the levels of four groups (from
        `group` - 1 to `group` + 2): worked out with the groups, as it depends only on width and rate. */
    struct Tap
    {
        int group = 0;
        float t = 0.0f;
    };

    Observed<const SpectrumArray> m_spectrum;
    std::vector<BinGroup> m_binGroups;
    /** The digest of the levels the last tick's repaint asked for. */
    std::uint64_t m_shownDigest = 0;
    std::vector<Tap> m_taps;
    float m_binsPerHz = 0.0f;
    float m_mappedRate = 0.0f;
    std::vector<float> m_columnLevels;
    std::vector<float> m_columnYs;
    /** The line along the levels, stroked, and the area under it, filled. */
    juce::Path m_line, m_area;
};
} // namespace wr
