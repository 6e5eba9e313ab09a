#pragma once

#include "ui/panels/WarpelUi.h"

namespace wr
{
/** The Liquid module's panel: the flanger or phaser of the shown band (type, polarity, phaser stages), the
    "Center" and "Feedback" sections and the stereo offset. The stages only count for the phaser and the
    polarity not while the band is off, so those controls look dimmed then (they stay usable). */
class LiquidWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit LiquidWarpelUi (const WarpelUiContext& context);

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;
};
} // namespace wr
