#include "modules/WarpelTable.h"

#include "modules/crush/CrushWarpelConfig.h"
#include "modules/delay/DelayWarpelConfig.h"
#include "modules/drive/DriveWarpelConfig.h"
#include "modules/dynamics/DynamicsWarpelConfig.h"
#include "modules/filter/FilterWarpelConfig.h"
#include "modules/liquid/LiquidWarpelConfig.h"
#include "modules/noise/NoiseWarpelConfig.h"
#include "modules/oscilloscope/OscilloscopeWarpelConfig.h"
#include "modules/pan/PanWarpelConfig.h"
#include "modules/reverb/ReverbWarpelConfig.h"
#include "modules/shift/ShiftWarpelConfig.h"
#include "modules/time/TimeWarpelConfig.h"
#include "modules/volume/VolumeWarpelConfig.h"
#include "modules/width/WidthWarpelConfig.h"

namespace wr
{
const WarpelTable& getWarpelTable()
{
    // Constants only: constant-initialised, so a program may install it during static initialisation.
    static constexpr HostParameterBlock hostBlocks[] = {
        {WarpelId::Time},     {WarpelId::Drive},        {WarpelId::Noise, true, 0, 1},
        {WarpelId::Filter},   {WarpelId::Liquid},       {WarpelId::Crush},
        {WarpelId::Volume},   {WarpelId::Pan},          {WarpelId::Width},
        {WarpelId::Dynamics}, {WarpelId::Oscilloscope}, {WarpelId::Noise, false, 1, 2},
        {WarpelId::Reverb}};
    static constexpr WarpelTable modules{
        {&describeTimeModule, &describeCrushModule, &describeFilterModule, &describePanModule,
         &describeReverbModule, &describeVolumeModule, &describeDelayModule, &describeWidthModule,
         &describeNoiseModule, &describeDriveModule, &describeDynamicsModule, &describeLiquidModule,
         &describeOscilloscopeModule, &describeShiftModule},
        // The Noise module's second section came after its module block was laid out and keeps its
        // indices just ahead of the Reverb block. Delay and Shift are switched off and have no parameters.
        hostBlocks,
        std::size (hostBlocks)};
    return modules;
}
} // namespace wr
