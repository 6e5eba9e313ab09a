/*
 * Adds a hidden dot to a control only when a host parameter stands behind it, looked up first
 * through the control and then through the state's node. The control owns the dot, and the UI
 * context's markers get a plain pointer to it.
 */
#include "ui/visualisers/ParameterDot.h"

#include "plugin/context/ProductBaseContext.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

namespace wr
{
SvgBox* addParameterDot (const UicCarrier& carrier, juce::Component* control, const StateModel* state,
                         const Placement& placement, int module, int band)
{
    if (control == nullptr || carrier.getUiContext() == nullptr)
        return nullptr;
    auto* parameterControl = dynamic_cast<ParameterControl*> (control);
    // A negative index means no parameter. The state is asked only when the control itself gives
    // none.
    bool bound = parameterControl != nullptr && parameterControl->getParameterIndex() >= 0;
    if (!bound && state != nullptr)
    {
        auto* context = dynamic_cast<ProductBaseContext*> (carrier.getBaseContext());
        bound = context != nullptr && context->findParameterIndex (state->getNodeIndex()) >= 0;
    }
    if (!bound)
        return nullptr;

    auto dotOwned = std::make_unique<SvgBox> (
        &carrier, embeddedSvgSource ("dot.1a.svg"),
        StyleWrapper (&ProductStyles::parameterDotStyle,
                      std::make_tuple (static_cast<WarpelId> (module), static_cast<Defs::Band> (band))));
    // Taken before the move, which leaves dotOwned empty.
    auto* dot = dotOwned.get();
    addOwned (*control, std::move (dotOwned), placement);
    // Hidden before it is registered with the markers, which are there to show it.
    dot->setVisible (false);
    carrier.getUiContext()->getParameterMarkers().add (dot);
    return dot;
}
} // namespace wr
