/*
 * Follows the popup menu windows that a look-and-feel opens and tells listeners when one is added,
 * shown, hidden or removed. A menu's target component carries its helpers as properties:
 * shouldPopupMenuScaleWithTargetComponent picks them up, and preparePopupMenuWindow hands them to
 * the next window and then registers it. One helper lights the header of the column under the
 * mouse while its window is the top one. Deleting a window drives the cleanup, through
 * componentBeingDeleted and remove.
 */
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"

#include <algorithm>

namespace wr
{
//==============================================================================
QvLookAndFeel::MenuWindowHandler::~MenuWindowHandler()
{
    stopTimer();
    m_awaitingFocus.clear();
    m_visibleWindows.clear();

    // Windows may outlive the handler, so it unregisters from those still listed; otherwise they
    // would call a destroyed listener.
    for (auto* window : m_windows)
        window->removeComponentListener (this);
}

void QvLookAndFeel::MenuWindowHandler::broadcast (juce::Component& window, bool added, bool removed)
{
    // Read once, so the listeners of one broadcast get the same value even if one of them shows or
    // hides the window.
    const bool visible = window.isVisible();
    callListeners ([&] (MenuWindowListener& listener)
                   { listener.menuWindowChanged (window, added, removed, visible); });
}

void QvLookAndFeel::MenuWindowHandler::add (juce::Component& window)
{
    m_windows.addIfNotAlreadyThere (&window);
    window.addComponentListener (this);

    if (window.isVisible())
        m_visibleWindows.add (&window);

    if (!isAwaitingFocus (window))
    {
        m_awaitingFocus.push_back ({&window, juce::Time::getMillisecondCounter() + focusDelayMs});
        // A running timer is already set for a window added earlier, which is due first;
        // timerCallback re-arms it for this one.
        if (!isTimerRunning())
            startTimer (focusDelayMs);
    }

    // Comes last because listeners look back into the handler: menuWindowChanged asks for the top
    // window, so the lists must already hold this one.
    broadcast (window, true, false);
}

void QvLookAndFeel::MenuWindowHandler::remove (juce::Component& window)
{
    // Listeners hear of the removal first, while the reference is still good, so that they can
    // drop their own pointers to the window.
    broadcast (window, false, true);
    window.removeComponentListener (this);
    m_windows.removeAllInstancesOf (&window);
    m_visibleWindows.removeAllInstancesOf (&window);
    m_awaitingFocus.erase (std::remove_if (m_awaitingFocus.begin(), m_awaitingFocus.end(),
                                           [&window] (const AwaitingFocus& a)
                                           { return a.window == &window; }),
                           m_awaitingFocus.end());
    // If others still wait, the timer keeps its old time. It may then fire with nothing due, and
    // timerCallback just sets it again for the next window.
    if (m_awaitingFocus.empty())
        stopTimer();
}

bool QvLookAndFeel::MenuWindowHandler::isAwaitingFocus (const juce::Component& window) const noexcept
{
    return std::any_of (m_awaitingFocus.begin(), m_awaitingFocus.end(),
                        [&window] (const AwaitingFocus& a) { return a.window == &window; });
}

void QvLookAndFeel::MenuWindowHandler::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounter();
    // The signed difference survives the wrap of the 32-bit millisecond counter: with due at
    // 4294967294 and now at 5, the subtraction gives 7, so the window is due, although now is the
    // smaller number.
    const auto isDue = [now] (const AwaitingFocus& a) { return static_cast<juce::int32> (now - a.due) >= 0; };

    for (const auto& a : m_awaitingFocus)
        if (isDue (a))
            a.window->setWantsKeyboardFocus (true);
    // Uses the same `now` as the loop above, so exactly the windows that were given focus leave
    // the list. With windows due at 1000 and 1030 and a call at 1001, the first goes and the timer
    // restarts with 29 ms.
    m_awaitingFocus.erase (std::remove_if (m_awaitingFocus.begin(), m_awaitingFocus.end(), isDue),
                           m_awaitingFocus.end());

