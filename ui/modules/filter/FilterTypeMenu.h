#pragma once

#include <vector>

namespace wr
{
class MenuBuilder;

/** Adds the filter types to `builder` in type order, one item per type with the builder's next item id, under
    their group headers in columns: with `withBypass` first a "BYPASS" column with "Filter Off"; then
    low-, high- and band-pass | notch and peak; without `withoutPhasersAndComb` a third column of phasers
    and combs. Returns each added item's group: -1 "Filter Off", 0 low-pass, 1 high-pass, 2 band-pass,
    3 notch, 4 peak, 5 notch phaser, 6 peak phaser, 7 comb. The caller closes the last column. */
std::vector<int> createFilterTypeMenu (MenuBuilder& builder, bool withBypass, bool withoutPhasersAndComb);
} // namespace wr
