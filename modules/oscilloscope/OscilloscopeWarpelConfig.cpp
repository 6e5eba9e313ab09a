#include "modules/oscilloscope/OscilloscopeWarpelConfig.h"

#include "modules/oscilloscope/OscilloscopeWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
using namespace WarpelConfigBuilding;

WarpelDescription describeOscilloscopeModule()
{
    auto scope = makeSection ({}, ValueFormatters::formatGainDb, {}, {}, 1.0f);
    // The module's own wording of the LFO controls.
    auto& texts = Texts::get();
    scope.tips = {&texts.lfoLengthOscilloscope,
                  &texts.lfoSpeedFrequencyOscilloscope,
                  &texts.lfoSpeedPeriodOscilloscope,
                  &texts.lfoPitchOffsetOscilloscope,
                  &texts.emptyText,
                  &texts.emptyText};

    // An analysis module: no host parameters, not even alignment placeholders.
    auto module = WarpelDescription::tool (
        WarpelId::Oscilloscope, "Oscilloscope", "Scope", &Texts::warpelRackWarpelScreenTeaserOscilloscope,
        scope, processor<OscilloscopeWarpelProcessor>(), WarpelParameterFlags::none);
    // It does not shape the sound, so presets are not told apart by it.
    module.listedInPresetFilter = false;
    // Its buttons say what a trigger starts here: a capture, not a modulation.
    module.onOffButtonTip = &Texts::warpelRackWarpelButtonOnOffOscilloscope;
    module.removeButtonTip = &Texts::warpelRackWarpelButtonRemoveOscilloscope;
    module.triggerButtonTips = {&Texts::lfoSyncButtonOscilloscope, &Texts::lfoMidiButtonOscilloscope,
                                &Texts::lfoAudioButtonOscilloscope};
    module.loopButtonTip = &Texts::lfoLoopButtonWarpelRackOscilloscope;
    return module;
}
} // namespace wr
