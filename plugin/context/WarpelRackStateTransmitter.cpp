/*
 * Adapts a loaded plug-in document to this product and decides how much of it is applied.
 * Preparation edits the loaded document itself, before anything is handed on. Applying and keeping
 * unread elements then both branch on whether the load's services hold a quick preset: without one
 * the base class handles the whole document, with one only that module's part is taken, through
 * the transfer target.
 */
#include "plugin/context/WarpelRackStateTransmitter.h"

#include "plugin/context/QuickPresetService.h"
#include "state/persist/PluginStateSideUpdateTarget.h"

namespace wr
{
namespace
{
    const QuickPresetService* quickPresetOf (const PluginStateTransmitter::Result& result)
    {
        return result.m_services != nullptr
                   ? result.m_services->find<QuickPresetService> (QuickPresetService::typeName)
                   : nullptr;
    }

    /** The id of the document's member that holds the module's state: the first name of every path inside
        it. */
    juce::String memberNameOf (PluginState& document, WarpelId id)
    {
        // The member is found by address: the provider whose member of this very document is the
        // module's state object gives the name.
        const auto* module = document.getModuleState (id);
        for (const auto* provider : PluginState::getClassDescriptor().getMemberProviders())
            if (provider->getMember (document) == module)
                return provider->getVariable().m_name;
        return {};
    }
} // namespace

void WarpelRackStateTransmitter::prepareLoadedState (Result& result)
{
    PluginStateTransmitter::prepareLoadedState (result);
    if (result.m_state == nullptr)
        return;
    auto& loaded = *result.m_state;

    // A module taken out of the rack arrives hidden and switched off.
    if (const auto* quickPreset = quickPresetOf (result);
        quickPreset != nullptr && quickPreset->m_removeFromRack &&
        QuickPresetService::isTransferable (quickPreset->m_moduleId))
        if (auto* module = loaded.getModuleState (static_cast<WarpelId> (quickPreset->m_moduleId)))
        {
            // This runs ahead of the binding checks below, so a removed module is hidden and
            // switched off even when no document is bound.
            module->on.getDirectModifier()->setValue (false, module->on.getDefaultContext());
            module->VISIBLE.getDirectModifier()->setValue (false, module->VISIBLE.getDefaultContext());
        }

    auto* binding = getBinding();
    if (binding == nullptr || binding->m_document == nullptr)
        return;
    // Loads from any other requester keep the MIDI input and latency values they carry.
    if (loaded.metaData.requester.m_value != LoadingRequester::PresetManager)
        return;

    const auto& current = *binding->m_document;
    const StateUpdateContext direct (0);
    loaded.midi.inDevice.getDirectModifier()->assign (current.midi.inDevice, direct);
    loaded.midi.inChannel.getDirectModifier()->assign (current.midi.inChannel, direct);
    loaded.useConstantBaseLatency.getDirectModifier()->assign (current.useConstantBaseLatency, direct);
}

// Both partial paths ask this, so the kept unread elements are replaced under the same conditions
// as the module's state is posted.
bool WarpelRackStateTransmitter::appliesPart (const Result& result,
                                              const QuickPresetService& quickPreset) const
{
    // A partial load for no module of the rack applies nothing rather than the whole document.
    return m_transferTarget != nullptr && result.m_state != nullptr &&
           QuickPresetService::isTransferable (quickPreset.m_moduleId);
}

void WarpelRackStateTransmitter::applyLoadedState (Result& result)
{
    const auto* quickPreset = quickPresetOf (result);
    if (quickPreset == nullptr)
    {
        PluginStateTransmitter::applyLoadedState (result);
        return;
    }
    if (!appliesPart (result, *quickPreset))
        return;
    // The revision block is made from the loaded document and posted together with it.
    auto block = quickPreset->getRevisionBlockFunction (*result.m_state);
    m_transferTarget->postTransfer (result.m_state, QuickPresetTransfer::of (*quickPreset),
                                    std::move (block));
}
} // namespace wr

namespace wr
{
void WarpelRackStateTransmitter::keepUnreadElements (Result& result)
{
    const auto* quickPreset = quickPresetOf (result);
    if (quickPreset == nullptr)
    {
        PluginStateTransmitter::keepUnreadElements (result);
        return;
    }
    if (!appliesPart (result, *quickPreset))
        return;
    const auto path = memberNameOf (*result.m_state, static_cast<WarpelId> (quickPreset->m_moduleId));
    // Without a member name there is no subtree to replace, so the unread elements kept so far
    // stay untouched.
    if (path.isEmpty())
        return;
    const auto current = getUnreadElements();
    replaceUnreadElements (UnreadElements::withSubtree (current.get(), result.m_unread.get(), path));
}
} // namespace wr
