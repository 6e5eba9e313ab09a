/*
 * Defines the events that factories copy into tasks and dispatchers hand to responders. The id
 * selects the responders, the type number tells which concrete class carries the event, and
 * virtual getters let a responder read the payload through the base class without a cast.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace wr
{
/** What an event means. */
enum ActionId : std::int32_t
{
    // The numbers are written out and 7 is left free, so a new entry does not shift the others.
    tipActionId = 1,
    reportActionId = 2,
    resourcesReleasedActionId = 3,
    preparedActionId = 4,
    transportStartedActionId = 5,
    transportStoppedActionId = 6,
    updateCheckFinishedActionId = 8,
    showNotificationActionId = 9,
    removeNotificationActionId = 10,
    openMidiSetupActionId = 11,
    /** The preset library, which was still opening when the instance was made, has opened. */
    libraryOpenedActionId = 12
};

/** A small value object raised on any thread and delivered to the responders registered for its id. */
class Event
{
public:
    virtual ~Event() = default;

    // These defaults answer for payloads a class does not carry: asking a StringEvent for its
    // integer gives 0, and asking an IntEvent for its text gives an empty string.
    virtual std::int32_t getIntValue() const { return 0; }
    virtual bool getBoolValue() const { return false; }
    virtual std::int32_t getSecondIntValue() const { return 0; }
    virtual juce::String getStringValue() const { return {}; }

    std::int32_t getType() const noexcept { return m_type; }
    ActionId getId() const noexcept { return m_id; }

    /** 1 for ActionEvent, 2 for IntEvent, 3 for StringEvent. */
    std::int32_t m_type = 1;
    ActionId m_id = ActionId (0);

protected:
    Event (std::int32_t type, ActionId id) : m_type (type), m_id (id) {}
    // Copying is protected so that code holding an Event reference cannot slice off the payload;
    // the concrete classes remain copyable, which EventDispatch needs for its own copy.
    Event (const Event&) = default;
    Event& operator= (const Event&) = default;
};

class ActionEvent : public Event
{
public:
    static constexpr std::int32_t typeNumber = 1;

    explicit ActionEvent (ActionId id = ActionId (0)) : Event (typeNumber, id) {}
};

class IntEvent : public Event
{
public:
    static constexpr std::int32_t typeNumber = 2;

    // The flag comes last, after both integers. DelayedNotificationBroker passes its notification
    // id, 0 and false, so the responder finds that id in getIntValue.
    explicit IntEvent (ActionId id = ActionId (0), std::int32_t value = 0, std::int32_t value2 = 0,
                       bool flag = false)
        : Event (typeNumber, id), m_value (value), m_value2 (value2), m_flag (flag)
    {
    }

    std::int32_t getIntValue() const override { return m_value; }
    bool getBoolValue() const override { return m_flag; }
    std::int32_t getSecondIntValue() const override { return m_value2; }

    std::int32_t m_value = 0;
    std::int32_t m_value2 = 0;
    bool m_flag = false;
};

class StringEvent : public Event
{
public:
    static constexpr std::int32_t typeNumber = 3;

    explicit StringEvent (ActionId id = ActionId (0), const juce::String& text = {})
        : Event (typeNumber, id), m_text (text)
    {
    }

    juce::String getStringValue() const override { return m_text; }

    // JUCE strings are reference counted, so copying the event shares the text instead of
    // duplicating its characters.
    juce::String m_text;
};
} // namespace wr
