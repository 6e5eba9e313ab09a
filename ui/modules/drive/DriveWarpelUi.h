#pragma once

#include "ui/panels/WarpelUi.h"
#include "ui/toolkit/core/Observed.h"

#include <memory>

namespace wr
{
class DriveTransferCurveDisplay;
class DriveWarpelBandState;
class MoveControl;

/** The Drive module's panel: for the shown band the drive section's slider, Grip, Push, the Style menu,
    Accent, Tone, Input, the transfer-curve display and Output. Push looks inactive while the style is one
    that push does not shape (0 ... 4). While the drive stage changes nothing (no grip, no push on a style it
    shapes, input at unity, the follower off and the drive wave flat at the bottom) the display draws its
    neutral line and the section slider reads "Off" at 0. Message thread only. */
class DriveWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit DriveWarpelUi (const WarpelUiContext& context);
    ~DriveWarpelUi() override;

    /** The shown band's display and section slider; null while the controls strip is not built. */
    DriveTransferCurveDisplay* getDisplay() const noexcept { return m_display; }
    MoveControl* getSectionSlider() const noexcept { return m_sectionSlider; }

    /** Whether a band's settings alone make the drive stage do something. */
    static bool settingsActive (const DriveWarpelBandState& band);

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;
    void removeControls() override;
    bool keepsControlsPerBand() const override { return true; }
    std::unique_ptr<StripParts> controlsKept() override;
    void controlsShownAgain (std::unique_ptr<StripParts> parts) override;

private:
    struct Strip;

    Observed<DriveTransferCurveDisplay> m_display = nullptr;
    Observed<MoveControl> m_sectionSlider = nullptr;
};
} // namespace wr
