/*
 * Works out how many wide, medium and narrow intervals split a wave period, and repaints the
 * registered grid when the result differs. The length setters only store their value, which takes
 * effect at the next `update`. Note mode is read from the settings on demand, so its switch needs
 * a repaint but no new divisions.
 */
#include "ui/wave/display/WaveGridUtil.h"

#include "state/document/WaveSettingsState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
namespace
{
    // The node gets a plain pointer; the caller owns the listener and must keep it as long as the
    // callback is wanted.
    template <class F> std::unique_ptr<StateModelListener> listenTo (StateModel& node, F function)
    {
        auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
        node.addListener (listener.get());
        return listener;
    }
} // namespace

WaveGridUtil::WaveGridUtil (WaveSettingsState& settings, bool noteGridDisabled)
    : m_settings (settings), m_noteGridDisabled (noteGridDisabled)
{
    m_tripletListener = listenTo (settings.showTripletGrid, [this] (StateUpdateContext) { update(); });
    m_noteGridListener = listenTo (settings.showNoteGrid, [this] (StateUpdateContext) { repaintGrid(); });
    // The length is not musical yet, so a triplet switch that is already on turns the default 4,
    // 4, 4 into 3, 4, 4.
    update();
}

WaveGridUtil::~WaveGridUtil() = default;

WaveGridDivisions WaveGridUtil::computeDivisions (bool musicalLength, LfoLengthFraction length, bool triplets)
{
    const int n = length.numerator;
    const int d = length.denominator;
    // Free rates, and lengths that are already triplets, ignore the numerator.
    if (!musicalLength || d % 3 == 0)
        return {triplets ? 3 : 4, 4, 4};
    if (n % 3 == 0)
    {
        // Here 3/4 gives 3 * 4 * 4 = 48 cells, a wide interval being a quarter bar. With triplets
        // 3/2 gives 6 * 3 * 2 = 36 cells, again a quarter bar per wide interval.
        if (!triplets)
            return {3, 4, 4};
        if (n == 3 && d == 2)
            return {6, 3, 2};
        if (n == 3 && d == 1)
            return {3, 4, 3};
        return {3, 3, 4};
    }
    if (!triplets)
        return {4, 4, 4};
    // 1/4 passes (2 < 4); 1/2 does not (2 < 2) and has its own case next.
    if (2 * n < d) // shorter than half a bar
        return {3, 4, 4};
    if (n == 1 && d == 2)
        return {6, 2, 4};
    if (n == 1 && d == 1)
        return {4, 3, 4};
    if (n == 2 && d == 1)
        return {8, 3, 2};
    return {4, 4, 3};
}

void WaveGridUtil::update()
{
    const auto divisions = computeDivisions (m_musicalLength, m_length, m_settings.showTripletGrid.m_value);
    if (divisions == m_divisions)
        return;
    m_divisions = divisions;
    repaintGrid();
}

bool WaveGridUtil::isNoteMode() const noexcept
{
    return m_settings.showNoteGrid.m_value && !m_noteGridDisabled;
}

void WaveGridUtil::repaintGrid() const
{
    if (m_grid != nullptr)
        m_grid->repaint();
}
} // namespace wr
