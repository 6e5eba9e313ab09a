#include "state/document/PluginState.h"

#include "state/document/PluginStateVersions.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/types/VersionedTypeDescriptor.h"

#include <cstdint>
#include <cstring>

namespace wr
{
namespace
{
    /** The root's class description. Its one addition: after a document has been read, the rack order read
        from it is turned into the complete permutation of module ids that the program itself writes, so no
        module id that a document names (repeated, missing, or no module at all) reaches the per-module
        tables. */
    class PluginStateDescriptor final : public ComplexStateModelDescriptor<PluginState>
    {
    public:
        using ComplexStateModelDescriptor<PluginState>::ComplexStateModelDescriptor;

        void finishDecoding (void* value) const override
        {
            auto& state = *fromDescribedPointer<PluginState> (value);
            WarpelSlotOrder::repairDecoded (state.moduleSlots,
                                            [&state] (WarpelId id) { return state.isModuleVisible (id); });
        }
    };

    const VersionedTypeDescriptor& buildDocumentDescriptor()
    {
        using S = PluginState;
        ClassDescriptorBuilder<S, PluginStateDescriptor> classBuilder (S::kTypeName);
        const auto* transient = &TransientFlag::instance();
        classBuilder.member (S::kMetaDataKey, &S::metaData)
            .member ("time", &S::time)
            .member ("crush", &S::crush)
            .member ("filter", &S::filter)
            .member ("pan", &S::pan)
            .member ("reverb", &S::reverb)
            .member ("volume", &S::volume)
            .member ("delay", &S::delay)
            .member ("width", &S::width)
            .member ("noise", &S::noise)
            .member ("drive", &S::drive)
            .member ("dynamics", &S::dynamics)
            .member ("liquid", &S::liquid)
            .member ("oscilloscope", &S::oscilloscope)
            .member ("shift", &S::shift)
            .member ("moduleSlots", &S::moduleSlots)
            .member ("userWaves", &S::userWaves)
            .member ("waveSettings", &S::waveSettings, {transient})
            .member ("showFilteredSidechain", &S::showFilteredSidechain, {transient})
            .member ("midi", &S::midi)
            .member ("midiTriggeringActive", &S::midiTriggeringActive, {transient})
            .member ("fireWavesViaMidi", &S::fireWavesViaMidi)
            .member ("triggerSmoothing", &S::triggerSmoothing)
            .member ("triggerIndicator", &S::triggerIndicator, {transient})
            .member ("audioTriggering", &S::audioTriggering)
            .member ("mainVolume", &S::mainVolume, {transient})
            .member ("masterMix", &S::masterMix)
            .member ("selectedSection", &S::selectedSection, {&NoDirtyFlag::instance()})
            .member ("inputMonitoring", &S::inputMonitoring, {transient})
            .member ("useConstantBaseLatency", &S::useConstantBaseLatency)
            .member ("bypassed", &S::bypassed)
            .member ("autoSuspendLevel", &S::autoSuspendLevel, {transient});

        VersionedTypeDescriptorBuilder builder (classBuilder.build(),
                                                PluginStateVersions::getCurrentVersionName());
        PluginStateVersions::registerVersions (builder);
        return *builder.build();
    }

    /** The single-precision value nearest to sqrt(2) / 16. */
    float defaultTriggerThreshold()
    {
        const std::uint32_t bits = 0x3DB504F3u;
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    template <class Node, class Value> void setThroughModifier (Node& node, const Value& value)
    {
        node.getSimpleModifier()->setValue (value, node.getDefaultContext());
    }

    template <class Node, class Value> void setWithDefault (Node& node, const Value& value)
    {
        setThroughModifier (node, value);
        node.m_default = value;
    }
} // namespace

PluginState::PluginState()
{
    adjustDefaults();
}

PluginState::~PluginState() = default;

void PluginState::adjustDefaults()
{
    // The Noise module shows its volume followers expanded; only the value changes, the stored default
    // stays collapsed.
    for (int band = 0; band < noise.bands.size(); ++band)
        if (auto* bandState = noise.getTypedBand (band))
            setThroughModifier (bandState->volume.envelopeFollower.expanded, true);

    // A new document's audio trigger is set up for drums, with defaults to match so that a reset returns
    // here.
    setWithDefault (audioTriggering.active, false);
    setWithDefault (audioTriggering.hpCutoff, 0.2f);
    setWithDefault (audioTriggering.lpCutoff, 1.0f);
    setWithDefault (audioTriggering.threshold, defaultTriggerThreshold());
    setWithDefault (audioTriggering.detail, 0.5f);
    setWithDefault (audioTriggering.algorithm, AudioTriggerProcessorAlgorithm::Drums);
}

const TypeDescriptor& PluginState::getStaticTypeDescriptor()
{
    static const std::unique_ptr<const VersionedTypeDescriptor> descriptor (&buildDocumentDescriptor());
    return *descriptor;
}

const ComplexStateModelDescriptor<PluginState>& PluginState::getClassDescriptor()
{
    const auto& versioned = static_cast<const VersionedTypeDescriptor&> (getStaticTypeDescriptor());
    return *static_cast<const ComplexStateModelDescriptor<PluginState>*> (versioned.getWrappedType());
}

UserWaveStateModel* PluginState::getUserWave (int index)
{
    if ((unsigned)index >= (unsigned)userWaves.size())
        return nullptr;
    return userWaves.getElement (index);
}

WarpelStateBase* PluginState::getModuleState (WarpelId id) const noexcept
{
    const auto index = static_cast<std::int32_t> (id);
    if ((std::uint32_t)index >= (std::uint32_t)m_moduleStates.size())
        return nullptr;
    return m_moduleStates[(size_t)index];
}

bool PluginState::isModuleVisible (WarpelId id) const noexcept
{
    const auto* state = getModuleState (id);
    return state != nullptr && state->VISIBLE.m_value;
}

bool PluginState::isAnyModuleVisible() const noexcept
{
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
        if (isModuleVisible (id))
            return true;
    return false;
}

WarpelOrder PluginState::getRackOrder() const
{
    return WarpelSlotOrder::readRackOrder (moduleSlots,
                                           [this] (WarpelId id) { return isModuleVisible (id); });
}

void PluginState::forgetUserWaveSelections (int slot)
{
    const SelectedWaveId userWave{SelectedWaveId::kUserWaveGroup, slot};
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        const auto* moduleState = getModuleState (id);
        if (moduleState == nullptr)
            continue;
        for (int band = 0; band < Defs::kNumBands; ++band)
        {
            const auto* bandState = moduleState->getBand (band);
            if (bandState == nullptr)
                continue;
            for (auto* section : bandState->m_sections)
            {
                auto& selection = section->lfo.selectedWaveButton;
                if (selection.m_value == userWave)
                    selection.getSimpleModifier()->setValue (SelectedWaveId(), selection.getDefaultContext());
            }
        }
    }
}

void PluginState::detachUserWavesTargeting (WarpelId id, StateUpdateContext context)
{
    const auto detached = SectionBandId::detached();
    for (int i = 0; i < userWaves.size(); ++i)
    {
        auto* slot = userWaves.getElement (i);
        if (slot == nullptr)
            continue;
        const auto& target = slot->targetWave.m_value;
        if (target.localSectionIndex >= 0 && target.warpelId == id)
            slot->targetWave.getDirectModifier()->setValue (detached, context);
    }
}
} // namespace wr
