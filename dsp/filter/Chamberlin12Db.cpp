#include "dsp/filter/Chamberlin12Db.h"

#include "dsp/core/AudioMathTables.h"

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

void Chamberlin12Db::processLowPass (int n) noexcept
{
    process<Response::lowPass> (n);
}

void Chamberlin12Db::processHighPass (int n) noexcept
{
    process<Response::highPass> (n);
}

void Chamberlin12Db::processBandPass (int n) noexcept
{
    process<Response::bandPass> (n);
}

void Chamberlin12Db::processNotch (int n) noexcept
{
    process<Response::notch> (n);
}

void Chamberlin12Db::processPeak (int n) noexcept
{
    process<Response::peak> (n);
}

template <Chamberlin12Db::Response R> void Chamberlin12Db::process (int n) noexcept
{
    auto& io = m_ports.io;
    io.expand (n);
    const double baseOmega = m_filterMath.baseOmega;
    forEachFrame (
        n, m_ports.parameters(), [baseOmega] (float c) { return cleanGain (clamp01 (c), baseOmega); },
        [] (float r) { return R == Response::notch ? notchDamping (r) : damping (r); },
        [&] (int i, float gL, float gR, float k) {
            m_gLeft = gL;
            m_gRight = gR;
            m_damping = k;
            // Two sub-steps with the input held; the low-pass, band-pass and peak keep the second, the
            // high-pass and the notch average both.
            auto channel = [k] (NonlinearSvfState& s, float& sample, float g) {
                const float x = sample;
                tickNonlinearSvf (s, x, g, k);
                const float first = R == Response::notch ? s.lp + s.hp : s.hp;
                tickNonlinearSvf (s, x, g, k);
                if constexpr (R == Response::lowPass)
                    sample = s.lp;
                else if constexpr (R == Response::bandPass)
                    sample = s.bp;
                else if constexpr (R == Response::peak)
                    sample = x + s.bp;
                else if constexpr (R == Response::highPass)
                    sample = 0.5f * (first + s.hp);
                else
                    sample = 0.5f * (first + (s.lp + s.hp));
            };
            channel (m_left, io.left[i], gL);
            channel (m_right, io.right[i], gR);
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
