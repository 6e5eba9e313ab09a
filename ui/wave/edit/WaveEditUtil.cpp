/*
 * Carries out the wave editor's commands, which arrive through `applyModifier` or
 * `carryOutPopupEntry`. A point command reads the selection and the point values first, then
 * passes a lambda to `performWaveReplacement`, whose scratch starts empty, or to
 * `performWaveModification`, whose scratch starts with the current points. Moving or flipping a
 * selection is left to the control instead. Where changed points are to stay selected,
 * `selectInScratch` runs last in the lambda, because it needs the new points. Copy and paste share
 * a file time and a validity flag, and `refreshClipboard` has to run before the clipboard wave is
 * pasted.
 */
#include "ui/wave/edit/WaveEditUtil.h"

#include "state/context/BaseContext.h"
#include "state/context/DisplayData.h"
#include "state/document/WaveSettingsState.h"
#include "state/plugin/wave/WaveTransferFormats.h"
#include "state/sync/StateModelModificationLog.h"
#include "texts/Texts.h"
#include "ui/toolkit/tips/ControlTips.h"
#include "ui/wave/WaveTransactions.h"
#include "runtime/text/MarkupEscape.h"

#include <algorithm>
#include <cstdlib>

namespace wr
{
namespace
{
    // Point x runs from 0 to this value inclusive; both ends are valid positions, which is why the
    // code below treats x == period separately in places.
    constexpr int period = WaveConstants::periodLength;

    /** `rand()` scaled into [0, 1). */
    double randomUnit()
    {
        return static_cast<double> (std::rand()) * (1.0 / 2147483648.0);
    }

