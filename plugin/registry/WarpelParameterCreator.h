#pragma once

#include "state/model/FloatState.h"
#include "state/model/LimitedIntState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelStateBase.h"

#include <juce_core/juce_core.h>

#include <stdexcept>

namespace wr
{
struct WarpelConfig;

/** How a host parameter's value (0 to 1) reads in its unit, with the formatter the editor's control of it
    shows it by: one of the `ValueFormatters`, which any thread may call. Null for a value that has no unit
    (a choice), or whose formatter in the editor changes with other settings; a load's report then names such
    a value's number. */
using ParameterUnit = juce::String (*) (float);

/** What a module's parameter-creator function (`WarpelConfig::createParameters`) works through while the
    processor lays out its host parameters: the module's audio-side state, the processor's parameter adders
    and the module processor's value smoother. The processor implements it for each module block, so that
    the module's own parameters land at the processor's current parameter count, in call order. */
class WarpelParameterCreator
{
public:
    virtual ~WarpelParameterCreator() = default;

    /** The configuration of the module whose block is being created. */
    virtual const WarpelConfig& getConfig() const = 0;

    /** The module's audio-side state. */
    virtual WarpelStateBase& getWarpelState() = 0;

    /** Adds a host parameter named `name` bound to the audio-side value, which reads in `unit`. */
    virtual void addFloatParameter (const juce::String& name, GestureFloatState& state,
                                    ParameterUnit unit) = 0;
    virtual void addLimitedIntParameter (const juce::String& name, LimitedIntState& state) = 0;

    /** Adds `count` placeholders "X (Reserved)"; nothing for 0 or less. */
    virtual void addReservedParameters (int count) = 0;

    /** Registers the band's own value port that `value` (a member of the band's audio-side state) feeds
        with the module's value smoother, with the default smoothing. */
    virtual void addSmoothedValue (int band, FloatState& value) = 0;

    /** Band `band` (0 low, 1 mid, 2 high) of the module's audio-side state as its concrete type. A band of
        another type means the creator was handed another module's state: a programming error. */
    template <class TBand> TBand& getBand (int band)
    {
        auto* typed = dynamic_cast<TBand*> (getWarpelState().getBand (band));
        if (typed == nullptr)
            throw std::logic_error ("parameter creator: the module state has no band of this type");
        return *typed;
    }
};
} // namespace wr
