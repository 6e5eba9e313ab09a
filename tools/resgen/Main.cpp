// wr_resgen: the build step that produces the embedded resources.
//
//   wr_resgen generate <folder> <stamp file>
//       writes every generated resource into the folder (removing files no longer generated) and
//       lists them in the stamp file; files and stamp are only rewritten when they change.
//   wr_resgen embed <output folder> <resource folder>...
//       turns the files of the resource folders (missing folders count as empty) into the
//       sources of the embedded resource table.

#include "GeneratedContent.h"
#include "ResourceEmbedder.h"

#include <iostream>

namespace wr
{
namespace
{
    int fail (const juce::String& message)
    {
        std::cerr << "wr_resgen: " << message << std::endl;
        return 1;
    }

    /** FNV-1a over the bytes: enough to see that a generated file changed. */
    std::uint64_t fingerprint (const juce::MemoryBlock& bytes)
    {
        std::uint64_t hash = 14695981039346656037ull;

        for (size_t i = 0; i < bytes.getSize(); ++i)
        {
            hash ^= static_cast<std::uint8_t> (bytes[i]);
            hash *= 1099511628211ull;
        }

        return hash;
    }

    int generate (const juce::File& folder, const juce::File& stamp)
    {
        if (!folder.createDirectory())
            return fail ("cannot create " + folder.getFullPathName());

        const auto content = generateAllContent();
        juce::String listing;

        for (auto& [name, bytes] : content)
        {
            if (bytes.isEmpty())
                return fail ("nothing generated for " + name);

            const auto file = folder.getChildFile (name);
            juce::MemoryBlock existing;

            if (!(file.loadFileAsData (existing) && existing == bytes) &&
                !file.replaceWithData (bytes.getData(), bytes.getSize()))
                return fail ("cannot write " + file.getFullPathName());

            listing << name << " " << static_cast<juce::int64> (bytes.getSize()) << " "
                    << juce::String::toHexString (static_cast<juce::int64> (fingerprint (bytes))) << "\n";
        }

        for (auto& file : folder.findChildFiles (juce::File::findFiles, false))
            if (content.count (file.getFileName()) == 0)
                file.deleteFile();

        if (!(stamp.existsAsFile() && stamp.loadFileAsString() == listing) &&
            !stamp.replaceWithText (listing))
            return fail ("cannot write " + stamp.getFullPathName());

        return 0;
    }

    int embed (const juce::File& output, const juce::StringArray& inputFolders)
    {
        std::vector<ResourceEmbedder::Resource> resources;

        for (auto& path : inputFolders)
        {
            const juce::File folder (path);

            if (!folder.isDirectory())
                continue;

            for (auto& file : folder.findChildFiles (juce::File::findFiles, true))
            {
                if (file.isHidden() || file.getFileName().startsWithChar ('.'))
                    continue;

                ResourceEmbedder::Resource r;
                r.name = file.getFileName();

                if (!file.loadFileAsData (r.content))
                    return fail ("cannot read " + file.getFullPathName());

                resources.push_back (std::move (r));
            }
        }

        if (const auto error = ResourceEmbedder::writeSources (std::move (resources), output);
            error.isNotEmpty())
            return fail (error);

        return 0;
    }
} // namespace
} // namespace wr

using namespace wr;

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    if (args.size() == 3 && args[0] == "generate")
        return generate (juce::File (args[1]), juce::File (args[2]));

    if (args.size() >= 2 && args[0] == "embed")
        return embed (juce::File (args[1]), juce::StringArray (args.begin() + 2, args.size() - 2));

    return fail ("usage: wr_resgen generate <folder> <stamp> | embed <output folder> <resource folder>...");
}
