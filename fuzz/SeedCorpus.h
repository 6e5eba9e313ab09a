#pragma once

// What both seed-corpus programs share: the corpus folder from the command line, the containers to save in,
// and writing a seed only after checking that it loads cleanly (a seed that fails would only exercise the
// refusals).

#include <juce_core/juce_core.h>

#include <array>
#include <cstdio>
#include <iterator>
#include <utility>

namespace wr
{
template <typename Transmitter>
class SeedCorpus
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

    void write (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        typename Transmitter::Request request;
        request.m_data = bytes.getData();
        request.m_size = static_cast<int32_t> (bytes.getSize());
        const auto result = m_transmitter.runLoaders (request);
        if (!result.m_success || !result.m_errors.isEmpty())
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
    std::array<juce::MemoryBlock, std::size (formats)> writeEveryFormat (const juce::String& suffix, Fill&& fill)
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
