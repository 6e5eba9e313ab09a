#include "plugin/registry/WarpelRegistry.h"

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

using namespace wr;

// Function addresses only: constant-initialised, so the registry may read it during static initialisation.
extern "C" const std::array<wr::WarpelConfigGetter, wr::kNumWarpelIds> wrWarpelConfigGetters{
    &wr::getTimeWarpelConfig,         &wr::getCrushWarpelConfig,    &wr::getFilterWarpelConfig,
    &wr::getPanWarpelConfig,          &wr::getReverbWarpelConfig,   &wr::getVolumeWarpelConfig,
    &wr::getDelayWarpelConfig,        &wr::getWidthWarpelConfig,    &wr::getNoiseWarpelConfig,
    &wr::getDriveWarpelConfig,        &wr::getDynamicsWarpelConfig, &wr::getLiquidWarpelConfig,
    &wr::getOscilloscopeWarpelConfig, &wr::getShiftWarpelConfig};
