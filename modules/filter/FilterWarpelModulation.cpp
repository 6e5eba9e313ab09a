#include "modules/filter/FilterWarpelModulation.h"

#include "state/context/DisplayData.h"
#include "state/document/PluginState.h"

#include <algorithm>

namespace wr
{
namespace
{
    struct Range
    {
        float minimum, maximum;
    };

    /** Minimum and maximum of a signal over the block (its one value when it is constant). */
    Range rangeOf (const MonoPort& port, int numSamples) noexcept
    {
        const float* v = port.values[0];
        if (!port.perSample)
            return {v[0], v[0]};
        Range r{3.4028235e38f, -3.4028235e38f};
        for (int i = 0; i < numSamples; ++i)
        {
            r.minimum = std::min (r.minimum, v[i]);
            r.maximum = std::max (r.maximum, v[i]);
        }
        return r;
    }
} // namespace

FilterWarpelModulation::FilterWarpelModulation (AudioNodeContext* context, const Ports& ports, int band,
                                                const PluginState& document,
                                                std::array<DisplayRangeCell, 4>* displayCells)
    : AudioClient (context), m_ports (ports), m_band (band), m_document (document),
      m_displayCells (displayCells)
{
    m_engine = createFilterEngine (*this, getEnginePorts());
}

// The engine goes before the type value it listens to.
FilterWarpelModulation::~FilterWarpelModulation()
{
    m_engine.reset();
}

FilterWrapperPorts FilterWarpelModulation::getEnginePorts() noexcept
{
    return {m_ports.cutoff,
            m_ports.stereoOffset,
            m_ports.resonance,
            m_ports.safeResonance,
            m_ports.drive,
            m_ports.clippingCurve,
            m_type,
            m_ports.audio};
}

bool FilterWarpelModulation::displayShowsThisBand() const noexcept
{
    // A selected section of another module, or of none, names no Filter section.
    return m_displayCells != nullptr && m_document.metaData.editorOpen.m_value &&
           m_document.selectedSection.m_value.warpelId == WarpelId::Filter &&
           static_cast<int> (m_document.filter.split.selectedBand.m_value) == m_band;
}

void FilterWarpelModulation::publishRanges (int numSamples) noexcept
{
    auto& cells = *m_displayCells;
    const auto cutoff = rangeOf (m_ports.cutoff, numSamples);
    cells[0].widen (-cutoff.minimum);
    cells[1].widen (cutoff.maximum);
    const auto resonance = rangeOf (m_ports.resonance, numSamples);
    cells[2].widen (-resonance.minimum);
    cells[3].widen (resonance.maximum);
}

void FilterWarpelModulation::process (int numSamples)
{
    if (displayShowsThisBand())
        publishRanges (numSamples);

    m_type.setValue (FilterTypes::withBypass (m_ports.type.m_value));
    m_ports.audio.expand (numSamples);
    m_engine->process (numSamples);
}

void FilterWarpelModulation::reset()
{
    m_engine->reset();
}

bool FilterWarpelModulation::hasTail() const
{
    return !m_ports.safeResonance.m_value &&
           FilterTypes::isSelfOscillating (static_cast<std::int32_t> (m_ports.type.m_value));
}
} // namespace wr
