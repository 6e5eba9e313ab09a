#include "plugin/context/QuickPresetService.h"

#include "library/LibraryConstants.h"
#include "library/PresetManager.h"
#include "library/QuickPresetDescriptor.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/registry/WarpelRegistry.h"
#include "resources/embedded/BinaryObject.h"
#include "state/document/PluginState.h"
#include "state/persist/LoadReport.h"
#include "state/schema/split/BandSplitEnums.h"

#include <type_traits>

namespace wr
{
// A root update keeps its function in place only when it is this small and trivially copyable; a larger one
// would be allocated where the update is copied and freed on the audio thread.
static_assert (std::is_trivially_copyable_v<QuickPresetTransfer>);
static_assert (sizeof (QuickPresetTransfer) <= 2 * sizeof (void*));

namespace
{
    /** A quick preset's bank: the program-file header, then the state chunk. */
    constexpr int bankHeaderBytes = 160;

    /** Where a detached user wave aims: nowhere. */
    const SectionBandId detachedTarget = SectionBandId::detached();

    std::shared_ptr<ServiceProvider> servicesFor (std::int32_t moduleId, bool selectSection,
                                                  bool removeFromRack)
    {
        auto services = std::make_shared<ServiceProvider>();
        services->addService (QuickPresetService::typeName,
                              std::make_unique<QuickPresetService> (moduleId, selectSection, removeFromRack));
        return services;
    }
} // namespace

bool QuickPresetService::isTransferable (std::int32_t moduleId) noexcept
{
    if (!WarpelSlotOrder::isModuleId (moduleId))
        return false;
    const auto id = static_cast<WarpelId> (moduleId);
    return WarpelSlotOrder::isEnabledInBuild (id) && getWarpelConfig (id).enabled;
}

QuickPresetService::RevisionBlockFunction
QuickPresetService::getRevisionBlockFunction (const PluginState& loaded) const
{
    StateModelIndexRange range;
    if (isTransferable (m_moduleId))
        if (const auto* module = loaded.getModuleState (static_cast<WarpelId> (m_moduleId)))
            range = module->getIndexRange();
    return [first = range.first, end = range.end] (int currentRevision, int changeRevision, int node)
    { return changeRevision + 1 != currentRevision || (node >= first && node < end); };
}

QuickPresetTransfer QuickPresetTransfer::of (const QuickPresetService& service)
{
    QuickPresetTransfer transfer;
    transfer.m_moduleId = service.m_moduleId;
    transfer.m_selectSection = service.m_selectSection;
    transfer.m_removeFromRack = service.m_removeFromRack;
    if (service.m_selectSection && !service.m_removeFromRack &&
        QuickPresetService::isTransferable (service.m_moduleId))
    {
        // A configuration whose default index lies outside its sections names no section to select.
        const auto& config = getWarpelConfig (static_cast<WarpelId> (service.m_moduleId));
        const auto index = config.mainSectionIndex;
        if (index >= 0 && static_cast<size_t> (index) < config.sections.size())
        {
            const auto& section = config.sections[static_cast<size_t> (index)];
            transfer.m_sectionModule = static_cast<std::int32_t> (section.warpelId);
            transfer.m_sectionIndex = section.sectionIndex;
        }
    }
    return transfer;
}

void QuickPresetTransfer::operator() (StateUpdateContext context, StateModel& source,
                                      StateModel& destinationRoot) const
{
    auto* loaded = dynamic_cast<PluginState*> (&source);
    auto* running = dynamic_cast<PluginState*> (&destinationRoot);
    // The module was checked where the transfer was made; here, on the audio thread too, only its range.
    if (loaded == nullptr || running == nullptr || !WarpelSlotOrder::isModuleId (m_moduleId))
        return;
    const auto id = static_cast<WarpelId> (m_moduleId);
    auto* from = loaded->getModuleState (id);
    auto* to = running->getModuleState (id);
    if (from == nullptr || to == nullptr)
        return;

    running->metaData.pluginStateDirty.getDirectModifier()->setValue (true, context);
    // The rack as it was: a module that joins it comes after the modules shown, one already shown keeps its
    // place (a removed one too, hidden).
    const auto before = running->getRackOrder();
    to->getDirectModifier()->assign (*from, context);
    WarpelSlotOrder::writeAfterQuickPreset (running->moduleSlots, before, id, context);

    if (m_selectSection && !m_removeFromRack && m_sectionIndex >= 0)
        running->selectedSection.getDirectModifier()->setValue (
            SectionId{static_cast<WarpelId> (m_sectionModule), m_sectionIndex}, context);

    if (m_removeFromRack)
        for (int i = 0; i < running->userWaves.size(); ++i)
        {
            auto* wave = running->userWaves.getElement (i);
            if (wave == nullptr)
                continue;
            const auto& target = wave->targetWave.m_value;
            if (target.warpelId == id && target.localSectionIndex >= 0)
                wave->targetWave.getDirectModifier()->setValue (detachedTarget, StateUpdateContext (0));
        }
}

bool loadQuickPreset (const QuickPresetDescriptor& preset, bool selectSection)
{
    auto* transmitter = preset.m_transmitter;
    if (transmitter == nullptr || !QuickPresetService::isTransferable (preset.m_moduleId))
        return false;

    if (preset.m_bank == nullptr || preset.m_bank->data == nullptr || preset.m_bank->size < bankHeaderBytes)
    {
        // Too short to hold a chunk: refused and reported as a load the loaders refuse.
        auto& context = transmitter->getContext();
        WarpelRackStateTransmitter::Result result;
        result.m_errors.add (context.getText (LoadReport::errorPresetFailedToLoadBinaryData));
        result.m_message = context.getText (LoadReport::statusKeyOf (LoadRefusal::damaged));
        transmitter->reportResult (result);
        return false;
    }

    WarpelRackStateTransmitter::Request request;
    request.m_data = preset.m_bank->data + bankHeaderBytes;
    request.m_size = static_cast<std::int32_t> (preset.m_bank->size - bankHeaderBytes);
    request.m_requester = LoadingRequester::Default;
    request.m_services = servicesFor (preset.m_moduleId, selectSection, false);
    return transmitter->loadState (request);
}

bool removeWarpel (ProductBaseContext& context, WarpelId id)
{
    const auto moduleId = static_cast<std::int32_t> (id);
    if (!QuickPresetService::isTransferable (moduleId))
        return false;

    // Empty data loads the default document: the module's defaults.
    auto& transmitter = context.getStateTransmitter();
    WarpelRackStateTransmitter::Request request;
    request.m_requester = LoadingRequester::Default;
    request.m_services = servicesFor (moduleId, false, true);
    if (!transmitter.loadState (request))
        return false;

    // The bound side took the transfer as it was posted, so the check sees the module gone.
    const auto* binding = transmitter.getBinding();
    if (binding == nullptr || binding->m_document == nullptr)
        return true;
    auto& document = *binding->m_document;
    for (auto other : getDefaultWarpelOrder())
        if (document.isModuleVisible (other))
            return true;

    auto& name = document.metaData.programName;
    name.getSimpleModifier()->setValue (juce::String (PluginStateMetaData::kDefaultProgramName),
                                        name.getDefaultContext());
    document.metaData.pluginStateDirty.getSimpleModifier()->setValue (false, StateUpdateContext (0x20003));
    context.getPresetManager().setCurrentPreset (LibraryConstants::initialPresetKey, {PackFilter::ALL, {}});
    return true;
}
} // namespace wr
