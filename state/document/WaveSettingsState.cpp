/*
 * Holds the settings for editing and showing waves and ties snapping to a stored user preference.
 * The constructor reads that preference into isSnapped, and applySnapOnByDefault writes the
 * preference and this instance together. Other instances that already exist keep their own
 * snapping, since only the constructor reads the preference into the state.
 */
#include "state/document/WaveSettingsState.h"

#include "resources/constants/PreferenceKeys.h"
#include "state/schema/base/SchemaDescriptors.h"

namespace wr
{
WaveSettingsState::WaveSettingsState()
{
    // Replaces the false that the member starts with, so a new instance follows the preference.
    isSnapped.setValue (isSnapOnByDefault() ? 1 : 0);
}

WaveSettingsState::~WaveSettingsState() = default;

const TypeDescriptor& WaveSettingsState::getStaticTypeDescriptor()
{
    using D = ComplexStateModelDescriptor<WaveSettingsState>;
    using S = WaveSettingsState;
    // Built on the first call and shared by every later one.
    static const auto descriptor =
        buildDescriptor<S, D> ("WaveSettingsState",
                               [] (auto& builder)
                               {
                                   builder.member ("editMode", &S::editMode)
                                       .member ("isSnapped", &S::isSnapped)
                                       .member ("showTripletGrid", &S::showTripletGrid)
                                       .member ("showNoteGrid", &S::showNoteGrid)
                                       .member ("oscilloscopeViewMode", &S::oscilloscopeViewMode);
                               });
    return *descriptor;
}

bool WaveSettingsState::isSnapOnByDefault()
{
    return PreferenceKeys::snapToGridByDefault.getValue() == "Yes";
}

void WaveSettingsState::applySnapOnByDefault (bool snapOnByDefault)
{
    PreferenceKeys::snapToGridByDefault.setValue (snapOnByDefault ? "Yes" : "No");
    isSnapped.setValue (snapOnByDefault ? 1 : 0);
}

OscilloscopeViewMode WaveSettingsState::getEffectiveViewMode (OscilloscopeViewMode mode, WarpelId warpelId)
{
    if (mode != OscilloscopeViewMode::Auto)
        return mode;
    // As unsigned, a negative id becomes a huge number, so one comparison guards both ends of the
    // table; ids outside it fall back to Magnitude.
    const auto index = static_cast<unsigned> (warpelId);
    return index < WarpelTables::autoTraceViews.size() ? WarpelTables::autoTraceViews[index]
                                                       : OscilloscopeViewMode::Magnitude;
}
} // namespace wr
