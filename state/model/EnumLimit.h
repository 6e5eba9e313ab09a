#pragma once

namespace wr
{
/** The number of enumerators of E. Either give the enumeration a last enumerator `count`, or specialise
    this template with `static constexpr int value` beside the enumeration. */
template <class E, class Enable = void> struct EnumLimit
{
    static constexpr int value = static_cast<int> (E::count);
};
} // namespace wr
