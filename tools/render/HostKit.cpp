#include "HostKit.h"

#include "app/Vst3StateChunk.h"
#include "plugin/services/ProgramFileLayout.h"

#include <cstring>
#include <optional>

namespace wr::host
{
PluginLoader::PluginLoader()
{
    m_formats.addFormat (new juce::VST3PluginFormat());
    m_formats.addFormat (new juce::LV2PluginFormat());
}

bool PluginLoader::parseFormat (const juce::String& text, const juce::File& bundle, Format& format)
{
    const auto name = text.isNotEmpty() ? text.toLowerCase()
                                        : bundle.getFileExtension().trimCharactersAtStart (".").toLowerCase();
    if (name == "vst3")
        format = Format::vst3;
    else if (name == "lv2")
        format = Format::lv2;
    else
        return false;
    return true;
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (Format format, const juce::File& bundle,
                                                               const juce::String& lv2Uri, double sampleRate,
                                                               int blockSize, juce::String& error)
{
    const auto formatName = format == Format::vst3 ? juce::String ("VST3") : juce::String ("LV2");
    juce::AudioPluginFormat* pluginFormat = nullptr;
    for (auto* f : m_formats.getFormats())
        if (f->getName() == formatName)
            pluginFormat = f;
    if (pluginFormat == nullptr)
    {
        error = "no " + formatName + " hosting in this build";
        return nullptr;
    }
    if (!bundle.exists())
    {
        error = "no bundle at " + bundle.getFullPathName();
        return nullptr;
    }

    juce::String identifier = bundle.getFullPathName();
    if (format == Format::lv2)
    {
        // LV2 plug-ins are found by URI in the folders searched; search only the bundle's folder.
        const auto uris = pluginFormat->searchPathsForPlugins (
            juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
        // Never the first plug-in found: the search also reaches plug-ins installed on the system.
        if (lv2Uri.isEmpty())
        {
            error = "no LV2 URI given; give --uri (found: " + uris.joinIntoString (", ") + ")";
            return nullptr;
        }
        identifier = lv2Uri;
        if (!uris.contains (identifier))
        {
            error =
                "the LV2 bundle does not hold " + identifier + " (found: " + uris.joinIntoString (", ") + ")";
            return nullptr;
        }
    }

    juce::OwnedArray<juce::PluginDescription> types;
    pluginFormat->findAllTypesForFile (types, identifier);
    if (types.isEmpty())
    {
        error = "no plug-in in " + identifier;
        return nullptr;
    }
    return m_formats.createPluginInstance (*types[0], sampleRate, blockSize, error);
}

bool readStateFile (const juce::File& file, juce::MemoryBlock& chunk, bool& programFile, juce::String& error)
{
    // Far above any state the plug-in writes; a program file is held to the plug-in's own limit below.
    constexpr juce::int64 largest = juce::int64 (64) << 20;
    if (!file.existsAsFile())
    {
        error = "no state file at " + file.getFullPathName();
        return false;
    }
    if (file.getSize() > largest)
    {
        error = file.getFullPathName() + " is too large for a state";
        return false;
    }
    juce::MemoryBlock data;
    if (!file.loadFileAsData (data))
    {
        error = "cannot read " + file.getFullPathName();
        return false;
    }

    programFile = data.getSize() >= 4 && std::memcmp (data.getData(), "CcnK", 4) == 0;
    if (!programFile)
    {
        chunk = std::move (data);
        return true;
    }

    // The plug-in's own reading of a program file: where its chunk starts, or that it holds none.
    const auto size = static_cast<std::int64_t> (data.getSize());
    if (size > ProgramFileLayout::maximumFileSize)
    {
        error = file.getFullPathName() + " is larger than any program file can be";
        return false;
    }
    const auto start = ProgramFileLayout::findChunk (data.getData(), size);
    if (!start.has_value())
    {
        error =
            file.getFullPathName() +
            " begins like a program file, but holds no program: its header's sizes do not match its length, "
            "or its data is of no kind a program file holds";
        return false;
    }
    chunk.replaceAll (static_cast<const char*> (data.getData()) + *start,
                      static_cast<size_t> (size - *start));
    return true;
}

namespace
{
    constexpr char zipPrefix[] = "#zip#";
    const juce::Identifier programName ("ProgramName");

    bool isVst3 (juce::AudioPluginInstance& instance)
    {
        return instance.getPluginDescription().pluginFormatName == "VST3";
    }

    /** Where JUCE's LV2 hosting holds the plug-in's chunk in the state text it saves: the base64 text of the
        wrapper's "StateString" property, the range of the literal's characters. Empty when there is none. */
    juce::Range<int> lv2ChunkText (const juce::String& state)
    {
        const int property = state.indexOf (":StateString>");
        const int open = property < 0 ? -1 : state.indexOfChar (property, '"');
        if (open < 0)
            return {};
        const int quotes = state.substring (open, open + 3) == "\"\"\"" ? 3 : 1;
        const int close = state.indexOf (open + quotes, juce::String::repeatedString ("\"", quotes));
        return close < 0 ? juce::Range<int>() : juce::Range<int> (open + quotes, close);
    }

    /** The program name of the instance's document; none when its state cannot be read. */
    std::optional<juce::String> savedProgramName (juce::AudioPluginInstance& instance)
    {
        const auto tree = readChunk (savedChunk (instance));
        if (!tree.isValid())
            return std::nullopt;
        return tree.getProperty (programName).toString();
    }
} // namespace

juce::ValueTree readChunk (const juce::MemoryBlock& chunk)
{
    if (chunk.getSize() < sizeof (zipPrefix) || std::memcmp (chunk.getData(), zipPrefix, sizeof (zipPrefix)))
        return {};
    juce::MemoryInputStream packed (static_cast<const char*> (chunk.getData()) + sizeof (zipPrefix),
                                    chunk.getSize() - sizeof (zipPrefix), false);
    juce::GZIPDecompressorInputStream inflated (&packed, false,
                                                juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock raw;
    juce::MemoryOutputStream (raw, false).writeFromInputStream (inflated, -1);
    return juce::ValueTree::readFromData (raw.getData(), raw.getSize());
}

juce::MemoryBlock writeChunk (const juce::ValueTree& tree)
{
    juce::MemoryBlock chunk (zipPrefix, sizeof (zipPrefix));
    juce::MemoryOutputStream output (chunk, true);
    {
        juce::GZIPCompressorOutputStream packed (output);
        tree.writeToStream (packed);
    }
    output.flush();
    return chunk;
}

juce::MemoryBlock savedChunk (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState, chunk;
    instance.getStateInformation (hostState);
    if (isVst3 (instance))
    {
        // JUCE's VST3 hosting keeps the component's state as base64 in an XML element.
        if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(),
                                                                     static_cast<int> (hostState.getSize())))
            if (const auto* component = xml->getChildByName ("IComponent"))
                chunk.fromBase64Encoding (component->getAllSubText());
        return chunk;
    }
    const auto text = hostState.toString();
    const auto range = lv2ChunkText (text);
    if (!range.isEmpty())
        chunk.fromBase64Encoding (text.substring (range.getStart(), range.getEnd()));
    return chunk;
}

void applyChunk (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk)
{
    if (!isVst3 (instance))
    {
        applyLv2StateText (instance, chunk.toBase64Encoding());
        return;
    }
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (chunk.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (state, hostState);
    instance.setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));
}

void applyLv2StateText (juce::AudioPluginInstance& instance, const juce::String& text)
{
    // The instance's own state text with the chunk's put in: the ports keep their values.
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    auto state = hostState.toString();
    const auto range = lv2ChunkText (state);
    if (range.isEmpty())
        return;
    state = state.replaceSection (range.getStart(), range.getLength(), text);
    hostState.replaceAll (state.toRawUTF8(), state.getNumBytesAsUTF8());
    instance.setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));
}

