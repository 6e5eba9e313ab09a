#pragma once

#include "ui/panels/WarpelUi.h"

namespace wr
{
/** The Crush module's panel: the Bits section slider with "Push" over "Dither", the Resample section slider
    with "Jitter" over the "Pre Filter" option, and a "Treble" slider, for the band the panel shows. */
class CrushWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit CrushWarpelUi (const WarpelUiContext& context);
    ~CrushWarpelUi() override;

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;
};
} // namespace wr
