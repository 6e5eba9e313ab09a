/*
 * Checks two rules that turn a stored float into a step index and back, then an accessor that
 * reads parameters through one of them. Tables pin the rounding at the step edges, a sweep proves
 * the round trip, and extreme floats must still give a fixed index. The accessor is tried on a
 * document with three stored entries and on one with none.
 */
#include "state/codec/ValueTreeAccessor.h"
#include "state/legacy/ParameterQuantification.h"
#include "state/upgrade/UpgradeSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace wr
{
using Legacy = ParameterQuantification::Legacy;
using Cubase = ParameterQuantification::Cubase;

namespace
{
    // Both helpers return a reference to a shared object, so a table row can hold the rule and a
    // failure message can name it by its address.
    AbstractQuantification& legacy()
    {
        return ParameterQuantification::Provider<Legacy>::getInstance();
    }

    AbstractQuantification& cubase()
    {
        return ParameterQuantification::Provider<Cubase>::getInstance();
    }
} // namespace

TEST (ParameterQuantification, StoredValuesToIndices)
{
    struct Case
    {
        AbstractQuantification& rule;
        int steps;
        float value;
        int index;
    };
    // The results agree with Legacy cutting value * steps plus a small tolerance towards zero, and
    // Cubase cutting value * (steps - 1) + 0.5, both capped at steps - 1. With 3 steps Cubase
    // takes 0.25 to 1.0, index 1, but 0.24 to 0.98, index 0. Legacy still counts 2 * 0.49999 =
    // 0.99998 as 1, but not 0.99996. Negative values are not raised to 0.
    const Case cases[] = {
        {legacy(), 2, 0.49999f, 1}, {legacy(), 2, 0.49998f, 0}, {legacy(), 2, 0.5f, 1},
        {legacy(), 2, 1.0f, 1},     {legacy(), 2, 0.0f, 0},     {legacy(), 2, -1.0f, -1},
        {legacy(), 3, 0.33333f, 1}, {legacy(), 3, 0.3333f, 0},  {legacy(), 3, 1.0f, 2},
        {legacy(), 1, -1.0f, 0},    {legacy(), 110, 1.0f, 109}, {cubase(), 2, 0.5f, 1},
        {cubase(), 2, 0.49f, 0},    {cubase(), 2, -1.0f, 0},    {cubase(), 3, -1.0f, -1},
        {cubase(), 3, 0.25f, 1},    {cubase(), 3, 0.24f, 0},    {cubase(), 28, 1.0f, 27},
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.rule.toIndex (c.steps, c.value), c.index)
            << (&c.rule == &legacy() ? "Legacy " : "Cubase ") << c.steps << " " << c.value;
}

TEST (ParameterQuantification, IndicesToStoredValuesAndBack)
{
    // Legacy stores i / steps, except that the last index becomes 1.0; Cubase divides by steps -
    // 1.
    EXPECT_EQ (legacy().toValue (1, 3), 0.33333334f);
    EXPECT_EQ (legacy().toValue (2, 3), 1.0f);
    EXPECT_EQ (legacy().toValue (17, 21), 0.8095238f);
    EXPECT_EQ (cubase().toValue (1, 3), 0.5f);
    // With one step that divisor would be 0, so these indices must all give 0.0.
    for (int i : {-1, 0, 5})
        EXPECT_EQ (cubase().toValue (i, 1), 0.0f);

    for (int steps = 1; steps <= 119; ++steps)
        for (int i = 0; i < steps; ++i)
        {
            ASSERT_EQ (legacy().toIndex (steps, legacy().toValue (i, steps)), i) << steps;
            ASSERT_EQ (cubase().toIndex (steps, cubase().toValue (i, steps)), i) << steps;
        }
    EXPECT_EQ (&legacy(), &ParameterQuantification::Provider<Legacy>::getInstance());
}

TEST (ParameterQuantification, AnyStoredFloatGivesADefinedIndex)
{
    // Stored values are outside input: NaN, infinities and huge values must not reach an undefined cast.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float value;
        int legacyIndex;
        int cubaseIndex;
    };
    // With 3 steps, large values stop at index 2 and NaN gives 0, but there is no lower cap.
    const Case cases[] = {
        {std::nanf (""), 0, 0},     {inf, 2, 2}, {-inf, INT_MIN, INT_MIN}, {1e30f, 2, 2},
        {-1e30f, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (legacy().toIndex (3, c.value), c.legacyIndex) << c.value;
        EXPECT_EQ (cubase().toIndex (3, c.value), c.cubaseIndex) << c.value;
    }
}

TEST (ParameterQuantification, TheParameterAccessorReadsIndicesAndSwitches)
{
    using namespace DocumentUpgrade;
    auto document = createMemberNode (
        "PluginState", {},
        {createMemberNode ("enumeration", "parameters",
                           {floatNode ({}, 0.49999f), floatNode ({}, 0.4999f), floatNode ({}, 1.0f)})});
    // A switch is read as an index of two steps: 2 * 0.49999 falls within Legacy's tolerance, 2 *
    // 0.4999 = 0.9998 does not.
    const auto parameters = ValueTreeAccessor (document, nullptr).getParameterAccessor (legacy());
    EXPECT_TRUE (parameters.getBool (0));
    EXPECT_FALSE (parameters.getBool (1));
    EXPECT_EQ (parameters.getIndex (2, 4), 3);
    EXPECT_EQ (parameters.getIndex (3, 4), 0); // no such entry: 0.0
    EXPECT_EQ (parameters.getIndex (-1, 4), 0);

    const auto without =
        ValueTreeAccessor (createMemberNode ("PluginState", {}), nullptr).getParameterAccessor (legacy());
    EXPECT_FALSE (without.getBool (0));
    // Without a parameters node the write has nowhere to go and must be dropped, not create an
    // entry.
    without.setValue (0, 1.0f);
    EXPECT_EQ (without.getValue (0), 0.0f);
}
} // namespace wr
