/*
 * Holds the process-wide factory in a function-local static, built on first use, so that
 * installing does not depend on static initialisation order.
 */
#include "plugin/processor/EditorFactory.h"

namespace wr
{
namespace
{
    std::unique_ptr<EditorFactory>& installedFactory()
    {
        static std::unique_ptr<EditorFactory> factory;
        return factory;
    }
} // namespace

void EditorFactory::install (std::unique_ptr<EditorFactory> factory)
{
    installedFactory() = std::move (factory);
}

EditorFactory* EditorFactory::getInstalled() noexcept
{
    return installedFactory().get();
}
} // namespace wr
