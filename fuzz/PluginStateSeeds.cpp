// Writes the seed corpus of the plug-in document's fuzzer, each seed checked to load. The compressed
// containers hold the whole default and a changed PluginState, each list cut to one element of each type; the
// binary and XML forms, tens of kilobytes for a whole document, hold one member of the document each (with
// its metadata), so that every kind of element is in a seed of a few kilobytes and each fuzzed input is a
// cheap load. A third document draws a user wave and a section's wave with a dozen points each and keeps
// those lists whole (in the parts that hold them and compressed whole), since a long list of points is read
// as a run of records of one shape, which a single point never starts. Two documents of older versions hold
// elements that no version has, which their upgrade follows.

#include "fuzz/DocumentSeedTrees.h"
#include "fuzz/PluginStateHarness.h"
#include "fuzz/SeedCorpus.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/base/WarpelStateBase.h"

#include <cmath>
#include <functional>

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
    using Format = PluginStateTransmitter::Format;
    for (int variant = 0; variant < 2; ++variant)
    {
        if (variant == 1)
        {
            bound.masterMix.setValue (0.25f, StateUpdateContext (0));
            bound.bypassed.setValue (1, StateUpdateContext (0));
        }
        auto tree = wr::fuzz::reducedDocument (transmitter, variant == 0 ? "" : "Program",
                                               variant == 0 ? 0 : 1700000000000);
        for (const auto format : {Format::Zip, Format::ZipFile})
            corpus.writeTree (format, juce::String (variant), tree, false);
        if (variant == 0)
            for (const auto& [id, part] : wr::fuzz::documentParts (tree))
                for (const auto format : {Format::Binary, Format::Xml})
                    corpus.writeTree (format, id, part, true);
        StateContainer::dismantle (tree);
    }

    // Documents of older versions, which are upgraded, each with elements no version has: at the root, in a
    // module, and in the delay's band that the upgrade from "70" replaces.
    for (const char* version : {"70", "38"})
    {
        auto tree = wr::fuzz::olderDocumentWithElementsNoVersionHas (transmitter, version);
        corpus.writeTree (Format::Zip, juce::String ("version-") + version, tree, true);
        StateContainer::dismantle (tree);
    }

    // Points alike in their bytes but for their numbers; the factors differ, so that not every member's
    // numbers are the same.
    auto draw = [] (WaveStateModel& wave, int count)
    {
        WavePointList points;
        for (int i = 0; i < count; ++i)
            points.push_back (
                std::make_shared<WavePoint> (WavePoint{i * (WaveConstants::periodLength / count),
                                                       std::sin (0.5f * static_cast<float> (i)), 1 + i % 3}));
        wave.setPoints (std::move (points));
    };
    draw (bound.getUserWave (0)->waveStateModel, 12);
    draw (bound.m_moduleStates.front()->getBand (0)->m_sections.front()->lfo.wave, 10);
    auto tree = wr::fuzz::reducedDocument (transmitter, "", 0, true);
    corpus.writeTree (Format::Zip, "points", tree, false);
    for (const auto& [id, part] : wr::fuzz::documentParts (tree))
    {
        bool holdsPoints = false;
        std::function<void (const juce::ValueTree&)> find = [&] (const juce::ValueTree& node)
        {
            holdsPoints = holdsPoints || (node.getNumChildren() >= 8 && node.getChild (0).hasType ("Point"));
            for (const auto& child : node)
                find (child);
        };
        find (part);
        if (holdsPoints)
            corpus.writeTree (Format::Binary, id + "-points", part, true);
    }
    StateContainer::dismantle (tree);
    return corpus.finish();
}