    // Added in time order: the first one left is due next.
    if (m_awaitingFocus.empty())
        stopTimer();
    else
        startTimer (std::max (1, static_cast<int> (m_awaitingFocus.front().due - now)));
}

void QvLookAndFeel::MenuWindowHandler::componentVisibilityChanged (juce::Component& window)
{
    if (window.isVisible())
        m_visibleWindows.add (&window);
    else
        m_visibleWindows.removeAllInstancesOf (&window);

    broadcast (window, false, false);
}

void QvLookAndFeel::MenuWindowHandler::componentBeingDeleted (juce::Component& window)
{
    remove (window);
}

//==============================================================================
QvLookAndFeel::ColumnHighligther::ColumnHighligther (QvLookAndFeel& lookAndFeel)
    : m_lookAndFeel (&lookAndFeel)
{
}

QvLookAndFeel::ColumnHighligther::~ColumnHighligther()
{
    detach();
}

void QvLookAndFeel::ColumnHighligther::detach()
{
    // The global mouse listener is registered only while a window is attached, so a second call
    // skips this block and does no harm. Clearing the strips below deletes them, which also takes
    // them out of the window.
    if (m_window != nullptr)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
        m_window = nullptr;
    }

    m_isTopWindow = false;
    stopTimer();
    m_separators.clear();
}

// Records the first section header of each column, with its position among the menu's items; a
// column without a header gets no entry. For header A, item, item with a break, header B, the
// entries are column 0 at position 0 and column 1 at position 3. The property on the control holds
// a counted reference to this object.
void QvLookAndFeel::ColumnHighligther::collectColumnHeaders (const juce::PopupMenu& menu,
                                                             juce::Component& control)
{
    control.getProperties().set (m_lookAndFeel->getMenuStyle().columnHighlighterId, juce::var (this));
    m_columns.clear();

    int column = 0;
    int position = 0;
    bool recorded = false;

    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();

        if (!recorded && item.isSectionHeader)
        {
            m_columns.push_back ({column, position, item.text, 0, 0, nullptr});
            recorded = true;
        }

        // Checked after the header test, so a header that itself ends a column still counts for
        // that column.
        if (item.shouldBreakAfter)
        {
            recorded = false;
            ++column;
        }

        ++position;
    }
}

void QvLookAndFeel::ColumnHighligther::attachTo (QvLookAndFeel& lookAndFeel, juce::Component& window)
{
    if (m_window != nullptr)
    {
        // Must use the former look-and-feel, before the pointer is replaced below.
        m_lookAndFeel->getWindowHandler().removeListener (this);
        detach();
    }

    m_lookAndFeel = &lookAndFeel;

    // The detach in menuWindowChanged leaves this listener registered, so a later menu may find it
    // already there.
    if (!lookAndFeel.getWindowHandler().hasListener (this))
        lookAndFeel.getWindowHandler().addListener (this);

    m_window = &window;
    m_separators.clear();
    juce::Desktop::getInstance().addGlobalMouseListener (this);

    // JUCE adds the item components to the window in the order of the menu's items: child i shows item i.
    std::size_t k = 0;
    const int numChildren = window.getNumChildComponents();

    for (int index = 0; index < numChildren && k < m_columns.size(); ++index)
    {
        auto* child = window.getChildComponent (index);

        // Entries are stored in rising item order, so one pass over the children finds them all;
        // `k` moves on only at a match.
        if (index != m_columns[k].itemIndex)
            continue;

        auto* strip = m_separators.add (std::make_unique<juce::Component>());
        // The strip covers the column's last pixel. For a header at x 100 and 120 wide it sits at
        // 219 and the column's range is 101 up to, but not including, 219. Pixels between two
        // ranges belong to no column.
        strip->setBounds (child->getRight() - 1, 0, 1, window.getHeight());
        strip->setAlwaysOnTop (true);
        m_columns[k].xStart = child->getX() + 1;
        m_columns[k].xEnd = juce::jmax (child->getX() + 1, child->getRight() - 1);
        m_columns[k].headerComponent = child;
        ++k;
    }

    // The strips join the window only after the search, so the child indexes used above count the
    // items alone.
    for (auto* strip : m_separators)
    {
        strip->setVisible (true);
        window.addChildComponent (strip);
        strip->toFront (false);
    }

    // The outer columns reach to the window's edges, so the mouse finds a column there too.
    if (!m_columns.empty())
    {
        m_columns.front().xStart = 0;
        m_columns.front().xEnd = juce::jmax (0, m_columns.front().xEnd);
        m_columns.back().xEnd = window.getWidth();
        m_columns.back().xStart = juce::jmin (m_columns.back().xStart, window.getWidth());
    }

    startTimer (50);
}

