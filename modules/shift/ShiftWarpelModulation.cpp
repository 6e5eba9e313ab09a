/*
 * Runs a band's block through one of seven frequency shifters that differ only in coefficient
 * count. The constructor builds all sizes on the same block and the same inputs, some from the
 * band's ports and the rest from constants shared by all bands. Processing looks up the selected
 * size for each block, whereas reset and phase sync go to all seven, since any of them may be
 * selected next.
 */
#include "modules/shift/ShiftWarpelModulation.h"

#include "dsp/core/AudioMath.h"
#include "state/document/ConstantStateValue.h"

#include <utility>

namespace wr
{
namespace
{
    /** A port that holds one value as a constant block. */
    struct ConstantPort
    {
        explicit ConstantPort (float value) { port.setConstant (value); }
        MonoPort port;
    };

    /** The shifter inputs the module holds constant, shared by every band and shifter (read only). */
    struct ConstantInputs
    {
        // The empty braces value-initialise the enum, so the mode is whichever enumerator has the
        // value 0; the other enum constants here work the same way.
        ConstantStateValue<FrequencyShifterSpreadMode> spreadMode{FrequencyShifterSpreadMode{}};
        ConstantStateValue<FrequencyShifterModWave> modulationWave{FrequencyShifterModWave{}};
        ConstantStateValue<bool> firstSwitch{false};
        ConstantStateValue<Defs::DelayTimeWith0> noteDelayTime{Defs::DelayTimeWith0{}};
        ConstantPort firstConstant{0.5f};
        ConstantStateValue<bool> secondSwitch{false};
        ConstantPort secondConstant{0.0f};
        ConstantPort thirdConstant{1.0f};
        ConstantStateValue<FrequencyShifterTransitionBandwidth> transitionBandwidth{
            FrequencyShifterTransitionBandwidth{}};
        ConstantPort fourthConstant{1.0f};
    };

    // Built on the first call, which comes from a constructor, and kept until the program ends.
    // The shifters can therefore hold references to these values without owning them.
    const ConstantInputs& constantInputs()
    {
        static const ConstantInputs inputs;
        return inputs;
    }

    // The coefficient count is a template argument, so a runtime loop cannot pick it. The fold
    // expands once per V instead: V = 0 gives 4 << 0 = 4, V = 3 gives 32 and V = 6 gives 256.
    template <int... V>
    void
    buildShifters (AudioNodeContext* context, const ShiftWarpelModulation::Ports& p,
                   std::array<std::unique_ptr<FrequencyShifter>, ShiftWarpelModulation::numSizes>& shifters,
                   std::integer_sequence<int, V...>)
    {
        const auto& c = constantInputs();
        // Values are matched by position, and neighbours such as the second and third constant
        // have the same type, so swapping them would still compile.
        const FrequencyShifterInputs inputs{p.shiftRange,
                                            p.shift,
                                            c.spreadMode,
                                            p.spread,
                                            c.modulationWave,
                                            c.firstSwitch,
                                            p.delayTime,
                                            c.noteDelayTime,
                                            p.delaySpread,
                                            c.firstConstant.port,
                                            p.feedback,
                                            c.secondSwitch,
                                            c.secondConstant.port,
                                            c.thirdConstant.port,
                                            p.antiAlias,
                                            c.transitionBandwidth,
                                            c.fourthConstant.port};
        (
            [&]
            {
                auto shifter = std::make_unique<FrequencyShifterStereo<(4 << V)>> (context, p.audio, inputs);
                // Registration takes the object itself; moving the unique_ptr into the array
                // afterwards does not move the shifter, so the reference stays valid.
                context->getAudioMath().addListener (*shifter);
                shifters[static_cast<size_t> (V)] = std::move (shifter);
            }(),
            ...);
    }
} // namespace

ShiftWarpelModulation::ShiftWarpelModulation (AudioNodeContext* context, const Ports& ports)
    : AudioClient (context), m_ports (ports)
{
    buildShifters (context, ports, m_shifters, std::make_integer_sequence<int, numSizes>{});
}

// The largest shifter goes first.
ShiftWarpelModulation::~ShiftWarpelModulation()
{
    // The test reads v before decrementing it, so the body sees 6 down to 0 and the unsigned index
    // ends the loop without being used after wrapping.
    for (auto v = m_shifters.size(); v-- > 0;)
        m_shifters[v].reset();
}

FrequencyShifter* ShiftWarpelModulation::getSelectedShifter() const noexcept
{
    // A stage value of 7, for example, yields null, and process then leaves the block as it is.
    const auto v = static_cast<int> (m_ports.numStages.m_value);
    return v >= 0 && v < numSizes ? m_shifters[static_cast<size_t> (v)].get() : nullptr;
}

void ShiftWarpelModulation::process (int numSamples)
{
    // A constant block returns before the lookup, so the selected shifter's internal state does
    // not advance during it.
    if (!m_ports.audio.perSample)
        return;
    if (auto* shifter = getSelectedShifter())
        shifter->process (numSamples);
}

void ShiftWarpelModulation::reset()
{
    for (auto& shifter : m_shifters)
        shifter->reset();
}

void ShiftWarpelModulation::syncShifterPhases() noexcept
{
    if (!m_ports.syncOnTrigger.m_value)
        return;
    for (auto& shifter : m_shifters)
        shifter->syncPhases();
}
} // namespace wr
