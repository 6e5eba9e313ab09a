#pragma once

#include "ui/panels/WarpelUi.h"

namespace wr
{
/** The Shift module's panel: the shifter's size and range, the "shift" and "feedback" sections, the stereo
    spread, anti-aliasing, the short delay with its spread, and the phase reset on triggers. The module is
    switched off in this build; the panel is complete for when it is switched on. */
class ShiftWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit ShiftWarpelUi (const WarpelUiContext& context);

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;
    bool keepsControlsPerBand() const override { return true; }
};
} // namespace wr
