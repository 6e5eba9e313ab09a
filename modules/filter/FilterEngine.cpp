#include "modules/filter/FilterEngine.h"

namespace wr
{
std::unique_ptr<FilterEngine> createFilterEngine (AudioClient&, const FilterWrapperPorts& ports)
{
    return std::make_unique<PassThroughFilterEngineStandIn> (ports);
}
} // namespace wr
