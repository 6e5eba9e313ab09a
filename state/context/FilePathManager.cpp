/*
 * Gives each file state it is applied to the provider registered under that state's key, looked up
 * in a map of unowned pointers.
 */
#include "state/context/FilePathManager.h"

#include "state/model/FileStateModel.h"

namespace wr
{
void FilePathManager::apply (StateModel& node, const juce::String&, const Context& context)
{
    if (context.getMode() != 0 || (node.getTypeFlags() & FileStateModel::fileStateTypeFlag) == 0)
        return;

    if (auto* fileState = dynamic_cast<FileStateModel*> (&node))
        fileState->setProvider (getProvider (fileState->getProviderKey()));
}

void FilePathManager::registerProvider (FilePathProvider& provider)
{
    m_providers.set (provider.getName(), &provider);
}

FilePathProvider* FilePathManager::getProvider (const juce::String& id) const
{
    return m_providers.contains (id) ? m_providers[id] : nullptr;
}
} // namespace wr
