#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The process-wide routing key of one task type: its address is the key, its name serves diagnostics.

    Each routable task type defines a static function that returns its key from a function-local static,
    so the key is made once, on first use. Factories touch the keys of their pipes when they are built, on
    the message thread, so that the audio thread never constructs one.
*/
class TaskTypeKey
{
public:
    explicit TaskTypeKey (const char* name) : m_name (name) {}

    TaskTypeKey (const TaskTypeKey&) = delete;
    TaskTypeKey& operator= (const TaskTypeKey&) = delete;

    const juce::String& getName() const noexcept { return m_name; }

private:
    juce::String m_name;
};
} // namespace wr
