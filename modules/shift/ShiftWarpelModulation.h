#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"
#include "dsp/shift/FrequencyShifter.h"

#include <array>
#include <memory>

namespace wr
{
/** One band of the Shift module: all seven shifter sizes of the band, built up front so that a change of
    the stage count picks another one on the audio thread without allocating, and the one "numStages" selects
    run on the band's block (a constant block is left alone). */
class ShiftWarpelModulation : public AudioClient
{
public:
    static constexpr int numSizes = 7;

    struct Ports
    {
        StereoBlock& audio;
        const StateValue<ShiftWarpelNumStages>& numStages;
        const StateValue<bool>& antiAlias;
        const StateValue<Defs::FrequencyShifterShiftRange>& shiftRange;
        const MonoPort& shift;
        const MonoPort& spread;
        const MonoPort& feedback;
        const StateValue<float>& delayTime;
        const StateValue<float>& delaySpread;
        const StateValue<bool>& syncOnTrigger;
    };

    /** Builds the seven shifters (4, 8, ..., 256 coefficients) on the band's block and registers each with
        the context's `AudioMath`, which sizes its lines for the current rate. */
    ShiftWarpelModulation (AudioNodeContext* context, const Ports& ports);
    ~ShiftWarpelModulation() override;

    void process (int numSamples) override;
    /** Resets all seven shifters. */
    void reset() override;

    /** With "syncOnTrigger" on, every shifter's oscillators restart their cycle. */
    void syncShifterPhases() noexcept;

    /** The shifter with 4 x 2^v coefficients (v = 0 ... 6). */
    FrequencyShifter& getShifter (int v) const noexcept { return *m_shifters[static_cast<size_t> (v)]; }
    /** The shifter the band's stage count selects; none outside 0 ... 6. */
    FrequencyShifter* getSelectedShifter() const noexcept;
    /** Puts another client in a shifter's place (tests). */
    void replaceShifter (int v, std::unique_ptr<FrequencyShifter> shifter) noexcept
    {
        m_shifters[static_cast<size_t> (v)] = std::move (shifter);
    }

    const Ports& getPorts() const noexcept { return m_ports; }

private:
    Ports m_ports;
    std::array<std::unique_ptr<FrequencyShifter>, numSizes> m_shifters;
};
} // namespace wr
