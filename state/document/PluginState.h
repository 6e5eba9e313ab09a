#pragma once

#include "state/document/AudioTriggerState.h"
#include "state/document/AutoSuspendLevel.h"
#include "state/document/ConstantStateValue.h"
#include "state/document/InputMonitoringStateModel.h"
#include "state/document/MidiState.h"
#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginStateMetaData.h"
#include "state/document/WaveOscQuality.h"
#include "state/document/WaveSettingsState.h"
#include "state/model/BoolState.h"
#include "state/model/FloatState.h"
#include "state/plugin/SectionIdState.h"
#include "state/plugin/UserWaveStateModel.h"
#include "state/schema/modules/CrushWarpelState.h"
#include "state/schema/modules/DelayWarpelState.h"
#include "state/schema/modules/DriveWarpelState.h"
#include "state/schema/modules/DynamicsWarpelState.h"
#include "state/schema/modules/FilterWarpelState.h"
#include "state/schema/modules/LiquidWarpelState.h"
#include "state/schema/modules/NoiseWarpelState.h"
#include "state/schema/modules/OscilloscopeWarpelState.h"
#include "state/schema/modules/PanWarpelState.h"
#include "state/schema/modules/ReverbWarpelState.h"
#include "state/schema/modules/ShiftWarpelState.h"
#include "state/schema/modules/TimeWarpelState.h"
#include "state/schema/modules/VolumeWarpelState.h"
#include "state/schema/modules/WidthWarpelState.h"

namespace wr
{
/** The whole plug-in document: its metadata, one state per module (in module id order), the rack order,
    the nine user waves and the global settings.

    Every instance comes from this one constructor, so a fresh instance is the default document and any two
    instances have the same nodes in the same order: the user-side and audio-side copies correspond node by
    node once both are numbered. The members are declared in document order; "waveSettings",
    "showFilteredSidechain", "midiTriggeringActive", "triggerIndicator", "mainVolume", "inputMonitoring" and
    "autoSuspendLevel" are never stored, and a change of "selectedSection" does not make the document dirty.
    `waveOscQuality` is a constant, not a node. */
class PluginState : public ComplexStateModel, public UserWaveProvider
{
public:
    static constexpr const char* kTypeName = "PluginState";
    static constexpr const char* kMetaDataKey = "metaData";

    PluginState();
    ~PluginState() override;

    PluginState (const PluginState&) = delete;
    PluginState& operator= (const PluginState&) = delete;

    /** A new default document (not a copy). */
    StateModel* createNew() const override { return new PluginState(); }

    const TypeDescriptor& getTypeDescriptor() const override { return getStaticTypeDescriptor(); }

    /** The document's versioned description: the current version "71" decodes with the class description
        of the 32 members, older versions upgrade step by step (see `PluginStateVersions`). Built once. */
    static const TypeDescriptor& getStaticTypeDescriptor();

    /** The class description inside the versioned one. */
    static const ComplexStateModelDescriptor<PluginState>& getClassDescriptor();

    /** The user wave slot at the index, or none outside 0 .. 8. */
    UserWaveStateModel* getUserWave (int index) override;

    /** The state of a module, or none for an id that names no module. */
    WarpelStateBase* getModuleState (WarpelId id) const noexcept;

    /** Whether the module is shown in the rack ("VISIBLE"); false for an id that names no module. */
    bool isModuleVisible (WarpelId id) const noexcept;

    /** Whether some module of the default order is shown: only then does the editor show a selected
        section (and its band's displays). */
    bool isAnyModuleVisible() const noexcept;

    /** The modules of the rack in rack order, read from "moduleSlots" and the modules' "VISIBLE". */
    WarpelOrder getRackOrder() const;

    /** After the wave of user wave slot `slot` changed (other than by a load): every section, in every band
        of every module of the default order, whose selected wave is that user wave gets the empty
        selection, through the selection's current modifier with its default kind. */
    void forgetUserWaveSelections (int slot);

    /** After module `id` was taken out of the rack: every user wave slot aimed at a section of it keeps its
        wave but loses its target (module 0, section -2, mid band), through the target's direct modifier
        with the given context. */
    void detachUserWavesTargeting (WarpelId id, StateUpdateContext context);

    /** The module states in module id order; filled by the module states as they are built, not owned. */
    WarpelStateBase::WarpelStateList m_moduleStates;

    PluginStateMetaData metaData;
    TimeWarpelState time{&m_moduleStates};
    CrushWarpelState crush{&m_moduleStates};
    FilterWarpelState filter{&m_moduleStates};
    PanWarpelState pan{&m_moduleStates};
    ReverbWarpelState reverb{&m_moduleStates};
    VolumeWarpelState volume{&m_moduleStates};
    DelayWarpelState delay{&m_moduleStates};
    WidthWarpelState width{&m_moduleStates};
    NoiseWarpelState noise{&m_moduleStates};
    DriveWarpelState drive{&m_moduleStates};
    DynamicsWarpelState dynamics{&m_moduleStates};
    LiquidWarpelState liquid{&m_moduleStates};
    OscilloscopeWarpelState oscilloscope{&m_moduleStates};
    ShiftWarpelState shift{&m_moduleStates};
    WarpelSlots moduleSlots;
    UserWaveSlots userWaves;
    WaveSettingsState waveSettings;
    BoolState showFilteredSidechain{false};
    MidiState midi;
    BoolState midiTriggeringActive{false};
    BoolState fireWavesViaMidi{false};
    BoolState triggerSmoothing{true};
    BoolState triggerIndicator{false};
    AudioTriggerState audioTriggering;
    FloatState mainVolume{1.0f};
    FloatState masterMix{1.0f};
    SimpleStateModel<SectionId> selectedSection{SectionId{firstWarpelId, 0}};
    InputMonitoringStateModel inputMonitoring;
    BoolState useConstantBaseLatency{true};
    BoolState bypassed{false};
    ConstantStateValue<WaveOscQuality> waveOscQuality{WaveOscQuality::Cubic};
    EnumState<Defs::AutoSuspendLevel> autoSuspendLevel{Defs::AutoSuspendLevel::Running};

private:
    void adjustDefaults();
};
} // namespace wr
