#pragma once

#include "ui/toolkit/style/StyleKeyOwner.h"

namespace wr
{
/* The style keys of the editor frame's notification display and of the preset library's search field and
   table, registered ahead of their owners like the views' keys. The search field's merged record sits on
   `Box`, whose background and corners it paints first. */

struct NotificationDisplayKeys : StyleKeyOwner<NotificationDisplayKeys>
{
    static constexpr const char* styleClassName = "NotificationDisplay";

    inline static const JustificationKey JUSTIFICATION{getStyleClassId(), "JUSTIFICATION", true};
};

struct PresetSearchControlKeys : StyleKeyOwner<PresetSearchControlKeys>
{
    static constexpr const char* styleClassName = "PresetSearchControl";

    inline static const ColourKey FRAME{getStyleClassId(), "FRAME", true};
    inline static const FloatKey FRAME_THICKNESS{getStyleClassId(), "FRAME_THICKNESS", true};
};

struct PresetTableViewKeys : StyleKeyOwner<PresetTableViewKeys>
{
    static constexpr const char* styleClassName = "PresetTableView";

    inline static const ColourKey THUMB{getStyleClassId(), "THUMB", true};
};
} // namespace wr
