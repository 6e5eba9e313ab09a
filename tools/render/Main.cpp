// Plays a WAV file through a built plug-in bundle (VST3 or LV2), as a host renders offline, and writes the
// output as a 32-bit float WAV:
//   wr-render --plugin <bundle> [--format vst3|lv2] [--uri <lv2 uri>] [--state <file>] --in <in.wav>
//             --out <out.wav> [--rate <hz>] [--block 512] [--tempo 120] [--stopped]
// An LV2 bundle is loaded by this plug-in's URI unless --uri names another. The transport plays steadily from
// 0 at --tempo (or stands at 0 with --stopped); through LV2 its position is sent in the first block only, as
// LV2 hosts send one only when the transport changes.
// --state restores a host chunk or a program file first; a state the plug-in refuses fails the render. It
// prints a checksum of the output samples (see Rendering.h): the same input, state, rate and block size give
// the same bytes, unless the state has the Noise module on (its noise starts at a point drawn per instance)
// or the Reverb (its impulse responses are prepared in the background and arrive at some block). It shows
// nothing, and connects to no display.

#include "HostKit.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <iostream>

namespace wr
{
namespace
{
    int fail (const juce::String& message)
    {
        std::cerr << "wr-render: " << message << std::endl;
        return 1;
    }

    /** What the plug-in tells its user about loading the state (its status line and its report), which a host
        never hears: the plug-in's own code run on the file by wr-render-verdict, built beside this program.
        Empty when that program is missing or says nothing. */
    juce::String pluginVerdict (const juce::File& stateFile, wr::host::Format format)
    {
        const auto verdict = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                 .getSiblingFile ("wr-render-verdict");
        juce::ChildProcess process;
        // Through VST3 the plug-in is handed the chunk without its wrapper's trailer, and so is the
        // verdict's.
        juce::StringArray command{verdict.getFullPathName()};
        if (format == wr::host::Format::vst3)
            command.add ("--vst3");
        command.add (stateFile.getFullPathName());
        if (!verdict.existsAsFile() || !process.start (command, juce::ChildProcess::wantStdOut))
            return {};
        const auto text = process.readAllProcessOutput().trimEnd();
        process.waitForProcessToFinish (60000);
        return text.isEmpty() ? juce::String() : "\n" + text;
    }
} // namespace
} // namespace wr

using namespace wr;

int main (int argc, char** argv)
{
    // An offline render needs no display, yet a bundle's JUCE opens the X display named by DISPLAY (":0.0"
    // when none is named) on the plug-in's message thread as the bundle loads, editor or not, and a display
    // server that went away during the render then ended it with an X I/O error. DISPLAY is set, before
    // anything starts, to a name that names no X display (it has no ':'), so that every attempt to open one
    // fails at once without connecting anywhere; the plug-in's verdict program, started from here, inherits
    // it.
    ::setenv ("DISPLAY", "none", 1);
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    auto option = [&args] (const char* name, const juce::String& fallback = {})
    {
        const int i = args.indexOf (name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };

    const juce::File bundle (juce::File::getCurrentWorkingDirectory().getChildFile (option ("--plugin")));
    const juce::File in (juce::File::getCurrentWorkingDirectory().getChildFile (option ("--in")));
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (option ("--out")));
    if (option ("--plugin").isEmpty() || option ("--in").isEmpty() || option ("--out").isEmpty())
        return fail ("usage: wr-render --plugin <bundle> [--format vst3|lv2] [--uri <uri>] [--state <file>] "
                     "--in <wav> --out <wav> [--rate hz] [--block n] [--tempo bpm] [--stopped]");
    const double tempo = option ("--tempo", "120").getDoubleValue();
    const int blockSize = option ("--block", "512").getIntValue();
    if (!(tempo > 0.0) || blockSize < 1 || blockSize > 65536)
        return fail ("the tempo must be positive and the block size from 1 to 65536");

    wr::host::Format format;
    if (!wr::host::PluginLoader::parseFormat (option ("--format"), bundle, format))
        return fail ("unknown format; give --format vst3 or lv2");

    juce::AudioFormatManager audioFormats;
    audioFormats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (audioFormats.createReaderFor (in));
    if (reader == nullptr)
        return fail ("cannot read " + in.getFullPathName());
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
        return fail ("the input is too long");
    juce::AudioBuffer<float> input (static_cast<int> (reader->numChannels),
                                    static_cast<int> (reader->lengthInSamples));
    reader->read (&input, 0, input.getNumSamples(), 0, true, true);
    // No resampling: the plug-in runs at the input's rate, and a rate given must be that one.
    const double rate = reader->sampleRate;
    if (option ("--rate").isNotEmpty() && option ("--rate").getDoubleValue() != rate)
        return fail ("--rate " + option ("--rate") + " differs from the " + juce::String (rate) + " Hz of " +
                     in.getFullPathName() + ", and wr-render does not resample");

    juce::MemoryBlock state;
    const juce::File stateFile (juce::File::getCurrentWorkingDirectory().getChildFile (option ("--state")));
    bool programFile = false;
    if (option ("--state").isNotEmpty())
    {
        juce::String error;
        if (!wr::host::readStateFile (stateFile, state, programFile, error))
            return fail (error);
    }

    wr::host::PluginLoader loader;
    juce::String error;
    auto instance = loader.load (format, bundle, option ("--uri", WR_RENDER_LV2_URI), rate, blockSize, error);
    if (instance == nullptr)
        return fail (error);
    instance->setNonRealtime (true);
    instance->prepareToPlay (rate, blockSize);
    if (option ("--state").isNotEmpty())
    {
        if (!wr::host::restoreState (*instance, state, error))
            return fail ("cannot render through the " +
                         juce::String (programFile ? "program file " : "state ") +
                         stateFile.getFullPathName() + ": " + error + pluginVerdict (stateFile, format));
    }
    // Each format's hosts tell the transport as they do: an LV2 host only when it changes.
    wr::host::SteadyPlayHead head (rate, tempo, !args.contains ("--stopped"),
                                   format == wr::host::Format::lv2
                                       ? wr::host::SteadyPlayHead::Reports::atChanges
                                       : wr::host::SteadyPlayHead::Reports::everyBlock);
    const auto output = wr::host::render (*instance, input, blockSize, &head);
    instance->releaseResources();
    instance.reset();

    out.deleteFile();
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::FileOutputStream> (out);
    if (stream->failedToOpen())
        return fail ("cannot write " + out.getFullPathName());
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), rate, static_cast<unsigned> (output.getNumChannels()), 32, {}, 0));
    if (writer != nullptr)
        stream.release(); // the writer owns it now
    if (writer == nullptr || !writer->writeFromAudioSampleBuffer (output, 0, output.getNumSamples()))
        return fail ("cannot write " + out.getFullPathName());
    std::cout << "rendered " << output.getNumSamples() << " samples through " << bundle.getFileName()
              << " into " << out.getFullPathName() << "\nchecksum " << wr::host::checksum (output)
              << std::endl;
    return 0;
}
