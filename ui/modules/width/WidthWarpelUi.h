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
    VectorScopeView* getVectorScope() const noexcept { return m_vectorScope; }

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;
    void removeControls() override;

private:
    VectorScopeView* m_vectorScope = nullptr;
};
} // namespace wr
