#pragma once

#include "ui/modules/ModulePanelFixture.h"
#include "ui/toolkit/controls/ControlTestSupport.h"

#include "plugin/context/ProductBaseContext.h"
#include "state/model/BoolState.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/elements/LabelElement.h"

#include <cmath>
#include <limits>

namespace wr::test
{
/** A module panel over a playing processor, with the gestures a musician makes on its controls: drag a
    slider, click an option, choose from a menu; and what each must move: the document value, the host
    parameter bound to it and the sound of a stereo signal through the processor. */
class PanelGestureFixture : public ModulePanelFixture
{
protected:
    PanelGestureFixture()
    {
        processor->prepareToPlay (48000.0, blockSize);
        area.setBounds (0, 0, WarpelUi::panelWidth, WarpelUi::panelHeight);
    }

    /** The container of the module's controls inside the strip. */
    Box& container() const { return static_cast<Box&> (*controls().getChildComponent (0)); }

    /** The children of the strip's container of type `T`. */
    template <class T> std::vector<T*> childrenOfType() const
    {
        std::vector<T*> found;
        auto& box = container();
        for (int i = 0; i < box.getNumChildComponents(); ++i)
            if (auto* child = dynamic_cast<T*> (box.getChildComponent (i)))
                found.push_back (child);
        return found;
    }

    /** The text of a control's part ("CAPTION", "LABEL", "VALUE", ...), empty without one. */
    static juce::String partText (const CompositeControl& control, const char* part)
    {
        auto* label = dynamic_cast<LabelElement*> (control.findElement (part));
        return label != nullptr ? label->getShownText() : juce::String();
    }

    /** The control of the strip whose caption or label reads `caption`; fails the test without one. */
    template <class Control = CompositeControl> Control& control (const juce::String& caption) const
    {
        auto& box = container();
        for (int i = 0; i < box.getNumChildComponents(); ++i)
            if (auto* found = dynamic_cast<Control*> (box.getChildComponent (i)))
                if (partText (*found, "CAPTION") == caption || partText (*found, "LABEL") == caption)
                    return *found;
        ADD_FAILURE() << "no control " << caption;
        throw std::runtime_error ("no control");
    }

    /** Checks where the controls of these captions lie in the strip's container. */
    void expectPlaces (std::initializer_list<std::pair<const char*, juce::Rectangle<int>>> places) const
    {
        for (const auto& [caption, bounds] : places)
            EXPECT_EQ (control (caption).getBounds(), bounds) << caption;
    }

    /** How the control of that caption looks now. */
    juce::Image look (const char* caption) const { return snapshot (control (caption)); }

    /** Whether two pictures are the same pixel for pixel. */
    static bool same (const juce::Image& a, const juce::Image& b) { return samePixels (a, b); }

    /** Presses a slider in its middle, drags it up and right by `pixels` (down and left for negative) and
       lets go: a press on a horizontal slider's handle follows the pointer across, one elsewhere the drag up.
     */
    static void drag (MoveControl& slider, int pixels)
    {
        auto pointer = std::make_shared<RecordingPointer>();
        slider.setPointerAccess (pointer);
        const auto centre = slider.getLocalBounds().getCentre();
        pointer->position = centre.toFloat();
        auto& mouse = slider.getMouseListener();
        mouse.mouseDown (mouseEventAt (slider, centre.toFloat()));
        const int step = pixels < 0 ? -1 : 1;
        mouse.mouseDrag (mouseEventAt (slider, centre.translated (step, -step).toFloat()));
        const auto end = centre.translated (step + pixels, -step - pixels).toFloat();
        mouse.mouseDrag (mouseEventAt (slider, end));
        pointer->buttonDown = false;
        mouse.mouseUp (mouseEventAt (slider, end));
    }

    /** A click, as the control takes one once a press and a release have happened over it. Not through the
        system pointer: tests run side by side on one display, and another one moving the pointer would take
        the click away. */
    static void click (ClickControl& option) { option.performClick ({}); }

    /** Picks the item of value `value` as the open popup hands it over. */
    static void choose (SelectControl& menu, int value) { menu.menuResult (value + 1); }

    /** The normalised value of the host parameter bound to `node`, not a number without one. */
    float hostValue (const StateModel& node) const
    {
        const int index = processor->getBaseContext().findParameterIndex (node.getNodeIndex());
        const auto& parameters = processor->getParameters();
        if (index < 0 || index >= parameters.size())
            return std::numeric_limits<float>::quiet_NaN();
        return parameters[index]->getValue();
    }

