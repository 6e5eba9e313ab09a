#pragma once

#include <cstddef>
#include <vector>
#include "ui/toolkit/core/Observed.h"

namespace juce
{
class Component;
} // namespace juce

namespace wr
{
class UiContext;
class UicCarrier;
class TimerSlave;

/** The slaves of one editor's timer, in registration order. Message thread only.

    A slave may leave the list at any time, also from inside a pass (its own callback or another slave's
    deleting it): its entry is emptied at once, so the running pass neither calls it nor reads it again, and
    the emptied entries are dropped when the outermost pass ends. Slaves that join during a pass are reached
    in the same pass. */
class TimerSlaveList
{
public:
    TimerSlaveList() = default;
    TimerSlaveList (const TimerSlaveList&) = delete;
    TimerSlaveList& operator= (const TimerSlaveList&) = delete;

    void add (TimerSlave& slave);
    /** Takes every entry of `slave` out of the list. */
    void remove (TimerSlave& slave);

    /** One tick: calls every slave in order, unless a removal is under way. */
    void runPass();

    bool isBusy() const noexcept { return m_busy; }
    /** The registered slaves (entries emptied by a running pass not counted). */
    int size() const noexcept;

private:
    std::vector<Observed<TimerSlave>> m_slaves;
    int m_passDepth = 0;
    bool m_busy = false;
    bool m_hasEmptied = false;
};

/** An object updated on every tick of the editor's timer: it joins the timer list of its owner's UI context
    when constructed and leaves it when destroyed. */
class TimerSlave
{
public:
    /** `owner` (not null) gives the UI context whose list the slave joins. */
    explicit TimerSlave (const UicCarrier* owner);
    virtual ~TimerSlave();

    TimerSlave (const TimerSlave&) = delete;
    TimerSlave& operator= (const TimerSlave&) = delete;

    /** One tick. */
    virtual void timerCallback() = 0;

    /** Back on the timer after a time off it (its panel was kept hidden): brings what it shows up to date at
        once, as a new one is when it is made, instead of at the next tick or with what it showed before. */
    virtual void catchUp() {}

    UiContext* getTimerContext() const noexcept { return m_uiContext; }

private:
    Observed<UiContext> m_uiContext = nullptr;
};

/** Appends every timer slave among `root` and its descendants, in tree order, to `found`. */
void collectTimerSlaves (juce::Component& root, std::vector<TimerSlave*>& found);

/** Takes `slave` off its editor's timer, or puts it back at the end of the list when `ticking` (removed
   first, so that a slave that joined meanwhile is not listed twice). */
void setTicking (TimerSlave& slave, bool ticking);
} // namespace wr
