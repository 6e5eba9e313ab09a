#pragma once

#include <cstddef>
#include <cstdint>

/** The code points a quote shows by their number, as Unicode's data gives them (generated at build time by
    tools/unicodegen): every code point of the general categories Cc, Cf, Zl, Zp, Co, Cs and Cn, every
    Default_Ignorable_Code_Point and every noncharacter. */
namespace wr::ShownByNumberRanges
{
struct Range
{
    uint32_t first, last;
};

/** Sorted; no two overlap or touch. */
extern const Range ranges[];
extern const size_t count;
} // namespace wr::ShownByNumberRanges
