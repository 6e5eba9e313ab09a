#pragma once

#include "ui/modules/ModuleFileMenu.h"

#include <memory>

namespace wr
{

/** The Noise module's panel: the shown band's noise (a menu of the noise files, kept in step with the disk),
    its high- and low-pass, the "Volume" and "Pitch" sections, the trim, and the mono and noise-only
    switches. The pitch looks dimmed while the band plays a sound that is not pitched (none, generated, or
    one of the basic noises). */
class NoiseWarpelUi : public FileMenuWarpelUi
{
public:
    explicit NoiseWarpelUi (const WarpelUiContext& context);

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;

private:
};
} // namespace wr
