/*
 * Builds the default document, describes it for reading and writing, and brings what was read into
 * a usable shape. On construction the module members enter themselves in m_moduleStates, and
 * adjustDefaults then changes selected values. After a read, finishReading words a warning about
 * the module order, has finishDecoding rebuild that order, and last checks the selected section,
 * which depends on the rebuilt rack. Visibility, rack order and both user wave clean-ups find
 * their modules through getModuleState.
 */
#include "state/document/PluginState.h"

#include "state/codec/DecodeRepairs.h"
#include "state/document/PluginStateVersions.h"
#include "state/model/StoredRange.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/types/VersionedTypeDescriptor.h"

#include <array>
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

        // Works on the slots in place. The callback reads each module's "VISIBLE", so the module
        // members must already hold their decoded values when this runs.
        void finishDecoding (void* value) const override
        {
            auto& state = *fromDescribedPointer<PluginState> (value);
            WarpelSlotOrder::repairDecoded (state.moduleSlots,
                                            [&state] (WarpelId id) { return state.isModuleVisible (id); });
        }

        /** The same, and what it rebuilt is named in the load's warnings; a selected section that names no
            section is reset to the first section of the rack's first module. */
        void finishReading (void* value, ServiceProvider* services) const override
        {
            auto& state = *fromDescribedPointer<PluginState> (value);
            // The description of the slots has to come before finishDecoding, which replaces the
            // very entries it talks about. Without a repairs collector among the services, the
            // order is still rebuilt, just without a warning.
            if (auto* repairs = DecodeRepairs::of (services))
                if (const auto line = describeRebuiltOrder (state.moduleSlots, *repairs); line.isNotEmpty())
                    repairs->addLine (line);
            // The read count has served its purpose once the warning is worded;
            // describeRebuiltOrder would otherwise be the one place relying on it.
            state.moduleSlots.forgetReadCount();
            finishDecoding (value);
            // Comes last because it may pick the first module of the rack, which is read from the
            // slots finishDecoding has just put in order.
            resetUnknownSection (state, services);
        }

    private:
        /** Why the slots are no order of every module once; empty when they are one, or hold the fourteen
            zeros of a new document. */
        static juce::String describeRebuiltOrder (const WarpelSlots& slots, const DecodeRepairs& repairs)
        {
            // The entries the document stored: the slots past them were filled in by the reading.
            const int read = slots.getReadCount();
            // A negative count, or one not below the slot count, means that all slots are
            // examined. With 14 slots, a count of 5 limits the check to the first 5, while -1
            // gives 14.
            const int stored = read >= 0 && read < slots.size() ? read : slots.size();
            std::array<int, kNumWarpelIds> counts{};
            juce::StringArray entries, noModules;
            bool allZero = true;
            for (int i = 0; i < stored; ++i)
            {
                // A slot without an element counts as id 0, the same as a stored zero.
                const auto* element = slots.getElement (i);
                const int id = element != nullptr ? static_cast<int> (element->m_value) : 0;
                allZero = allZero && id == 0;
                const bool named = WarpelSlotOrder::isModuleId (id);
                // What the document stored, not the number it was read as (one beyond the int range
                // reads as the range's end).
                const auto number =
                    named ? juce::String()
                          : repairs.nameStored ("moduleSlots/" + juce::String (i), StoredRange::intText (id));
                // Keeps every examined entry in document order for the "held ..." text, whereas
                // noModules collects each unknown number once.
                entries.add (named ? juce::String (productNameOf (id)) : number);
                if (named)
                    ++counts[static_cast<size_t> (id)];
                else if (!noModules.contains (number))
                    noModules.add (number);
            }
            juce::StringArray repeated;
            // Walks by module id, so repeats are listed in id order, whatever their order in the
            // document.
            for (size_t id = 0; id < counts.size(); ++id)
                if (counts[id] > 1)
                    repeated.add (juce::String (productNameOf (static_cast<int> (id))) + " " +
                                  juce::String (counts[id]) + " times");
            const bool fewer = stored < slots.size();
            // A full list without repeats or unknown numbers cannot lack a module either, so gaps
            // need no test of their own. Fourteen stored zeros would count as one module repeated
            // 14 times, hence the separate exemption; three stored zeros are still reported
            // because the list is short.
            if ((allZero && !fewer) || (repeated.isEmpty() && noModules.isEmpty() && !fewer))
                return {};
            const auto joined = [] (const juce::StringArray& items)
            {
                // Three items become "a, b and c", two become "a and b", and a single one stays as
                // it is.
                auto text = items.joinIntoString (", ");
                if (items.size() > 1)
                    text =
                        items.joinIntoString (", ", 0, items.size() - 1) + " and " + items[items.size() - 1];
                return text;
            };
            // A shorter list names only the modules it holds, the rest following in the default order: the
            // rack may play in another order than the one the document meant, so it is named even when it
            // holds nothing.
            juce::StringArray reasons;
            // A list with one entry A gives "held 1 entry (A), not 14"; an empty one gives "held
            // no entries, not 14".
            if (fewer)
                reasons.add ("held " +
                             (stored == 0
                                  ? juce::String ("no entries")
                                  : juce::String (stored) + (stored == 1 ? " entry (" : " entries (") +
                                        joined (entries) + ")") +
                             ", not " + juce::String (slots.size()));
            if (!repeated.isEmpty())
                reasons.add ("named " + joined (repeated));
            if (!noModules.isEmpty())
                reasons.add ("held " + joined (noModules) +
                             (noModules.size() == 1 ? ", which names no module" : ", which name no modules"));
            // At least one reason exists here, since the early return covers the case of a full
            // list with no repeats and no unknown numbers.
            return "The module order (\"moduleSlots\") was rebuilt to hold every module once: it " +
                   joined (reasons) + ".";
        }

        static void resetUnknownSection (PluginState& state, ServiceProvider* services)
        {
            auto& selected = state.selectedSection;
            // Changes are made on this copy and written back once at the end, straight into the
            // value and not through a modifier.
            auto section = selected.m_value;
            const int id = static_cast<int> (section.warpelId);
            if (!WarpelSlotOrder::isModuleId (id))
            {
                // With no module in the rack there is no first one to take, so the selection falls
                // back to firstWarpelId.
                const auto rack = state.getRackOrder();
                section.warpelId = rack.isEmpty() ? firstWarpelId : rack[0];
                // The number as read was kept in `id` beforehand, so the note can still give both
                // the old and the new value.
                StoredRangeReadings::note (services, selected, id, static_cast<int> (section.warpelId),
                                           "warpelId");
            }
            // Looked up after the module id has been settled, so the index is judged against the
            // module that will really be selected.
            const auto* module = state.getModuleState (section.warpelId);
            const auto* band = module != nullptr ? module->getBand (0) : nullptr;
            // Band 0 supplies the section count. With 4 sections, index 3 stays and 4 or -1
            // becomes 0. If there is no module state or band, the count is taken as 1, so only
            // index 0 stays; a band with no sections leaves the index alone.
            const int sections = band != nullptr ? static_cast<int> (band->m_sections.size()) : 1;
            if (sections > 0 && (section.localSectionIndex < 0 || section.localSectionIndex >= sections))
            {
                // Must precede the assignment below, because it passes the old index on.
                StoredRangeReadings::note (services, selected, section.localSectionIndex, 0,
                                           "localSectionIndex");
                section.localSectionIndex = 0;
            }
            selected.m_value = section;
        }
    };

    // Hands over a heap object by reference: getStaticTypeDescriptor takes its address into a
    // unique_ptr and thereby owns it. Each call builds another description, so callers elsewhere
    // should use that method.
    const VersionedTypeDescriptor& buildDocumentDescriptor()
    {
        using S = PluginState;
        ClassDescriptorBuilder<S, PluginStateDescriptor> classBuilder (S::kTypeName);
        const auto* transient = &TransientFlag::instance();
        // The builder uses PluginStateDescriptor, which is how the two finishing steps above
        // become part of reading a document. `waveOscQuality` and m_moduleStates are absent from
        // the list, being a constant and a lookup table.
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

        // The class description is attached to the current version name first; the versions are
        // then registered on the same builder, before build() produces the final object.
        VersionedTypeDescriptorBuilder builder (classBuilder.build(),
                                                PluginStateVersions::getCurrentVersionName());
        PluginStateVersions::registerVersions (builder);
        return *builder.build();
    }

    /** The single-precision value nearest to sqrt(2) / 16. */
    float defaultTriggerThreshold()
    {
        // The exponent bits hold 123, which means 2^-4, and the fraction gives about 1.4142135, so
        // the result is about 0.0883883. Writing the bits fixes the value exactly, with no
        // rounding of a decimal literal.
        const std::uint32_t bits = 0x3DB504F3u;
        float value;
        // Copying the bytes is the well-defined way to reinterpret them; a pointer cast would
        // break the aliasing rules.
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    // Changes the current value only; `m_default` keeps what it had, so a later reset goes back to
    // the old default.
    template <class Node, class Value> void setThroughModifier (Node& node, const Value& value)
    {
        node.getSimpleModifier()->setValue (value, node.getDefaultContext());
    }

    // Moves the value and its default together, so the node counts as unchanged from its default
    // afterwards.
    template <class Node, class Value> void setWithDefault (Node& node, const Value& value)
    {
        setThroughModifier (node, value);
        node.m_default = value;
    }
} // namespace

