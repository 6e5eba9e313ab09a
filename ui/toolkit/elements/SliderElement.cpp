/*
 * Creates the `SliderElement` style record once, at the first call.
 */
#include "ui/toolkit/elements/SliderElement.h"

namespace wr
{
StyleClass& SliderElement::initStyleClass()
{
    static StyleClass record ("SliderElement");
    return record;
}
} // namespace wr
