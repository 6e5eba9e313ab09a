#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/ModifiableStateValue.h"
#include "modules/filter/FilterWrapperType.h"

#include <memory>

namespace wr
{
class AudioClient;

/** What the multi-type filter engine of a band works with, in the order the engine takes them. The engine
    listens to `type` and filters `audio` in place, always given per-sample audio. */
struct FilterWrapperPorts
{
    const MonoPort& cutoff;       ///< normalised frequency, 20.6 Hz x 2^(10 x)
    const MonoPort& stereoOffset; ///< 0.5: both channels at the cutoff
    const MonoPort& resonance;    ///< 0 to 1
    const StateValue<bool>& safeResonance;
    const StateValue<float>& drive;
    const StateValue<KorgClippingCurve>& clippingCurve;
    ModifiableStateValue<FilterWrapperType>& type;
    StereoBlock& audio;
};

/** The multi-type filter of one band as its module drives it: the block process and the reset of every
    filter kind's state. */
class FilterEngine
{
public:
    virtual ~FilterEngine() = default;

    /** Filters the first `numSamples` samples of the audio block by the current type. */
    virtual void process (int numSamples) noexcept = 0;

    /** Clears the state of every filter kind; the type and the ports are left alone. */
    virtual void reset() noexcept = 0;
};

/** The engine of one band, made with the band's client (on the message thread, before audio runs): the filter
    wrapper of every filter kind, running its default block process. */
std::unique_ptr<FilterEngine> createFilterEngine (AudioClient& client, const FilterWrapperPorts& ports);
} // namespace wr
