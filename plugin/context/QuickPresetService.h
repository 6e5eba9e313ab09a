#pragma once

#include "runtime/service/ServiceProvider.h"
#include "state/model/StateUpdateContext.h"
#include "state/schema/base/WarpelId.h"

#include <cstdint>
#include <functional>

namespace wr
{
class PluginState;
class ProductBaseContext;
class QuickPresetDescriptor;
class StateModel;

/** Registered in a load's service provider by a quick-preset load: the load then applies to one module only.
    Found by its type name. */
class QuickPresetService : public Service
{
public:
    static constexpr const char* typeName = "QuickPresetService";
    /** No module: the load is not restricted. */
    static constexpr std::int32_t noModule = 14;

    /** `selectSection`: afterwards the module's default section is selected (not when removing);
        `removeFromRack`: the module is hidden, switched off and loses the user waves aimed at it. */
    explicit QuickPresetService (std::int32_t moduleId = noModule, bool selectSection = false,
                                 bool removeFromRack = false)
        : m_moduleId (moduleId), m_selectSection (selectSection), m_removeFromRack (removeFromRack)
    {
    }

    /** Whether a module id names a module of this build's rack: a partial load for any other id applies
        nothing (it would name no subtree, or one no rack shows). */
    static bool isTransferable (std::int32_t moduleId) noexcept;

    using RevisionBlockFunction = std::function<bool (int currentRevision, int changeRevision, int node)>;

    /** What the receiving side asks of a value change made against another revision: after this load, a
        change made just before it still applies unless it lies in the module's subtree (which the load
        replaced); anything older is dropped. The numbers are those of `loaded`, which match both sides'. */
    RevisionBlockFunction getRevisionBlockFunction (const PluginState& loaded) const;

    std::int32_t m_moduleId = noModule;
    bool m_selectSection = false;
    bool m_removeFromRack = false;
};

/** Takes one module's state from a loaded document into a running one, as the update function of a root
    update. It runs on both sides, the audio side's in its block: it neither allocates nor locks, and it is
    small and trivially copyable, so the update holds it without allocating either. */
struct QuickPresetTransfer
{
    /** The transfer of a service; the default section is looked up here, once, on the loading thread. */
    static QuickPresetTransfer of (const QuickPresetService& service);

    void operator() (StateUpdateContext context, StateModel& source, StateModel& destinationRoot) const;

    std::int32_t m_moduleId = QuickPresetService::noModule;
    bool m_selectSection = false;
    bool m_removeFromRack = false;
    /** The section to select; a negative index selects none. */
    std::int32_t m_sectionModule = 0;
    std::int32_t m_sectionIndex = -1;
};

/** Loads a quick preset into its module (its bank less the 160-byte bank header) through the descriptor's
    transmitter. `selectSection`: the module's default section is selected afterwards. False, with the
    failure reported as every load's, when nothing was loaded: no transmitter, a module outside the rack, a
    bank shorter than its header, data no loader reads. */
bool loadQuickPreset (const QuickPresetDescriptor& preset, bool selectSection);

/** Takes a module out of the rack: its state goes back to the defaults, hidden and switched off, and user
    waves aimed at it aim nowhere. When no module is left, the program is the initial preset again: "Init",
    unchanged, current in the library. False when the id names no module of the rack. */
bool removeWarpel (ProductBaseContext& context, WarpelId id);
} // namespace wr