PluginState::PluginState()
{
    // The members are complete by now, including the Noise bands and the list of module states, so
    // their nodes can be written to.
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
    // AudioTriggerState itself starts with a cutoff of 0.0, a threshold of 0.5 and the General
    // algorithm; those three really change here, to 0.2, about 0.088 and Drums. "useSidechain" and
    // "delay" keep what their class gives them.
    setWithDefault (audioTriggering.hpCutoff, 0.2f);
    setWithDefault (audioTriggering.lpCutoff, 1.0f);
    setWithDefault (audioTriggering.threshold, defaultTriggerThreshold());
    setWithDefault (audioTriggering.detail, 0.5f);
    setWithDefault (audioTriggering.algorithm, AudioTriggerProcessorAlgorithm::Drums);
}

const TypeDescriptor& PluginState::getStaticTypeDescriptor()
{
    // The function-local static is initialised once, even with several threads calling, and the
    // unique_ptr deletes the description at program end.
    static const std::unique_ptr<const VersionedTypeDescriptor> descriptor (&buildDocumentDescriptor());
    return *descriptor;
}

const ComplexStateModelDescriptor<PluginState>& PluginState::getClassDescriptor()
{
    // Both casts are unchecked. They hold because buildDocumentDescriptor returns a versioned
    // description wrapped around a PluginStateDescriptor; changing either type there means
    // changing this too.
    const auto& versioned = static_cast<const VersionedTypeDescriptor&> (getStaticTypeDescriptor());
    return *static_cast<const ComplexStateModelDescriptor<PluginState>*> (versioned.getWrappedType());
}