    /** One channel's level and the two channels' difference over the last of a few blocks. */
    struct Sound
    {
        float left = 0, right = 0, side = 0;
    };

    /** Plays a few blocks of a stereo signal (440 Hz left, 660 Hz right, uncorrelated) and measures the last.
     */
    Sound play (int blocks = 8)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto t = static_cast<float> (m_played + i) / 48000.0f;
                buffer.setSample (0, i, 0.5f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * t));
                buffer.setSample (1, i, 0.3f * std::sin (juce::MathConstants<float>::twoPi * 660.0f * t));
            }
            m_played += blockSize;
            processor->processBlock (buffer, midi);
        }
        Sound sound;
        for (int i = 0; i < blockSize; ++i)
        {
            const float l = buffer.getSample (0, i), r = buffer.getSample (1, i);
            sound.left += l * l;
            sound.right += r * r;
            sound.side += (l - r) * (l - r);
        }
        sound.left = std::sqrt (sound.left / blockSize);
        sound.right = std::sqrt (sound.right / blockSize);
        sound.side = std::sqrt (sound.side / blockSize);
        return sound;
    }

    /** One control, the gesture made on it and what it must move. */
    struct GestureRow
    {
        enum Gesture
        {
            dragUp,
            dragDown,
            clickOnce,
            chooseItem
        };

        const char* caption;
        Gesture gesture;
        /** The node the control edits and its value as a number. */
        const StateModel& node;
        std::function<float()> value;
        /** The item chosen with `chooseItem`. */
        int item = 0;
        bool hostParameter = true;
        /** Whether the sound changes (display-only controls and modules that are off: not). */
        bool heard = true;
        /** The control when its caption names another one too; else the one `caption` names. */
        CompositeControl* target = nullptr;
    };

    /** A node's value as a row reads it. */
    static std::function<float()> valueOf (const FloatState& state)
    {
        return [&state] { return state.m_value; };
    }
    static std::function<float()> valueOf (const BoolState& state)
    {
        return [&state] { return state.m_value ? 1.0f : 0.0f; };
    }
    template <class E> static std::function<float()> valueOf (const EnumState<E>& state)
    {
        return [&state] { return static_cast<float> (state.m_value); };
    }

    /** A section wave's mean height (-1 .. 1), which its section slider shows and shifts. */
    static std::function<float()> meanHeightOf (const WaveStateModel& wave)
    {
        return [&wave]
        {
            float sum = 0.0f;
            for (const auto& point : wave.getPoints())
                sum += point->y;
            return wave.getNumPoints() > 0 ? sum / static_cast<float> (wave.getNumPoints()) : 0.0f;
        };
    }

    /** Makes the row's gesture and checks that the value moved that way, that the host parameter (where there
        is one) follows it and that the sound of the stereo signal changed. */
    void checkGesture (const GestureRow& row)
    {
        SCOPED_TRACE (row.caption);
        const float before = row.value();
        const auto soundBefore = row.heard ? play() : Sound();
        auto& target = row.target != nullptr ? *row.target : control (row.caption);
        switch (row.gesture)
        {
        case GestureRow::dragUp:
            drag (dynamic_cast<MoveControl&> (target), 40);
            break;
        case GestureRow::dragDown:
            drag (dynamic_cast<MoveControl&> (target), -40);
            break;
        case GestureRow::clickOnce:
            click (dynamic_cast<ClickControl&> (target));
            break;
        case GestureRow::chooseItem:
            choose (dynamic_cast<SelectControl&> (target), row.item);
            break;
        }
        const float after = row.value();
        if (row.gesture == GestureRow::dragDown)
            EXPECT_LT (after, before);
        else if (row.gesture == GestureRow::chooseItem)
            EXPECT_EQ (after, static_cast<float> (row.item));
        else
            EXPECT_NE (after, before);

        if (!row.heard)
        {
            tick();
            return;
        }
        const auto soundAfter = play();
        if (row.hostParameter)
            EXPECT_NEAR (hostValue (row.node), after, 1e-6f);
        else
            EXPECT_TRUE (std::isnan (hostValue (row.node)));
        EXPECT_GT (std::abs (soundAfter.left - soundBefore.left) +
                       std::abs (soundAfter.right - soundBefore.right) +
                       std::abs (soundAfter.side - soundBefore.side),
                   1e-4f)
            << "not heard";
        tick();
    }

    static constexpr int blockSize = 512;

private:
    int m_played = 0;
};
} // namespace wr::test
