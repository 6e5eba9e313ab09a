// The embedded program banks: "DefaultWarpels.fxb" and the quick-preset banks, encoded from the documents the
// product builds (see plugin/services/FactoryBankDocuments.h) in the program-file layout: the 160-byte header
// and the state chunk in the transmitter's default container ("#zip#").

#include "GeneratedContent.h"

#include "plugin/services/FactoryBankDocuments.h"
#include "plugin/services/ProgramFileLayout.h"
#include "runtime/files/ProductFolders.h"
#include "state/persist/PluginStateTraits.h"

namespace wr
{
namespace
{
    /** What the transmitter asks of its context while saving; nothing is loaded or reported here. */
    class GeneratorContext : public PluginStateTransmitterContext<PluginStateTraits>
    {
    public:
        juce::String getText (const juce::String& key) override { return key; }
        void postStringEvent (int, const juce::String&) override {}
        std::shared_ptr<StateModelEnvironment> createStateModelEnvironment (const juce::String&) override
        {
            return nullptr;
        }
        juce::String getProductFolderName() const override { return wr::getProductFolderName(); }
        juce::String getProductVersion() const override { return ProductInfo::programVersion; }
    };

    juce::MemoryBlock encodeBank (PluginState& document)
    {
        GeneratorContext context;
        PluginStateTransmitter transmitter (context);
        auto binding = std::make_unique<PluginStateTransmitter::Binding>();
        binding->m_document = &document;
        transmitter.bind (std::move (binding));

        juce::MemoryBlock chunk;
        PluginStateTransmitter::SaveRequest request (chunk);
        request.m_state = PluginStateTraits::createDocument();
        request.m_format = PluginStateTransmitter::Format::Zip;
        transmitter.saveState (request);
        return ProgramFileLayout::makeFile (ProgramFileLayout::pluginId, ProgramFileLayout::pluginVersion,
                                            chunk);
    }
} // namespace

GeneratedContent generateFactoryBanks()
{
    GeneratedContent content;
    for (const auto& bank : FactoryBankDocuments::getBanks())
    {
        const auto document = bank.build();
        content[bank.resourceName] = encodeBank (*document);
    }
    return content;
}
} // namespace wr
