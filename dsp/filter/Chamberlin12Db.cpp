#include "dsp/filter/Chamberlin12Db.h"

#include "dsp/core/AudioMathTables.h"

#include <tuple>

namespace wr
{
using namespace filtermath;

Chamberlin12Db::Chamberlin12Db (AudioNodeContext* context, const FilterPorts& ports, const FilterAudioMath& filterMath)
    : AudioNode (context), m_ports (ports), m_filterMath (filterMath)
{
}

float Chamberlin12Db::damping (float r) noexcept
{
    return (1.0f - std::cbrt (clamp01 (r))) * 0.9975f + 0.0025f;
}

float Chamberlin12Db::notchDamping (float r) noexcept
{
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
    withMode (mode, [&] (auto m) { process<R, decltype (m)::value> (n); });
}

/** What a step of the response writes back for the input x. */
template <Chamberlin12Db::Response R> static float output (const NonlinearSvfState& s, float x) noexcept
{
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

template <Chamberlin12Db::Response R, BlockMode Mode> void Chamberlin12Db::process (int n) noexcept
{
    auto& io = m_ports.io;
    constexpr int frames = framesPerStep (Mode);
    io.expand (n * frames);
    forEachFrame (
        n, m_ports.parameters(), cleanGainOf<Mode> (m_filterMath.baseOmega),
        [] (float r) { return R == Response::notch ? notchDamping (r) : damping (r); },
        [&] (int i, float gL, float gR, float k) {
            m_gLeft = gL;
            m_gRight = gR;
            m_damping = k;
            if constexpr (Mode == BlockMode::mode0)
            {
                // Two sub-steps with the input held; the low-pass, band-pass and peak keep the second, the
                // high-pass and the notch average both.
                auto channel = [k] (NonlinearSvfState& s, float& sample, float g) {
                    const float x = sample;
                    tickNonlinearSvf (s, x, g, k);
                    const float first = R == Response::notch ? s.lp + s.hp : s.hp;
                    tickNonlinearSvf (s, x, g, k);
                    if constexpr (R == Response::highPass)
                        sample = 0.5f * (first + s.hp);
                    else if constexpr (R == Response::notch)
                        sample = 0.5f * (first + (s.lp + s.hp));
                    else
                        sample = output<R> (s, x);
                };
                channel (m_left, io.left[i], gL);
                channel (m_right, io.right[i], gR);
            }
            else
            {
                for (int f = i * frames; f < (i + 1) * frames; ++f)
                {
                    for (auto [s, sample, g] : {std::tuple<NonlinearSvfState&, float&, float> (m_left, io.left[f], gL),
                                                std::tuple<NonlinearSvfState&, float&, float> (m_right, io.right[f], gR)})
                    {
                        const float x = sample;
                        tickNonlinearSvf (s, x, g, k);
                        sample = output<R> (s, x);
                    }
                }
            }
        });
}

void Chamberlin12Db::reset() noexcept
{
    m_left = {};
    m_right = {};
}

bool Chamberlin12Db::resetIfNotFinite() noexcept
{
    const auto finite = [] (const NonlinearSvfState& s) { return allFinite (s.hp, s.bp, s.lp, s.s1, s.s2); };
    if (finite (m_left) && finite (m_right))
        return false;
    reset();
    return true;
}
} // namespace wr
