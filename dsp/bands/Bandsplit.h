#pragma once

#include "dsp/bands/CrossoverFilter.h"
#include "dsp/core/ValuePort.h"
#include "state/schema/split/BandSplitEnums.h"

#include <array>
#include <memory>

namespace wr
{
/** The references a band split works on: the module's two split frequencies with their slopes, the band
    selected in the editor with the solo switch, the signal block and the three band blocks. */
struct BandsplitPorts
{
    const ValuePort& lowFrequency;
    const StateValue<CrossoverFilterSlope>& lowSlope;
    const ValuePort& highFrequency;
    const StateValue<CrossoverFilterSlope>& highSlope;
    const StateValue<Defs::Band>& selectedBand;
    const StateValue<bool>& solo;
    StereoBlock& signal;
    StereoBlock& lowBand;
    StereoBlock& midBand;
    StereoBlock& highBand;

    /** A split is active while it moves, or while its target lies inside the range. */
    bool isLowActive() const noexcept
    {
        return lowFrequency.port.perSample || lowFrequency.getTarget() > 0.0f;
    }
    bool isHighActive() const noexcept
    {
        return highFrequency.port.perSample || highFrequency.getTarget() < 1.0f;
    }
};

/** Up to seven crossover stages over one signal block and three band blocks.

    The mid band block may be the signal block itself: the split reads the signal before it first writes the
    mid band, and the recombination takes the mid band before the other bands are added.

    Split mode divides the signal into a low, a mid and a high band whose sum is an all-pass of the input
    (with both slopes 0 exactly the input). Recombine mode band-limits three already processed bands again
    and sums them into the signal, honouring the solo switch. A stage that did not run in the previous block
    starts from silence. */
class Bandsplit : public AudioNode
{
public:
    enum Mode
    {
        split = 0,
        recombine = 1
    };

    Bandsplit (AudioNodeContext* context, const BandsplitPorts& ports, int mode);
    ~Bandsplit() override;

    void process (int numSamples) noexcept;

    /** Sums the bands that exist (`low`, `high`: whether those splits are active; the mid band always) and
        are heard under the solo switch into the signal. The mid band may be the signal block itself. */
    static void sumBands (const BandsplitPorts& ports, bool low, bool high, int numSamples) noexcept;

    /** Every stage starts from cleared history at its next use. */
    void clearStageFlags() noexcept;

    const BandsplitPorts& getPorts() const noexcept { return m_ports; }

private:
    struct Slot
    {
        std::unique_ptr<CrossoverFilter> filter;
        bool usedThisBlock = false;
        bool usedLastBlock = false;
    };

    void run (int slot, int numSamples) noexcept;
    /** The phase-compensated split with six steady 24 dB stages, sample by sample in one pass. */
    bool runFusedFourthOrderSplit (int numSamples) noexcept;
    void processSplit (int numSamples) noexcept;
    void processRecombine (int numSamples) noexcept;

    BandsplitPorts m_ports;
    int m_mode;
    std::array<Slot, 7> m_slots;
};
} // namespace wr