void QvLookAndFeel::ColumnHighligther::menuWindowChanged (juce::Component& window, bool, bool removed, bool)
{
    if (removed && &window == m_window)
    {
        detach();
        return;
    }

    // While another window, such as a submenu, is on top, the highlight stays as it is.
    m_isTopWindow = m_window != nullptr && m_lookAndFeel->getWindowHandler().getTopWindow() == m_window;

    if (m_isTopWindow)
        updateHighlight();
}

void QvLookAndFeel::ColumnHighligther::updateHighlight()
{
    if (!m_isTopWindow || m_window == nullptr)
        return;

    const auto screenPoint =
        juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    const auto point = m_window->getLocalPoint (nullptr, screenPoint);
    std::optional<int> wanted;

    if (m_window->getLocalBounds().contains (point))
    {
        const auto hit =
            std::find_if (m_columns.begin(), m_columns.end(),
                          [&] (const ColumnEntry& c) { return c.xStart <= point.x && point.x < c.xEnd; });

        // Between two columns the current highlight is kept, which avoids flicker when crossing
        // the border. Outside the window `wanted` stays empty and the highlight is cleared below.
        if (hit == m_columns.end() || hit->column == -1)
            return;

        wanted = hit->column;
    }

    m_lookAndFeel->setHighlightedColumnHeader (nullptr);

    for (const auto& entry : m_columns)
    {
        // Passes the address of the text inside m_columns, so the entries must stay in place while
        // the header is highlighted.
        if (wanted.has_value() && entry.column == *wanted)
            m_lookAndFeel->setHighlightedColumnHeader (&entry.headerText);

        if (entry.headerComponent != nullptr)
            entry.headerComponent->repaint();
    }
}

//==============================================================================
bool QvLookAndFeel::shouldPopupMenuScaleWithTargetComponent (const juce::PopupMenu::Options& options)
{
    // Serves as the hook that sees the menu's target before its window is prepared; the answer is
    // true in either case. The ids must match those under which the helpers were stored, and an
    // object of another type gives null through the cast.
    auto* target = options.getTargetComponent();

    if (target == nullptr)
        return true;

    const auto& properties = target->getProperties();

    if (const auto* value = properties.getVarPointer (m_style.columnHighlighterId);
        value != nullptr && value->isObject())
        m_pendingColumnHighlighter = dynamic_cast<ColumnHighligther*> (value->getObject());

    if (const auto* value = properties.getVarPointer (m_style.menuCloseListenerId);
        value != nullptr && value->isObject())
        m_pendingCloseListener = dynamic_cast<MenuCloseListener*> (value->getObject());

    return true;
}

void QvLookAndFeel::preparePopupMenuWindow (juce::Component& window)
{
    // Drops the header text of an earlier window, whose highlighter may be gone by now.
    m_highlightedColumnHeader = nullptr;

    // The exchange empties the pending pointer, so a helper goes to one window only and not to the
    // next one opened.
    if (auto* highlighter = std::exchange (m_pendingColumnHighlighter, nullptr))
        highlighter->attachTo (*this, window);

    if (auto* listener = std::exchange (m_pendingCloseListener, nullptr))
        listener->attachTo (window);

    // Follows attachTo, so that the highlighter is already listening when its own window is
    // announced and learns whether it is on top.
    m_windowHandler.add (window);
    // drawPopupMenuBackground fills with this colour; a window declared opaque but filled with a
    // translucent colour would show leftover pixels.
    window.setOpaque (findColour (menuBackgroundColourId).isOpaque());
}
} // namespace wr