UserWaveStateModel* PluginState::getUserWave (int index)
{
    // The unsigned comparison covers both ends at once: -1 turns into 4294967295 and fails just as
    // 9 does.
    if ((unsigned)index >= (unsigned)userWaves.size())
        return nullptr;
    return userWaves.getElement (index);
}

WarpelStateBase* PluginState::getModuleState (WarpelId id) const noexcept
{
    // The id serves directly as a position, which works because the module members are declared,
    // and so constructed, in id order and join the list as they are built. Reordering those
    // declarations would make ids return the wrong module.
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
    // Visibility is asked for through the callback, so the result reflects the slots and flags at
    // the moment of the call and is not cached.
    return WarpelSlotOrder::readRackOrder (moduleSlots,
                                           [this] (WarpelId id) { return isModuleVisible (id); });
}

void PluginState::forgetUserWaveSelections (int slot)
{
    // Group and slot must both match: for slot 2, a selection of user wave 3 or of a wave from
    // another group stays.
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
                // Runs only on a match, so sections using other waves see no write at all.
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
        // A detached target holds module 0 with section -2. Without the section test, taking out
        // module 0 would match slots that are already detached and write to them again.
        if (target.localSectionIndex >= 0 && target.warpelId == id)
            slot->targetWave.getDirectModifier()->setValue (detached, context);
    }
}
} // namespace wr
