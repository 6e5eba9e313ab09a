/*
 * Tests delivery of events to responders registered by action id: order, duplicates, changes made
 * during a delivery, and the end of either side. LoggingResponder writes its number to a shared
 * log and can then run an action, which lets a test edit or destroy the dispatcher from inside a
 * delivery. The last test reads the values of three kinds of event through the common base type.
 */
#include "runtime/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wr
{
namespace
{
    class LoggingResponder : public EventResponder
    {
    public:
        LoggingResponder (AbstractEventDispatcher& d, std::vector<int>& log, int name)
            : EventResponder (&d), m_log (log), m_name (name)
        {
        }
        void handleEvent (const Event& event) override
        {
            // Logged before the action, because one test case deletes the responder from inside it
            // and no member may be used after that.
            m_log.push_back (m_name);
            if (m_onEvent)
                m_onEvent (event);
        }

        std::function<void (const Event&)> m_onEvent;

    private:
        std::vector<int>& m_log;
        int m_name;
    };
} // namespace

TEST (EventDispatcherTest, ResponderRegisteredTwiceReceivesOnceAndInRegistrationOrder)
{
    EventDispatcher dispatcher;
    std::vector<int> log;
    // Construction ties a responder to the dispatcher but subscribes it to no id; that takes
    // addResponder.
    LoggingResponder a (dispatcher, log, 1), b (dispatcher, log, 2);
    dispatcher.addResponder (&b, preparedActionId);
    dispatcher.addResponder (&a, preparedActionId);
    // The repeated registration neither adds a second entry nor moves the first one, so the log is
    // 2, 1.
    dispatcher.addResponder (&b, preparedActionId);
    dispatcher.deliver (ActionEvent (preparedActionId));
    dispatcher.deliver (ActionEvent (transportStartedActionId)); // nobody registered
    EXPECT_EQ (log, (std::vector<int>{2, 1}));
}

TEST (EventDispatcherTest, ChangesDuringDeliveryNeitherSkipNorRepeat)
{
    struct Case
    {
        const char* what;
        std::function<void (EventDispatcher&, std::vector<std::unique_ptr<LoggingResponder>>&)> onFirst;
        // The numbers are those of the responders, from 1 to 4. Removing responder 2 while 1 is
        // running gives 1, 3, and adding responder 4 then gives 1, 2, 3, 4 within the same
        // delivery.
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"first removes itself",
         [] (EventDispatcher& d, auto& r) { d.removeResponder (r[0].get()); },
         {1, 2, 3}},
        {"first deletes itself", [] (EventDispatcher&, auto& r) { r[0].reset(); }, {1, 2, 3}},
        {"first removes a later one",
         [] (EventDispatcher& d, auto& r) { d.removeResponder (r[1].get()); },
         {1, 3}},
        {"first adds a new one",
         [] (EventDispatcher& d, auto& r) { d.addResponder (r[3].get(), reportActionId); },
         {1, 2, 3, 4}},
    };
    for (const auto& c : cases)
    {
        EventDispatcher dispatcher;
        std::vector<int> log;
        std::vector<std::unique_ptr<LoggingResponder>> responders;
        for (int i = 1; i <= 4; ++i)
            responders.push_back (std::make_unique<LoggingResponder> (dispatcher, log, i));
        // Responder 4 is created but not registered, ready for the case that adds it.
        for (int i = 0; i < 3; ++i)
            dispatcher.addResponder (responders[(size_t)i].get(), reportActionId);
        bool once = true;
        responders[0]->m_onEvent = [&] (const Event&)
        {
            // Cleared before the edit, so the edit is made once even if the first responder were
            // called again.
            if (once)
            {
                once = false;
                c.onFirst (dispatcher, responders);
            }
        };
        dispatcher.deliver (StringEvent (reportActionId, "x"));
        EXPECT_EQ (log, c.expected) << c.what;
    }
}

TEST (EventDispatcherTest, DispatcherDestroyedDuringDeliveryOrBeforeItsRespondersIsSafe)
{
    std::vector<int> log;
    auto dispatcher = std::make_unique<EventDispatcher>();
    LoggingResponder a (*dispatcher, log, 1), b (*dispatcher, log, 2);
    dispatcher->addResponder (&a, tipActionId);
    dispatcher->addResponder (&b, tipActionId);
    // The dispatcher is destroyed while its own deliver call is running. That call must notice and
    // return without going on to responder 2.
    a.m_onEvent = [&] (const Event&) { dispatcher.reset(); };
    dispatcher->deliver (StringEvent (tipActionId, "tip"));
    EXPECT_EQ (log, (std::vector<int>{1})); // stopped after the current call
    // Both responders outlive the dispatcher, so its destruction has to clear their pointers;
    // otherwise their own destructors would find a pointer to a dead object.
    EXPECT_EQ (a.m_dispatcher, nullptr);
    EXPECT_EQ (b.m_dispatcher, nullptr);
}

TEST (EventDispatcherTest, CallFunctionOnSubscribesToEachIdUntilDeleted)
{
    EventDispatcher dispatcher;
    std::vector<int> seen;
    auto responder =
        EventResponder::callFunctionOn (dispatcher, {resourcesReleasedActionId, preparedActionId},
                                        [&] (const Event& e) { seen.push_back (e.m_id); });
    dispatcher.deliver (ActionEvent (resourcesReleasedActionId));
    dispatcher.deliver (ActionEvent (preparedActionId));
    dispatcher.deliver (ActionEvent (transportStartedActionId));
    // Deleting the responder ends its subscriptions, so the delivery that follows adds nothing to
    // the list.
    responder.reset();
    dispatcher.deliver (ActionEvent (preparedActionId));
    // The entries are action ids in the order of delivery. The transport event left none, because
    // its id was not in the subscription.
    EXPECT_EQ (seen, (std::vector<int>{3, 4}));
    EXPECT_EQ (dispatcher.getNumResponders (preparedActionId), 0);
}

TEST (EventDispatcherTest, EventsCarryTheirValues)
{
    IntEvent i (showNotificationActionId, 3);
    StringEvent s (reportActionId, "Errors:\n- x");
    ActionEvent a (openMidiSetupActionId);
    // The order here, not that of the declarations above, sets the indices: the action event is 0,
    // the int event 1 and the string event 2.
    const Event* events[] = {&a, &i, &s};
    EXPECT_EQ (events[0]->m_type, 1);
    EXPECT_EQ (events[1]->m_type, 2);
    EXPECT_EQ (events[2]->m_type, 3);
    EXPECT_EQ (events[1]->getIntValue(), 3);
    // A getter that does not fit the event's type gives a neutral value: the int event holds 3,
    // yet its second int is 0 and its bool is false.
    EXPECT_EQ (events[1]->getSecondIntValue(), 0);
    EXPECT_FALSE (events[1]->getBoolValue());
    EXPECT_EQ (events[2]->getStringValue(), "Errors:\n- x");
    EXPECT_EQ (events[0]->getStringValue(), "");
}
} // namespace wr
