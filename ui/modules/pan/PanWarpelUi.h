#pragma once

#include "ui/panels/WarpelUi.h"

namespace wr
{
class VectorScopeView;

/** The Pan module's panel: the Pan section slider, the "Law" menu over the pan/Haas balance, the "Haas Range"
    slider and the vector scope of the module's output. The pan law looks off while the balance leaves no
    panning, the Haas range while it leaves no Haas effect; both stay operable. */
class PanWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit PanWarpelUi (const WarpelUiContext& context);
    ~PanWarpelUi() override;

    /** The vector scope; none without the processor's scope picture or before the controls are built. */
    VectorScopeView* getVectorScope() const noexcept;

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;

private:
    /** Goes with the strip, which deletes the scope. */
    juce::Component::SafePointer<VectorScopeView> m_vectorScope;
};
} // namespace wr
