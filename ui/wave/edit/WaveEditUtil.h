#pragma once

#include "state/plugin/wave/WaveSelectionData.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/wave/edit/WaveControlPopup.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace wr
{
class WaveSettingsState;

/** The actions of the wave tool buttons, as `WaveEditUtil::applyModifier` carries them out. */
enum class WaveModifier
{
    moveLeft = 0,
    moveLeftFine = 1,
    moveRight = 2,
    moveRightFine = 3,
    doublePattern = 4,
    triplePattern = 5,
    randomize = 6,
    randomizeY = 7,
    none = 8,
    deleteSelection = 9,
    undo = 10,
    redo = 11,
    flatBottom = 12,
    flatCenter = 13,
    flatTop = 14
};

/** The Delete button of a section: without a selection it leaves the section's rest shape (`restPosition` 0
    a flat wave at the top, 1 at the centre, 2 at the bottom) instead of a wave without points. */
WaveModifier resolveDeleteModifier (WaveModifier modifier, bool hasSelection, int restPosition);

/** The command layer of the wave editor: turns a command of the tool buttons or the context menu into one
    change of the edited wave. Every command that changes points builds its result on a scratch wave and
    assigns it in one step (`performWaveModification`, `performWaveReplacement`), so a command is one undo
    step, and a command that changes nothing records nothing. Commands act on the selected points when the
    wave control has a selection, on the whole wave otherwise. Message thread only. */
class WaveEditUtil : public UicCarrier
{
public:
    /** What the commands need of the wave control they serve: its selection, its grid and its edit
        constraints. Without a control the commands act on the whole wave and snap nowhere. */
    class Control
    {
    public:
        virtual ~Control() = default;

        /** The selected points (current instances) in selection order; empty without a selection. */
        virtual std::vector<WavePointRef> getSelectedPoints() const = 0;
        /** Whether a selection overlay exists, whose record a command keeps in step. */
        virtual bool hasSelectionOverlay() const = 0;
        /** The record that makes `chosen` (points of `points`) the selection. */
        virtual WaveSelectionData buildSelectionData (const WavePointList& points,
                                                      const std::vector<WavePointRef>& chosen) const = 0;

        /** The selection's own transforms, each one recorded step. */
        virtual void moveSelection (float dx, float dy) = 0;
        virtual void flipSelectionHorizontally() = 0;
        virtual void flipSelectionVertically() = 0;

        /** The nearest grid position (x in wave units, y from -1 to 1). */
        virtual int snapX (int x) const = 0;
        virtual float snapY (float y) const = 0;

        /** Whether the wave's first point keeps its x and type (`anchoredFirstPoint`). */
        virtual bool isFirstPointAnchored() const = 0;

        /** A selection of every point, shown at once (nothing with fewer than two points). */
        virtual void selectAll() {}
    };

    static constexpr int coarseSteps = 16;
    static constexpr int fineSteps = 256;

    /** `control` may be null (see `Control`); neither it nor the wave nor the settings are owned. */
    WaveEditUtil (const UicCarrier& carrier, WaveStateModel& wave, WaveSettingsState& settings,
                  Control* control);
    virtual ~WaveEditUtil();

    void applyModifier (WaveModifier modifier) const;

    void waveMove (int steps, bool fine) const;
    /** Squeezes the wave (or the selection's span) into 1/factor and repeats it factor times; refused with a
        message when the wave would reach the point limit. */
    void waveMultiplyPattern (int factor) const;
    void waveRandom() const;
    void waveRandomY() const;
    void deletePoints() const;
    void setWave (const std::vector<WavePoint>& points) const;
    void snapPoints() const;
    void flipHorizontal() const;
    void flipVertical() const;

    /** Writes the wave to the clipboard file shared by every instance; confirms, or reports a failed
        write and leaves the clipboard as it was. */
    void waveCopy();
    /** Replaces the wave by the clipboard's (re-read when the file is newer than the last one read). */
    void wavePaste();
    /** The same, with the clipboard wave's y span mapped onto the current wave's. */
    void wavePasteInRange();

    /** Re-reads the clipboard file when it is newer than the last one read; true when the clipboard holds
        no wave. */
    bool refreshClipboard();

    /** The context menu's view of the editor now (the clipboard is re-read on the way). */
    WaveControlPopup::Setup makePopupSetup (std::optional<juce::Point<int>> screenPosition,
                                            bool oscilloscope);
    /** Carries out a chosen entry of the context menu opened with `setup`. */
    void carryOutPopupEntry (int entry, const WaveControlPopup::Setup& setup);

    WaveStateModel& getWave() const noexcept { return m_wave; }

private:
    bool hasSelection() const;
    std::vector<WavePointRef> selectedPoints() const;
    bool isSnapped() const;
    bool isNoteGridShown() const;
    int snapX (int x) const;
    float snapY (float y) const;
    float randomY (bool snap) const;
    int randomFactor() const;
    void reportTooManyPoints (int factor) const;
    /** The record that keeps `chosen` selected in the scratch wave, empty without an overlay. */
    void selectInScratch (WaveStateModel& scratch, const std::vector<WavePointRef>& chosen) const;
    void post (const juce::String& text) const;
    void undoOrRedo (bool undo) const;
    void paste (bool inRange);
    WaveStateModel* clipboardWave() const;

    WaveStateModel& m_wave;
    WaveSettingsState& m_settings;
    Observed<Control> m_control;
    juce::int64 m_clipboardTime = 0;
    bool m_clipboardValid = false;
};
} // namespace wr
