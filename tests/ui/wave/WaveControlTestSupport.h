/*
 * Drives a wave control by building JUCE mouse events by hand and calling its mouse handlers
 * directly, so the tests need no real mouse. The fixture's `time` stamps the events in
 * milliseconds. A press stores its place, time, keys and click count, and later drags and releases
 * read them back, so a press has to come first. Results are read from the wave's points, its
 * modification log and the tips gathered from the event dispatcher.
 */
#pragma once

#include "../panels/PanelTestSupport.h"
#include "../toolkit/controls/ControlTestSupport.h"

#include "runtime/events/EventDispatcher.h"
#include "state/context/AudioPluginContext.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/sync/StateModelModificationLog.h"
#include "texts/Texts.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/MouseMovable.h"
#include "ui/wave/WaveControl.h"

#include <memory>
#include <vector>

namespace wr::test
{
/** A wave control on the Volume module's first section wave of the user-side document (which records its
    edits in the wave's own log), in the wave panel's size and insets, with scripted pointer and clock. */
class WaveControlFixture : public PanelFixture
{
protected:
    WaveControlFixture()
    {
        control = std::make_unique<WaveControl> (&carrier, wave(), pens, false);
        control->setBounds (0, 0, 1040, 395);
        control->setVisible (true);
        control->getGuiUtil().setWaveInsets ({16, 12, 11, 13});
        control->setPointerAccess (pointer);
        control->setStyle (StyleWrapper (&ProductStyles::waveControlStyle,
                                         std::make_tuple (WarpelId::Volume, Defs::Band::Mid)));
        setPoints ({});
        // Cleared last, so that the edit which empties the wave above is not left in the log a
        // test starts with.
        log()->clear();
    }

    WaveStateModel& wave()
    {
        return document().getModuleState (WarpelId::Volume)->getBand (1)->getSection (0)->lfo.wave;
    }
    StateModelModificationLog* log() { return StateModelModificationLogCarrier::findLog (wave()); }

    /** Replaces the wave's points as one edit (a recorded step). */
    void setPoints (std::vector<WavePoint> points)
    {
        // The points are gathered in a scratch model, so the wave itself sees a single assign
        // however many there are. An empty list empties the wave.
        WaveStateModel scratch;
        for (const auto& p : points)
            scratch.getDirectWaveModifier().addPoint (p, 0);
        wave().getWaveModifier().assign (scratch, 0);
    }

    std::vector<WavePoint> points()
    {
        // The points are copied by value, so a result stays as it was when the wave is edited
        // later.
        std::vector<WavePoint> result;
        for (const auto& p : wave().getPoints())
            result.push_back (*p);
        return result;
    }

    juce::Point<int> pixelOf (const WavePoint& p)
    {
        return control->getGuiUtil().toRoundedPixel ({p.x, p.y});
    }

    /** A mouse event of a press at `down` (at `downTime` ms) now at `at` (at `time` ms). */
    juce::MouseEvent event (juce::Point<int> at, juce::ModifierKeys mods, juce::int64 time,
                            juce::Point<int> down, juce::int64 downTime, int clicks = 1)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        // The last argument tells JUCE whether the mouse was dragged. It compares places alone, so
        // a drag that has come back to the press point reports no drag.
        return juce::MouseEvent (source, at.toFloat(), mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, control.get(),
                                 control.get(), juce::Time (time), down.toFloat(), juce::Time (downTime),
                                 clicks, at != down);
    }

    static juce::ModifierKeys left (int extra = 0)
    {
        return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra);
    }

    void move (juce::Point<int> at)
    {
        // Moves and presses also place the scripted pointer; drags and releases leave it where it
        // was.
        pointer->position = at.toFloat();
        control->mouseMove (event (at, {}, time, at, time));
    }

    void press (juce::Point<int> at, int keys = 0, int clicks = 1)
    {
        pressAt = at;
        pressTime = time;
        pressKeys = keys;
        pressClicks = clicks;
        pointer->position = at.toFloat();
        control->mouseDown (event (at, left (keys), time, at, time, clicks));
    }

    void drag (juce::Point<int> at)
    {
        // The clock goes on before the event is made: a test that adds 180 ms after a press gets
        // its drag event at 200 ms.
        time += 20;
        control->mouseDrag (event (at, left (pressKeys), time, pressAt, pressTime, pressClicks));
    }

    void release (juce::Point<int> at)
    {
        control->mouseUp (event (at, left (pressKeys), time, pressAt, pressTime, pressClicks));
    }

    /** A press and release at one place, `duration` ms long. */
    void click (juce::Point<int> at, int keys = 0, juce::int64 duration = 50, int clicks = 1)
    {
        press (at, keys, clicks);
        time += duration;
        release (at);
    }

    void doubleClick (juce::Point<int> at)
    {
        // Sends the double-click call alone, stamped with the last press time; the presses
        // themselves are up to the test.
        control->mouseDoubleClick (event (at, left(), time, at, pressTime, 2));
    }

    /** The tips posted since the last call. */
    juce::StringArray tips()
    {
        // Emptied before the queue runs, because running it is what makes the recorder add the new
        // tips.
        posted.clear();
        processor->getPluginContext().executeUserQueue();
        return posted;
    }

    std::vector<PenShape> pens = PenShape::createBuiltInShapes();
    std::shared_ptr<RecordingPointer> pointer = std::make_shared<RecordingPointer>();
    std::unique_ptr<WaveControl> control;
    juce::int64 time = 1'000'000;
    // Refers into the pointer object, so it has to be declared after `pointer`. It is separate
    // from `time`, which stamps the events.
    juce::int64& now = pointer->now;
    juce::Point<int> pressAt;
    juce::int64 pressTime = 0;
    int pressKeys = 0;
    int pressClicks = 1;
    juce::StringArray posted;
    // Declared after `posted`, so it is destroyed first and its callback cannot write to a list
    // that is gone.
    std::unique_ptr<EventResponder> tipRecorder =
        EventResponder::callFunctionOn (*processor->getBaseContext().getEventDispatcher(), {tipActionId},
                                        [this] (const Event& e) { posted.add (e.getStringValue()); });
};
} // namespace wr::test
