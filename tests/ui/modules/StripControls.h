#pragma once

#include "ui/toolkit/controls/ControlTestSupport.h"

#include "plugin/processor/AudioProcessor.h"

#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"

#include <gtest/gtest.h>

namespace wr::test
{
/** The module's controls in a panel's controls strip: the strip holds one container (670 x 102) with the
    controls, placed in its coordinates. */
inline juce::Component& stripContainer (Box& strip)
{
    EXPECT_GT (strip.getNumChildComponents(), 0);
    return *strip.getChildComponent (0);
}

/** The control of type T whose bounds in the container are exactly `bounds`; null (and a failure) when none
    is there. */
template <class T = CompositeControl> T* controlAt (Box& strip, juce::Rectangle<int> bounds)
{
    for (auto* child : stripContainer (strip).getChildren())
        if (child->getBounds() == bounds)
            if (auto* control = dynamic_cast<T*> (child))
                return control;
    ADD_FAILURE() << "no control at " << bounds.toString();
    return nullptr;
}

/** The text a control's part shows ("VALUE" for sliders and menus). */
inline juce::String partText (const CompositeControl& control, const char* part = "VALUE")
{
    auto* label = dynamic_cast<LabelElement*> (control.findElement (part));
    EXPECT_NE (label, nullptr) << part;
    return label != nullptr ? label->getShownText() : juce::String();
}

/** The colour a control's label part is drawn in at rest: a dimmed control (a setting without effect) shows
    another one than an active control of the same kind. */
inline juce::Colour partColour (const CompositeControl& control, const char* part)
{
    auto* label = control.findElement (part);
    EXPECT_NE (label, nullptr) << part;
    return label != nullptr ? label->getAttribute (LabelElement::COLOURS.NORMAL, juce::Colour())
                            : juce::Colour();
}

/** A click on `control` as a press and release over it makes it (no keys held). */
inline void click (ClickControl& control)
{
    control.performClick ({});
}

/** A drag of `pixels` upwards from the middle of `control` (negative: downwards), pressed and released. */
inline void dragUp (MoveControl& control, int pixels)
{
    auto pointer = std::make_shared<RecordingPointer>();
    control.setPointerAccess (pointer);
    const auto middle = control.getLocalBounds().getCentre();
    pointer->position = middle.toFloat();
    auto& listener = control.getMouseListener();
    listener.mouseDown (mouseEventAt (control, middle.toFloat()));
    listener.mouseDrag (mouseEventAt (control, middle.translated (0, -1).toFloat()));
    listener.mouseDrag (mouseEventAt (control, middle.translated (0, -1 - pixels).toFloat()));
    listener.mouseUp (mouseEventAt (control, middle.translated (0, -1 - pixels).toFloat()));
}

/** A host's transport, as the processor under test reads it each block. */
struct TestTransport : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};

/** Plays blocks of a stereo signal through a prepared processor under a playing host at 120 beats per
    minute (44.1 kHz, blocks of 512). */
class PlayingHost
{
public:
    explicit PlayingHost (AudioProcessor& processor) : m_processor (processor)
    {
        transport.info.setBpm (120.0);
        transport.info.setIsPlaying (true);
        m_processor.setPlayHead (&transport);
        m_processor.prepareToPlay (44100.0, 512);
    }
    ~PlayingHost() { m_processor.setPlayHead (nullptr); }

    /** One block of a 441 Hz sine of `amplitude` in both channels (the right one inverted); the output's RMS
        over both channels. */
    float run (float amplitude = 0.5f)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float v = amplitude * std::sin (juce::MathConstants<float>::twoPi * 441.0f * i / 44100.0f);
            buffer.setSample (0, i, v);
            buffer.setSample (1, i, -v);
        }
        juce::MidiBuffer midi;
        m_processor.processBlock (buffer, midi);
        return std::sqrt (0.5f * (juce::square (buffer.getRMSLevel (0, 0, 512)) +
                                  juce::square (buffer.getRMSLevel (1, 0, 512))));
    }

    /** Eight blocks, so that smoothed settings have arrived; the last block's RMS. */
    float settle (float amplitude = 0.5f)
    {
        float level = 0.0f;
        for (int block = 0; block < 8; ++block)
            level = run (amplitude);
        return level;
    }

    /** The host parameter bound to `node`, as the host reads it. */
    float parameter (const StateModel& node) const
    {
        const int index = m_processor.getParameterIndexForNode (node.getNodeIndex());
        EXPECT_GE (index, 0);
        return index >= 0 ? m_processor.getParameters()[index]->getValue() : -1.0f;
    }

    TestTransport transport;

private:
    AudioProcessor& m_processor;
};
} // namespace wr::test
