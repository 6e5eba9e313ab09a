#pragma once

#include "Rendering.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace wr::host
{
/** The formats a built bundle can be loaded as. */
enum class Format
{
    vst3,
    lv2
};

/** Loads plug-in bundles through JUCE's own hosting classes, as a host would: VST3 bundles by path, LV2
    bundles by their URI after the bundle's folder has been searched. */
class PluginLoader
{
public:
    PluginLoader();

    /** The instance, or none with the reason in `error`. An LV2 bundle needs the URI of the plug-in to load:
        the folders searched may hold others. */
    std::unique_ptr<juce::AudioPluginInstance> load (Format format, const juce::File& bundle,
                                                     const juce::String& lv2Uri, double sampleRate,
                                                     int blockSize, juce::String& error);

    /** "vst3" or "lv2" (case-insensitive); the bundle's extension decides when the text is empty. */
    static bool parseFormat (const juce::String& text, const juce::File& bundle, Format& format);

private:
    juce::AudioPluginFormatManager m_formats;
};

/** Reads the file given to --state: a host chunk (the bytes the plug-in's getStateInformation writes, which
    a host keeps in its project), or a program file (a file that begins with "CcnK": the plug-in's preset
    files, a 160-byte header before the chunk). A program file is read by the plug-in's own rules
    (`ProgramFileLayout::findChunk`): its size limit, its header's size fields, the kind of its chunk. False
   with the reason when the file cannot be read or the plug-in would find no program in it. */
bool readStateFile (const juce::File& file, juce::MemoryBlock& chunk, bool& programFile, juce::String& error);

/** The plug-in's chunks, as it saves them for a host: "#zip#", a zero byte, then a zlib stream of a
    juce::ValueTree's binary form (the program name is the root's "ProgramName"). Reads one, or none when the
    chunk is not of that form; bytes after the stream are not looked at. */
juce::ValueTree readChunk (const juce::MemoryBlock& chunk);
/** Writes a tree as the plug-in writes its chunks. */
juce::MemoryBlock writeChunk (const juce::ValueTree& tree);

/** The plug-in's own chunk, out of what the host saves for the instance (VST3: the component's state, with
    the trailer its wrapper adds; LV2: the bytes of the wrapper's state property). */
juce::MemoryBlock savedChunk (juce::AudioPluginInstance& instance);
/** Hands the chunk to the plug-in through the host's own restore. */
void applyChunk (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk);
/** LV2 only: restores the instance's own state with `text` as the wrapper's state property, the chunk as the
    wrapper writes it ("<bytes>.<base64>"). */
void applyLv2StateText (juce::AudioPluginInstance& instance, const juce::String& text);

/** Restores a state chunk into a prepared instance as a host restores a project (VST3: the component's
    state; LV2: the state property JUCE's wrapper keeps it in), and makes sure the plug-in took it. False
    with the reason when it did not: it refused the chunk, or its own state could not be read to tell. */
bool restoreState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk, juce::String& error);
} // namespace wr::host
