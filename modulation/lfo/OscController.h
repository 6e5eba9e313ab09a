#pragma once

#include "modulation/lfo/OscCore.h"

#include <utility>

namespace wr
{
/** Decides how fast an oscillator runs and, when it follows the host, where in its cycle it is. */
class OscController
{
public:
    /** Why the phase is updated. */
    enum class PhaseUpdate
    {
        perBlock = 0,
        triggerRestart = 1,
        transportRestart = 2,
        modeChange = 3
    };

    virtual ~OscController() = default;

    virtual void updateFrequency (OscCore& osc) = 0;
    /** Sets the frequency and, when the controller follows the host, the phase from the host position
        `offset` samples before now. */
    virtual void updatePhase (OscCore& osc, PhaseUpdate mode, int offset) = 0;
    /** The block step: phase, wrap, render. */
    virtual void process (OscCore& osc, int numSamples, int offset, int renderMode)
    {
        updatePhase (osc, PhaseUpdate::perBlock, offset);
        osc.wrapPhase();
        osc.render (numSamples, renderMode);
    }
    /** Whether triggers restart the oscillator (its phase is not taken from the host). */
    virtual bool doesNotFollowHost() const = 0;
    virtual void reset() = 0;
};

/** An oscillator paired with its controller: what a section LFO is. */
template <class Osc, class Controller> class OscControllerAdapter
{
public:
    template <class... ControllerArgs>
    OscControllerAdapter (Osc& osc, ControllerArgs&&... args)
        : m_osc (osc), m_controller (std::forward<ControllerArgs> (args)...)
    {
    }

    void process (int numSamples, int offset, int renderMode)
    {
        m_controller.process (m_osc, numSamples, offset, renderMode);
    }
    void updatePhase (OscController::PhaseUpdate mode, int offset)
    {
        m_controller.updatePhase (m_osc, mode, offset);
    }

    Osc& getOsc() noexcept { return m_osc; }
    Controller& getController() noexcept { return m_controller; }

private:
    Osc& m_osc;
    Controller m_controller;
};
} // namespace wr
