/*
 * Filters a stereo block in place with a two-channel nonlinear state-variable filter and returns
 * one of five responses from the same recursion. Each public process method fixes the response,
 * then the runtime mode is turned into a template argument, so the inner loop carries no branches
 * on either. The channel states are packed into SIMD lanes for the block and unpacked at its end.
 * They persist between calls until a reset.
 */
#include "dsp/filter/Chamberlin12Db.h"

#include "dsp/core/AudioMathTables.h"

namespace wr
{
using namespace filtermath;

Chamberlin12Db::Chamberlin12Db (AudioNodeContext* context, const FilterPorts& ports,
                                const FilterAudioMath& filterMath)
    : AudioNode (context), m_ports (ports), m_filterMath (filterMath)
{
}

float Chamberlin12Db::damping (float r) noexcept
{
    // Damping falls as r rises: r = 0 gives 1, r = 0.125 gives 0.50125 and r = 1 gives 0.0025. The
    // added constant keeps it above zero at the top of the range, and the clamp holds it there for
    // r outside 0 to 1.
    return (1.0f - std::cbrt (clamp01 (r))) * 0.9975f + 0.0025f;
}

float Chamberlin12Db::notchDamping (float r) noexcept
{
    // The notch runs the opposite way: r = 0 gives 0.0025, r = 0.875 gives 0.50125 and r = 1 gives
    // 1.
    return (1.0f - std::cbrt (1.0f - clamp01 (r))) * 0.9975f + 0.0025f;
}

void Chamberlin12Db::processLowPass (int n, BlockMode mode) noexcept
{
    process<Response::lowPass> (n, mode);
}

void Chamberlin12Db::processHighPass (int n, BlockMode mode) noexcept
{
    process<Response::highPass> (n, mode);
}

void Chamberlin12Db::processBandPass (int n, BlockMode mode) noexcept
{
    process<Response::bandPass> (n, mode);
}

void Chamberlin12Db::processNotch (int n, BlockMode mode) noexcept
{
    process<Response::notch> (n, mode);
}

void Chamberlin12Db::processPeak (int n, BlockMode mode) noexcept
{
    process<Response::peak> (n, mode);
}

template <Chamberlin12Db::Response R> void Chamberlin12Db::process (int n, BlockMode mode) noexcept
{
    // The lambda's argument carries the mode in its type, so decltype recovers it as a constant
    // for the overload that does the work.
    withMode (mode, [&] (auto m) { process<R, decltype (m)::value> (n); });
}

namespace
{
    using Lanes = NonlinearSvfLanes::Lanes;

    /** The left and right channel in lanes 0 and 1 (lanes 2 and 3 idle at rest). */
    Lanes stereo (float left, float right) noexcept
    {
        // Elements without an initialiser are zero, so the spare lanes start from silence. The
        // alignment is for the register load.
        alignas (16) float v[Lanes::SIMDNumElements] = {left, right};
        return Lanes::fromRawArray (v);
    }

    NonlinearSvfLanes toLanes (const NonlinearSvfState& l, const NonlinearSvfState& r) noexcept
    {
        // The values are matched by position, so their order has to follow the field order of
        // NonlinearSvfLanes.
        return {stereo (l.hp, r.hp), stereo (l.bp, r.bp), stereo (l.lp, r.lp), stereo (l.s1, r.s1),
                stereo (l.s2, r.s2)};
    }

    void fromLanes (const NonlinearSvfLanes& lanes, NonlinearSvfState& l, NonlinearSvfState& r) noexcept
    {
        // The two tables are paired by index: entry f of one must name the same quantity as entry
        // f of the other, and the loop count must match their length. A new state field needs
        // adding here and in toLanes, or it would be lost between blocks.
        const Lanes NonlinearSvfLanes::*fields[] = {&NonlinearSvfLanes::hp, &NonlinearSvfLanes::bp,
                                                    &NonlinearSvfLanes::lp, &NonlinearSvfLanes::s1,
                                                    &NonlinearSvfLanes::s2};
        float NonlinearSvfState::*targets[] = {&NonlinearSvfState::hp, &NonlinearSvfState::bp,
                                               &NonlinearSvfState::lp, &NonlinearSvfState::s1,
                                               &NonlinearSvfState::s2};
        for (size_t f = 0; f < 5; ++f)
        {
            l.*targets[f] = (lanes.*fields[f]).get (0);
            r.*targets[f] = (lanes.*fields[f]).get (1);
        }
    }