bool restoreState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk, juce::String& error)
{
    // A host hears nothing of a state the plug-in refuses: the plug-in keeps the document it has. So the
    // instance is first given its own state under a name no state carries, and the given state must then
    // have replaced that name.
    auto own = readChunk (savedChunk (instance));
    if (!own.isValid())
    {
        error = "cannot read the plug-in's own state, so cannot tell whether it takes one";
        return false;
    }
    const auto marker = "wr-render " + juce::Uuid().toString();
    own.setProperty (programName, marker, nullptr);
    applyChunk (instance, writeChunk (own));
    if (savedProgramName (instance) != marker)
    {
        error = "the plug-in does not take back its own state, so cannot tell whether it takes one";
        return false;
    }
    applyChunk (instance, chunk);
    // A state a later version wrote is refused and handed back as it came, so that a host's project keeps
    // it: what the plug-in saves is then the given bytes themselves (a state it loads is written anew, with
    // the time of the save).
    {
        const auto saved = savedChunk (instance);
        const auto parts = vst3::splitStateChunk (saved.getData(), saved.getSize());
        if (parts.pluginBytes == chunk.getSize() &&
            std::memcmp (saved.getData(), chunk.getData(), chunk.getSize()) == 0)
        {
            error = "the plug-in refused it";
            return false;
        }
    }
    const auto name = savedProgramName (instance);
    if (!name.has_value())
    {
        error = "cannot read the plug-in's state after the load";
        return false;
    }
    if (*name == marker)
    {
        error = "the plug-in refused it";
        return false;
    }
    return true;
}
} // namespace wr::host
