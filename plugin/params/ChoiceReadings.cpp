#include "plugin/params/ChoiceReadings.h"

#include "plugin/registry/WarpelConfig.h"
#include "state/schema/lfo/LfoEnums.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
namespace ChoiceReadings
{
    namespace
    {
        /** The item a host value of a choice names; what the value was set to is always one. */
        int itemOf (float item)
        {
            return juce::roundToInt (item);
        }

        juce::String depthName (int32_t factor)
        {
            return juce::String (factor) + "x";
        }

        /** One set of depth factors' reading; a function of the item alone, as every reading is. */
        template <int32_t a, int32_t b, int32_t c> juce::String depthOf (float item)
        {
            const int32_t factors[] = {a, b, c};
            const int index = itemOf (item);
            return index >= 0 && index < 3 ? depthName (factors[index]) : juce::String();
        }
    } // namespace

    juce::String onOff (float item)
    {
        return itemOf (item) != 0 ? "On" : "Off";
    }

    juce::String lfoLength (float item)
    {
        const int length = itemOf (item);
        return length >= 0 && length < Defs::kNumLfoLengths ? getLfoLengthLabel (length) : juce::String();
    }

    juce::String lfoLengthInBeats (float item, const SettingsBeside& lfo)
    {
        const auto timing = lfo.at ("timingMode");
        return timing.has_value() && itemOf (*timing) == static_cast<int> (LfoTimingMode::Beat)
                   ? lfoLength (item)
                   : juce::String();
    }

    juce::String lfoTimingMode (float item)
    {
        switch (itemOf (item))
        {
        case static_cast<int> (LfoTimingMode::Hz):
            return "Hertz / ms";
        case static_cast<int> (LfoTimingMode::Note):
            return "Pitch";
        default:
            return {};
        }
    }

    juce::String liquidMode (float item)
    {
        // In the order of `LiquidWarpelMode`: the plus picture for added feedback, the minus for subtracted.
        static const char* const names[kNumLiquidModes] = {"Plus", "Minus"};
        const int mode = itemOf (item);
        return mode >= 0 && mode < kNumLiquidModes ? juce::String (names[mode]) : juce::String();
    }

    juce::String delayTime (float item)
    {
        const int index = itemOf (item);
        return index >= 0 && index < Defs::kNumDelayTimeCenters ? ModuleStateTexts::delayTimeCenter (index)
                                                                : juce::String();
    }

    const juce::StringArray& phaserStageNames()
    {
        static const juce::StringArray names{"4", "8", "12", "16"};
        return names;
    }

    juce::String phaserStages (float item)
    {
        const int stages = itemOf (item);
        return stages >= 0 && stages < phaserStageNames().size() ? phaserStageNames()[stages]
                                                                 : juce::String();
    }

    juce::StringArray followerDepthNames (const WarpelSectionConfig& section)
    {
        juce::StringArray names;
        for (auto factor : section.followerDepthFactors)
            names.add (depthName (factor));
        return names;
    }

    ParameterUnit followerDepth (const WarpelSectionConfig& section)
    {
        // A reading is a plain function of the item: each set of factors a module uses has its own.
        if (section.hasMakeup)
            return nullptr;
        using Factors = std::array<int32_t, 3>;
        if (section.followerDepthFactors == Factors{2, 4, 8})
            return &depthOf<2, 4, 8>;
        if (section.followerDepthFactors == Factors{1, 2, 4})
            return &depthOf<1, 2, 4>;
        jassertfalse; // factors of no reading: the report names the item's number alone
        return nullptr;
    }
} // namespace ChoiceReadings
} // namespace wr