    /** What a step of the response writes back for the input x. */
    template <Chamberlin12Db::Response R> Lanes output (const NonlinearSvfLanes& s, Lanes x) noexcept
    {
        // The notch is the sum of the low-pass and high-pass outputs, and the peak adds the
        // band-pass to the dry input.
        if constexpr (R == Chamberlin12Db::Response::lowPass)
            return s.lp;
        else if constexpr (R == Chamberlin12Db::Response::bandPass)
            return s.bp;
        else if constexpr (R == Chamberlin12Db::Response::highPass)
            return s.hp;
        else if constexpr (R == Chamberlin12Db::Response::notch)
            return s.lp + s.hp;
        else
            return x + s.bp;
    }
} // namespace

template <Chamberlin12Db::Response R, BlockMode Mode> void Chamberlin12Db::process (int n) noexcept
{
    auto& io = m_ports.io;
    // The count n is in control steps, and each step covers this many consecutive frames of the
    // block.
    constexpr int frames = framesPerStep (Mode);
    io.expand (n * frames);
    if (n <= 0)
        return;
    // Both channels step side by side in the lanes of one register; each lane does the scalar operations in
    // their order, so the result is that of two scalar filters.
    auto state = toLanes (m_left, m_right);
    forEachFrame (
        n, m_ports.parameters(), cleanGainOf<Mode> (m_filterMath.baseOmega),
        [] (float r) { return R == Response::notch ? notchDamping (r) : damping (r); },
        [&] (int i, float gL, float gR, float k)
        {
            // After the block these members hold the values of its last step; the frame loop
            // itself reads only the lane copies below.
            m_gLeft = gL;
            m_gRight = gR;
            m_damping = k;
            // Each channel has its own g, while the single damping value fills all lanes. The
            // local name hides the static damping function from here on.
            const Lanes g = stereo (gL, gR), damping (k);
            alignas (16) float out[Lanes::SIMDNumElements];
            // The coefficients stay fixed for the frames of one step. With two frames per step,
            // step 3 covers frames 6 and 7.
            for (int f = i * frames; f < (i + 1) * frames; ++f)
            {
                const Lanes x = stereo (io.left[f], io.right[f]);
                tickNonlinearSvf (state, x, g, damping);
                Lanes y;
                if constexpr (Mode == BlockMode::mode0)
                {
                    // Two sub-steps with the input held; the low-pass, band-pass and peak keep the second,
                    // the high-pass and the notch average both.
                    const Lanes first = output<R> (state, x);
                    // The first result has to be taken before this second tick, which advances the
                    // same state.
                    tickNonlinearSvf (state, x, g, damping);
                    if constexpr (R == Response::highPass || R == Response::notch)
                        y = Lanes (0.5f) * (first + output<R> (state, x));
                    else
                        y = output<R> (state, x);
                }
                else
                    y = output<R> (state, x);
                y.copyToRawArray (out);
                io.left[f] = out[0];
                io.right[f] = out[1];
            }
        });
    // The block ran on a local copy of the state; without this write-back the next block would
    // start from the old memory and click.
    fromLanes (state, m_left, m_right);
}

void Chamberlin12Db::reset() noexcept
{
    m_left = {};
    m_right = {};
}

// Returns true when it had to clear the filter. A single infinite or NaN value in either channel
// resets both, because later ticks start from these values and would carry it on.
bool Chamberlin12Db::resetIfNotFinite() noexcept
{
    const auto finite = [] (const NonlinearSvfState& s) { return allFinite (s.hp, s.bp, s.lp, s.s1, s.s2); };
    if (finite (m_left) && finite (m_right))
        return false;
    reset();
    return true;
}
} // namespace wr
