/*
 * Fills every control state with the first picture, then overwrites the three "on" states if a
 * second is named, so the order matters.
 */
#include "ui/factory/PanelPictures.h"

#include "ui/toolkit/svg/EmbeddedSvg.h"

namespace wr
{
SvgStates pictureStates (const char* fileName, const char* onFileName)
{
    SvgStates states;
    states.fill (embeddedSvgSource (fileName));
    if (onFileName != nullptr)
        for (auto state : {ControlState::ON, ControlState::ON_OVER, ControlState::ON_DOWN})
            states[static_cast<size_t> (state)] = embeddedSvgSource (onFileName);
    return states;
}
} // namespace wr
