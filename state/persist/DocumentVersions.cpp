/*
 * Lists the document versions and reads a metadata text from a stored document; one template does
 * the search for both tree forms, so the two overloads follow the same rules.
 */
#include "state/persist/DocumentVersions.h"

namespace wr
{
juce::StringArray getVersionTable()
{
    juce::StringArray versions;
    // Both ends are included, which gives 58 names, with version v at index v - 14.
    for (int version = 14; version <= 71; ++version)
        versions.add (juce::String (version));
    return versions;
}

namespace
{
    template <class Tree> Tree findMember (const Tree& node, const juce::String& key)
    {
        static const juce::Identifier id ("id");
        const juce::var wanted (key);
        for (int i = 0; i < node.getNumChildren(); ++i)
        {
            const auto child = node.getChild (i);
            if (child.getProperty (id) == wanted)
                return child;
        }
        return {};
    }

    template <class Tree> juce::String readText (const Tree& tree, const juce::String& name)
    {
        static const juce::Identifier value ("value");
        static const juce::Identifier stringType ("string");
        const auto element = findMember (findMember (tree, "metaData"), name);
        // Only the first child with the name counts: if it has another type, the result is empty
        // even when a later child of that name is a string.
        if (!element.isValid() || element.getType() != stringType || !element.hasProperty (value))
            return {};
        return element.getProperty (value).toString();
    }
} // namespace

juce::String readMetaDataText (const juce::ValueTree& tree, const juce::String& name)
{
    return readText (tree, name);
}

juce::String readMetaDataText (const FlatTree::Node& tree, const juce::String& name)
{
    return readText (tree, name);
}
} // namespace wr
