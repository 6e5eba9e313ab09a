/*
 * Hides the filter wrapper behind the FilterEngine interface, so that code using an engine needs
 * only createFilterEngine() and the interface, not the wrapper's own header.
 */
#include "modules/filter/FilterEngine.h"

#include "dsp/block/AudioClient.h"
#include "dsp/filter/FilterWrapper.h"

namespace wr
{
namespace
{
    /** The band's engine: the filter wrapper built from the band's ports. */
    class FilterWrapperEngine final : public FilterEngine
    {
    public:
        // The wrapper takes its ports in its own order, with the safe resonance passed by address.
        FilterWrapperEngine (AudioClient& client, const FilterWrapperPorts& ports)
            : m_wrapper (client.getNodeContext(),
                         {ports.cutoff, ports.stereoOffset, ports.resonance, &ports.safeResonance,
                          ports.drive, ports.clippingCurve, ports.type, ports.audio})
        {
        }

        void process (int numSamples) noexcept override { m_wrapper.processBlock (numSamples); }
        void reset() noexcept override { m_wrapper.reset(); }

    private:
        FilterWrapper m_wrapper;
    };
} // namespace

// The caller owns the engine; the client is used only during construction, to supply its node
// context.
std::unique_ptr<FilterEngine> createFilterEngine (AudioClient& client, const FilterWrapperPorts& ports)
{
    return std::make_unique<FilterWrapperEngine> (client, ports);
}
} // namespace wr
