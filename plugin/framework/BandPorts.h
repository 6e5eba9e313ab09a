#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace wr
{
class FloatState;
class StateModel;
class WarpelBandStateBase;

/** Which document values feed one band's own value ports: `own[i]` feeds port i. `direct` holds values a
    module reads directly instead of through a port (the Filter's resonance safety, drive and clipping curve,
    in that order); null for other modules. */
struct BandPortSources
{
    std::vector<const FloatState*> own;
    std::array<StateModel*, 3> direct{};
};

/** A module's declaration of its band's own ports, as its description hands it to the port set; null for a
    module without any. */
using BandPortDeclaration = BandPortSources (*) (WarpelBandStateBase& band);

/** One own port of a band: its name, an enumerator of the module's port enumeration (counted from 0), and
    the member of the module's band state that feeds it. */
template <class TBand, class TPort> struct OwnPort
{
    TPort port;
    FloatState TBand::*member;
};

/** A module's own ports, declared once beside its description: each entry names a port and the band value
    that feeds it, so the port set fills each port from the value its name says and the processor reads it by
    that name. `isComplete` holds when every name from 0 to N - 1 is given exactly once (the declaration
    asserts it at compile time). */
template <class TBand, class TPort, size_t N> struct OwnPortList
{
    using Band = TBand;
    using Port = TPort;
    static constexpr size_t size = N;

    std::array<OwnPort<TBand, TPort>, N> ports;

    constexpr bool isComplete() const
    {
        for (size_t i = 0; i < N; ++i)
        {
            int named = 0;
            for (const auto& entry : ports)
                named += static_cast<size_t> (entry.port) == i ? 1 : 0;
            if (named != 1)
                return false;
        }
        return true;
    }
};

/** The sources of a band's own ports as the list `list` declares them: each port at the position its name
    gives. */
template <const auto& list> BandPortSources bandPortSources (WarpelBandStateBase& band)
{
    using List = std::remove_cv_t<std::remove_reference_t<decltype (list)>>;
    static_assert (list.isComplete(), "every port is named exactly once");
    auto& typed = static_cast<typename List::Band&> (band);
    BandPortSources sources;
    sources.own.resize (List::size);
    for (const auto& entry : list.ports)
        sources.own[static_cast<size_t> (entry.port)] = &(typed.*entry.member);
    return sources;
}
} // namespace wr
