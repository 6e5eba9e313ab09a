/*
 * Supplies one constant table with the describe function of each of the fourteen modules, so that
 * a module's description can be built on demand through its address.
 */
#include "modules/ModuleTable.h"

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
// The order is the same as in the config getter array and in the warpel table; a module added or
// moved here must take the same place there. The reference stays valid for the whole run, as the
// table has static storage.
const ModuleTable& getModuleTable()
{
    // Function addresses only: constant-initialised, so a program may install it during static
    // initialisation.
    static constexpr ModuleTable modules{
        &describeTimeModule,         &describeCrushModule,  &describeFilterModule,   &describePanModule,
        &describeReverbModule,       &describeVolumeModule, &describeDelayModule,    &describeWidthModule,
        &describeNoiseModule,        &describeDriveModule,  &describeDynamicsModule, &describeLiquidModule,
        &describeOscilloscopeModule, &describeShiftModule};
    return modules;
}
} // namespace wr
