/*
 * Checks tables of sin(x)/x sampled at a fixed step. The static tables are tested as they stand
 * after start-up, and a local table shows the two stages: construction sets the count, and
 * initialise allocates and fills the block.
 */
#include <gtest/gtest.h>

#include "resources/tables/SincTable.h"

#include <cmath>
#include <cstdint>

namespace wr
{
namespace
{
    struct TableCase
    {
        const char* label;
        const SincTable* table;
        float step;
        float inverseStep;
        double lastArgument;
    };

    const TableCase tables[] = {
        {"delay line", &SincTables::delayLine, 0.10124274f, 9.8772516f, 33.0 * 3.14159265358979323846},
        {"resampler", &SincTables::resampler, 0.055223309f, 18.108295f, 18.0 * 3.14159265358979323846},
    };
} // namespace

TEST (SincTable, StaticTablesHoldSinXOverX)
{
    for (auto& c : tables)
    {
        SCOPED_TRACE (c.label);
        const auto& t = *c.table;

        EXPECT_EQ (t.getSize(), 2048);
        ASSERT_EQ (t.getCount(), 1025);
        EXPECT_EQ (t.getCapacity(), 1025);
        EXPECT_FLOAT_EQ (t.getStep(), c.step);
        EXPECT_FLOAT_EQ (t.getInverseStep(), c.inverseStep);
        EXPECT_NEAR (t.getStep() * 1024.0, c.lastArgument, 1.0e-4);
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (t.getTable()) % 16, 0u);

        // At x = 0 the quotient would be 0 / 0, so this entry has to hold the limit, 1.
        EXPECT_EQ (t.getTable()[0], 1.0f);
        EXPECT_NEAR (t.getTable()[1024], 0.0f, 1.0e-6f);

        for (int i : {1, 7, 100, 511, 1023})
        {
            const auto x = i * static_cast<double> (t.getStep());
            // The quotient is worked out in double and rounded to float once, which is why exact
            // equality can be asked for.
            EXPECT_EQ (t.getTable()[i], static_cast<float> (std::sin (x) / x)) << i;
        }
    }
}

TEST (SincTable, InitialiseSizesTheBlockToTheCountAndRefills)
{
    // A size of 8 gives 8 / 2 + 1 = 5 entries, just as 2048 gives 1025.
    SincTable table (8, 0.5f);
    EXPECT_EQ (table.getCount(), 5);
    EXPECT_EQ (table.getCapacity(), 0);
    EXPECT_EQ (table.getTable(), nullptr);

    SincTable::initialise (table);
    ASSERT_EQ (table.getCapacity(), 5);
    const auto* block = table.getTable();
    EXPECT_EQ (block[0], 1.0f);
    // Entry 2 belongs to x = 2 * 0.5 = 1.
    EXPECT_EQ (block[2], static_cast<float> (std::sin (1.0) / 1.0));

    SincTable::initialise (table);
    EXPECT_EQ (table.getTable(), block) << "a block of the right size is kept";
}
} // namespace wr
