// Writes the seed corpus of the plug-in document's fuzzer, each seed checked to load. A saved document holds
// long lists of like elements (a wave's points, rows of equal settings); the seeds keep one element of each
// type in every list. The compressed containers hold the whole default and a changed PluginState; the binary
// and XML forms, tens of kilobytes for a whole document, hold one member of the document each (with its
// metadata), so that every kind of element is in a seed of a few kilobytes and each fuzzed input is a cheap
// load.

#include "fuzz/PluginStateHarness.h"
#include "fuzz/SeedCorpus.h"
#include "state/codec/DocumentIds.h"

#include <set>

namespace wr
{
namespace
{
/** Leaves one child of each element type in every list (an element whose children no member name
    identifies), throughout the tree. */
void keepOneOfEachType (juce::ValueTree tree)
{
    bool isList = true;
    for (const auto& child : tree)
        isList = isList && !child.hasProperty (DocumentIds::id());
    if (isList)
    {
        std::set<juce::String> kept;
        for (int i = 0; i < tree.getNumChildren();)
            if (kept.insert (tree.getChild (i).getType().toString()).second)
                ++i;
            else
                tree.removeChild (i, nullptr);
    }
    for (auto child : tree)
        keepOneOfEachType (child);
}
} // namespace
} // namespace wr

using namespace wr;

int main (int argc, char** argv)
{
    const auto folder = SeedCorpus<PluginStateTransmitter>::folderFromArguments (argc, argv);
    if (folder == juce::File())
        return 2;

    wr::fuzz::FuzzContext context;
    PluginStateTransmitter transmitter (context);
    PluginState bound;
    auto binding = std::make_unique<PluginStateTransmitter::Binding>();
    binding->m_document = &bound;
    transmitter.bind (std::move (binding));
    SeedCorpus<PluginStateTransmitter> corpus (transmitter, folder);
    for (int variant = 0; variant < 2; ++variant)
    {
        if (variant == 1)
        {
            bound.masterMix.setValue (0.25f, StateUpdateContext (0));
            bound.bypassed.setValue (1, StateUpdateContext (0));
        }
        juce::MemoryBlock saved;
        PluginStateTransmitter::SaveRequest save (saved);
        save.m_state = std::make_shared<PluginState>();
        save.m_programName = variant == 0 ? "" : "Program";
        save.m_timestamp = variant == 0 ? 0 : 1700000000000;
        save.m_format = PluginStateTransmitter::Format::Xml;
        transmitter.saveState (save);

        auto tree = StateContainer::readXml (saved.getData(), saved.getSize());
        keepOneOfEachType (tree);
        using Format = PluginStateTransmitter::Format;
        for (const auto format : {Format::Zip, Format::ZipFile})
            corpus.writeTree (format, juce::String (variant), tree, false);

        // The root with its properties and metadata and one member at a time; the decoder reports the members
        // left out.
        const juce::String metaData (PluginState::kMetaDataKey);
        const auto metaDataNode = tree.getChildWithProperty (DocumentIds::id(), metaData);
        for (int i = 0; variant == 0 && i < tree.getNumChildren(); ++i)
        {
            const auto member = tree.getChild (i);
            const auto id = member[DocumentIds::id()].toString();
            if (id == metaData)
                continue;
            juce::ValueTree part (tree.getType());
            part.copyPropertiesFrom (tree, nullptr);
            part.appendChild (metaDataNode.createCopy(), nullptr);
            part.appendChild (member.createCopy(), nullptr);
            for (const auto format : {Format::Binary, Format::Xml})
                corpus.writeTree (format, id, part, true);
        }
        StateContainer::dismantle (tree);
    }
    return corpus.finish();
}
