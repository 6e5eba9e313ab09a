#pragma once

#include "ui/panels/WarpelUi.h"

namespace wr
{
class VectorScopeView;

/** The Width module's panel: the Width section slider joined to the "Gain" slider, and the vector scope of
   the module's output. */
class WidthWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit WidthWarpelUi (const WarpelUiContext& context);
    ~WidthWarpelUi() override;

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
