/*
 * Checks which notification is displayed when several are present, what the info dialogs say and
 * do, and which modules count as triggered by audio or by MIDI. The list is changed through events
 * delivered on the dispatcher it was built with, as show() and remove() do. The dialog tests skip
 * the list and hand a notification a recording editor, whose document decides what the
 * notification finds. That editor keeps every dialog and posted event id, and a test answers a
 * dialog by calling its stored callback with a button index.
 */
#include "plugin/notifications/ProductNotifications.h"
#include "plugin/notifications/ProductUiContext.h"
#include "runtime/events/ConfirmDialogs.h"
#include "runtime/events/EventFactory.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/base/WarpelStateBase.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wr
{
namespace
{
    // Node and value types are separate parameters, so a literal need not have the node's exact
    // type. The node's own default context is used for the update.
    template <class Node, class Value> void set (Node& node, const Value& value)
    {
        node.getSimpleModifier()->setValue (value, node.getDefaultContext());
    }

    /** An editor stand-in: records the dialogs it is asked to open and the events posted on its factory. */
    class RecordingUiContext : public ProductUiContext, private ConfirmDialogs
    {
    public:
        // Keeps what a real dialog would display. The callback stays empty until the notification
        // sets one.
        struct Dialog : ConfirmDialog
        {
            juce::String title, message;
            juce::StringArray buttons;
            std::function<void (int)> callback;
            void setResultCallback (std::function<void (int)> c) override { callback = std::move (c); }
        };

        class RecordingFactory : public EventFactory
        {
        public:
            using EventFactory::EventFactory;
            // Overrides posting so that nothing is dispatched. Just the id is stored, because the
            // event is passed by reference and need not outlive the call.
            void postEvent (const Event& event, LinkableTaskFactory*) override
            {
                posted.push_back (event.getId());
            }
            std::vector<ActionId> posted;
        };

        // ConfirmDialogs is a private base, so the conversion is possible only inside the class;
        // notifications get at it through this method.
        ConfirmDialogs& getDialogs() override { return *this; }
        PluginState& getUserDocument() override { return document; }
        EventFactory& getEventFactory() override { return factory; }

        ConfirmDialog* showConfirmDialog (const juce::String& title, const juce::String& message,
                                          const juce::String&, const juce::StringArray& buttons) override
        {
            // The context owns the dialogs and callers receive a plain pointer. Each dialog is
            // allocated on its own, so that pointer stays valid when the vector grows.
            auto& dialog = *dialogs.emplace_back (std::make_unique<Dialog>());
            dialog.title = title;
            dialog.message = message;
            dialog.buttons = buttons;
            return &dialog;
        }

        /** Switches a module on and makes one section of its mid band restart on the given trigger source. */
        void triggerModule (WarpelId id, LfoTriggerSource source, LfoTriggerMode mode = LfoTriggerMode::Loop)
        {
            // Visibility and the on switch are both needed: the collecting functions skip a module
            // that lacks either. Section 0 of the mid band is enough to make the module count.
            auto* module = document.getModuleState (id);
            set (module->VISIBLE, true);
            set (module->on, true);
            auto& lfo = module->getBand (1)->getSection (0)->lfo;
            set (lfo.triggerSource, source);
            set (lfo.triggerMode, mode);
        }

        PluginState document;
        EventDispatcher dispatcher;
        // Built with a reference to the dispatcher, which therefore has to be declared before it.
        RecordingFactory factory{dispatcher};
        std::vector<std::unique_ptr<Dialog>> dialogs;
    };

    class ProductNotificationsTest : public testing::Test
    {
    protected:
        // Runs once before the first test of the suite; the expected strings are read from the
        // catalogue through Texts::get().
        static void SetUpTestSuite() { TextCatalogue::initialiseFromPreferences(); }

        void show (int id) { dispatcher.deliver (IntEvent (showNotificationActionId, id)); }
        void remove (int id) { dispatcher.deliver (IntEvent (removeNotificationActionId, id)); }

        // The displayed notification is the last one in the list. Ids start at 0, so -1 can stand
        // for an empty list.
        int shown() const
        {
            const auto& all = list.getNotifications();
            return all.isEmpty() ? -1 : all.getLast()->getId();
        }

        EventDispatcher dispatcher;
        // Declared after the dispatcher it is attached to, so it is built later and destroyed
        // earlier.
        ProductNotifications list{dispatcher};
        RecordingUiContext editor;
    };

    TEST_F (ProductNotificationsTest, TheFiveKindsAreRegisteredWithTheirPrioritiesAndTexts)
    {
        const auto& texts = Texts::get();
        // The position in the table is the notification id; reordering the rows would break the
        // test. The texts are references into the catalogue, so the test holds no wording of its
        // own.
        const struct
        {
            int priority;
            bool clickable;
            const TextEntry& text;
        } expected[] = {{2, true, texts.warpelRackNotificationNoAudioTriggersMessage},
                        {1, true, texts.warpelRackNotificationNoMidiTriggersMessage},
                        {0, false, texts.warpelRackNotificationGlobalSidechainSettingChanged},
                        {3, false, texts.warpelRackNotificationLatencyChanged},
                        {0, true, texts.warpelRackNotificationMissingNoiseMessage}};

        for (int id = 0; id < 5; ++id)
        {
            // createNotification hands over ownership as a raw pointer, so the result is wrapped
            // at once.
            std::unique_ptr<Notification> notification (list.createNotification (id));
            ASSERT_NE (notification, nullptr) << id;
            EXPECT_EQ (notification->getId(), id);
            EXPECT_EQ (notification->getPriority(), expected[id].priority) << id;
            EXPECT_EQ (notification->hasInfoDialog(), expected[id].clickable) << id;
            EXPECT_EQ (notification->getText(), expected[id].text.text) << id;
            EXPECT_TRUE (notification->getText().isNotEmpty());
        }
        // The first id after the five known ones yields null instead of a notification.
        EXPECT_EQ (list.createNotification (5), nullptr);
    }

    TEST_F (ProductNotificationsTest, TheDisplayShowsTheHighestPriorityAndAmongEqualsTheLatest)
    {
        show (NotificationIds::latencyChanged);
        // Arrives later but has priority 2 against 3, so the latency notice stays on display until
        // it is removed.
        show (NotificationIds::noAudioTriggers);
        EXPECT_EQ (shown(), NotificationIds::latencyChanged);
        remove (NotificationIds::latencyChanged);
        EXPECT_EQ (shown(), NotificationIds::noAudioTriggers);
        remove (NotificationIds::noAudioTriggers);

        // Both have priority 0, so the later one is displayed and the earlier one returns when it
        // is removed.
        show (NotificationIds::globalSidechainSettingChanged);
        show (NotificationIds::missingNoise);
        EXPECT_EQ (shown(), NotificationIds::missingNoise);
        remove (NotificationIds::missingNoise);
        EXPECT_EQ (shown(), NotificationIds::globalSidechainSettingChanged);
    }

    TEST_F (ProductNotificationsTest, NoAudioTriggersListsTheWaitingModulesAndCanOpenTheSetup)
    {
        NoAudioTriggersNotification notification;
        notification.showInfoDialog (editor);
        EXPECT_TRUE (editor.dialogs.empty()) << "no audio-triggered module, no dialog";

        // Crush is set up before Time, yet the message below reads "Time, Crush": the names do not
        // follow the order in which modules were switched on.
        editor.triggerModule (WarpelId::Crush, LfoTriggerSource::Audio);
        editor.triggerModule (WarpelId::Time, LfoTriggerSource::Audio);
        // Pan has the audio source but Sync mode, and Volume has the MIDI source; neither may
        // appear in the list.
        editor.triggerModule (WarpelId::Pan, LfoTriggerSource::Audio, LfoTriggerMode::Sync);
        editor.triggerModule (WarpelId::Volume, LfoTriggerSource::Midi);
        notification.showInfoDialog (editor);

        ASSERT_EQ (editor.dialogs.size(), 1u);
        const auto& dialog = *editor.dialogs[0];
        EXPECT_EQ (dialog.title, Texts::get().warpelRackNotificationNoAudioTriggersDialogTitle.text);
        EXPECT_EQ (dialog.message, Texts::get().warpelRackNotificationNoAudioTriggersDialogMessage.format (
                                       {{"warpelNames", "Time, Crush"}}));
        EXPECT_EQ (dialog.buttons, (juce::StringArray{"Open Setup", "Close"}));

        // The argument is the index of the button: 1 is "Close", 0 is "Open Setup". "Close" has to
        // be tried first, because after "Open Setup" the flag is already true and a wrong change
        // could not be seen.
        dialog.callback (1);
        EXPECT_FALSE (editor.document.audioTriggering.setupIsVisible.m_value);
        dialog.callback (0);
        EXPECT_TRUE (editor.document.audioTriggering.setupIsVisible.m_value);
    }

    TEST_F (ProductNotificationsTest, NoMidiTriggersOpensTheMidiSetupOnlyWhenAModuleListens)
    {
        NoMidiTriggersNotification notification;
        notification.showInfoDialog (editor);
        // With no module listening to MIDI the call does nothing. Otherwise it posts an event and
        // opens no confirm dialog.
        EXPECT_TRUE (editor.factory.posted.empty());

        editor.triggerModule (WarpelId::Volume, LfoTriggerSource::Midi);
        notification.showInfoDialog (editor);
        EXPECT_EQ (editor.factory.posted, std::vector<ActionId>{openMidiSetupActionId});
    }

    TEST_F (ProductNotificationsTest, MissingNoiseExplainsItselfInAnOkDialog)
    {
        MissingNoiseNotification notification;
        // Needs no module in the document, unlike the two trigger notifications.
        notification.showInfoDialog (editor);
        ASSERT_EQ (editor.dialogs.size(), 1u);
        EXPECT_EQ (editor.dialogs[0]->title, Texts::get().warpelRackNotificationMissingNoiseDialogTitle.text);
        EXPECT_EQ (editor.dialogs[0]->message,
                   Texts::get().warpelRackNotificationMissingNoiseDialogMessage.text);
        EXPECT_EQ (editor.dialogs[0]->buttons, juce::StringArray{"OK"});
    }

    TEST (TriggeredModules, OnlyVisibleSwitchedOnModulesAndTheirSplitBandsCount)
    {
        PluginState document;
        auto* time = document.getModuleState (WarpelId::Time);
        set (time->VISIBLE, true);
        // Band 0 is the low band. It alone is given note timing, so the module can count only
        // through a band that has to be split off first.
        auto& lowLfo = time->getBand (0)->getSection (0)->lfo;
        // Note timing makes the section wait for MIDI although its trigger source is left
        // untouched.
        set (lowLfo.timingMode, LfoTimingMode::Note);
        EXPECT_TRUE (collectMidiTriggeredModules (document).empty()) << "switched off";

        set (time->on, true);
        EXPECT_TRUE (collectMidiTriggeredModules (document).empty()) << "the low band is not split off";

        // A low split frequency above its initial value brings the low band into use. Each step
        // adds one condition, visible, switched on, split, and only all three together list the
        // module.
        set (time->split.lowFrequencyParameter, 0.3f);
        EXPECT_EQ (collectMidiTriggeredModules (document), std::set<WarpelId>{WarpelId::Time});
        EXPECT_TRUE (collectAudioTriggeredModules (document).empty()) << "note timing never waits for audio";
    }
} // namespace
} // namespace wr
