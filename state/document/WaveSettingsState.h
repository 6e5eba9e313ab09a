#pragma once

#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/EnumState.h"
#include "state/model/IntState.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/modules/WarpelTables.h"

#include <cstdint>

namespace wr
{
/** How the wave editor and the module wave panels edit and show waves (the document member "waveSettings",
    which is never stored: every instance starts from the values below).

    "editMode" 0 is point editing, n >= 1 drawing with the n-th pen. "isSnapped" starts from the user
    preference "SnapToGridByDefault" (on exactly when it reads "Yes"). */
class WaveSettingsState : public DescribedComplexStateModel<WaveSettingsState>
{
public:
    /** Reads the preference store once. */
    WaveSettingsState();
    ~WaveSettingsState() override;

    /** The "WaveSettingsState" description: "editMode", "isSnapped", "showTripletGrid", "showNoteGrid",
        "oscilloscopeViewMode". */
    static const TypeDescriptor& getStaticTypeDescriptor();

    /** The wave popup's "Snap on by default": stores the new setting as the preference ("Yes" or "No") and
        switches this state's snapping to it at once. */
    void applySnapOnByDefault (bool snapOnByDefault);

    /** Whether the preference asks new wave editors to snap. */
    static bool isSnapOnByDefault();

    /** The mode a module's panel draws with: Auto picks per module (Pan stereo, Time and Volume combined,
        every other module magnitude); any other mode is used as it is. */
    static OscilloscopeViewMode getEffectiveViewMode (OscilloscopeViewMode mode, WarpelId warpelId);

    IntState<2147483647> editMode{0};
    BoolState isSnapped{false};
    BoolState showTripletGrid{false};
    BoolState showNoteGrid{false};
    EnumState<OscilloscopeViewMode> oscilloscopeViewMode{OscilloscopeViewMode::Auto};
};
} // namespace wr
