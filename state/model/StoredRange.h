#pragma once

#include "runtime/service/ServiceProvider.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <vector>

namespace wr
{
/** Where a node reports the values it held to their range after a document was read into it. */
class StoredRangeReport
{
public:
    virtual ~StoredRangeReport() = default;

    /** A value of the node (named by `part` below the node, empty for the node's own value) held `found`,
        which lay outside its range or was no number, and now holds `setTo`. */
    virtual void repaired (const juce::String& part, const juce::String& found,
                           const juce::String& setTo) = 0;
};

class StateModel;

/** The values that a document's reader itself held to their range as it read them (enumerations, which every
    reader indexes tables with), kept for the loader's warnings. The loader registers one in the services of
    the decoding under `getServiceName()`. */
class StoredRangeReadings : public Service
{
public:
    struct Held
    {
        const StateModel* node;
        int found;
        int kept;
        /** The member of the node's value that was held, or null for the value itself. */
        const char* part = nullptr;
        /** What `kept` stands for, as the warning names it beside the number ("the high band"), or null. */
        const char* keptName = nullptr;
    };

    static const juce::String& getServiceName()
    {
        static const juce::String name ("StoredRangeReadings");
        return name;
    }

    /** Notes a value held as it was read, when the services of the reading hold readings. */
    static void note (ServiceProvider* services, const StateModel& node, int found, int kept,
                      const char* part = nullptr, const char* keptName = nullptr)
    {
        if (services == nullptr)
            return;
        if (auto* readings = services->find<StoredRangeReadings> (getServiceName()))
            readings->held.push_back ({&node, found, kept, part, keptName});
    }

    std::vector<Held> held;

    /** Whether the reading since this was made can have saturated a stored int at an end of its range. */
    bool mayHoldSaturatedInts() const noexcept
    {
        return PrimitiveForms::intsSaturatedOnThisThread() != m_saturatedBefore;
    }

private:
    unsigned m_saturatedBefore = PrimitiveForms::intsSaturatedOnThisThread();
};

namespace StoredRange
{
    /** A number as a warning shows it: at most nine significant digits, "NaN", "inf" and "-inf". */
    inline juce::String numberText (double value)
    {
        if (std::isnan (value))
            return "NaN";
        if (std::isinf (value))
            return value > 0.0 ? "inf" : "-inf";
        char buffer[48];
        std::snprintf (buffer, sizeof (buffer), "%.9g", value);
        return juce::String (buffer);
    }

    /** The name of a part as the report is told it: a text, or a function that makes it. A function is
        called only for a value that changed: a document holds thousands of values in range (a wave's points)
        and composing each one's name would cost more than the check. */
    template <class Part> juce::String partName (const Part& part)
    {
        if constexpr (std::is_invocable_v<const Part&>)
            return part();
        else
            return juce::String (part);
    }

    /** Holds a float to [minimum, maximum]; a value that is no finite number takes the fallback. True when
       the value changed, with the report told. */
    template <class Part = juce::String>
    inline bool holdFloat (float& value, float minimum, float maximum, float fallback,
                           StoredRangeReport& report, const Part& part = {})
    {
        const float found = value;
        float kept = found;
        if (!std::isfinite (found))
            kept = fallback;
        else if (found < minimum)
            kept = minimum;
        else if (found > maximum)
            kept = maximum;
        else
            return false;
        value = kept;
        report.repaired (partName (part), numberText (found), numberText (kept));
        return true;
    }

    /** An int as a warning shows what a document held: the number, or "no number" for a stored value that
        was none (see `PrimitiveForms::noNumber`). */
    inline juce::String intText (int value)
    {
        return value == PrimitiveForms::noNumber ? juce::String ("no number") : juce::String (value);
    }

    /** Whether a value as a report is told it (`numberText`, `intText`) was no number at all. */
    inline bool isNoNumber (const juce::String& found)
    {
        return found == intText (PrimitiveForms::noNumber) ||
               found == numberText (std::numeric_limits<double>::quiet_NaN());
    }

    /** Holds an int to [minimum, maximum]; a stored value that was no number takes the fallback. True when
        the value changed, with the report told. */
    template <class Part = juce::String>
    inline bool holdInt (int& value, int minimum, int maximum, int fallback, StoredRangeReport& report,
                         const Part& part = {})
    {
        const int found = value;
        const int kept = found == PrimitiveForms::noNumber
                             ? fallback
                             : (found < minimum ? minimum : (found > maximum ? maximum : found));
        if (kept == found)
            return false;
        value = kept;
        report.repaired (partName (part), intText (found), juce::String (kept));
        return true;
    }
} // namespace StoredRange
} // namespace wr
