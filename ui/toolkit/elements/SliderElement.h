#pragma once

#include "ui/toolkit/style/StyleClass.h"

namespace wr
{
/** The style class of the slider parts' colours. No component bears the name: the class only holds its keys.
 */
struct SliderElement
{
    static StyleClass& initStyleClass();

    inline static const ColourKey COLOUR{initStyleClass(), "COLOUR", false};
    inline static const ColourKey COLOUR_OVER{initStyleClass(), "COLOUR_OVER", true};
    inline static const ColourKey COLOUR_DOWN{initStyleClass(), "COLOUR_DOWN", true};
    inline static const ColourKey COLOUR_DISABLED{initStyleClass(), "COLOUR_DISABLED", true};
};
} // namespace wr