    WavePoint valueOf (WavePointRef p)
    {
        return *p;
    }
} // namespace

// Only a delete without a selection is translated, so position 1 gives `flatCenter`, while an
// unknown position such as 7 leaves `deleteSelection` as it is. `applyModifier` does not call this
// itself: a `deleteSelection` that reaches it with nothing selected empties the wave.
WaveModifier resolveDeleteModifier (WaveModifier modifier, bool hasSelection, int restPosition)
{
    if (modifier != WaveModifier::deleteSelection || hasSelection)
        return modifier;
    switch (restPosition)
    {
    case 0:
        return WaveModifier::flatTop;
    case 1:
        return WaveModifier::flatCenter;
    case 2:
        return WaveModifier::flatBottom;
    default:
        return modifier;
    }
}

WaveEditUtil::WaveEditUtil (const UicCarrier& carrier, WaveStateModel& wave, WaveSettingsState& settings,
                            Control* control)
    : UicCarrier (carrier), m_wave (wave), m_settings (settings), m_control (control)
{
}

WaveEditUtil::~WaveEditUtil() = default;

// The flat shapes are each a single point at x 0, with y giving the level: -1 at the bottom, 0 in
// the centre, 1 at the top. The switch has no default, so a new enumerator needs its own case here
// or it does nothing.
void WaveEditUtil::applyModifier (WaveModifier modifier) const
{
    switch (modifier)
    {
    case WaveModifier::moveLeft:
        return waveMove (-1, false);
    case WaveModifier::moveLeftFine:
        return waveMove (-1, true);
    case WaveModifier::moveRight:
        return waveMove (1, false);
    case WaveModifier::moveRightFine:
        return waveMove (1, true);
    case WaveModifier::doublePattern:
        return waveMultiplyPattern (2);
    case WaveModifier::triplePattern:
        return waveMultiplyPattern (3);
    case WaveModifier::randomize:
        return waveRandom();
    case WaveModifier::randomizeY:
        return waveRandomY();
    case WaveModifier::none:
        return;
    case WaveModifier::deleteSelection:
        return deletePoints();
    case WaveModifier::undo:
        return undoOrRedo (true);
    case WaveModifier::redo:
        return undoOrRedo (false);
    case WaveModifier::flatBottom:
        return setWave ({WavePoint{0, -1.0f, 3}});
    case WaveModifier::flatCenter:
        return setWave ({WavePoint{0, 0.0f, 1}});
    case WaveModifier::flatTop:
        return setWave ({WavePoint{0, 1.0f, 3}});
    }
}

//==============================================================================
bool WaveEditUtil::hasSelection() const
{
    return !selectedPoints().empty();
}

// A missing control reads as an empty selection. A non-empty result therefore proves that
// `m_control` is set, and the commands rely on this when they call the control after
// `hasSelection` without a further check.
std::vector<WavePointRef> WaveEditUtil::selectedPoints() const
{
    return m_control != nullptr ? m_control->getSelectedPoints() : std::vector<WavePointRef>();
}

bool WaveEditUtil::isSnapped() const
{
    return m_settings.isSnapped.m_value;
}

bool WaveEditUtil::isNoteGridShown() const
{
    return m_settings.showNoteGrid.m_value;
}

// Without a control x comes back unchanged, so a command that snaps still runs and simply leaves
// positions alone.
int WaveEditUtil::snapX (int x) const
{
    return m_control != nullptr ? m_control->snapX (x) : x;
}

float WaveEditUtil::snapY (float y) const
{
    return m_control != nullptr ? m_control->snapY (y) : y;
}

// Maps the unit draw onto [-1, 1): 0.75 gives 0.5. Snapping happens after the draw, so it uses up
// no extra random number.
float WaveEditUtil::randomY (bool snap) const
{
    const auto y = static_cast<float> (randomUnit() * 2.0 - 1.0);
    return snap ? snapY (y) : y;
}

// Gives 1, 2 or 3: a draw of 0.5 scales to 1.5, truncates to 1 and returns 2. The last branch caps
// the result at 3.
int WaveEditUtil::randomFactor() const
{
    const int k = static_cast<int> (randomUnit() * 3.0);
    return k < 2 ? k + 1 : 3;
}

// `chosen` must hold points of the scratch wave, such as those returned by `addPoint` or
// `changePoints`, because the record is built against the scratch's own list. Call it after the
// last point edit, so that the record describes the final points.
void WaveEditUtil::selectInScratch (WaveStateModel& scratch, const std::vector<WavePointRef>& chosen) const
{
    const auto record = m_control != nullptr && m_control->hasSelectionOverlay()
                            ? m_control->buildSelectionData (scratch.getPoints(), chosen)
                            : WaveSelectionData();
    scratch.getDirectWaveModifier().setSelection (&record, StateUpdateContext (0));
}

void WaveEditUtil::post (const juce::String& text) const
{
    postTipEvent (getUiContext(), text);
}

// The action word is filled in for factors 2 and 3 only; another factor leaves it blank in the
// message.
void WaveEditUtil::reportTooManyPoints (int factor) const
{
    const juce::String action = factor == 2 ? "double" : factor == 3 ? "triple" : "";
    post (Texts::get().wavePatternTooManyPoints.format ({{"action", action}}));
}

//==============================================================================
void WaveEditUtil::waveMove (int steps, bool fine) const
{
    // Multiplying before dividing keeps the rounding to one truncation. With a period of 1600, a
    // coarse step would be 100 and a fine one 6, cut from 6.25.
    const int step = steps * period / (fine ? fineSteps : coarseSteps);
    if (hasSelection())
    {
        m_control->moveSelection (static_cast<float> (step), 0.0f);
        return;
    }
    if (m_wave.getNumPoints() == 0)
        return;

    // Points pushed past one end of the period come back at the other, so the shape stays as it was.
    const auto points = m_wave.getPoints();
    // The threshold is the end that points can be pushed past: 0 when moving left, the period when
    // moving right.
    const int threshold = step < 0 ? 0 : period;
    performWaveReplacement (m_wave,
                            [&] (WaveStateModel& scratch)
                            {
                                auto& modifier = scratch.getDirectWaveModifier();
                                // Two passes keep the points in ascending x. Moving right, the
                                // first pass adds the points that passed the end and the second
                                // those that stayed. Moving left, the first pass holds the points
                                // still above 0, and the second adds a period to the rest. With a
                                // period of 160 and a step of 10, x 155 becomes 165 and lands on 5
                                // in the first pass; with a step of -10, x 5 becomes -5 and lands
                                // on 155 in the second.
                                for (const bool wrapped : {true, false})
                                    for (const auto& p : points)
                                    {
                                        const int e = std::clamp (p->x, 0, period) + step;
                                        if ((e > threshold) == wrapped)
                                            modifier.addPoint (e - threshold + (wrapped ? 0 : period), p->y,
                                                               p->factor, 0);
                                    }
                                const auto& result = scratch.getPoints();
                                // A point that lands exactly on the end is put at 0, the same
                                // place in the cycle. With a period of 160 and a step of 10, x 150
                                // gives 160, which is not above the threshold, so it is added at
                                // 160 and moved to 0 here.
                                if (!result.empty() && result.back()->x == period)
                                {
                                    const auto last = result.back();
                                    modifier.changePoint (last.get(), {0, last->y, last->factor}, 0);
                                }
                            });
}

void WaveEditUtil::waveMultiplyPattern (int factor) const
{
    const int n = m_wave.getNumPoints();
    const auto selected = selectedPoints();
    if (selected.empty())
    {
        // The comparison is `>=`, so the result has to stay below `maxPoints`; reaching it exactly
        // is already refused.
        if (factor * n >= WaveConstants::maxPoints)
            return reportTooManyPoints (factor);
        const auto points = m_wave.getPoints();
        performWaveReplacement (m_wave,
                                [&] (WaveStateModel& scratch)
                                {
                                    auto& modifier = scratch.getDirectWaveModifier();
                                    // Copy r starts at r/factor of the period. With a period of
                                    // 100 and factor 2, a point at 50 goes to 25 and 75. The outer
                                    // loop runs over the copies, so ascending input gives
                                    // ascending output.
                                    for (int r = 0; r < factor; ++r)
                                        for (const auto& p : points)
                                            modifier.addPoint (p->x / factor + (r * period) / factor, p->y,
                                                               p->factor, 0);
                                });
        return;
    }

    const int s = static_cast<int> (selected.size());
    // The selected points are replaced by `factor` copies of themselves, so the total grows by s *
    // (factor - 1): 10 points with 4 selected, tripled, make 18.
    if (s * (factor - 1) + n >= WaveConstants::maxPoints)
        return reportTooManyPoints (factor);
    if (s < 2)
        return;
    // The selection comes in selection order, not by x, so its ends have to be searched for.
    const auto [lowest, highest] = std::minmax_element (
        selected.begin(), selected.end(), [] (WavePointRef a, WavePointRef b) { return a->x < b->x; });
    const int lo = (*lowest)->x, hi = (*highest)->x;
    // Points that all share one x have no span to divide, so the wave is left alone.
    if (lo == hi)
        return;

    // The values are copied before any point is removed, so the copies made below do not depend on
    // the removed points.
    std::vector<WavePoint> values;
    std::transform (selected.begin(), selected.end(), std::back_inserter (values), valueOf);
    performWaveModification (
        m_wave,
        [&] (WaveStateModel& scratch)
        {
            auto& modifier = scratch.getDirectWaveModifier();
            for (auto* p : selected)
                modifier.removePoint (p, 0);
            std::vector<WavePointRef> added;
            // Each copy is squeezed towards `lo` and shifted by its share of the span. With a
            // selection from 20 to 80 and factor 2, x 50 goes to 35 and 65, while 20 goes to 20
            // and 50 and 80 to 50 and 80. Neighbouring copies therefore meet at the same x, here
            // 50, and both points are kept.
            for (int r = 0; r < factor; ++r)
                for (const auto& v : values)
                    added.push_back (modifier.addPoint (lo + (v.x - lo) / factor + ((hi - lo) * r) / factor,
                                                        v.y, v.factor, 0));
            selectInScratch (scratch, added);
        });
}

// Gives points new x, y and factor without changing their number. An anchored first point keeps
// its x and factor but still gets a new y. The note grid alone snaps y; x snaps only when snapping
// is on.
void WaveEditUtil::waveRandom() const
{
    const bool xSnap = isSnapped();
    const bool ySnap = isSnapped() || isNoteGridShown();
    const bool anchored = m_control != nullptr && m_control->isFirstPointAnchored();
    const auto points = m_wave.getPoints();
    const auto* first = points.empty() ? nullptr : points.front().get();
    const auto selected = selectedPoints();

    // Draws in the order x (when it changes), y, factor (when it changes).
    auto randomise = [&] (WavePointRef p, auto&& drawX)
    {
        // Points are matched by address, so `first` and the selected points must be instances from
        // the same current wave. A kept point skips the draws for x and factor, which shifts the
        // random numbers that later points receive.
        const bool keep = anchored && p == first;
        const int x = keep ? p->x : drawX (p);
        const float y = randomY (ySnap);
        const int factor = keep ? p->factor : randomFactor();
        return WavePoint{x, y, factor};
    };

    if (selected.empty())
    {
        std::vector<WavePointRef> refs;
        std::vector<WavePoint> values;
        for (const auto& p : points)
        {
            refs.push_back (p.get());
            values.push_back (randomise (p.get(),
                                         [&] (WavePointRef)
                                         {
                                             // Scaling by period + 1 makes both 0 and the period
                                             // reachable; `min` guards the upper end.
                                             const int xi = std::min (
                                                 static_cast<int> (randomUnit() * (period + 1)), period);
                                             return xSnap ? snapX (xi) : xi;
                                         }));
        }
        performWaveModification (m_wave, [&] (WaveStateModel& scratch)
                                 { scratch.getDirectWaveModifier().changePoints (refs, values, 0); });
        return;
    }
    if (points.empty())
        return;

    // The outermost selected points keep their x, so the selection keeps its span.
    auto byX = [] (WavePointRef a, WavePointRef b) { return a->x < b->x; };
    // With one selected point both searches return it, so its x stays and only y and possibly the
    // factor change.
    const auto lowest = *std::min_element (selected.begin(), selected.end(), byX);
    const auto highest = *std::max_element (selected.begin(), selected.end(), byX);
    const int lo = lowest->x, hi = highest->x;
    std::vector<WavePoint> values;
    for (auto* p : selected)
        values.push_back (randomise (p,
                                     [&] (WavePointRef q)
                                     {
                                         if (q == lowest || q == highest)
                                             return q->x;
                                         // The offset covers both ends of the span: from 20 to 30,
                                         // a draw of 0.5 gives 11 * 0.5, cut to 5, so x is 25.
                                         const int xi =
                                             lo + std::min (hi - lo,
                                                            static_cast<int> ((hi - lo + 1) * randomUnit()));
                                         // The nearest grid line can lie outside the selection, so
                                         // the snapped x is clamped back into its span.
                                         return xSnap ? std::clamp (snapX (xi), lo, hi) : xi;
                                     }));
    performWaveModification (m_wave,
                             [&] (WaveStateModel& scratch)
                             {
                                 // `changePoints` returns the changed points, and these, not the
                                 // old `selected` pointers, are what the new selection record has
                                 // to name.
                                 const auto changed =
                                     scratch.getDirectWaveModifier().changePoints (selected, values, 0);
                                 selectInScratch (scratch, changed);
                             });
}

void WaveEditUtil::waveRandomY() const
{
    const bool ySnap = isSnapped() || isNoteGridShown();
    const auto selected = selectedPoints();
    // `selected` stays untouched beside `refs`, because it later decides whether a selection has
    // to be rebuilt: after a whole-wave change `refs` is filled too, yet nothing was selected.
    std::vector<WavePointRef> refs = selected;
    if (refs.empty())
        for (const auto& p : m_wave.getPoints())
            refs.push_back (p.get());

    std::vector<WavePoint> values;
    for (auto* p : refs)
        values.push_back ({p->x, randomY (ySnap), p->factor});
    performWaveModification (m_wave,
                             [&] (WaveStateModel& scratch)
                             {
                                 const auto changed =
                                     scratch.getDirectWaveModifier().changePoints (refs, values, 0);
                                 if (!selected.empty())
                                     selectInScratch (scratch, changed);
                             });
}

void WaveEditUtil::deletePoints() const
{
    const auto selected = selectedPoints();
    if (selected.empty())
    {
        // The replacement starts from an empty scratch, so a lambda that adds nothing leaves a
        // wave without points.
        performWaveReplacement (m_wave, [] (WaveStateModel&) {});
        return;
    }
    performWaveModification (m_wave,
                             [&] (WaveStateModel& scratch)
                             {
                                 auto& modifier = scratch.getDirectWaveModifier();
                                 for (auto* p : selected)
                                     modifier.removePoint (p, 0);
                                 // The record would still describe removed points, so the
                                 // selection is cleared in the same step.
                                 modifier.setSelection (nullptr, 0);
                             });
}

// Points are added in the order given, so the caller supplies them in ascending x.
void WaveEditUtil::setWave (const std::vector<WavePoint>& points) const
{
    performWaveReplacement (m_wave,
                            [&] (WaveStateModel& scratch)
                            {
                                for (const auto& p : points)
                                    scratch.getDirectWaveModifier().addPoint (p, 0);
                            });
}

// Snaps both axes whether or not snapping is switched on, since this is an explicit command. Each
// point keeps its factor.
void WaveEditUtil::snapPoints() const
{
    auto snapped = [this] (WavePointRef p) { return WavePoint{snapX (p->x), snapY (p->y), p->factor}; };
    const auto selected = selectedPoints();
    if (selected.empty())
    {
        const auto points = m_wave.getPoints();
        performWaveReplacement (m_wave,
                                [&] (WaveStateModel& scratch)
                                {
                                    for (const auto& p : points)
                                        scratch.getDirectWaveModifier().addPoint (snapped (p.get()), 0);
                                });
        return;
    }
    std::vector<WavePoint> values;
    std::transform (selected.begin(), selected.end(), std::back_inserter (values), snapped);
    performWaveModification (m_wave,
                             [&] (WaveStateModel& scratch)
                             {
                                 const auto changed =
                                     scratch.getDirectWaveModifier().changePoints (selected, values, 0);
                                 selectInScratch (scratch, changed);
                             });
}

// Reflects x about the middle of the period and leaves y and factor with their point. With a
// period of 100, points at 0, 30 and 100 become 100, 70 and 0; inserting each at the front gives
// 0, 70, 100.
void WaveEditUtil::flipHorizontal() const
{
    if (hasSelection())
        return m_control->flipSelectionHorizontally();

    // Each mirrored point goes before the ones mirrored so far, so the result comes out in ascending x.
    const auto points = m_wave.getPoints();
    performWaveReplacement (m_wave,
                            [&] (WaveStateModel& scratch)
                            {
                                auto& modifier = scratch.getDirectWaveModifier();
                                for (const auto& p : points)
                                {
                                    const WavePoint mirrored{period - p->x, p->y, p->factor};
                                    if (scratch.getPoints().empty())
                                        modifier.addPoint (mirrored, 0);
                                    else
                                        modifier.insertPoint (scratch.getPoints().front().get(), mirrored, 0);
                                }
                            });
}

// Only the sign of y changes, so the order by x holds and the points can be changed in place
// rather than rebuilt.
void WaveEditUtil::flipVertical() const
{
    if (hasSelection())
        return m_control->flipSelectionVertically();

    std::vector<WavePointRef> refs;
    std::vector<WavePoint> values;
    for (const auto& p : m_wave.getPoints())
    {
        refs.push_back (p.get());
        values.push_back ({p->x, -p->y, p->factor});
    }
    performWaveModification (m_wave, [&] (WaveStateModel& scratch)
                             { scratch.getDirectWaveModifier().changePoints (refs, values, 0); });
}

//==============================================================================
void WaveEditUtil::undoOrRedo (bool undo) const
{
    // The history belongs to a log looked up from the wave; when none is found, undo and redo do
    // nothing.
    auto* log = StateModelModificationLogCarrier::findLog (m_wave);
    if (log == nullptr)
        return;
    if (undo)
        log->undo();
    else
        log->redo();
}

//==============================================================================
WaveStateModel* WaveEditUtil::clipboardWave() const
{
    // Null at any stage of the lookup means there is no clipboard to use, and the callers stop on
    // it.
    auto* base = getBaseContext();
    auto* display = base != nullptr ? base->getDisplayData() : nullptr;
    return display != nullptr ? display->getClipboardWave() : nullptr;
}

// Brings the clipboard wave up to date with its file. The returned flag means "empty", the
// opposite of `m_clipboardValid`. A false result also guarantees that `clipboardWave` was not
// null, which `paste` relies on.
bool WaveEditUtil::refreshClipboard()
{
    auto* wave = clipboardWave();
    const auto* display = getBaseContext()->getDisplayData();
    const auto file = display != nullptr ? display->getClipboardFile() : juce::File();
    if (wave == nullptr || file == juce::File() || !file.existsAsFile())
    {
        m_clipboardValid = false;
        // Resetting the time to 0 makes a file that appears later count as newer, whatever its
        // date.
        m_clipboardTime = 0;
        return true;
    }
    // Another instance may have copied since: the file is shared by all of them.
    const auto time = file.getLastModificationTime().toMilliseconds();
    if (time > m_clipboardTime)
    {
        // The time is stored before the read, so a file that cannot be parsed is not tried again
        // at every call, only once its time has moved on. After a failed read the clipboard wave
        // keeps its old points, but the flag marks it as unusable.
        m_clipboardTime = time;
        auto read = readWaveJsonFile (file);
        m_clipboardValid = read != nullptr;
        if (read != nullptr)
            wave->getDirectWaveModifier().assign (*read, 0);
    }
    return !m_clipboardValid;
}

void WaveEditUtil::waveCopy()
{
    auto* wave = clipboardWave();
    if (wave == nullptr)
        return;
    const auto file = getBaseContext()->getDisplayData()->getClipboardFile();
    const auto copy = cloneWithoutSelection (m_wave);

    // Only a written file is a copy: another instance, and this one after a restart, read the file.
    if (!file.getParentDirectory().createDirectory() || !writeWaveJsonFile (*copy, file))
    {
        // The path is escaped because the message text is treated as markup, and characters in a
        // folder name could otherwise be read as formatting.
        post (Texts::get().fxpSaveCannotCreateFile.format (
            {{"path", escapeTextMarkup (file.getFullPathName())}}));
        return;
    }
    wave->getDirectWaveModifier().assign (*copy, 0);
    // Taking over the time of the file just written keeps the next `refreshClipboard` from reading
    // it back.
    m_clipboardTime = file.getLastModificationTime().toMilliseconds();
    m_clipboardValid = true;
    post (Texts::get().waveCopyConfirm.text);
}

void WaveEditUtil::wavePaste()
{
    paste (false);
}

void WaveEditUtil::wavePasteInRange()
{
    paste (true);
}

void WaveEditUtil::paste (bool inRange)
{
    if (refreshClipboard())
        return;
    const auto* clipboard = clipboardWave();
    // Fitted into the current span when there is one to fit into; as copied otherwise.
    const auto fitted = inRange ? createWaveFittedTo (*clipboard, m_wave) : nullptr;
    const auto* source = fitted != nullptr ? fitted.get() : clipboard;
    performWaveReplacement (m_wave, [source] (WaveStateModel& scratch)
                            { scratch.getDirectWaveModifier().assign (*source, 0); });
    post (Texts::get().wavePasteConfirm.text);
}

//==============================================================================
WaveControlPopup::Setup WaveEditUtil::makePopupSetup (std::optional<juce::Point<int>> screenPosition,
                                                      bool oscilloscope)
{
    WaveControlPopup::Setup setup;
    setup.screenPosition = screenPosition;
    setup.pointCount = m_wave.getNumPoints();
    setup.anchoredFirstPoint = m_control != nullptr && m_control->isFirstPointAnchored();
    setup.selectionActive = hasSelection();
    // This call may read the file and update the clipboard members, which is why building the
    // setup is not const.
    setup.clipboardEmpty = refreshClipboard();
    setup.tripletGrid = m_settings.showTripletGrid.m_value;
    setup.snapOnByDefault = WaveSettingsState::isSnapOnByDefault();
    setup.oscilloscopeSection = oscilloscope;
    setup.oscilloscopeViewMode = static_cast<int> (m_settings.oscilloscopeViewMode.m_value);
    return setup;
}

// Entry 0, from a menu closed without a choice, falls to the default and does nothing. The ids 10
// to 13 map back to view modes by subtracting `viewStereo`, so 12 sets mode 2; the four must stay
// consecutive.
void WaveEditUtil::carryOutPopupEntry (int entry, const WaveControlPopup::Setup& setup)
{
    using E = WaveControlPopup::Entry;
    switch (entry)
    {
    case E::selectAll:
        // The same limit of two points as the menu item's enabled state, checked again because the
        // wave may have changed while the menu was open.
        if (m_control != nullptr && m_wave.getNumPoints() >= 2)
            m_control->selectAll();
        return;
    case E::snapToGrid:
        return snapPoints();
    case E::flipHorizontal:
        return flipHorizontal();
    case E::flipVertical:
        return flipVertical();
    case E::tripletGrid:
        return m_settings.showTripletGrid.setValue (m_settings.showTripletGrid.m_value ? 0 : 1);
    case E::snapOnByDefault:
        // This flips the value the menu showed when it opened, whereas the triplet entry above
        // flips the setting as it is now.
        return m_settings.applySnapOnByDefault (!setup.snapOnByDefault);
    case E::copy:
        return waveCopy();
    case E::paste:
        return wavePaste();
    case E::pasteInRange:
        return wavePasteInRange();
    case E::viewStereo:
    case E::viewCombined:
    case E::viewMagnitude:
    case E::viewAuto:
        return m_settings.oscilloscopeViewMode.setValue (entry - E::viewStereo);
    default:
        return;
    }
}
} // namespace wr
