#pragma once

#include "ui/toolkit/style/StyleKeyOwner.h"

namespace wr
{
/** The vector scope's style keys: the view is the toolkit's, its colours are the style sheet's. */
struct VectorScopeViewKeys : StyleKeyOwner<VectorScopeViewKeys>
{
    static constexpr const char* styleClassName = "VectorScopeView";

    inline static const ColourKey BACKGROUND{getStyleClassId(), "BACKGROUND", false};
    inline static const ColourKey TRACE_INITIAL{getStyleClassId(), "TRACE_INITIAL", false};
    inline static const ColourKey TRACE_FADED{getStyleClassId(), "TRACE_FADED", false};
    inline static const ColourKey GRID{getStyleClassId(), "GRID", false};
};
} // namespace wr
