#pragma once

// What the seed programs of the app's readers start from: the plug-in's own chunks as it saves them for a
// host (the document in its "#zip#" container), and the corpus folder from the command line.

#include "fuzz/DocumentSeedTrees.h"
#include "fuzz/PluginStateHarness.h"
#include "fuzz/SeedCorpus.h"
#include "state/document/PluginState.h"
#include "state/persist/StateContainer.h"

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace wr::fuzz
{
/** The folder named by the first argument, created; an invalid file when the argument is missing. */
inline juce::File corpusFolder (int argc, char** argv)
{
    return SeedCorpus<PluginStateTransmitter>::folderFromArguments (argc, argv);
}

/** The plug-in's chunks, named: the whole default document as the plug-in saves it for a host, and a changed
    one with each list cut to one element of each type (a few kilobytes), in the same container. */
inline std::vector<std::pair<juce::String, juce::MemoryBlock>> productChunks()
{
    FuzzContext context;
    PluginStateTransmitter transmitter (context);
    PluginState bound;
    auto binding = std::make_unique<PluginStateTransmitter::Binding>();
    binding->m_document = &bound;
    transmitter.bind (std::move (binding));

    std::vector<std::pair<juce::String, juce::MemoryBlock>> chunks;
    juce::MemoryBlock whole;
    PluginStateTransmitter::SaveRequest save (whole);
    save.m_timestamp = 1700000000000;
    save.m_format = PluginStateTransmitter::Format::Zip;
    transmitter.saveState (save);
    chunks.emplace_back ("whole", whole);

    bound.masterMix.setValue (0.25f, StateUpdateContext (0));
    bound.bypassed.setValue (1, StateUpdateContext (0));
    auto tree = reducedDocument (transmitter, "Program", 1700000000000);
    juce::MemoryBlock reduced;
    StateContainer::appendZip (tree, reduced);
    StateContainer::dismantle (tree);
    chunks.emplace_back ("reduced", reduced);
    return chunks;
}

/** Writes a seed file; false when it cannot be written. */
inline bool writeSeed (const juce::File& folder, const juce::String& name, const void* data, size_t size)
{
    return folder.getChildFile (name).replaceWithData (data, size);
}
} // namespace wr::fuzz
