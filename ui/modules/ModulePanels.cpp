/*
 * Maps a module id to the function that builds its panel, through one constant table indexed by
 * the id's number. createModulePanel and hasModulePanel both ask factoryOf, so they agree on which
 * ids have a panel. An id past the last entry given gets null, while an entry in the wrong place
 * still compiles and makes another module's panel.
 */
#include "ui/modules/ModulePanels.h"

#include "ui/modules/drive/DriveWarpelUi.h"
#include "ui/modules/dynamics/DynamicsWarpelUi.h"
#include "ui/modules/oscilloscope/OscilloscopeWarpelUi.h"
#include "ui/modules/crush/CrushWarpelUi.h"
#include "ui/modules/delay/DelayWarpelUi.h"
#include "ui/modules/filter/FilterWarpelUi.h"
#include "ui/modules/pan/PanWarpelUi.h"
#include "ui/modules/volume/VolumeWarpelUi.h"
#include "ui/modules/width/WidthWarpelUi.h"
#include "ui/modules/liquid/LiquidWarpelUi.h"
#include "ui/modules/noise/NoiseWarpelUi.h"
#include "ui/modules/reverb/ReverbWarpelUi.h"
#include "ui/modules/shift/ShiftWarpelUi.h"
#include "ui/modules/time/TimeWarpelUi.h"
#include "ui/panels/WarpelUi.h"

#include <array>

namespace wr
{
namespace
{
    using PanelFactory = std::unique_ptr<WarpelUi> (*) (const WarpelUiContext&);

    // Gives the panel classes one common signature, so that their makers fit in a table of plain
    // function pointers; the pointer to the panel converts to one to WarpelUi on return.
    template <class Panel> std::unique_ptr<WarpelUi> makePanel (const WarpelUiContext& context)
    {
        return std::make_unique<Panel> (context);
    }

    /** Each module's panel maker, in id order; null while a module has no panel. */
    constexpr std::array<PanelFactory, kNumWarpelIds> panelFactories{
        &makePanel<TimeWarpelUi>,         // Time
        &makePanel<CrushWarpelUi>,        // Crush
        &makePanel<FilterWarpelUi>,       // Filter
        &makePanel<PanWarpelUi>,          // Pan
        &makePanel<ReverbWarpelUi>,       // Reverb
        &makePanel<VolumeWarpelUi>,       // Volume
        &makePanel<DelayWarpelUi>,        // Delay
        &makePanel<WidthWarpelUi>,        // Width
        &makePanel<NoiseWarpelUi>,        // Noise
        &makePanel<DriveWarpelUi>,        // Drive
        &makePanel<DynamicsWarpelUi>,     // Dynamics
        &makePanel<LiquidWarpelUi>,       // Liquid
        &makePanel<OscilloscopeWarpelUi>, // Oscilloscope
        &makePanel<ShiftWarpelUi>,        // Shift
    };

    PanelFactory factoryOf (WarpelId id)
    {
        // A negative id would become a huge unsigned index, so the one upper bound check catches
        // values off either end. Index 13 gives the Shift maker, and an index equal to the table's
        // size gives null.
        const auto index = static_cast<size_t> (id);
        return index < panelFactories.size() ? panelFactories[index] : nullptr;
    }
} // namespace

std::unique_ptr<WarpelUi> createModulePanel (WarpelId id, const WarpelUiContext& context)
{
    const auto factory = factoryOf (id);
    return factory != nullptr ? factory (context) : nullptr;
}

bool hasModulePanel (WarpelId id)
{
    return factoryOf (id) != nullptr;
}
} // namespace wr
