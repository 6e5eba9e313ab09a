#pragma once

#include "runtime/events/Notifications.h"
#include "state/schema/base/WarpelId.h"

#include <set>

namespace wr
{
class PluginState;
class WarpelLfoState;

/** Ids of the product's notifications; the value of the show (9) and remove (10) events. */
namespace NotificationIds
{
    constexpr std::int32_t noAudioTriggers = 0;
    constexpr std::int32_t noMidiTriggers = 1;
    constexpr std::int32_t globalSidechainSettingChanged = 2;
    constexpr std::int32_t latencyChanged = 3;
    constexpr std::int32_t missingNoise = 4;
} // namespace NotificationIds

/** Audio triggering is on but no onset arrives while the host plays; a click lists the modules that wait
    for audio triggers and offers to open the trigger setup. */
class NoAudioTriggersNotification final : public Notification
{
public:
    std::int32_t getId() const override { return NotificationIds::noAudioTriggers; }
    juce::String getText() const override;
    std::int32_t getPriority() const override { return 2; }
    bool hasInfoDialog() const override { return true; }
    void showInfoDialog (ProductUiContext& context) override;
};

/** MIDI triggering is on but no note arrives while the host plays; a click opens the MIDI setup. */
class NoMidiTriggersNotification final : public Notification
{
public:
    std::int32_t getId() const override { return NotificationIds::noMidiTriggers; }
    juce::String getText() const override;
    std::int32_t getPriority() const override { return 1; }
    bool hasInfoDialog() const override { return true; }
    void showInfoDialog (ProductUiContext& context) override;
};

class GlobalSidechainSettingChangedNotification final : public Notification
{
public:
    std::int32_t getId() const override { return NotificationIds::globalSidechainSettingChanged; }
    juce::String getText() const override;
    std::int32_t getPriority() const override { return 0; }
    bool hasInfoDialog() const override { return false; }
    void showInfoDialog (ProductUiContext&) override {}
};

class LatencyChangedNotification final : public Notification
{
public:
    std::int32_t getId() const override { return NotificationIds::latencyChanged; }
    juce::String getText() const override;
    std::int32_t getPriority() const override { return 3; }
    bool hasInfoDialog() const override { return false; }
    void showInfoDialog (ProductUiContext&) override {}
};

/** A band of the Noise module lacks its noise file; a click explains it in a dialog. */
class MissingNoiseNotification final : public Notification
{
public:
    std::int32_t getId() const override { return NotificationIds::missingNoise; }
    juce::String getText() const override;
    std::int32_t getPriority() const override { return 0; }
    bool hasInfoDialog() const override { return true; }
    void showInfoDialog (ProductUiContext& context) override;
};

/** The user side's notification list with the product's five kinds registered, ids 0 to 4 in order. */
class ProductNotifications final : public Notifications
{
public:
    explicit ProductNotifications (AbstractEventDispatcher& dispatcher);
};

/** The visible, switched-on modules (default rack order) one of whose examined sections restarts its wave
    on MIDI notes (note timing, or a MIDI trigger source with a trigger mode other than sync). A band is
    examined when the module's split gives it: low when the low crossover is above 0, mid always, high when
    the high crossover is below 1. */
std::set<WarpelId> collectMidiTriggeredModules (const PluginState& document);

/** The same for sections that restart on audio onsets (not note timing, a trigger mode other than sync, and
    the audio trigger source). */
std::set<WarpelId> collectAudioTriggeredModules (const PluginState& document);
} // namespace wr
