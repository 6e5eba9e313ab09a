#pragma once

#include "state/schema/lfo/LfoEnums.h"
#include "ui/toolkit/core/Observed.h"

#include <memory>

namespace juce
{
class Component;
}

namespace wr
{
class StateModelListener;
class WaveSettingsState;

/** The divisions of one wave period: `wide` intervals, each of `mediumPerWide` medium intervals, each of
    `narrowPerMedium` narrow ones. */
struct WaveGridDivisions
{
    int wide = 4;
    int mediumPerWide = 4;
    int narrowPerMedium = 4;

    /** The narrow cells across one period, the steps points snap to. */
    int getCellCount() const noexcept { return wide * mediumPerWide * narrowPerMedium; }

    bool operator== (const WaveGridDivisions& o) const noexcept
    {
        return wide == o.wide && mediumPerWide == o.mediumPerWide && narrowPerMedium == o.narrowPerMedium;
    }
    bool operator!= (const WaveGridDivisions& o) const noexcept { return !(*this == o); }
};

/** How the grid of a wave control divides the period, for drawing the grid and for snapping points: from
    the section's LFO length (when it is a musical length) and the triplet switch of the wave settings. The
    wave panel feeds the length and calls `update`; a change of the triplet switch updates at once. A change
    of the divisions, or of the note-grid switch, repaints the grid that registered itself.

    Message thread only. The settings outlive this. */
class WaveGridUtil
{
public:
    /** With `noteGridDisabled` the grid never switches to note lines. */
    WaveGridUtil (WaveSettingsState& settings, bool noteGridDisabled);
    ~WaveGridUtil();

    WaveGridUtil (const WaveGridUtil&) = delete;
    WaveGridUtil& operator= (const WaveGridUtil&) = delete;

    /** The division rule: musical lengths that a triplet grid divides evenly get divisions of three, the
        rest quarters (see the table in the source). */
    static WaveGridDivisions computeDivisions (bool musicalLength, LfoLengthFraction length, bool triplets);

    /** Whether the LFO runs in time with the host (its length is then a fraction of bars). */
    void setMusicalLength (bool musical) noexcept { m_musicalLength = musical; }
    bool isMusicalLength() const noexcept { return m_musicalLength; }
    /** The LFO length in bars (1/1 until set). */
    void setLength (LfoLengthFraction length) noexcept { m_length = length; }
    LfoLengthFraction getLength() const noexcept { return m_length; }

    /** Recomputes the divisions; repaints the grid when they changed. */
    void update();

    const WaveGridDivisions& getDivisions() const noexcept { return m_divisions; }
    /** The number of wide intervals, which is also the number of time-axis labels. */
    int getWideDivisions() const noexcept { return m_divisions.wide; }
    /** Narrow cells across one period. */
    int getCellCount() const noexcept { return m_divisions.getCellCount(); }

    bool isNoteGridDisabled() const noexcept { return m_noteGridDisabled; }
    /** The note lines replace the horizontal grid lines: the note grid is switched on and not disabled. */
    bool isNoteMode() const noexcept;

    /** The grid repainted when what it shows changed (new divisions, the note grid switched); a grid sets
        itself and clears itself when it goes. */
    void setGrid (juce::Component* grid) noexcept { m_grid = grid; }
    juce::Component* getGrid() const noexcept { return m_grid; }

private:
    void repaintGrid() const;

    WaveSettingsState& m_settings;
    bool m_noteGridDisabled;
    Observed<juce::Component> m_grid = nullptr;
    bool m_musicalLength = false;
    LfoLengthFraction m_length{1, 1};
    WaveGridDivisions m_divisions;
    std::unique_ptr<StateModelListener> m_tripletListener;
    std::unique_ptr<StateModelListener> m_noteGridListener;
};
} // namespace wr
