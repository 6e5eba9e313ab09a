#pragma once

#include "ui/panels/WarpelUi.h"

namespace wr
{
/** The Volume module's panel: the Volume section slider joined to the "Trim" slider, and the option that
    shows the external sidechain signal behind the wave. */
class VolumeWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit VolumeWarpelUi (const WarpelUiContext& context);
    ~VolumeWarpelUi() override;

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;
    std::unique_ptr<juce::Component> createWaveUi (ListenerArray& listeners,
                                                   std::function<void()> toggle) override;
};
} // namespace wr
