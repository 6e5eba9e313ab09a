#include "plugin/context/ProductInstance.h"

#include "plugin/services/FactoryBankDocuments.h"
#include "plugin/services/ProgramFile.h"
#include "resources/EmbeddedResourceList.h"

#include <gtest/gtest.h>

namespace wr
{
using wr::test::ProductInstance;

namespace
{
    juce::ValueTree encoded (PluginState& document)
    {
        auto tree = PluginStateTraits::encode (document, PluginStateTraits::createServices());
        // Written by every save and repaired by every load: not part of what a bank describes.
        tree.removeChild (tree.getChildWithProperty ("id", "metaData"), nullptr);
        tree.removeChild (tree.getChildWithProperty ("id", "moduleSlots"), nullptr);
        return tree;
    }

    const BinaryObject* findBank (const juce::String& name)
    {
        for (const auto* resource : EmbeddedResourceList::fxb)
            if (resource->name == name)
                return resource;
        return nullptr;
    }
} // namespace

TEST (FactoryBanks, EveryBankLoadsBackIntoTheDocumentItWasMadeFrom)
{
    const auto& banks = FactoryBankDocuments::getBanks();
    ASSERT_EQ (banks.size(), 5u);
    EXPECT_EQ (banks[0].resourceName, "DefaultWarpels.fxb");

    for (const auto& bank : banks)
    {
        const auto* resource = findBank (bank.resourceName);
        ASSERT_NE (resource, nullptr) << bank.resourceName;

        ProductInstance instance;
        juce::MemoryInputStream stream (resource->data, static_cast<size_t> (resource->size), false);
        ASSERT_TRUE (ProgramFile::load (instance.transmitter(), stream, {}, LoadingRequester::Default))
            << bank.resourceName;
        EXPECT_EQ (instance.user().metaData.programName.m_value, bank.programName);

        // The load prepares the document as every load does (a hidden Reverb plays the "Off" response).
        PluginStateLoader::Result prepared;
        prepared.m_state = bank.build();
        instance.context->prepareLoadedDocument (prepared);
        const auto& expected = prepared.m_state;
        EXPECT_TRUE (encoded (instance.user()).isEquivalentTo (encoded (*expected))) << bank.resourceName;
    }

    // The quick presets differ from the default in their module.
    const auto init = banks[0].build();
    for (size_t i = 1; i < banks.size(); ++i)
        EXPECT_FALSE (encoded (*banks[i].build()).isEquivalentTo (encoded (*init))) << banks[i].resourceName;
}
} // namespace wr
