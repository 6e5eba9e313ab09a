#pragma once

#include "state/schema/split/BandSplitState.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/visualisers/BandsplitElements.h"
#include "ui/visualisers/SpectrumView.h"

#include <array>
#include <memory>

namespace wr
{
class SelectControl;

/** The band-split editor of a module: up to three bands ("Low", "Mid", "High") over the spectrum on a
    logarithmic axis of ten octaves from 20.6 Hz, divided by the module's two crossovers.

    Dragging a handle or an outer band moves its crossover (a crossover at its end of the strip does not
    exist: pulling a handle in from the edge makes it), dragging the Mid band moves both; the crossovers stay
    half an octave apart. A double-click removes a crossover (both on the Mid band); a click selects a band;
    while the mouse is over the strip a menu at each crossover sets its slope, and a label shows its
    frequency. Every drag is one gesture on the states it writes, so the host records it as one; the editor
    keeps nothing but caches of the state and relays itself out on every change, whoever made it. Message
    thread only. */
class BandsplitControl : public QvComponent
{
public:
    /** Crossovers stay this far apart (half an octave). */
    static constexpr float minimumGap = 0.05f;

    BandsplitControl (const UicCarrier* carrier, int warpelId, BandSplitState& state,
                      const SpectrumArray* spectrum);
    ~BandsplitControl() override;

    /** Marks `band` (0 Low, 1 Mid, 2 High) as the selected one and shows its slope while a crossover exists.
     */
    void setSelectedBand (int band);
    int getSelectedBand() const noexcept { return m_selectedBand; }

    /** The width of a slope of `slopeIndex` (6, 12 or 24 dB per octave) over 72 dB in a strip `width` wide.
     */
    static int slopeRun (int slopeIndex, int width) noexcept;
    /** The label text of a crossover at `value`: the frequency with a kilo suffix, none at the end where the
        crossover does not exist (`low`: 0, else 1). */
    static juce::String frequencyText (float value, bool low);

    BandsplitHandle& getHandle (int split) const { return *m_handles.at (static_cast<std::size_t> (split)); }
    BandsplitBand& getBand (int band) const { return *m_bands.at (static_cast<std::size_t> (band)); }
    BandsplitSlope& getSlope (int band) const { return *m_slopes.at (static_cast<std::size_t> (band)); }
    SelectControl& getSlopeSelector (int split) const
    {
        return *m_slopeSelectors.at (static_cast<std::size_t> (split));
    }
    CompositeControl& getFrequencyLabel (int split) const
    {
        return *m_frequencyLabels.at (static_cast<std::size_t> (split));
    }
    SpectrumView& getSpectrumView() const { return *m_spectrumView; }
    /** The drags of the low and high handle (0, 1) and of the Low and High band (2, 3). */
    MouseMovable& getSplitMovable (int index) const;
    MouseMovable& getCenterMovable() const;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;

private:
    class SplitMovable;
    class CenterMovable;
    class BandMouseListener;

    void createUi();
    void registerListeners();
    void updateLayout();
    void updateHoverState();
    void splitChanged();

    int m_warpelId;
    BandSplitState& m_state;
    std::array<int, 2> m_slopeIndex{};
    std::array<float, 2> m_splitValue{};
    bool m_lowActive = false, m_highActive = false;
    int m_selectedBand = 3;
    Observed<const SpectrumArray> m_spectrum;
    bool m_splitDragging = false, m_centerDragging = false;

    std::array<Observed<SelectControl>, 2> m_slopeSelectors{};
    std::array<Observed<CompositeControl>, 2> m_frequencyLabels{};
    std::array<Observed<BandsplitHandle>, 2> m_handles{};
    std::array<Observed<BandsplitSlope>, 3> m_slopes{};
    std::array<Observed<BandsplitBand>, 3> m_bands{};
    Observed<SpectrumView> m_spectrumView = nullptr;

    // Registered on children as mouse listeners: they go before the children.
    std::array<std::unique_ptr<SplitMovable>, 4> m_splitMovables;
    std::array<std::unique_ptr<BandMouseListener>, 3> m_bandListeners;
    std::unique_ptr<CenterMovable> m_centerMovable;
    std::vector<std::unique_ptr<StateModelListener>> m_listeners;
};
} // namespace wr
