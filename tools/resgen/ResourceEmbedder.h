#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace wr
{
/** Turns the files of resource folders into C++ sources that define one constant `BinaryObject`
    per file, with the content stored masked behind a key byte.

    Outputs, in the output folder:
    - "resources/EmbeddedResources.h": one `extern const BinaryObject` per resource, in namespace
      `Resources`, named after the file ("basics_sine.wave" -> `Resources::basics_sine_wave`);
    - "resources/EmbeddedResources_<kind>.cpp" for each known kind, defining that kind's objects
      (a kind without files gives a file that defines nothing);
    - "resources/EmbeddedResourceList.h": the objects grouped by kind, for checks only; the
      program refers to each object directly.
    A file is only rewritten when its text changes, so unchanged resources compile nothing. */
class ResourceEmbedder
{
public:
    struct Resource
    {
        juce::String name;
        juce::MemoryBlock content;
    };

    /** The kinds in the order of their source files. */
    static const juce::StringArray& getKinds();

    /** The kind of a name: the text after its last dot. */
    static juce::String getKind (const juce::String& name);

    /** The C++ identifier of a resource. */
    static juce::String getIdentifier (const juce::String& name);

    /** The key byte with which a resource is stored: derived from its name, never zero. */
    static std::uint8_t getKeyFor (const juce::String& name);

    /** Checks the names of a set of resources. Returns the problems found, one text each. */
    static juce::StringArray checkNames (const std::vector<Resource>& resources);

    /** Writes the sources. Returns an error text, or an empty one on success. */
    static juce::String writeSources (std::vector<Resource> resources, const juce::File& outputFolder);
};
} // namespace wr
