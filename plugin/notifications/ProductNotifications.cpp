/*
 * Supplies the texts and info dialogs of the product's notifications and finds which modules have
 * LFOs waiting for MIDI or audio triggers. Both searches share one walk over the document and
 * differ only in the test applied to each section's LFO. The trigger notifications repeat their
 * search when their dialog is requested, so they act on the document's state at that moment and do
 * nothing once no module matches.
 */
#include "plugin/notifications/ProductNotifications.h"

#include "plugin/notifications/ProductUiContext.h"
#include "plugin/registry/WarpelRegistry.h"
#include "runtime/events/ConfirmDialogs.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventFactory.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/base/WarpelStateBase.h"
#include "texts/Texts.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
namespace
{
    // Note timing counts as MIDI whatever the source and mode say. In the other timing modes the
    // source must be MIDI and the mode must not be Sync.
    bool isMidiTriggered (const WarpelLfoState& lfo)
    {
        return lfo.timingMode.m_value == LfoTimingMode::Note ||
               (lfo.triggerSource.m_value == LfoTriggerSource::Midi &&
                lfo.triggerMode.m_value != LfoTriggerMode::Sync);
    }

    // Excluding Note timing keeps this disjoint from `isMidiTriggered`: an LFO in Note timing with
    // an audio source is MIDI triggered only.
    bool isAudioTriggered (const WarpelLfoState& lfo)
    {
        return lfo.timingMode.m_value != LfoTimingMode::Note &&
               lfo.triggerMode.m_value != LfoTriggerMode::Sync &&
               lfo.triggerSource.m_value == LfoTriggerSource::Audio;
    }

    // Returns the modules with at least one section LFO that passes `test`. Being a set, it holds
    // a module once however many of its sections and bands match.
    template <class SectionTest>
    std::set<WarpelId> collectModules (const PluginState& document, SectionTest&& test)
    {
        std::set<WarpelId> modules;
        for (const auto id : getDefaultWarpelOrder())
        {
            // Hidden or switched-off modules are left out even if their LFOs would match.
            const auto* module = document.getModuleState (id);
            if (module == nullptr || !module->VISIBLE.m_value || !module->on.m_value)
                continue;

            // The mid band exists with or without a split. An LFO in a low or high band that the
            // split lacks still has its settings in the state, but must not count: with only a
            // high band, bands 1 and 2 are tested and band 0 is skipped.
            const bool bands[3] = {module->split.hasLowBand(), true, module->split.hasHighBand()};
            for (const auto& section : getWarpelConfig (id).sections)
            {
                // A section entry names the module whose state holds it, which may differ from
                // `id`. The LFO is read from that state, but visibility, the on switch and the
                // band split are those of `id`, and `id` is what gets reported. A missing state
                // ends the band loop before its first pass.
                const auto* listed = document.getModuleState (section.warpelId);
                for (int band = 0; listed != nullptr && band < Defs::kNumBands; ++band)
                {
                    if (!bands[band])
                        continue;
                    const auto* bandState = listed->getBand (band);
                    const auto* sectionState =
                        bandState != nullptr ? bandState->getSection (section.sectionIndex) : nullptr;
                    if (sectionState != nullptr && test (sectionState->lfo))
                        modules.insert (id);
                }
            }
        }
        return modules;
    }
} // namespace

juce::String NoAudioTriggersNotification::getText() const
{
    return Texts::get().warpelRackNotificationNoAudioTriggersMessage.text;
}

void NoAudioTriggersNotification::showInfoDialog (ProductUiContext& context)
{
    auto& document = context.getUserDocument();
    // Collected afresh because the modules may have changed since the notification appeared; an
    // empty result would leave the message without names.
    const auto modules = collectAudioTriggeredModules (document);
    if (modules.empty())
        return;

    const auto& texts = Texts::get();
    const auto message = texts.warpelRackNotificationNoAudioTriggersDialogMessage.format (
        {{"warpelNames", getWarpelNames (modules).joinIntoString (", ")}});
    auto* dialog = context.getDialogs().showConfirmDialog (
        texts.warpelRackNotificationNoAudioTriggersDialogTitle.text, message, {}, {"Open Setup", "Close"});
    if (dialog == nullptr)
        return;

    // The dialog may answer after the editor is gone: the callback reaches the document through the
    // context it was opened with, which the editor keeps while its dialogs exist.
    auto* setupIsVisible = &document.audioTriggering.setupIsVisible;
    // Result 0 goes with the first button, "Open Setup"; any other result leaves the setup's
    // visibility as it is. The lambda captures only the pointer to that one value, since the
    // locals here are gone by the time it runs.
    dialog->setResultCallback (
        [setupIsVisible] (int result)
        {
            if (result == 0)
                setupIsVisible->getSimpleModifier()->setValue (true, setupIsVisible->getDefaultContext());
        });
}

juce::String NoMidiTriggersNotification::getText() const
{
    return Texts::get().warpelRackNotificationNoMidiTriggersMessage.text;
}

void NoMidiTriggersNotification::showInfoDialog (ProductUiContext& context)
{
    // The names are not needed here, only whether any module still waits for MIDI. Instead of
    // showing a dialog, this posts an action event that asks for the MIDI setup.
    if (collectMidiTriggeredModules (context.getUserDocument()).empty())
        return;
    context.getEventFactory().postEvent (ActionEvent (openMidiSetupActionId));
}

juce::String GlobalSidechainSettingChangedNotification::getText() const
{
    return Texts::get().warpelRackNotificationGlobalSidechainSettingChanged.text;
}

juce::String LatencyChangedNotification::getText() const
{
    return Texts::get().warpelRackNotificationLatencyChanged.text;
}

juce::String MissingNoiseNotification::getText() const
{
    return Texts::get().warpelRackNotificationMissingNoiseMessage.text;
}

void MissingNoiseNotification::showInfoDialog (ProductUiContext& context)
{
    const auto& texts = Texts::get();
    // Purely informative: there is one button and its result is ignored.
    if (auto* dialog = context.getDialogs().showConfirmDialog (
            texts.warpelRackNotificationMissingNoiseDialogTitle.text,
            texts.warpelRackNotificationMissingNoiseDialogMessage.text, {}, {"OK"}))
        dialog->setResultCallback ([] (int) {});
}

ProductNotifications::ProductNotifications (AbstractEventDispatcher& dispatcher) : Notifications (dispatcher)
{
    // Ties each id to the notification type created for it, so a new type needs its own entry
    // here.
    addNotificationFactory<NoAudioTriggersNotification> (NotificationIds::noAudioTriggers);
    addNotificationFactory<NoMidiTriggersNotification> (NotificationIds::noMidiTriggers);
    addNotificationFactory<GlobalSidechainSettingChangedNotification> (
        NotificationIds::globalSidechainSettingChanged);
    addNotificationFactory<LatencyChangedNotification> (NotificationIds::latencyChanged);
    addNotificationFactory<MissingNoiseNotification> (NotificationIds::missingNoise);
}

// A module can be in this set and in the audio set at once, when different LFOs of it use
// different triggers.
std::set<WarpelId> collectMidiTriggeredModules (const PluginState& document)
{
    return collectModules (document, isMidiTriggered);
}

std::set<WarpelId> collectAudioTriggeredModules (const PluginState& document)
{
    return collectModules (document, isAudioTriggered);
}
} // namespace wr
