#pragma once

#include "ui/panels/WarpelUi.h"

namespace wr
{
/** The Filter module's panel: the filter-type menu over the band's response display, the Cutoff section
    slider with "Stereo", the Resonance section slider with "Dist", and the "Safe\nRes" and "Hard\nDist"
    options. The controls that act on the warm types only look disabled for the other types, and stay
    operable. The Resonance wave marks the top of its range, where the filter rings on by itself, while that
    can happen (a self-oscillating type with "Safe\nRes" off). */
class FilterWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit FilterWarpelUi (const WarpelUiContext& context);
    ~FilterWarpelUi() override;

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;
    std::unique_ptr<juce::Component> createWaveUi (ListenerArray& listeners,
                                                   std::function<void()> toggle) override;
};
} // namespace wr
