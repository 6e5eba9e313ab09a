#pragma once

// What both seed-corpus programs share: the corpus folder from the command line, the containers to save in,
// and writing a seed only after checking that it loads cleanly (a seed that fails would only exercise the
// refusals).

#include "state/persist/StateContainer.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdio>
#include <iterator>
#include <utility>

namespace wr
{
template <typename Transmitter> class SeedCorpus
{
public:
    using Format = typename Transmitter::Format;

    /** The folder named by the first argument, created; an invalid file when the argument is missing. */
    static juce::File folderFromArguments (int argc, char** argv)
    {
        if (argc < 2)
        {
            std::fprintf (stderr, "usage: %s <corpus folder>\n", argv[0]);
            return {};
        }
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
        folder.createDirectory();
        return folder;
    }

    static constexpr std::pair<Format, const char*> formats[] = {
        {Format::Binary, "binary"},
        {Format::Zip, "zip"},
        {Format::Xml, "xml"},
        {Format::ZipFile, "zipfile"},
    };

    SeedCorpus (Transmitter& transmitter, juce::File folder)
        : m_transmitter (transmitter), m_folder (std::move (folder))
    {
    }

    /** Writes a seed after checking that it loads; a `partial` seed (a document with members left out) may
        load with the decoder's reports of what is missing. */
    void write (const juce::String& name, const juce::MemoryBlock& bytes, bool partial = false)
    {
        typename Transmitter::Request request;
        request.m_data = bytes.getData();
        request.m_size = static_cast<int32_t> (bytes.getSize());
        const auto result = m_transmitter.runLoaders (request);
        if (!result.m_success || (!partial && !result.m_errors.isEmpty()))
        {
            std::fprintf (stderr, "seed %s does not load cleanly: %s\n", name.toRawUTF8(),
                          result.m_errors.joinIntoString ("; ").toRawUTF8());
            m_allLoaded = false;
        }
        m_folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
    }

    /** Saves the bound document in every container, `fill` completing each save request, and writes each as
        seed "<container>-<suffix>"; answers the saved bytes in the order of `formats`. */
    template <typename Fill>
    std::array<juce::MemoryBlock, std::size (formats)> writeEveryFormat (const juce::String& suffix,
                                                                         Fill&& fill)
    {
        std::array<juce::MemoryBlock, std::size (formats)> saved;
        for (size_t i = 0; i < saved.size(); ++i)
        {
            const auto& [format, name] = formats[i];
            typename Transmitter::SaveRequest save (saved[i]);
            fill (save);
            m_transmitter.setFormat (format);
            m_transmitter.saveState (save);
            write (juce::String (name) + "-" + suffix, saved[i]);
        }
        return saved;
    }

    /** Writes a document tree in a container as seed "<container>-<suffix>", without a save: for trees made
        smaller than a saved document. */
    void writeTree (Format format, const juce::String& suffix, const juce::ValueTree& tree, bool partial)
    {
        write (juce::String (nameOf (format)) + "-" + suffix, container (format, tree), partial);
    }

    /** A document tree in a container, as a save would write it (a fixed time in a "#zipFile#"). */
    static juce::MemoryBlock container (Format format, const juce::ValueTree& tree)
    {
        juce::MemoryBlock bytes;
        switch (format)
        {
        case Format::Binary:
            StateContainer::appendBinary (tree, bytes);
            break;
        case Format::Zip:
            StateContainer::appendZip (tree, bytes);
            break;
        case Format::Xml:
            StateContainer::appendXml (tree, bytes);
            break;
        case Format::ZipFile:
            StateContainer::appendZipFile (tree, bytes, juce::Time (2023, 10, 14, 22, 13));
            break;
        }
        return bytes;
    }

    /** The seed name of a container. */
    static const char* nameOf (Format format)
    {
        for (const auto& [known, name] : formats)
            if (known == format)
                return name;
        return "unknown";
    }

    /** The exit code of the program. */
    int finish() const
    {
        std::printf ("seeds written to %s\n", m_folder.getFullPathName().toRawUTF8());
        return m_allLoaded ? 0 : 1;
    }

private:
    Transmitter& m_transmitter;
    juce::File m_folder;
    bool m_allLoaded = true;
};
} // namespace wr
