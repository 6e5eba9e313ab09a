/*
 * Keeps the objects to be called on a timer tick and lets them join or leave while a tick is
 * running. TimerSlave enters itself in its UI context's list on construction and leaves on
 * destruction. During a pass, remove only empties entries, because runPass walks by index;
 * m_hasEmptied then tells the outermost pass to close the gaps.
 */
#include "ui/toolkit/editor/TimerSlave.h"

#include "ui/toolkit/core/UiContext.h"

#include <algorithm>

namespace wr
{
void TimerSlaveList::add (TimerSlave& slave)
{
    // Duplicates are not filtered: a slave added twice is called twice per pass, until remove
    // takes out both entries.
    m_slaves.push_back (&slave);
}

void TimerSlaveList::remove (TimerSlave& slave)
{
    m_busy = true;
    if (m_passDepth > 0)
    {
        // A pass walks the list by index: empty the entries in place and let the pass drop them.
        for (auto& entry : m_slaves)
            if (entry == &slave)
            {
                entry = nullptr;
                m_hasEmptied = true;
            }
    }
    else
    {
        m_slaves.erase (std::remove (m_slaves.begin(), m_slaves.end(), &slave), m_slaves.end());
    }
    m_busy = false;
}

void TimerSlaveList::runPass()
{
    if (m_busy)
        return;

    // A callback may start a nested pass; counting the depth keeps that one from shifting entries
    // under the outer loop's index.
    ++m_passDepth;
    // The size is read anew on every step: slaves added by a callback are called in this pass.
    for (std::size_t i = 0; i < m_slaves.size(); ++i)
        if (auto* slave = m_slaves[i])
            slave->timerCallback();
    --m_passDepth;

    if (m_passDepth == 0 && m_hasEmptied)
    {
        m_slaves.erase (std::remove (m_slaves.begin(), m_slaves.end(), nullptr), m_slaves.end());
        m_hasEmptied = false;
    }
}

int TimerSlaveList::size() const noexcept
{
    return static_cast<int> (
        std::count_if (m_slaves.begin(), m_slaves.end(), [] (const TimerSlave* s) { return s != nullptr; }));
}

TimerSlave::TimerSlave (const UicCarrier* owner) : m_uiContext (owner->getUiContext())
{
    m_uiContext->getData().getTimerSlaves().add (*this);
}

TimerSlave::~TimerSlave()
{
    m_uiContext->getData().getTimerSlaves().remove (*this);
}

void collectTimerSlaves (juce::Component& root, std::vector<TimerSlave*>& found)
{
    if (auto* slave = dynamic_cast<TimerSlave*> (&root))
        found.push_back (slave);
    for (auto* child : root.getChildren())
        collectTimerSlaves (*child, found);
}

void setTicking (TimerSlave& slave, bool ticking)
{
    if (auto* context = slave.getTimerContext())
    {
        auto& list = context->getData().getTimerSlaves();
        list.remove (slave);
        // Inside a pass the slave lands behind all others, so that same pass still reaches it.
        if (ticking)
            list.add (slave);
    }
}
} // namespace wr
