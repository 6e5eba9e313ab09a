#pragma once

#include "state/schema/base/WarpelStateBase.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/Box.h"

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class BandsplitControl;
class FlipControl;
class LabelElement;
class SpectrumArray;

/** The spectrum area of a band-split module panel: the band-split editor over the spectrum, and below it the
    caption "Bands" with the toggle that solos the selected band.

    It decides which band shows as selected: the selected one, or the middle band while the selected outer
    band does not exist (correcting the state). When that band changes it tells the editor, recolours the
    toggle and calls its owner (which rebuilds the panel). Its children are built at the first sizing.
    Message thread only. */
class SpectrumUi : public Box
{
public:
    SpectrumUi (const UicCarrier* carrier, WarpelStateBase& module, int warpelId,
                const SpectrumArray* spectrum, std::function<void()> onBandChanged);
    ~SpectrumUi() override;

    /** The band of the rule: the selected one, or 1 when the selected outer band does not exist. */
    static int effectiveBand (const BandSplitState& split);

    int getDisplayedBand() const noexcept { return m_displayedBand; }
    BandsplitControl* getBandsplitControl() const noexcept { return m_bandsplitControl; }
    FlipControl* getSoloButton() const noexcept { return m_soloButton; }
    LabelElement* getCaption() const noexcept { return m_caption; }

    void resized() override;

private:
    void updateDisplayedBand();
    void restyleSoloButton();

    WarpelStateBase& m_module;
    BandSplitState& m_bandSplitState;
    int m_warpelId;
    Observed<FlipControl> m_soloButton = nullptr;
    Observed<LabelElement> m_caption = nullptr;
    Observed<const SpectrumArray> m_spectrum;
    Observed<BandsplitControl> m_bandsplitControl = nullptr;
    int m_displayedBand = 3;
    std::vector<std::unique_ptr<StateModelListener>> m_listeners;
    std::function<void()> m_onBandChanged;
};
} // namespace wr
