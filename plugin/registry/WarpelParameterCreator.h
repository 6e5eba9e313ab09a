#pragma once

#include "state/model/FloatState.h"
#include "state/model/LimitedIntState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelStateBase.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <stdexcept>

namespace wr
{
struct WarpelConfig;

/** How a host parameter's value (0 to 1) reads in its unit, with the formatter the editor's control of it
    shows it by: one of the `ValueFormatters`, which any thread may call. Null for a value that has no unit
    (a choice); a load's report then names such a value's number. */
using ParameterUnit = juce::String (*) (float);

/** The settings beside a value, in the same part of the document, that its reading follows. */
class SettingsBeside
{
public:
    virtual ~SettingsBeside() = default;
    /** The number of the setting stored as `name` beside the value (a choice's item, a float's 0 to 1);
        nothing where there is none. */
    virtual std::optional<float> at (const char* name) const = 0;
};

/** How a value reads: in one unit, or by the settings beside it (a value whose control shows a reading only
    in some modes, or reads the value with another). Blank where the control shows no text for it; a load's
    report then names the value's number alone. */
class ValueReading
{
public:
    /** A reading that follows the settings beside the value; any thread may call it. */
    using Following = juce::String (*) (float x, const SettingsBeside& beside);

    ValueReading (ParameterUnit unit = nullptr) noexcept : m_unit (unit) {}
    static ValueReading following (Following read) noexcept
    {
        ValueReading reading;
        reading.m_following = read;
        return reading;
    }

    /** Whether the value reads as any text of its own. */
    explicit operator bool() const noexcept { return m_unit != nullptr || m_following != nullptr; }
    /** Whether the reading follows other settings. */
    bool followsSettings() const noexcept { return m_following != nullptr; }
    ParameterUnit getUnit() const noexcept { return m_unit; }

    /** `x` read with the settings `beside` it. */
    juce::String read (float x, const SettingsBeside& beside) const
    {
        return m_unit != nullptr        ? m_unit (x)
               : m_following != nullptr ? m_following (x, beside)
                                        : juce::String();
    }

    friend bool operator== (const ValueReading& a, const ValueReading& b) noexcept
    {
        return a.m_unit == b.m_unit && a.m_following == b.m_following;
    }

private:
    ParameterUnit m_unit = nullptr;
    Following m_following = nullptr;
};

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

    /** Adds a host parameter named `name` bound to the audio-side value, which reads as `reading` says. */
    virtual void addFloatParameter (const juce::String& name, GestureFloatState& state,
                                    ValueReading reading) = 0;
    /** Adds a host parameter of a choice; `reading` reads its item as the panel names it (none: by number).
     */
    virtual void addLimitedIntParameter (const juce::String& name, LimitedIntState& state,
                                         ValueReading reading) = 0;

    /** Adds `count` placeholders "X (Reserved)"; nothing for 0 or less. */
    virtual void addReservedParameters (int count) = 0;

    /** Notes that the module's panel names the value `node` `name`, where its host parameter is named
        otherwise or it has none: a load's report names it as the panel does. */
    virtual void nameAsShown (const StateModel& node, const juce::String& name)
    {
        juce::ignoreUnused (node, name);
    }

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
